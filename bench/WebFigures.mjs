// The browser's figures of figuren.html in headless chromium: the first whole picture after
// navigation, key to canvas measured in the page, and the size of the wasm and JavaScript
// gzipped; then the page's pen and drawing loops (bench/page) under Node beside the same loops
// of the Linux build, run in turn. Run by tools/web --bench; prints one line each.
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {HostBuild, OpenPage, RunScripted, StartBrowser, WaitForPicture, WebBuild} from '../tests/web/Harness.mjs';

const Width = 1024, Height = 768;
const Starts = 10, Strokes = 400, Warming = 20;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

const scene = RunScripted(['app/figuren-script'], [`screen ${Width} ${Height}`, 'wait 100',
                                                   'snapshot scene.png', 'key Esc']).snapshots['scene.png'];
const session = await StartBrowser();
try {
  // The whole scene is there with the last putImageData before the program goes idle.
  const starts = [];
  for (let i = 0; i < Starts; ++i) {
    const page = await OpenPage(session, 'app/figuren.html', Width, Height);
    const difference = await WaitForPicture(page, scene);
    if (difference) throw new Error(`the scene did not come: ${difference}`);
    starts.push((await page.evaluate(() => Module.malorix.figures().presents)).at(-1));
    await page.close();
  }
  console.log(`first whole picture after navigation: median ${median(starts).toFixed(1)} ms, ` +
              `max ${Math.max(...starts).toFixed(1)} ms over ${Starts} loads`);

  // The selected small circle moved right and left in turn, each key after the last one's
  // picture, 1 to 4 ms apart.
  const page = await OpenPage(session, 'app/figuren.html', Width, Height);
  await WaitForPicture(page, scene);
  for (let i = 0; i < Warming + Strokes; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
    await page.waitForFunction((count) => Module.malorix.figures().latencies.length > count, {},
                               i);
    await new Promise((done) => setTimeout(done, 1 + (i % 4)));
  }
  const latencies = (await page.evaluate(() => Module.malorix.figures().latencies)).slice(Warming);
  console.log(`key to canvas (keydown to putImageData) in the page: median ` +
              `${median(latencies).toFixed(2)} ms, p99 ${percentile(latencies, 0.99).toFixed(2)} ` +
              `ms, max ${Math.max(...latencies).toFixed(2)} ms over ${latencies.length} keys`);
  await page.close();
} finally {
  await session.close();
}

const sizes = ['figuren.wasm', 'figuren.js', 'figuren.html'].map((file) => {
  const bytes = readFileSync(join(WebBuild, 'app', file));
  return [file, bytes.length, gzipSync(bytes, {level: 9}).length];
});
const kb = (n) => (n / 1024).toFixed(0) + ' KB';
console.log('figuren gzipped: ' + sizes.map(([f, raw, gz]) => `${f} ${kb(gz)} (${kb(raw)})`).join(', ') +
            `; together ${kb(sizes.reduce((sum, [, , gz]) => sum + gz, 0))}`);

// Each loop's median in ms, by its name, as bench/page/PageLoops.cpp prints them.
const loops = (command, args) => Object.fromEntries(
    execFileSync(command, args, {encoding: 'utf8'}).trim().split('\n').map((line) => {
      const [, name, ms] = /^(.*): ([\d.]+) ms$/.exec(line);
      return [name, Number(ms)];
    }));
const goals = {'200000 Forward + TurnBy, pen up': 3, '20000 short lines': 2, '2000 circles': 2};
const machine = loops(join(HostBuild, 'bench/page/page_loops'), []);
const inPage = loops(process.execPath, ['--no-experimental-fetch',
                                        join(WebBuild, 'bench/page/page_loops.js')]);
for (const [name, goal] of Object.entries(goals)) {
  console.log(`in the page beside the machine, ${name}: page ${inPage[name].toFixed(1)} ms, ` +
              `machine ${machine[name].toFixed(1)} ms, ${(inPage[name] / machine[name]).toFixed(2)} x ` +
              `(goal <= ${goal} x)`);
}
