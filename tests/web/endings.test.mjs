// The ways a program ends in a page, with the diary program, its ending chosen as its first
// argument: an exception it lets escape shows its box, then the page's end line says that it
// failed, with the kit's line under it; a trap (an integer division by zero) ends it with that
// end line and a line in plain words.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {Patience, StartBrowser, WaitForBox, WaitForEnd} from './Harness.mjs';

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

// The diary program's page, started with the ending as its argument, once it has drawn.
async function OpenDiary(ending) {
  const page = await session.browser.newPage();
  await page.evaluateOnNewDocument((argument) => { window.Module = {arguments: [argument]}; },
                                   ending);
  await page.setViewport({width: 320, height: 240});
  await page.goto(session.url + 'tests/unwinding/diary_program.html');
  await page.waitForFunction(() => Module.malorix.figures().firstPicture !== null,
                             {timeout: Patience});
  return page;
}

const ErrorLines = (page) =>
  page.evaluate(() => document.querySelector('.malorix-errors')?.textContent ?? '');

test('an escaped exception: its box, then the failed end with its line', async () => {
  const page = await OpenDiary('range');
  await page.keyboard.press('q');
  const box = await WaitForBox(page);
  assert.equal(box.caption, 'Fehler');
  assert.match(box.text, /std::out_of_range: vector/);
  await page.keyboard.press(' ');
  assert.equal(await WaitForEnd(page), 'failed');
  assert.match(await ErrorLines(page),
               /^malorix: the program ended because of an error it did not catch: std::out_of_range/m);
  await page.close();
});

test('a trap: the failed end says what happened', async () => {
  const page = await OpenDiary('divide');
  await page.keyboard.press('q');
  assert.equal(await WaitForEnd(page), 'failed');
  assert.match(await ErrorLines(page),
               /^malorix: the program crashed: an integer division by zero$/m);
  await page.close();
});
