// Held keys and the wheel in a page: the arrow held from the browser's keydown to its keyup, let
// go when the page loses the focus, the wheel's notches from whole steps and from a trackpad's
// small ones, as the scripted run of the same program with keydown, keyup and wheel lines draws
// them; and a tone asked for.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {OpenPage, RunScripted, Settle, StartBrowser, WaitForBox, WaitForEnd,
        WaitForPicture} from './Harness.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

test('held keys, the lost focus, the wheel in notches and a tone', async () => {
  const {output, snapshots} = RunScripted(['tests/web/held', '--script'], [
    'screen 200 60', 'wait 100', 'snapshot start.png', 'keydown Left', 'wait 100', 'snapshot held.png',
    'keyup Left', 'wheel 2', 'wait 100', 'snapshot turned.png', 'wheel -3', 'wait 100',
    'snapshot back.png', 'type t', 'wait 100', 'key Esc']);
  assert.match(output, /^tone 440 50$/m);

  const page = await OpenPage(session, 'tests/web/held.html', 200, 60);
  assert.equal(await WaitForPicture(page, snapshots['start.png']), '', 'at the start');
  await page.keyboard.down('ArrowLeft');
  assert.equal(await WaitForPicture(page, snapshots['held.png']), '', 'Left held');
  await page.keyboard.up('ArrowLeft');
  assert.equal(await WaitForPicture(page, snapshots['start.png']), '', 'Left let go');
  await page.keyboard.down('ArrowLeft');
  assert.equal(await WaitForPicture(page, snapshots['held.png']), '', 'Left held again');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  assert.equal(await WaitForPicture(page, snapshots['start.png']), '', 'the page lost the focus');
  await page.keyboard.up('ArrowLeft');

  // Two notches of 100 pixels away from the user, then a trackpad's 30 steps of 10 towards.
  await page.mouse.move(100, 30);
  for (let i = 0; i < 2; ++i) await page.mouse.wheel({deltaY: -100});
  assert.equal(await WaitForPicture(page, snapshots['turned.png']), '', 'two notches');
  for (let i = 0; i < 30; ++i) await page.mouse.wheel({deltaY: 10});
  assert.equal(await WaitForPicture(page, snapshots['back.png']), '', 'three notches back');

  await page.keyboard.press('t');
  await Settle(page);
  assert.equal(await page.evaluate(() => Module.malorix.figures().tones), 1);
  await page.keyboard.press('Escape');
  await WaitForBox(page);
  await page.keyboard.press(' ');
  assert.equal(await WaitForEnd(page), 'ended');
  assert.deepEqual(page.errors, []);
  await page.close();
});
