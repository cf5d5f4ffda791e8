// What is the page's own in the input the table of behaviours proves on every backend: its
// sound, woken by the user's keys, for a beep and a tone, and a trackpad's small wheel steps
// adding up to whole notches, as the scripted run of the same program draws them.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {OpenPage, RunScripted, Settle, StartBrowser, WaitForPicture} from './Harness.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

test('a beep and a tone after the first keys, a trackpad\'s steps as notches', async () => {
  const {output, snapshots} = RunScripted(['tests/behaviours/keysandwheel', '--script'], [
    'screen 320 200', 'wait 100', 'type !t', 'move 200 100', 'wheel -3', 'wait 100',
    'snapshot back.png', 'key Esc']);
  assert.match(output, /^beep\ntone 440 50$/m);

  const page = await OpenPage(session, 'tests/behaviours/keysandwheel.html', 320, 200);
  await page.keyboard.press('!');
  await page.keyboard.press('t');
  await Settle(page);
  const figures = await page.evaluate(() => Module.malorix.figures());
  assert.deepEqual([figures.beeps, figures.tones], [1, 1]);
  assert.ok(figures.sounding, 'the keys before woke the page\'s sound');

  // 30 steps of 10 pixels towards the user: three notches.
  await page.mouse.move(200, 100);
  for (let i = 0; i < 30; ++i) await page.mouse.wheel({deltaY: 10});
  assert.equal(await WaitForPicture(page, snapshots['back.png']), '');
  assert.deepEqual(page.errors, []);
  await page.close();
});
