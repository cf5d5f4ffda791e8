// The page's own ways, with figuren: at a device pixel ratio of 2 each of the program's pixels is
// a block of 2 x 2 device pixels, exactly the scripted picture scaled; an idle page sleeps
// instead of polling, also while the mouse moves over a picture the program does not change; a
// page under another name than its module still finds it.
import assert from 'node:assert/strict';
import {copyFileSync, rmSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {Difference} from '../behaviours/Pictures.mjs';
import {CanvasPicture, Patience, RunScripted, Settle, StartBrowser, WebBuild} from './Harness.mjs';

const Width = 640, Height = 480;
let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

const {snapshots} = RunScripted(['app/figuren-script'], [
  `screen ${Width} ${Height}`, 'wait 100', 'snapshot scene.png', 'key Esc',
]);

async function Open(ratio, path = 'app/figuren.html') {
  const page = await session.browser.newPage();
  await page.setViewport({width: Width, height: Height, deviceScaleFactor: ratio});
  await page.goto(session.url + path);
  await page.waitForFunction(() => window.Module && Module.malorix.figures().firstPicture !== null,
                             {timeout: Patience});
  return page;
}

// The picture scaled by a whole factor, each pixel a block.
function Scaled(picture, factor) {
  const width = picture.width * factor, height = picture.height * factor;
  const pixels = new Array(width * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      pixels[y * width + x] = picture.pixels[Math.floor(y / factor) * picture.width + Math.floor(x / factor)];
  return {width, height, pixels};
}

async function WaitForScaled(page, expected) {
  const until = Date.now() + Patience;
  for (;;) {
    const difference = Difference(await CanvasPicture(page), expected);
    if (!difference || Date.now() > until) return difference;
    await new Promise((done) => setTimeout(done, 20));
  }
}

test('at a device pixel ratio of 2 every pixel is a sharp block of 2 x 2', async () => {
  const page = await Open(2);
  assert.equal(await WaitForScaled(page, Scaled(snapshots['scene.png'], 2)), '');
  // Laid out at the program's size in CSS pixels, unsmoothed.
  const layout = await page.evaluate(() => {
    const canvas = document.querySelector('canvas:not([hidden])');
    const rect = canvas.getBoundingClientRect();
    return {width: rect.width, height: rect.height, rendering: getComputedStyle(canvas).imageRendering,
            viewport: Module.malorix.viewport()};
  });
  assert.deepEqual(layout, {width: Width, height: Height, rendering: 'pixelated', viewport: [Width, Height]});
  // A click lands on the program's pixel under it: the small circle is selected, as at ratio 1.
  await page.mouse.click(300, 200);
  await Settle(page);
  const shown = await CanvasPicture(page);
  assert.notEqual(Difference(shown, Scaled(snapshots['scene.png'], 2)), '', 'the click selected');
  await page.close();
});

test('a page renamed starts all the same: its module is the one its script names', async () => {
  // The page's head guesses the module from the page's own name, which now names none.
  const renamed = join(WebBuild, 'app/figuren-renamed.html');
  copyFileSync(join(WebBuild, 'app/figuren.html'), renamed);
  try {
    const page = await Open(1, 'app/figuren-renamed.html');
    assert.equal(await WaitForScaled(page, snapshots['scene.png']), '');
    await page.close();
  } finally {
    rmSync(renamed);
  }
});

test('an idle page sleeps between its turns, also while the mouse moves over it', async () => {
  const page = await Open(1);
  await Settle(page);
  const turnsIn = async (milliseconds, during) => {
    const before = await page.evaluate(() => Module.malorix.figures().turns);
    await during(milliseconds);
    return (await page.evaluate(() => Module.malorix.figures().turns)) - before;
  };
  const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));
  // Polling gave the browser a turn every 20 ms; sleeping, every few hundred.
  await sleep(500);
  assert.ok(await turnsIn(1000, sleep) <= 10, 'idle');
  // Mouse motion that draws nothing: a turn or two for each move, no polling between them.
  const moves = await turnsIn(1000, async (milliseconds) => {
    for (let i = 0; i * 50 < milliseconds; ++i) {
      await page.mouse.move(600 + (i % 20), 700);
      await sleep(50);
    }
  });
  assert.ok(moves <= 60, `${moves} turns for 20 moves`);
  await page.close();
});
