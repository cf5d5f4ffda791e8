"""The frames of a recording, as decoders of other makes than the kit's read them, against the
snapshots taken at known moments of the same run: the frame shown at each moment must equal its
snapshot. Python's PIL composes the frames itself; chromium decodes them in a page (an <img> of
the recording, and its frames stepped one by one through ImageDecoder), driven through its
DevTools protocol.

    RecordingFrames.py RECORDING CHROMIUM MOMENT=SNAPSHOT.png...
"""
import base64
import json
import os
import select
import subprocess
import sys
import tempfile
import time

from PIL import Image


def fail(message):
    print(message)
    sys.exit(1)


def shown_at(starts, moment):
    """The index of the frame shown at the moment: the last that starts at it or before."""
    return max(i for i, start in enumerate(starts) if start <= moment)


def check_with_pil(recording, moments):
    image = Image.open(recording)
    if not getattr(image, "is_animated", False):
        fail("PIL sees no animation in " + recording)
    starts, frames, partial = [], [], 0
    at = 0
    for index in range(image.n_frames):
        image.seek(index)
        starts.append(at)
        at += image.info["duration"]
        left, top, right, bottom = image.info["bbox"]
        if (right - left, bottom - top) != image.size:
            partial += 1
        frames.append(image.convert("RGB").tobytes())
    if partial == 0:
        fail("every frame is of the whole window, none of the changed part only")
    for moment, snapshot in moments:
        expected = Image.open(snapshot).convert("RGB").tobytes()
        if frames[shown_at(starts, moment)] != expected:
            fail(f"PIL: the frame shown at {moment} ms is not the snapshot {snapshot}")
    return image.n_frames


def data_url(path):
    with open(path, "rb") as file:
        return "data:image/png;base64," + base64.b64encode(file.read()).decode()


PAGE = """<!DOCTYPE html><html><body><img id="recording" src="RECORDING"><script>
async function Pixels(source) {
  const canvas = new OffscreenCanvas(source.displayWidth || source.width,
                                     source.displayHeight || source.height);
  const context = canvas.getContext('2d');
  context.drawImage(source, 0, 0);
  return context.getImageData(0, 0, canvas.width, canvas.height).data;
}
async function Check() {
  const img = document.getElementById('recording');
  await img.decode();
  const data = await (await fetch(img.src)).arrayBuffer();
  const decoder = new ImageDecoder({data, type: 'image/png'});
  await decoder.tracks.ready;
  const count = decoder.tracks.selectedTrack.frameCount;
  const starts = [], frames = [];
  let at = 0;
  for (let i = 0; i < count; ++i) {
    const {image} = await decoder.decode({frameIndex: i});
    starts.push(at);
    at += image.duration / 1000;
    frames.push(await Pixels(image));
    image.close();
  }
  const problems = [];
  for (const [moment, url] of MOMENTS) {
    const snapshot = new Image();
    snapshot.src = url;
    await snapshot.decode();
    const expected = await Pixels(snapshot);
    let shown = 0;
    starts.forEach((start, i) => { if (start <= moment + 0.001) shown = i; });
    const frame = frames[shown];
    if (frame.length !== expected.length || frame.some((v, i) => v !== expected[i]))
      problems.push(`frame ${shown} shown at ${moment} ms`);
  }
  return `frames ${count} size ${img.naturalWidth}x${img.naturalHeight} ` +
         (problems.length ? 'differ: ' + problems.join(', ') : 'equal');
}
</script></body></html>"""


class Chromium:
    """Chromium driven through the DevTools protocol on a pipe: messages of JSON, each ended by
    a NUL byte, in on its fd 3 and out on its fd 4."""

    def __init__(self, executable, folder):
        to_browser, self.to_browser = os.pipe()
        self.from_browser, from_browser = os.pipe()

        def pipes():
            # Copied out of the way first: either end may be fd 3 or 4 already.
            reading, writing = os.dup(to_browser), os.dup(from_browser)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(
            [executable, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
             "--remote-debugging-pipe", f"--user-data-dir={folder}/profile", "about:blank"],
            preexec_fn=pipes, close_fds=False,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self.buffer = b""
        self.last_id = 0

    def send(self, method, params=None, session=None):
        self.last_id += 1
        message = {"id": self.last_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.last_id

    def receive(self, wanted):
        """The first message for which wanted(message) holds; fails after a minute."""
        deadline = time.monotonic() + 60
        while True:
            while b"\0" in self.buffer:
                text, self.buffer = self.buffer.split(b"\0", 1)
                message = json.loads(text)
                if wanted(message):
                    return message
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_browser], [], [], left)[0]:
                fail("chromium did not answer in a minute")
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                fail("chromium ended")
            self.buffer += chunk

    def call(self, method, params=None, session=None):
        sent = self.send(method, params, session)
        answer = self.receive(lambda m: m.get("id") == sent)
        if "error" in answer:
            fail(f"chromium: {method}: {answer['error']}")
        return answer["result"]

    def close(self):
        self.send("Browser.close")
        self.process.wait(timeout=30)


def check_with_chromium(recording, chromium, moments, frame_count, size):
    page = PAGE.replace("RECORDING", data_url(recording)).replace(
        "MOMENTS", "[" + ",".join(f"[{m}, '{data_url(s)}']" for m, s in moments) + "]")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "recording.html")
        with open(path, "w") as file:
            file.write(page)
        browser = Chromium(chromium, folder)
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.call("Target.attachToTarget",
                               {"targetId": target, "flatten": True})["sessionId"]
        browser.call("Page.enable", session=session)
        browser.call("Page.navigate", {"url": "file://" + path}, session)
        browser.receive(lambda m: m.get("method") == "Page.loadEventFired")
        result = browser.call("Runtime.evaluate", {"expression": "Check()", "awaitPromise": True,
                                                   "returnByValue": True}, session)
        browser.close()
    found = result["result"].get("value", str(result))
    expected = f"frames {frame_count} size {size[0]}x{size[1]} equal"
    if found != expected:
        fail(f"chromium: {found} (expected {expected})")


def main():
    recording, chromium = sys.argv[1], sys.argv[2]
    moments = [(int(m), s) for m, s in (arg.split("=", 1) for arg in sys.argv[3:])]
    frame_count = check_with_pil(recording, moments)
    check_with_chromium(recording, chromium, moments, frame_count, Image.open(recording).size)
    print(f"{frame_count} frames, {os.path.getsize(recording)} bytes, read alike by PIL and chromium")


main()
