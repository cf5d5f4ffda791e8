// What the browser tests share: the pages served from build/web, Debian's chromium driven through
// the DevTools protocol, the same program run scripted on the headless backend for the pictures
// the canvas must equal, and bounded waits for what the page shows.
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {basename, dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {Difference} from '../behaviours/Pictures.mjs';
import {ReadPng} from './Png.mjs';
import {startServer} from '../../tools/web-server.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const WebBuild = resolve(process.env.MALORIX_WEB_BUILD || join(root, 'build/web'));
// The Linux build whose scripted programs are the oracle.
export const HostBuild = resolve(process.env.MALORIX_HOST_BUILD || join(WebBuild, 'host'));
// puppeteer-core is installed into the web build's folder from tests/web's package files.
const puppeteer = createRequire(join(WebBuild, 'package.json'))('puppeteer-core');

export const Patience = 15000;

export async function StartBrowser() {
  const server = await startServer(WebBuild);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Tests run as root in CI, where chromium's sandbox cannot start.
    args: ['--no-sandbox', '--disable-dev-shm-usage'],
  });
  return {
    url: server.url,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A page of the build at this viewport, once its program has shown its first picture. Errors
// in the page are collected in page.errors.
export async function OpenPage(session, path, width, height) {
  const page = await session.browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  await page.setViewport({width, height});
  await page.goto(session.url + path);
  await page.waitForFunction(() => window.Module && Module.malorix.figures().firstPicture !== null,
                             {timeout: Patience});
  return page;
}

// The program run without a display on the headless backend, fed by the script, in a folder
// holding copies of the files given (the pictures a program reads): what it printed and its
// snapshots by name.
export function RunScripted(command, script, files = []) {
  const folder = mkdtempSync(join(tmpdir(), 'malorix-web-'));
  try {
    writeFileSync(join(folder, 'script.txt'), script.join('\n') + '\n');
    for (const file of files) copyFileSync(file, join(folder, basename(file)));
    const [program, ...args] = command;
    const output = execFileSync(join(HostBuild, program), [...args, 'script.txt'],
                                {cwd: folder, encoding: 'utf8'});
    const snapshots = {};
    for (const line of script) {
      const name = /^snapshot (.+)$/.exec(line);
      if (name) snapshots[name[1]] = ReadPng(join(folder, name[1]));
    }
    return {output, snapshots};
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

// The shown canvas's pixels as 0xRRGGBB numbers.
export async function CanvasPicture(page) {
  const shown = await page.evaluate(() => {
    const canvas = document.querySelector('canvas:not([hidden])');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 0x8000)
      text += String.fromCharCode(...rgba.subarray(i, i + 0x8000));
    return {width: canvas.width, height: canvas.height, rgba: btoa(text)};
  });
  const rgba = Buffer.from(shown.rgba, 'base64');
  const pixels = new Array(shown.width * shown.height);
  for (let i = 0; i < pixels.length; ++i)
    pixels[i] = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
  return {width: shown.width, height: shown.height, pixels};
}

// Waits, within the tests' patience, until the canvas shows the picture; the difference left
// otherwise.
export async function WaitForPicture(page, expected) {
  const until = Date.now() + Patience;
  for (;;) {
    const difference = Difference(await CanvasPicture(page), expected);
    if (!difference || Date.now() > until) return difference;
    await new Promise((done) => setTimeout(done, 20));
  }
}

// Waits until the program has taken every input event and has been round its loop since: two
// more turns given to the browser.
export async function Settle(page) {
  await page.waitForFunction(() => Module.malorix.figures().pending === 0, {timeout: Patience});
  const turns = await page.evaluate(() => Module.malorix.figures().turns);
  await page.waitForFunction((seen) => Module.malorix.figures().turns >= seen + 2,
                             {timeout: Patience}, turns);
}

export async function DoubleClick(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down({clickCount: 1});
  await page.mouse.up({clickCount: 1});
  await page.mouse.down({clickCount: 2});
  await page.mouse.up({clickCount: 2});
}

// "box KIND "CAPTION" "TEXT" at X Y" of a scripted run; X and Y NaN where it says "centred".
export function LoggedBox(output) {
  const [, caption, text, x, y] = /^box \S+ "(.*)" "(.*)" at (\S+) (\S+)$/m.exec(output);
  return {caption, text, x: Number(x), y: Number(y)};
}

export async function WaitForBox(page) {
  await page.waitForSelector('.malorix-box', {timeout: Patience});
  return page.evaluate(() => {
    const box = document.querySelector('.malorix-box');
    const rect = box.getBoundingClientRect();
    return {
      left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
      caption: box.querySelector('.malorix-box-caption').textContent,
      text: box.querySelector('.malorix-box-text').textContent,
    };
  });
}

// The page says the program has ended ('ended', or 'failed').
export async function WaitForEnd(page) {
  await page.waitForFunction(() => document.body.dataset.malorix, {timeout: Patience});
  return page.evaluate(() => document.body.dataset.malorix);
}
