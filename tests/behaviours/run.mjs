// Runs the table of behaviours (behaviours.json) on one backend through its driver:
//   node run.mjs --backend NAME [--build HOST_BUILD] [--windows-build DIR] [--web-build DIR]
//                [--pending]
// NAME is x-openbox, x-fluxbox, wine, chromium or firefox. Each group starts its program once;
// its input also runs on the headless backend (HOST_BUILD's scripted programs), whose snapshots
// are the pictures every "see" must find. A row marked for the backend is skipped with its reason;
// with --pending, the rows marked "pending: ..." run too (to try a fix before its mark goes).
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {parseArgs} from 'node:util';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {RunHeadless} from './Headless.mjs';
import {Difference, Part, Scaled} from './Pictures.mjs';
import {Eventually, Sleep} from './drivers/Processes.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const {values: options} = parseArgs({options: {
  'backend': {type: 'string'},
  'build': {type: 'string', default: join(root, 'build/test')},
  'windows-build': {type: 'string', default: join(root, 'build/windows')},
  'web-build': {type: 'string', default: join(root, 'build/web')},
  'pending': {type: 'boolean', default: false},
}});
const backend = options.backend;
const table = JSON.parse(readFileSync(join(here, 'behaviours.json'), 'utf8'));
assert.ok(table.backends.includes(backend), `--backend one of ${table.backends.join(', ')}`);
const build = resolve(options.build);

// A mark names the backend, or its family: x for every window manager, browser for both.
const Family = (name) => (name.startsWith('x-') ? 'x' : /^(chromium|firefox)$/.test(name) ?
                                                  'browser' : name);
const MarkOf = (row) => {
  const mark = row.not?.[backend] ?? row.not?.[Family(backend)];
  return options.pending && mark?.startsWith('pending:') ? undefined : mark;
};
const InputVerbs = /^(press|release|move|click|dblclick|key|keydown|keyup|wheel|type|close)$/;
const HasInput = (row) => row.do.some((step) => InputVerbs.test(step.split(' ')[0]));

// The caption of the kit's boxes: the application's title.
const BoxCaption = 'Malorix';

// The scripted programs by the table's names, in the host build.
const Scripted = {
  figuren: [join(build, 'app/figuren-script')],
  ownwindow: [join(build, 'tests/behaviours/ownwindow'), '--script'],
  keysandwheel: [join(build, 'tests/behaviours/keysandwheel'), '--script'],
};

async function CreateDriver() {
  if (backend.startsWith('x-')) {
    const {XDriver} = await import('./drivers/XDriver.mjs');
    return XDriver.Create({windowManager: backend.slice(2), build});
  }
  if (backend === 'wine') {
    const {WineDriver} = await import('./drivers/WineDriver.mjs');
    return WineDriver.Create({windowsBuild: resolve(options['windows-build'])});
  }
  const {BrowserDriver} = await import('./drivers/BrowserDriver.mjs');
  return BrowserDriver.Create({browser: backend, webBuild: resolve(options['web-build'])});
}

let driver;
before(async () => { driver = await CreateDriver(); });
after(async () => { await driver?.quit(); });

// What a group's steps do on the driver, checked against the headless run.
class GroupRun {
  constructor(group, oracle) {
    this.group = group;
    this.oracle = oracle;
    this.ratio = group.pixelRatio || 1;
    this.boxes = 0;
    this.box = null;
    this.lastInput = Date.now();
  }

  async Step(step, t) {
    const [verb, ...words] = step.split(' ');
    const rest = step.slice(verb.length + 1);
    const [x, y] = words.map(Number);
    if (InputVerbs.test(verb)) this.lastInput = Date.now();
    switch (verb) {
      case 'wait': return;  // the headless run's pumps; a driver waits on what it sees
      case 'press': case 'release': case 'move': case 'click': case 'dblclick':
        return driver[verb](x, y);
      case 'key': return driver.key(words[0]);
      case 'keydown': return driver.keydown(words[0]);
      case 'keyup': return driver.keyup(words[0]);
      case 'wheel': return driver.wheel(x);
      case 'type': return driver.type(rest);
      case 'close': return driver.close();
      case 'see': return this.See(words, t);
      case 'see-at-end': return;
      case 'box': return this.Box();
      case 'box-painted': return assert.ok(await driver.boxPainted(), 'no text painted in the box');
      case 'box-placed': return this.BoxPlaced();
      case 'no-box':
        return assert.ok(!await driver.anyBox(BoxCaption), 'a box');
      case 'exit':
        assert.equal(await driver.exitCode(), this.oracle.exitCode, driver.errorOutput());
        return assert.equal(driver.errorOutput(), '');
      case 'inside': {
        const last = this.lastPicture;
        return assert.deepEqual(await driver.inside(), {width: last.width, height: last.height});
      }
      case 'idle-cpu':
        // Past the moment after the last input when a pump stops polling and waits.
        await Sleep(500);
        return this.Cpu(x, t, (ms) => Sleep(ms));
      case 'motion-cpu': return this.Cpu(x, t, (ms) => driver.moveMouse(...this.group.still, ms));
      case 'switch-away': return driver.switchAway();
      case 'switch-back': return driver.switchBack();
      case 'minimise': return driver.minimise();
      case 'restore': return driver.restore();
      case 'resize': return words[0] === 'back' ? driver.resizeBack() : driver.resize();
      case 'check': return assert.equal(await driver.check(words[0], words[1]), '');
      default: throw new Error(`no step "${verb}"`);
    }
  }

  // "see NAME [latency]": the window shows the snapshot NAME, outside any box over it;
  // latency records the time from the last input.
  async See(words, t) {
    const [name] = words;
    let expected = this.oracle.snapshots[name];
    this.lastPicture = expected;
    // Of a window made smaller, the part it still shows.
    const inside = await driver.inside();
    expected = Scaled(Part(expected, Math.min(expected.width, inside.width),
                           Math.min(expected.height, inside.height)), this.ratio);
    let difference = '';
    const seen = await Eventually(async () => {
      const shown = await driver.picture(expected.width, expected.height);
      difference = Difference(shown, expected, shown.covered);
      return !difference;
    });
    assert.ok(seen, `${name}: ${difference}`);
    if (words.includes('latency')) t.diagnostic(`${name}: ${Date.now() - this.lastInput} ms from the input`);
  }

  // The box the headless run showed next, by its caption (and its text where the driver reads it).
  async Box() {
    const expected = this.oracle.boxes[this.boxes++];
    assert.ok(expected, 'the headless run showed no box here');
    this.box = {expected, shown: await driver.box(expected.caption)};
    assert.ok(this.box.shown, `no box "${expected.caption}"`);
    if (this.box.shown.text !== undefined) assert.equal(this.box.shown.text, expected.text);
  }

  // At the place the program asked for, as far from the window's bottom-right corner as in the
  // headless run (whose window is the screen, or centred on it: the last picture seen is its
  // size), moved only as far as it takes to keep it whole inside the window, to a pixel (window
  // managers place a dialog within one of where it was asked); centred on the window where it
  // asked for no place.
  BoxPlaced() {
    const {expected, shown} = this.box;
    const {width, height} = shown.window;
    const [screenWidth, screenHeight] = this.group.screen;
    const headless = this.lastPicture;
    const boxWidth = shown.right - shown.left, boxHeight = shown.bottom - shown.top;
    const placed = (at, wanted, size, room, headlessRoom, screenRoom) => {
      if (Number.isNaN(wanted)) return Math.abs(2 * at + size - room) <= 1;
      const fromEnd = headlessRoom - (wanted - (screenRoom - headlessRoom) / 2);
      return Math.abs(at - Math.max(0, Math.min(room - fromEnd, room - size))) <= 1;
    };
    assert.ok(placed(shown.left, expected.x, boxWidth, width, headless.width, screenWidth) &&
              placed(shown.top, expected.y, boxHeight, height, headless.height, screenHeight),
              `the box at ${shown.left}, ${shown.top} (${boxWidth} x ${boxHeight}) in ${width} x ` +
              `${height}; asked at ${expected.x}, ${expected.y} of a ${headless.width} x ` +
              `${headless.height} window on a ${screenWidth} x ${screenHeight} screen`);
  }

  // The program's CPU time over two seconds of what the step does, as a part of one core.
  async Cpu(limit, t, during) {
    const Interval = 2000;
    const before = await driver.cpuSeconds(), start = Date.now();
    await during(Interval);
    const used = (await driver.cpuSeconds()) - before;
    const percent = (100 * used * 1000) / (Date.now() - start);
    t.diagnostic(`${percent.toFixed(1)} % of a core`);
    assert.ok(percent <= limit, `${percent.toFixed(1)} % of a core, more than ${limit} %`);
  }
}

for (const group of table.groups) {
  describe(group.group, () => {
    let run, stopped = '';
    before(async () => {
      const steps = group.rows.flatMap((row) => row.do);
      const oracle = group.program ?
          RunHeadless(Scripted[group.program], group.screen, steps) : {snapshots: {}, boxes: []};
      run = new GroupRun(group, oracle);
      // A group whose every row is skipped here starts nothing.
      if (group.program && group.rows.some((row) => !MarkOf(row)))
        await driver.start(group.program, group);
    });
    after(async () => { await driver.end(); });
    let skippedInput = '';
    for (const row of group.rows) {
      const mark = MarkOf(row) || skippedInput;
      test(row.row, mark ? {skip: mark} : {}, async (t) => {
        if (stopped) return t.skip(stopped);
        try {
          for (const step of row.do) await run.Step(step, t);
        } catch (error) {
          // A row that only looks leaves the program as it was for the rows after it.
          if (HasInput(row)) stopped = `after "${row.row}" failed`;
          throw error;
        }
      });
      // The rows after a skipped row that gives input would start from another state.
      if (mark && HasInput(row) && !skippedInput) skippedInput = `after "${row.row}", skipped`;
    }
  });
}
