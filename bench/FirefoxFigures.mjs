// The page's CPU in Firefox ESR (Debian's firefox-esr, headless, driven by puppeteer-core): the
// CPU time of all of the browser's processes (from /proc) over the wall time, idle and while the
// mouse moves every 16 ms over the unchanged picture, for figuren.html beside the canvas 2D peer
// that bench/WebFigures.mjs writes into the web build (run that first), and any other build of
// the page named in MALORIX_BENCH_ALSO (NAME=PATH;..., paths in the web build). Firefox has no
// renderer's task time to read, so the browser's own background work is in every figure.
import {readdirSync, readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';

import {WebBuild} from '../tests/web/Harness.mjs';
import {startServer} from '../tools/web-server.mjs';

const Measured = 3000;
const puppeteer = createRequire(join(WebBuild, 'package.json'))('puppeteer-core');
const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// The user and system ticks of a process and all that descend from it.
function TreeTicks(root) {
  const processes = new Map();
  for (const name of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      processes.set(Number(name), {parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12])});
    } catch {
      // gone meanwhile
    }
  }
  const tree = new Set([root]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, {parent}] of processes)
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grown = true;
      }
  }
  let ticks = 0;
  for (const pid of tree) ticks += processes.get(pid)?.ticks || 0;
  return ticks;
}

const pages = [{name: 'figuren', path: 'app/figuren.html'},
               {name: 'canvas 2D peer', path: 'bench-peer.html'}];
for (const entry of (process.env.MALORIX_BENCH_ALSO || '').split(';').filter(Boolean)) {
  const [name, path] = entry.split('=');
  pages.push({name, path});
}
const server = await startServer(WebBuild);
const browser = await puppeteer.launch({browser: 'firefox',
                                        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
                                        headless: true});
try {
  const root = browser.process().pid;
  // Per cent of a core while `during` runs; the kernel counts 100 ticks a second.
  const share = async (during) => {
    const before = TreeTicks(root), start = Date.now();
    await during();
    return (TreeTicks(root) - before) / ((Date.now() - start) / 1000);
  };
  for (const {name, path} of pages) {
    const page = await browser.newPage();
    await page.setViewport({width: 1024, height: 768});
    await page.goto(server.url + path);
    await sleep(2000);
    const idle = await share(() => sleep(Measured));
    const motion = await share(async () => {
      for (let i = 0; i * 16 < Measured; ++i) {
        await page.mouse.move(700 + (i % 100), 650);
        await sleep(16);
      }
    });
    console.log(`${name} in Firefox ESR: CPU idle ${idle.toFixed(1)} % of a core, with the mouse ` +
                `moving every 16 ms ${motion.toFixed(1)} % (all of the browser's processes)`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
