// The examples as pages: each driven with the input of its scripted run in docs/pictures, step
// by step, the canvas after each step compared pixel for pixel with the headless backend's
// snapshot after the same step; then the closing box and the end shown in the page.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import {after, before, test} from 'node:test';

import {DoubleClick, LoggedBox, OpenPage, RunScripted, Settle, StartBrowser, WaitForBox, WaitForEnd,
        WaitForPicture} from './Harness.mjs';

// Enter answers the page's box, and the program ends with no error in the page.
async function AnswerAndEnd(page) {
  await page.keyboard.press('Enter');
  assert.equal(await WaitForEnd(page), 'ended');
  assert.deepEqual(page.errors, []);
  await page.close();
}

let session;
before(async () => { session = await StartBrowser(); });
after(async () => { await session.close(); });

// The script's user input, one step a line, without its waits, comments and snapshots.
function Steps(name) {
  const text = readFileSync(new URL(`../../docs/pictures/${name}.txt`, import.meta.url), 'utf8');
  const lines = text.split('\n').map((line) => line.replace(/(^|\s)#.*$/, '').trim());
  const [width, height] = lines.find((line) => line.startsWith('screen ')).split(' ').slice(1);
  const steps = lines.filter((line) => /^(press|move|release|key|dblclick) /.test(line));
  return {width: Number(width), height: Number(height), steps};
}

const Keys = {Space: ' ', Enter: 'Enter', Esc: 'Escape', Left: 'ArrowLeft', Right: 'ArrowRight',
              Up: 'ArrowUp', Down: 'ArrowDown'};
async function Perform(page, step) {
  const [verb, ...words] = step.split(' ');
  const [x, y] = words.map(Number);
  if (verb === 'press') {
    await page.mouse.move(x, y);
    await page.mouse.down();
  } else if (verb === 'move') {
    await page.mouse.move(x, y);
  } else if (verb === 'release') {
    await page.mouse.move(x, y);
    await page.mouse.up();
  } else if (verb === 'key') {
    await page.keyboard.press(Keys[words[0]] || words[0]);
  } else if (verb === 'dblclick') {
    await DoubleClick(page, x, y);
  }
}

// The files an example reads from its folder: beside its page, and copied for its scripted run.
const Files = {
  pictureviewer: ['garden.png', 'ladybird.png'].map(
      (name) => fileURLToPath(new URL(`../../examples/pictures/${name}`, import.meta.url))),
};

// Every step but the last, which ends the program, followed by a snapshot.
for (const example of ['spiral', 'sketchpad', 'pictureviewer']) {
  test(`${example}: each step's picture, the closing box and the end`, async () => {
    const {width, height, steps} = Steps(example);
    const script = [`screen ${width} ${height}`, 'wait 1000', 'snapshot start.png'];
    steps.slice(0, -1).forEach((step, i) => script.push(step, 'wait 100', `snapshot ${i}.png`));
    script.push(steps.at(-1));
    const {output, snapshots} =
        RunScripted([`examples/${example}`, '--script'], script, Files[example]);

    const page = await OpenPage(session, `examples/${example}.html`, width, height);
    assert.equal(await WaitForPicture(page, snapshots['start.png']), '', 'the first picture');
    for (const [i, step] of steps.slice(0, -1).entries()) {
      await Perform(page, step);
      assert.equal(await WaitForPicture(page, snapshots[`${i}.png`]), '', `after "${step}"`);
      await Settle(page);
    }
    await Perform(page, steps.at(-1));
    const box = await WaitForBox(page);
    const logged = LoggedBox(output);
    assert.deepEqual([box.caption, box.text], [logged.caption, logged.text]);
    // At the asked place, moved only as far as it takes to keep it whole inside the page.
    const place = (wanted, size, room) => Math.max(0, Math.min(wanted, room - size));
    assert.deepEqual([box.left, box.top], [place(logged.x, box.right - box.left, width),
                                           place(logged.y, box.bottom - box.top, height)]);
    await AnswerAndEnd(page);
  });
}

// The game's balls all fall past the basket left in the middle but the first; its last picture,
// the score written in text, does not depend on the speed the page runs it at. A low window
// keeps the falls short: the page's reals are emulated, so its passes are slower.
test('catchgame: the last picture with its text, the closing box and the end', async () => {
  const script = ['screen 320 100', ...Array(10).fill('wait 1000000'), 'snapshot end.png',
                  'dblclick 10 10'];
  const {output, snapshots} = RunScripted(['examples/catchgame', '--script'], script);
  const page = await OpenPage(session, 'examples/catchgame.html', 320, 100);
  assert.equal(await WaitForPicture(page, snapshots['end.png']), '', 'the game over');
  await Settle(page);
  await DoubleClick(page, 10, 10);
  const box = await WaitForBox(page);
  assert.equal(box.text, LoggedBox(output).text);
  await AnswerAndEnd(page);
});

// tools/web --test builds tests/install/outside on the installed kit as a page.
test('a project of its own on the installed kit runs as a page', async () => {
  const page = await OpenPage(session, 'outside/hello.html', 200, 150);
  await Settle(page);
  await page.keyboard.press('x');
  await WaitForBox(page);
  await AnswerAndEnd(page);
});

// Its program of the third edition's names: the arrow of its script's keydown held, two notches of
// the wheel turned, the canvas against the scripted run of the same source in the host build at
// each of the script's snapshots; then x, and its closing box.
test('the outside project\'s third edition in a page, with the pixels of its scripted run', async () => {
  const outside = new URL('../install/outside/', import.meta.url);
  const script = readFileSync(new URL('thirdedition.txt', outside), 'utf8').split('\n');
  const {output, snapshots} = RunScripted(['tests/install/thirdedition', '--script'], script,
                                          [fileURLToPath(new URL('sprite.png', outside))]);
  assert.match(output, /^tone 440 30$/m);
  const page = await OpenPage(session, 'outside/thirdedition.html', 320, 200);
  assert.equal(await WaitForPicture(page, snapshots['thirdedition-start.png']), '', 'at the start');
  await page.keyboard.down('a');
  await page.mouse.move(160, 100);
  for (let i = 0; i < 2; ++i) await page.mouse.wheel({deltaY: -100});
  assert.equal(await WaitForPicture(page, snapshots['thirdedition.png']), '', 'A held, 2 notches');
  await page.keyboard.up('a');
  await page.keyboard.press('x');
  const box = await WaitForBox(page);
  assert.equal(box.text, LoggedBox(output).text);
  await AnswerAndEnd(page);
});
