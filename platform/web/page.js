// The page side of the browser backend, run before the program (emcc --pre-js): the canvases,
// the input queue the program's pump takes events from, the yields and waits that give the
// browser its turn, the in-page message box, the beep and the end of the program shown in the
// page. The C++ side calls it through Module.malorix (WebPage.cpp).
Module.malorix = (() => {
  const page = {
    queue: [],  // input events not yet taken by the program
    canvases: new Map(),
    topCanvas: null,
    box: null,  // the open message box's answer, while one is open
    ended: false,
    waking: null,  // ends the program's current wait early
    audio: null,  // the page's one AudioContext, made by audio()
    audioWaking: false,  // a resume of it is on its way
    keyTimes: [],  // when the keys not yet shown arrived, for the latency figure
    latencies: [],  // key event to putImageData, milliseconds
    firstPicture: null,  // ms after navigation of the first putImageData
    presents: [],  // ms after navigation of each of the first 1000 changes put on a canvas
    errors: [],
    turns: 0,  // how often the program gave the browser its turn
    beeps: 0,
    tones: 0,  // how many tones the program asked for
    tone: null,  // the tone sounding last
    wheel: 0,  // the wheel's turn not yet a whole notch, in the unit of its mode
    wheelMode: 0,
    decoder: new TextDecoder('utf-8'),
  };

  // ---- Input ----

  const modifiers = (event) => (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
  // The program reads the queue's length from its own memory.
  const counted = () => {
    if (page.waitingAddress) HEAP32[page.waitingAddress >> 2] = page.queue.length;
  };
  const push = (event) => {
    if (page.ended) return;
    page.queue.push(event);
    counted();
    if (page.waking) page.waking();
  };
  // The device's pixels: each of the program's pixels is drawn as scale x scale of them, scale
  // the largest whole number in the device's ratio (at least 1), and measures unit CSS pixels.
  // At a whole ratio a program's pixel is a CSS pixel; at 1.5 it is one device pixel, so the
  // page holds more of them than CSS pixels, and every one of them stays sharp.
  const scale = () => Math.max(1, Math.floor(window.devicePixelRatio || 1));
  const unit = () => scale() / (window.devicePixelRatio || 1);
  const canvasPoint = (event) => {
    const rect = page.topCanvas ? page.topCanvas.getBoundingClientRect() : {left: 0, top: 0};
    const u = unit();
    return [Math.floor((event.clientX - rect.left) / u), Math.floor((event.clientY - rect.top) / u)];
  };
  // The platform's buttons: left 0, right 1, middle 2; the browser has middle as 1.
  const buttonOf = (event) => [0, 2, 1][event.button];

  // The page's AudioContext, made on first use; null where the browser has none. Making one
  // takes tens of milliseconds, so the page makes it when the browser is idle, never on the way
  // of an input event to the program.
  const audio = () => {
    if (!page.audio && window.AudioContext) page.audio = new AudioContext();
    return page.audio;
  };
  const whenIdle = (task) => (window.requestIdleCallback ? requestIdleCallback(task, {timeout: 1000})
                                                         : setTimeout(task, 0));
  // Browsers let a page make sound only after the user did something in it: then the context
  // is resumed, in a task after the event's.
  const wakeAudio = () => {
    if (page.audioWaking || (page.audio && page.audio.state === 'running')) return;
    page.audioWaking = true;
    setTimeout(() => {
      page.audioWaking = false;
      const context = audio();
      if (context && context.state === 'suspended') context.resume();
    }, 0);
  };

  const onMouseDown = (event) => {
    wakeAudio();
    if (page.box || buttonOf(event) === undefined) return;
    if (event.target === page.topCanvas) event.preventDefault();
    const [x, y] = canvasPoint(event);
    push({type: 1, button: buttonOf(event), x, y, modifiers: modifiers(event), detail: event.detail});
  };
  const onMouseMove = (event) => {
    if (page.box) return;
    const [x, y] = canvasPoint(event);
    push({type: 2, button: 0, x, y, modifiers: modifiers(event)});
  };
  const onMouseUp = (event) => {
    if (page.box || buttonOf(event) === undefined) return;
    const [x, y] = canvasPoint(event);
    push({type: 3, button: buttonOf(event), x, y, modifiers: modifiers(event)});
  };
  // Reload, full screen and the developer tools stay the browser's; every other key is the
  // program's, so that arrows, Space, Backspace and Tab do not scroll or leave the page.
  const browserKeys = new Set(['F5', 'F11', 'F12']);
  // A key-down (4) or key-up (6) as the program reads it; the key-up's character only names its
  // key.
  const keyEvent = (type, event) => {
    const chars = [...event.key];
    return {
      type,
      key: event.key,
      code: event.code,
      character: chars.length === 1 ? event.key.codePointAt(0) : 0,
      modifiers: modifiers(event),
      altGraph: event.getModifierState && event.getModifierState('AltGraph') ? 1 : 0,
    };
  };
  const onKeyDown = (event) => {
    wakeAudio();
    if (page.box) {
      event.preventDefault();
      if (['Enter', ' ', 'Escape'].includes(event.key)) page.box();
      return;
    }
    if (browserKeys.has(event.key) || event.isComposing || event.key === 'Process') return;
    event.preventDefault();
    page.keyTimes.push(event.timeStamp);
    push(keyEvent(4, event));
  };
  const onKeyUp = (event) => {
    if (page.box || browserKeys.has(event.key) || event.isComposing) return;
    push(keyEvent(6, event));
  };
  // The wheel in notches, positive away from the user: a line mode's 3 lines or a pixel
  // mode's 100 pixels are one, and smaller steps (a trackpad's) add up until a notch is full.
  const wheelUnits = [100, 3, 1];
  const onWheel = (event) => {
    if (page.box) return;
    if (event.target === page.topCanvas) event.preventDefault();
    // Added up in the event's own unit, so that ten steps of 10 pixels are exactly a notch.
    if (event.deltaMode !== page.wheelMode) page.wheel = 0;
    page.wheelMode = event.deltaMode;
    const unit = wheelUnits[event.deltaMode] || 100;
    page.wheel -= event.deltaY;
    const notches = Math.trunc(page.wheel / unit);
    if (notches === 0) return;
    page.wheel -= notches * unit;
    push({type: 7, x: notches});
  };
  // Keys held while the page loses the focus are let go where the program never hears it.
  const onBlur = () => push({type: 8});
  const onResize = () => push({type: 5, x: window.innerWidth, y: window.innerHeight});

  // ---- Sound ----

  // A tone of the kit's Tone on the AudioContext the first key or click woke (none before:
  // then it is silence, as the program waits out its length anyway). Faded in and out over
  // 5 ms, so that it starts and ends without a click.
  const playTone = (frequency, milliseconds) => {
    ++page.tones;
    const context = page.audio;
    if (!context || context.state !== 'running' || frequency <= 0 || milliseconds <= 0) return;
    const start = context.currentTime, end = start + milliseconds / 1000;
    const fade = Math.min(0.005, milliseconds / 2000);
    const tone = context.createOscillator();
    const volume = context.createGain();
    tone.frequency.value = frequency;
    volume.gain.setValueAtTime(0, start);
    volume.gain.linearRampToValueAtTime(0.25, start + fade);
    volume.gain.setValueAtTime(0.25, end - fade);
    volume.gain.linearRampToValueAtTime(0, end);
    tone.connect(volume).connect(context.destination);
    tone.start(start);
    tone.stop(end);
    page.tone = tone;
  };

  // ---- The canvases ----

  // Opaque RGBA pixels from the program's memory, read in place.
  const put = (id, pixels, left, top, width, height) => {
    const canvas = page.canvases.get(id);
    if (!canvas || width <= 0 || height <= 0) return;
    // At a scale above 1 the pixels go to a canvas of the program's size first, and from there
    // each as a block of the device's pixels, unsmoothed.
    const target = canvas.scale > 1 ? canvas.kit : canvas;
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    target.context.putImageData(image, left, top);
    if (target !== canvas) {
      const s = canvas.scale;
      canvas.context.drawImage(target, left, top, width, height, left * s, top * s, width * s, height * s);
    }
  };
  // A change is on its canvas.
  const presented = () => {
    const now = performance.now();
    if (page.firstPicture === null) page.firstPicture = now;
    if (page.presents.length < 1000) page.presents.push(now);
    for (const time of page.keyTimes) page.latencies.push(now - time);
    page.keyTimes = [];
  };

  const overlay = (className, parent) => {
    const element = document.createElement('div');
    element.className = className;
    (parent || document.body).appendChild(element);
    return element;
  };

  const api = {
    start(waitingAddress) {
      page.waitingAddress = waitingAddress;
      window.addEventListener('mousedown', onMouseDown);
      window.addEventListener('mousemove', onMouseMove);
      window.addEventListener('mouseup', onMouseUp);
      window.addEventListener('keydown', onKeyDown);
      window.addEventListener('keyup', onKeyUp);
      window.addEventListener('wheel', onWheel, {passive: false});
      window.addEventListener('blur', onBlur);
      window.addEventListener('resize', onResize);
      window.addEventListener('contextmenu', (event) => event.preventDefault());
      page.channel = new MessageChannel();
      page.channel.port1.onmessage = () => page.resume();
      // Made early, while the page has nothing else to do; it stays suspended until the user
      // did something in the page.
      whenIdle(audio);
    },
    viewport: () => [Math.floor(window.innerWidth / unit()), Math.floor(window.innerHeight / unit())],
    createCanvas(id) {
      const canvas = document.createElement('canvas');
      canvas.className = 'malorix-canvas';
      canvas.hidden = true;
      canvas.tabIndex = 0;
      canvas.context = canvas.getContext('2d', {alpha: false});
      document.body.appendChild(canvas);
      page.canvases.set(id, canvas);
    },
    destroyCanvas(id) {
      const canvas = page.canvases.get(id);
      if (!canvas) return;
      canvas.remove();
      page.canvases.delete(id);
      if (page.topCanvas === canvas) page.topCanvas = null;
    },
    // Shows the canvas at its client size, on top with the focus if raised; resizing a canvas
    // clears it, so the program's surface is presented whole after each change. Its backing
    // store has the device's pixels, scale to a program's pixel.
    showCanvas(id, left, top, width, height, raise) {
      const canvas = page.canvases.get(id);
      const s = scale(), u = unit();
      canvas.style.left = left * u + 'px';
      canvas.style.top = top * u + 'px';
      canvas.style.width = width * u + 'px';
      canvas.style.height = height * u + 'px';
      if (canvas.width !== width * s || canvas.height !== height * s || canvas.scale !== s) {
        canvas.width = width * s;
        canvas.height = height * s;
        // A new size resets the context's settings.
        canvas.context.imageSmoothingEnabled = false;
        canvas.scale = s;
        if (s > 1) {
          canvas.kit = canvas.kit || document.createElement('canvas');
          canvas.kit.width = width;
          canvas.kit.height = height;
          canvas.kit.context = canvas.kit.context || canvas.kit.getContext('2d', {alpha: false});
        } else {
          canvas.kit = null;
        }
      }
      canvas.hidden = false;
      if (!raise) return;
      document.body.appendChild(canvas);
      page.topCanvas = canvas;
      canvas.focus({preventScroll: true});
    },
    hideCanvas(id) {
      page.canvases.get(id).hidden = true;
    },
    put,
    presented,
    setTitle: (title) => { document.title = title; },
    // The platform's text, which the program hands over in UTF-8, as the page's.
    utf8: (pointer, size) => page.decoder.decode(HEAPU8.subarray(pointer, pointer + size)),
    // The oldest event into the program's fields; 0 when none is waiting.
    next(fields, keyBuffer, codeBuffer, bufferSize) {
      const event = page.queue.shift();
      counted();
      if (!event) return 0;
      const at = fields >> 2;
      HEAP32[at] = event.type;
      HEAP32[at + 1] = event.button || 0;
      HEAP32[at + 2] = event.x || 0;
      HEAP32[at + 3] = event.y || 0;
      HEAP32[at + 4] = event.modifiers || 0;
      HEAP32[at + 5] = event.detail || 0;
      HEAP32[at + 6] = event.character || 0;
      HEAP32[at + 7] = event.altGraph || 0;
      stringToUTF8(event.key || '', keyBuffer, bufferSize);
      stringToUTF8(event.code || '', codeBuffer, bufferSize);
      return event.type;
    },
    // The browser's turn: a message to ourselves comes back after the events already waiting
    // and without the 4 ms that timers are clamped to.
    yieldToBrowser: () => new Promise((resolve) => {
      ++page.turns;
      page.resume = resolve;
      page.channel.port2.postMessage(0);
    }),
    // Sleeps until input arrives or the time is up.
    waitForInput: (milliseconds) => new Promise((resolve) => {
      ++page.turns;
      if (page.queue.length) return resolve();
      const done = () => {
        clearTimeout(timer);
        page.waking = null;
        resolve();
      };
      const timer = setTimeout(done, milliseconds);
      page.waking = done;
    }),
    // The modal box: at (x, y) in the viewport, kept whole inside it, or centred where a
    // coordinate is negative. Answered by Enter, Space, Esc or its OK button.
    showBox: (kind, caption, text, x, y) => new Promise((resolve) => {
      const shade = overlay('malorix-shade');
      const box = overlay('malorix-box', shade);
      box.setAttribute('role', 'alertdialog');
      box.dataset.kind = kind;
      overlay('malorix-box-caption', box).textContent = caption;
      overlay('malorix-box-text', box).textContent = text;
      const ok = document.createElement('button');
      ok.textContent = 'OK';
      overlay('malorix-box-buttons', box).appendChild(ok);
      const place = (wanted, size, room) =>
        wanted < 0 ? Math.floor((room - size) / 2) : Math.min(wanted, room - size);
      // The position is in the program's pixels, the box's size in CSS pixels.
      const u = unit();
      box.style.left = Math.max(0, place(x < 0 ? x : x * u, box.offsetWidth, window.innerWidth)) + 'px';
      box.style.top = Math.max(0, place(y < 0 ? y : y * u, box.offsetHeight, window.innerHeight)) + 'px';
      page.box = () => {
        page.box = null;
        shade.remove();
        if (page.topCanvas) page.topCanvas.focus({preventScroll: true});
        resolve();
      };
      ok.addEventListener('click', () => page.box && page.box());
      ok.focus({preventScroll: true});
    }),
    beep() {
      ++page.beeps;
      const context = page.audio;
      if (!context || context.state !== 'running') return;
      const tone = context.createOscillator();
      const volume = context.createGain();
      tone.frequency.value = 880;
      volume.gain.value = 0.1;
      tone.connect(volume).connect(context.destination);
      tone.start();
      tone.stop(context.currentTime + 0.12);
    },
    tone: (frequency, milliseconds) => playTone(frequency, milliseconds),
    stopTone() {
      if (page.tone) page.tone.stop();
      page.tone = null;
    },
    // The program has ended: the picture stays, input goes nowhere, the page says so.
    end(failure) {
      if (page.ended) return;
      page.ended = true;
      page.queue = [];
      counted();
      const note = overlay('malorix-ended');
      note.textContent = failure ? 'Das Programm ist mit einem Fehler abgebrochen.' : 'Das Programm ist beendet.';
      if (failure && page.errors.length) overlay('malorix-errors', note).textContent = page.errors.join('\n');
      document.body.dataset.malorix = failure ? 'failed' : 'ended';
    },
    // What the tests and the benchmarks read.
    figures: () => ({firstPicture: page.firstPicture, presents: page.presents.slice(),
                     latencies: page.latencies.slice(),
                     turns: page.turns, pending: page.queue.length, beeps: page.beeps, tones: page.tones,
                     sounding: !!page.audio && page.audio.state === 'running'}),
    boxShown: () => !!page.box,
    errorLine: (line) => page.errors.push(line),
  };
  return api;
})();

// The module the page began to compile before this script ran (shell.html), when it is the one
// this script names; otherwise, or should that have failed, it is fetched and compiled here
// from its bytes, which also serves a server that gives it the wrong type.
if (Module.earlyModule) {
  Module.instantiateWasm = (imports, receive) => {
    const url = new URL(wasmBinaryFile, document.baseURI).href;
    const early = Module.earlyModule.url === url ? Module.earlyModule.module : Promise.reject();
    Module.earlyModule = null;
    early
        .catch(() => fetch(url, {credentials: 'same-origin'}).then((response) => {
          if (!response.ok) throw new Error(`${url}: the server answered ${response.status}`);
          return response.arrayBuffer();
        }).then((bytes) => WebAssembly.compile(bytes)))
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((reason) => {
          err('failed to asynchronously prepare wasm: ' + reason);
          abort(reason);
        });
    return {};
  };
}

// Error lines go to the console and, should the program fail, into the page.
Module.printErr = (line) => {
  console.error(line);
  Module.malorix.errorLine(line);
};
// A trap of the machine (an integer division by zero, a stack overflowed) ends the program:
// the page says in plain words what happened, then that the program failed.
const trapTexts = [
  [/divide by zero/, 'an integer division by zero'],
  [/integer overflow/, 'an integer division that overflows'],
  [/memory access out of bounds/,
   'a memory access through a bad pointer (a null pointer, a deleted object, or an index far out of range)'],
  [/call stack|stack overflow/i,
   'its stack overflowed (a recursion that never ends, or a local array far too large)'],
  [/unreachable/,
   'an instruction the processor cannot run (often a function that should return a value and ran off its end)'],
];
const endByTrap = (what) => {
  const text = String(what && what.message !== undefined ? what.message : what);
  const known = trapTexts.find(([pattern]) => pattern.test(text));
  Module.malorix.errorLine('malorix: the program crashed: ' + (known ? known[1] : text));
  Module.malorix.end(true);
};
Module.onAbort = endByTrap;
const isTrap = (error) => error instanceof WebAssembly.RuntimeError || error instanceof RangeError;
window.addEventListener('error', (event) => isTrap(event.error) && endByTrap(event.error));
Module.onExit = (code) => Module.malorix.end(code !== 0);
// A program that exits while the browser has its turn ends with its run-time's exit, which
// is the end shown in the page, not an error of the page.
window.addEventListener('unhandledrejection', (event) => {
  if (event.reason instanceof ExitStatus) event.preventDefault();
  else if (isTrap(event.reason)) endByTrap(event.reason);
});
