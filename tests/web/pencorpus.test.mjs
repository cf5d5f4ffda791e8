// The page's pens reach the machine's positions bit for bit: the corpus of random pen steps run
// by the Linux build and by the browser's build under Node, their outputs compared line by line.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';
import {test} from 'node:test';

import {HostBuild, WebBuild} from './Harness.mjs';

test('the page\'s pen positions equal the machine\'s on 10^5 random steps', () => {
  const run = (command, args) => execFileSync(command, args, {encoding: 'utf8', maxBuffer: 1 << 26});
  const machine = run(join(HostBuild, 'tests/web/pen_corpus'), []).split('\n');
  const page = run(process.execPath, ['--no-experimental-fetch',
                                      join(WebBuild, 'tests/web/pen_corpus.js')]).split('\n');
  assert.equal(page.length, machine.length);
  const first = page.findIndex((line, i) => line !== machine[i]);
  assert.equal(first, -1, `step ${first + 1}: the page has ${page[first]}, the machine ${machine[first]}`);
});
