// The browsers' driver: the pages of the web build in headless Chromium (DevTools protocol) or
// Firefox ESR (WebDriver BiDi), both through puppeteer-core; the canvas's pixels read in the
// page, the boxes from the page's elements, the page's end from what the page says.
import {createRequire} from 'node:module';
import {join} from 'node:path';

import {startServer} from '../../../tools/web-server.mjs';
import {BusyProcess, CpuSeconds, Patience, Sleep} from './Processes.mjs';

const Pages = {figuren: 'app/figuren.html', ownwindow: 'tests/behaviours/ownwindow.html',
               keysandwheel: 'tests/behaviours/keysandwheel.html'};
// The script's key names as the browsers'.
const Keys = {right: 'ArrowRight', left: 'ArrowLeft', up: 'ArrowUp', down: 'ArrowDown',
              esc: 'Escape', escape: 'Escape', enter: 'Enter', return: 'Enter', space: ' ',
              backspace: 'Backspace', tab: 'Tab', del: 'Delete', delete: 'Delete',
              pgup: 'PageUp', pageup: 'PageUp', pgdn: 'PageDown', pagedown: 'PageDown'};
const Modifiers = {ctrl: 'Control', control: 'Control', shift: 'Shift', alt: 'Alt'};
const BrowserKeys = (name) => name.split('+').map((part) =>
  Keys[part.toLowerCase()] || Modifiers[part.toLowerCase()] || part);

export class BrowserDriver {
  static async Create({browser, webBuild}) {
    const driver = new BrowserDriver();
    // puppeteer-core is installed into the web build's folder from tests/web's package files.
    const puppeteer = createRequire(join(webBuild, 'package.json'))('puppeteer-core');
    driver.server = await startServer(webBuild);
    driver.firefox = browser === 'firefox';
    driver.browser = await puppeteer.launch(driver.firefox ?
        {browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
         headless: true} :
        {executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
         // Tests run as root in CI, where chromium's sandbox cannot start.
         args: ['--no-sandbox', '--disable-dev-shm-usage']});
    return driver;
  }

  async start(program, {screen, pixelRatio = 1}) {
    const page = this.page = await this.browser.newPage();
    this.errors = [];
    this.contentProcess = null;
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => message.type() === 'error' && this.errors.push(message.text()));
    this.viewport = {width: screen[0], height: screen[1], deviceScaleFactor: pixelRatio};
    await page.setViewport(this.viewport);
    await page.goto(this.server.url + Pages[program]);
    await page.waitForFunction(() => window.Module && Module.malorix.figures().firstPicture !== null,
                               {timeout: Patience});
    if (!this.firefox) {
      this.cdp = await page.createCDPSession();
      await this.cdp.send('Performance.enable');
    }
  }

  // The canvas's place in the page: a program's own size is shown centred.
  async Canvas() {
    return this.page.evaluate(() => {
      const rect = document.querySelector('canvas:not([hidden])').getBoundingClientRect();
      return {left: rect.left, top: rect.top, width: rect.width, height: rect.height};
    });
  }
  async At(x, y) {
    const canvas = await this.Canvas();
    return {x: canvas.left + x, y: canvas.top + y};
  }
  async MoveTo(x, y) {
    const at = await this.At(x, y);
    await this.page.mouse.move(at.x, at.y);
  }
  async press(x, y) {
    await this.MoveTo(x, y);
    await this.page.mouse.down();
  }
  async release(x, y) {
    await this.MoveTo(x, y);
    await this.page.mouse.up();
  }
  async move(x, y) { await this.MoveTo(x, y); }
  async click(x, y) {
    await this.MoveTo(x, y);
    await this.page.mouse.down();
    await this.page.mouse.up();
  }
  async dblclick(x, y) {
    const mouse = this.page.mouse;
    await this.MoveTo(x, y);
    // Firefox counts the clicks itself: two in one go.
    if (this.firefox) return mouse.click(...Object.values(await this.At(x, y)), {count: 2});
    await mouse.down({clickCount: 1});
    await mouse.up({clickCount: 1});
    await mouse.down({clickCount: 2});
    await mouse.up({clickCount: 2});
  }
  async key(name) {
    const keys = BrowserKeys(name);
    for (const key of keys.slice(0, -1)) await this.page.keyboard.down(key);
    await this.page.keyboard.press(keys.at(-1));
    for (const key of keys.slice(0, -1).reverse()) await this.page.keyboard.up(key);
  }
  // To the page in front. A key pressed again while held goes down as the system's repeat.
  async keydown(name) {
    for (const key of BrowserKeys(name)) await this.Front().keyboard.down(key);
  }
  async keyup(name) {
    for (const key of BrowserKeys(name).reverse()) await this.Front().keyboard.up(key);
  }
  Front() {
    return this.other ?? this.page;
  }
  // A mouse wheel's notch is 100 pixels of scrolling, upwards away from the user.
  async wheel(notches) {
    for (let i = 0; i < Math.abs(notches); ++i)
      await this.page.mouse.wheel({deltaY: notches > 0 ? -100 : 100});
  }
  // Key by key, as a keyboard with a key for each character types (a German one has ä and ß):
  // puppeteer's own typing in Chromium sends what its US layout lacks as text without keys.
  async type(text) {
    if (this.firefox) return this.page.keyboard.type(text);
    for (const character of text) {
      const key = {key: character, text: character, unmodifiedText: character};
      await this.cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', ...key});
      await this.cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: character});
    }
  }
  async moveMouse(x, y, milliseconds) {
    for (let i = 0; i * 16 < milliseconds; ++i) {
      await this.MoveTo(x + (i % 20), y + (i % 7));
      await Sleep(16);
    }
  }

  // Hidden behind another page, and brought to the front again.
  async minimise() {
    this.other = await this.browser.newPage();
    await this.other.bringToFront();
  }
  async restore() {
    await this.page.bringToFront();
    await this.other.close();
    this.other = null;
  }
  // Another page is another window.
  async switchAway() { await this.minimise(); }
  async switchBack() { await this.restore(); }
  async resize() {
    await this.page.setViewport({...this.viewport, width: 450, height: 330});
  }
  async resizeBack() {
    await this.page.setViewport(this.viewport);
  }

  // The canvas's top-left width x height device pixels.
  async picture(width, height) {
    const shown = await this.page.evaluate((width, height) => {
      const canvas = document.querySelector('canvas:not([hidden])');
      const w = Math.min(width, canvas.width), h = Math.min(height, canvas.height);
      const rgba = canvas.getContext('2d').getImageData(0, 0, w, h).data;
      let text = '';
      for (let i = 0; i < rgba.length; i += 0x8000)
        text += String.fromCharCode(...rgba.subarray(i, i + 0x8000));
      return {width: w, height: h, rgba: btoa(text)};
    }, width, height);
    const rgba = Buffer.from(shown.rgba, 'base64');
    const pixels = new Array(width * height).fill(-1);
    for (let y = 0; y < shown.height; ++y)
      for (let x = 0; x < shown.width; ++x) {
        const i = 4 * (y * shown.width + x);
        pixels[y * width + x] = (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2];
      }
    // The boxes are elements over the canvas: they cover none of its pixels.
    return {width, height, pixels, covered: []};
  }

  // The canvas's size in the kit's pixels.
  async inside() {
    const canvas = await this.Canvas();
    return {width: canvas.width, height: canvas.height};
  }

  async box() {
    await this.page.waitForSelector('.malorix-box', {timeout: Patience});
    const canvas = await this.Canvas();
    const box = await this.page.evaluate(() => {
      const box = document.querySelector('.malorix-box');
      const rect = box.getBoundingClientRect();
      return {left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
              caption: box.querySelector('.malorix-box-caption').textContent,
              text: box.querySelector('.malorix-box-text').textContent};
    });
    // In whole pixels: an element's size may be a fraction of one.
    const at = (value, origin) => Math.round(value - origin);
    return {...box, left: at(box.left, canvas.left), top: at(box.top, canvas.top),
            right: at(box.right, canvas.left), bottom: at(box.bottom, canvas.top),
            window: {width: canvas.width, height: canvas.height}};
  }
  async boxPainted() {
    return this.page.evaluate(() => document.querySelector('.malorix-box').offsetWidth > 0);
  }
  async anyBox() {
    return this.page.evaluate(() => document.querySelector('.malorix-box') !== null);
  }

  // The page's CPU: Chromium's time spent on its tasks, the time of Firefox's content process
  // that runs the page (found once, as the one busy while the page spins), without the
  // browser's own processes.
  async cpuSeconds() {
    if (this.firefox) {
      const spin = () => this.page.evaluate(() => {
        for (const end = performance.now() + 300; performance.now() < end;);
      });
      this.contentProcess ||= await BusyProcess(this.browser.process().pid, spin);
      return CpuSeconds(this.contentProcess);
    }
    const {metrics} = await this.cdp.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  }

  // The page says the program has ended: 0, or 1 where it failed.
  async exitCode() {
    await this.page.waitForFunction(() => document.body.dataset.malorix, {timeout: Patience});
    return (await this.page.evaluate(() => document.body.dataset.malorix)) === 'ended' ? 0 : 1;
  }
  errorOutput() {
    return this.errors.join('\n');
  }

  async check(what) {
    return `no check "${what}" in a page`;
  }

  async end() {
    await this.other?.close().catch(() => {});
    await this.page?.close();
    this.page = this.other = null;
  }
  async quit() {
    await this.browser.close();
    this.server.close();
  }
}
