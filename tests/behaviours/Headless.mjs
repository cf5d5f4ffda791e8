// The oracle: a group's input run without a display on the headless backend, through the
// program's scripted runner; what it printed (its boxes, its exit) and its snapshots by name.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {ReadPng} from '../web/Png.mjs';

// The script lines of a group's steps: a "see" takes a snapshot, the driver's own steps (CPU,
// boxes, the window's size and state) are left out, since the picture must stay as it is.
export function ScriptOf(steps) {
  const lines = [];
  for (const step of steps) {
    const [verb, name] = step.split(' ');
    if (verb === 'see') lines.push(`snapshot ${name}.png`);
    else if (verb === 'see-at-end') lines.push(`snapshot-at-end ${name}.png`);
    else if (/^(press|release|move|click|dblclick|key|keydown|keyup|wheel|type|wait|close)$/
                 .test(verb)) lines.push(step);
  }
  return lines;
}

// command: the scripted program and its arguments before the script's name.
export function RunHeadless(command, screen, steps) {
  const folder = mkdtempSync(join(tmpdir(), 'malorix-behaviours-'));
  try {
    // Closed at the end, for a group that leaves its program running.
    const script = [`screen ${screen[0]} ${screen[1]}`, ...ScriptOf(steps), 'wait 100', 'close'];
    writeFileSync(join(folder, 'script.txt'), script.join('\n') + '\n');
    const [program, ...args] = command;
    const run = spawnSync(program, [...args, 'script.txt'], {cwd: folder, encoding: 'utf8'});
    if (run.status !== 0) throw new Error(`${program}: ${run.error || run.stderr}`);
    const output = run.stdout;
    const snapshots = {};
    for (const line of script) {
      const name = /^snapshot(?:-at-end)? (.+)\.png$/.exec(line);
      if (name) snapshots[name[1]] = ReadPng(join(folder, `${name[1]}.png`));
    }
    const boxes = [...output.matchAll(/^box \S+ "(.*)" "(.*)" at (\S+) (\S+)$/gm)].map(
        ([, caption, text, x, y]) => ({caption, text, x: Number(x), y: Number(y)}));
    const exit = /^exit (\d+)$/m.exec(output);
    return {output, snapshots, boxes, exitCode: exit ? Number(exit[1]) : null};
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}
