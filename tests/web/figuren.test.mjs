// figuren in headless chromium: what only a page's box does, an element over the canvas that
// takes the keys while it is open and is answered by its OK button. What a user does and sees on
// every backend is in the table of behaviours (tests/behaviours).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {OpenPage, RunScripted, StartBrowser, WaitForBox, WaitForEnd, WaitForPicture} from './Harness.mjs';

const Width = 1024, Height = 768;
let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

const escaped = RunScripted(['app/figuren-script'], [
  `screen ${Width} ${Height}`, 'wait 100', 'snapshot scene.png', 'key Esc',
]);

test('the Esc box takes the keys while it is open and is answered by its OK button', async () => {
  const page = await OpenPage(session, 'app/figuren.html', Width, Height);
  const scene = escaped.snapshots['scene.png'];
  assert.equal(await WaitForPicture(page, scene), '');
  await page.keyboard.press('Escape');
  await WaitForBox(page);
  // Keys while the box is open go to the box, not the program.
  await page.keyboard.press('ArrowRight');
  await page.click('.malorix-box button');
  assert.equal(await WaitForEnd(page), 'ended');
  assert.equal(await WaitForPicture(page, scene), '', 'the figures left standing');
  assert.deepEqual(page.errors, []);
  await page.close();
});
