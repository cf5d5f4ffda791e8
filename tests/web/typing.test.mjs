// Typing into a page: Windows-1252 characters from the browser's keys, drawn with the built-in
// glyphs exactly as the scripted run of the same program draws them; the beep, which the page
// may sound after the user's first key.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {OpenPage, RunScripted, Settle, StartBrowser, TypeText, WaitForBox, WaitForEnd,
        WaitForPicture} from './Harness.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

test('typed characters as on the desktop, a beep, and Esc', async () => {
  const lines = ['Grüße, 1€!', 'ÄÖÜ äöü ß x² @'];
  const {output, snapshots} = RunScripted(['tests/web/typing', '--script'], [
    'screen 320 120', 'wait 100', `type ${lines[0]}`, 'key Enter', `type ${lines[1]}`, 'wait 5000',
    'snapshot typed.png', 'key Esc']);
  assert.match(output, /^beep$/m);

  const page = await OpenPage(session, 'tests/web/typing.html', 320, 120);
  await Settle(page);
  await TypeText(page, lines[0]);
  await page.keyboard.press('Enter');
  await TypeText(page, lines[1]);
  assert.equal(await WaitForPicture(page, snapshots['typed.png']), '');
  const figures = await page.evaluate(() => Module.malorix.figures());
  assert.equal(figures.beeps, 1);
  assert.ok(figures.sounding, 'the keys before woke the page\'s sound');
  await page.keyboard.press('Escape');
  await WaitForBox(page);
  await page.keyboard.press(' ');
  assert.equal(await WaitForEnd(page), 'ended');
  assert.deepEqual(page.errors, []);
  await page.close();
});
