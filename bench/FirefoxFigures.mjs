// The page's CPU in Firefox ESR (Debian's firefox-esr, headless, driven by puppeteer-core): the
// CPU time of the content process that runs the page (the one busy while the page spins), and
// that of all of the browser's processes (from /proc), over the wall time, idle and while the
// mouse moves every 16 ms over the unchanged picture, for figuren.html beside the canvas 2D peer
// that bench/WebFigures.mjs writes into the web build (run that first), and any other build of
// the page named in MALORIX_BENCH_ALSO (NAME=PATH;..., paths in the web build). Firefox has no
// renderer's task time to read; the whole tree holds the browser's own background work.
import {createRequire} from 'node:module';
import {join} from 'node:path';

import {BusyProcess, CpuSeconds, ProcessTree} from '../tests/behaviours/drivers/Processes.mjs';
import {WebBuild} from '../tests/web/Harness.mjs';
import {startServer} from '../tools/web-server.mjs';

const Measured = 3000;
const puppeteer = createRequire(join(WebBuild, 'package.json'))('puppeteer-core');
const sleep = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// The CPU seconds of a process and all that descend from it.
const TreeSeconds = (root) => ProcessTree(root).reduce((sum, pid) => {
  try {
    return sum + CpuSeconds(pid);
  } catch {
    return sum;  // gone meanwhile
  }
}, 0);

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
  // Per cent of a core of the page's content process and of the whole tree while `during`
  // runs.
  const share = async (content, during) => {
    const before = TreeSeconds(root), seconds = CpuSeconds(content), start = Date.now();
    await during();
    const wall = (Date.now() - start) / 1000;
    return {content: (CpuSeconds(content) - seconds) * 100 / wall,
            all: (TreeSeconds(root) - before) * 100 / wall};
  };
  for (const {name, path} of pages) {
    const page = await browser.newPage();
    await page.setViewport({width: 1024, height: 768});
    await page.goto(server.url + path);
    const content = await BusyProcess(root, () => page.evaluate(() => {
      for (const end = performance.now() + 300; performance.now() < end;);
    }));
    await sleep(2000);
    const idle = await share(content, () => sleep(Measured));
    const motion = await share(content, async () => {
      for (let i = 0; i * 16 < Measured; ++i) {
        await page.mouse.move(700 + (i % 100), 650);
        await sleep(16);
      }
    });
    console.log(`${name} in Firefox ESR: CPU idle ${idle.content.toFixed(2)} % of a core, with the ` +
                `mouse moving every 16 ms ${motion.content.toFixed(2)} % (the page's content process); ` +
                `all of the browser's processes ${idle.all.toFixed(1)} % and ${motion.all.toFixed(1)} %`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
