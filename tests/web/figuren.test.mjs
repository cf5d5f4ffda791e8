// figuren in headless chromium, driven as a user would, its canvas compared pixel for pixel with
// the headless backend's snapshots of the same input; its boxes, and its end shown in the page.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {DoubleClick, LoggedBox, OpenPage, Plain, RunScripted, StartBrowser, WaitForBox, WaitForEnd,
        WaitForPicture} from './Harness.mjs';

const Width = 1024, Height = 768;
let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

// The user's steps, each followed by the picture it leads to.
const scripted = RunScripted(['app/figuren-script'], [
  `screen ${Width} ${Height}`,
  'wait 100', 'snapshot scene.png',
  'press 450 350', 'wait 10', 'release 450 350', 'wait 100', 'snapshot selected.png',
  'key Right', 'key Right', 'type 7r', 'wait 300', 'snapshot changed.png',
  'key Left', 'wait 100', 'snapshot back.png',
  'dblclick 700 550',
]);
const escaped = RunScripted(['app/figuren-script'], [
  `screen ${Width} ${Height}`, 'wait 100', 'snapshot scene.png', 'key Esc',
]);

test('select, move, resize and colour a figure; the closing box at its corner confirmed', async () => {
  const page = await OpenPage(session, 'app/figuren.html', Width, Height);
  const {snapshots} = scripted;
  assert.equal(await WaitForPicture(page, snapshots['scene.png']), '', 'the scene');
  assert.equal(await page.title(), 'Malorix Version 2.3.2');

  // The button held until the program has seen it.
  await page.mouse.move(450, 350);
  await page.mouse.down();
  assert.equal(await WaitForPicture(page, snapshots['selected.png']), '', 'the square selected');
  await page.mouse.up();

  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.type('7r');
  assert.equal(await WaitForPicture(page, snapshots['changed.png']), '', 'moved, resized, red');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await WaitForPicture(page, snapshots['back.png']), '', 'moved back');

  await DoubleClick(page, 700, 550);
  const box = await WaitForBox(page);
  const expected = LoggedBox(scripted.output);
  assert.deepEqual([box.caption, box.text], [expected.caption, expected.text]);
  assert.deepEqual([box.left, box.top], [expected.x, expected.y], 'at the asked corner');
  assert.ok(box.right <= Width && box.bottom <= Height, 'whole inside the page');
  // The figures are gone before the box comes; the triangle leaves its right angle's pixel.
  const removed = Plain(Width, Height, 0xFFFFFF);
  removed.pixels[400 * Width + 200] = 0x000000;
  assert.equal(await WaitForPicture(page, removed), '', 'the figures removed');

  await page.keyboard.press('Enter');
  assert.equal(await WaitForEnd(page), 'ended');
  assert.equal(await WaitForPicture(page, removed), '', 'the picture stays');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the canvas follows the viewport, keeping its whole picture', async () => {
  const page = await OpenPage(session, 'app/figuren.html', Width, Height);
  const scene = escaped.snapshots['scene.png'];
  assert.equal(await WaitForPicture(page, scene), '');
  // Smaller, the scene's part in it stays; larger again, the whole scene comes back: what the
  // smaller page hid is kept.
  const part = Plain(450, 330, 0xFFFFFF);
  for (let y = 0; y < 330; ++y)
    for (let x = 0; x < 450; ++x) part.pixels[y * 450 + x] = scene.pixels[y * Width + x];
  await page.setViewport({width: 450, height: 330});
  assert.equal(await WaitForPicture(page, part), '', 'cut to the smaller page');
  await page.setViewport({width: Width, height: Height});
  assert.equal(await WaitForPicture(page, scene), '', 'the whole scene again');
  await page.close();
});

test('Esc shows its box, answered by its OK button, and ends with the figures left standing',
     async () => {
  const page = await OpenPage(session, 'app/figuren.html', Width, Height);
  const scene = escaped.snapshots['scene.png'];
  assert.equal(await WaitForPicture(page, scene), '');
  await page.keyboard.press('Escape');
  const box = await WaitForBox(page);
  const expected = LoggedBox(escaped.output);
  assert.deepEqual([box.caption, box.text], [expected.caption, expected.text]);
  assert.ok(Number.isNaN(expected.x) && Number.isNaN(expected.y), 'asked for no place');
  const centred = (low, high, room) => Math.abs(low + high - room) <= 1;
  assert.ok(centred(box.left, box.right, Width) && centred(box.top, box.bottom, Height), 'centred');
  // Keys while the box is open go to the box, not the program.
  await page.keyboard.press('ArrowRight');
  await page.click('.malorix-box button');
  assert.equal(await WaitForEnd(page), 'ended');
  assert.equal(await WaitForPicture(page, scene), '', 'the figures left standing');
  assert.deepEqual(page.errors, []);
  await page.close();
});
