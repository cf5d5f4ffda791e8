// The browser's figures of figuren.html in headless chromium, beside a plain canvas 2D page of
// the same scene (bench/WebPeer.html, its pixels from the scripted run), side by side in one
// run: the first whole picture after navigation (the pages loaded in turn), the first key and
// later keys to canvas (keydown to putImageData, measured in the page), and the page's CPU (the
// renderer's task time, Performance.getMetrics' TaskDuration) idle and while the mouse moves
// every 16 ms over the unchanged picture; then the size of the wasm and JavaScript gzipped, and
// the page's pen and drawing loops (bench/page) under Node beside the same loops of the Linux
// build, run in turn.
// Run by tools/web --bench; MALORIX_BENCH_ALSO adds other builds of the page (NAME=PATH;...,
// paths in the web build).
import {execFileSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

import {HostBuild, Patience, RunScripted, StartBrowser, WaitForPicture, WebBuild} from '../tests/web/Harness.mjs';

const Width = 1024, Height = 768;
const Starts = 10, Strokes = 200, Warming = 20;
const Measured = 3000;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

const {snapshots} = RunScripted(['app/figuren-script'], [
  `screen ${Width} ${Height}`, 'wait 100', 'snapshot scene.png', 'key Right', 'wait 100',
  'snapshot moved.png', 'key Esc']);
const scene = snapshots['scene.png'];

// The peer page, with the two pictures in it as runs of one colour (0xRRGGBB, count, ...), which
// it unpacks at once: as small as the PNG, without its decoder's wait.
const runs = (picture) => {
  const out = [];
  for (const c of picture.pixels) {
    if (out.length && out[out.length - 2] === c) ++out[out.length - 1];
    else out.push(c, 1);
  }
  return JSON.stringify(out);
};
const peerSource = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'WebPeer.html'), 'utf8');
writeFileSync(join(WebBuild, 'bench-peer.html'),
              peerSource.replace('SCENE_RUNS', runs(scene)).replace('MOVED_RUNS', runs(snapshots['moved.png'])));

// What each page's figures are read by: figuren's page and the peer keep the same names.
const pages = [{name: 'figuren', path: 'app/figuren.html'},
               {name: 'canvas 2D peer', path: 'bench-peer.html'}];
for (const entry of (process.env.MALORIX_BENCH_ALSO || '').split(';').filter(Boolean)) {
  const [name, path] = entry.split('=');
  pages.push({name, path});
}
const figures = (page) => page.evaluate(() => (window.Module ? Module.malorix : window.peer).figures());

const session = await StartBrowser();
async function Open(path) {
  const page = await session.browser.newPage();
  await page.setViewport({width: Width, height: Height});
  await page.goto(session.url + path);
  await page.waitForFunction(
      () => (window.Module ? Module.malorix : window.peer) &&
            (window.Module ? Module.malorix : window.peer).figures().firstPicture !== null,
      {timeout: Patience});
  const difference = await WaitForPicture(page, scene);
  if (difference) throw new Error(`${path}: the scene did not come: ${difference}`);
  return page;
}
// The renderer's busy share of the wall time while `during` runs, in per cent.
async function TaskShare(page, during) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics
                               .find((m) => m.name === 'TaskDuration').value;
  const before = await task(), start = Date.now();
  await during();
  const share = (await task() - before) / ((Date.now() - start) / 1000) * 100;
  await cdp.detach();
  return share;
}

try {
  // The pages' loads in turn, so that the machine's load weighs on each alike. The whole scene
  // is there with the last putImageData before the program goes idle.
  const starts = pages.map(() => []), firstKeys = pages.map(() => []);
  for (let i = 0; i < Starts; ++i) {
    for (const [p, {path}] of pages.entries()) {
      const page = await Open(path);
      starts[p].push((await figures(page)).presents.at(-1));
      await sleep(300);
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => (window.Module ? Module.malorix : window.peer).figures().latencies.length > 0,
                                 {timeout: Patience});
      firstKeys[p].push((await figures(page)).latencies[0]);
      await page.close();
    }
  }
  for (const [p, {name}] of pages.entries()) {
    console.log(`${name}: first whole picture after navigation: median ${median(starts[p]).toFixed(1)} ms, ` +
                `max ${Math.max(...starts[p]).toFixed(1)} ms over ${Starts} loads (the first, with ` +
                `nothing in the browser's cache, ${starts[p][0].toFixed(1)} ms)`);
    console.log(`${name}: first key to canvas: median ${median(firstKeys[p]).toFixed(2)} ms, ` +
                `max ${Math.max(...firstKeys[p]).toFixed(2)} ms over ${Starts} loads`);
  }
  for (const {name, path} of pages) {

    // The small circle moved right and left in turn, each key after the last one's picture,
    // 1 to 4 ms apart.
    const page = await Open(path);
    await sleep(500);
    const idle = await TaskShare(page, () => sleep(Measured));
    const motion = await TaskShare(page, async () => {
      for (let i = 0; i * 16 < Measured; ++i) {
        await page.mouse.move(700 + (i % 100), 650);
        await sleep(16);
      }
    });
    console.log(`${name}: CPU idle ${idle.toFixed(2)} % of a core, with the mouse moving every ` +
                `16 ms ${motion.toFixed(2)} %`);
    for (let i = 0; i < Warming + Strokes; ++i) {
      await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
      await page.waitForFunction((count) => (window.Module ? Module.malorix : window.peer).figures().latencies.length > count,
                                 {}, i);
      await sleep(1 + (i % 4));
    }
    const latencies = (await figures(page)).latencies.slice(Warming);
    console.log(`${name}: key to canvas (keydown to putImageData): median ` +
                `${median(latencies).toFixed(2)} ms, p99 ${percentile(latencies, 0.99).toFixed(2)} ` +
                `ms, max ${Math.max(...latencies).toFixed(2)} ms over ${latencies.length} keys`);
    await page.close();
  }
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
