// Wine's driver: the Windows build's programs under Wine on Xvfb, in a virtual desktop that fills
// the screen, one wineserver for the whole run. Input as on the X server, in screen pixels; a
// window's inside told from its pixels on the desktop, since Wine draws the frame itself.
import {join} from 'node:path';

import {XDriver} from './XDriver.mjs';
import {Cut, XDisplay} from './XDisplay.mjs';
import {Eventually, Quietly, StartProgram} from './Processes.mjs';

const WindowsPrograms = {figuren: 'app/figuren.exe', ownwindow: 'tests/behaviours/ownwindow.exe',
                         keysandwheel: 'tests/behaviours/keysandwheel.exe'};
const DesktopTitle = 'Malorix - Wine desktop';
const White = 0xFFFFFF;
// How a window's inside is told from its caption and border: a run of white rows or columns.
const WhiteRun = 4;

export class WineDriver extends XDriver {
  static async Create({windowsBuild}) {
    const driver = new WineDriver();
    driver.display = await XDisplay.Start(null);
    driver.windowsBuild = windowsBuild;
    driver.display.env = {...driver.display.env, WINEPREFIX: join(windowsBuild, 'wine'),
                          WINEDEBUG: '-all', WINEDLLOVERRIDES: 'mscoree,mshtml='};
    // Persistent until told to end, so that each program starts on a running server; one that
    // runs already (started by the test command) serves as well.
    const persistent = Quietly('wineserver', ['-p'], driver.display.env);
    if (persistent !== 0 && persistent !== 2) throw new Error('wineserver did not start');
    // Wine's services start with the first program, and would hold its output open: they start
    // now, with a program whose output nobody waits for.
    Quietly('wine', ['cmd', '/c', 'exit'], driver.display.env);
    return driver;
  }

  Command(program) {
    return ['wine', join(this.windowsBuild, WindowsPrograms[program])];
  }

  async start(program, options) {
    await super.start(program, options);
    // The virtual desktop comes with the first program and stays while one runs.
    this.desktop ||= await Eventually(() => this.display.FindWindow(DesktopTitle));
    this.client = await Eventually(() => this.InsideOf(this.window));
    if (!this.client) throw new Error('no inside found in the window');
  }

  Client() {
    return this.client;
  }
  Frame() {
    return this.display.Geometry(this.window);
  }
  Shown(rect) {
    return Cut(this.display.Pixels(this.desktop), rect);
  }

  // The screen rectangle of a window's inside: the programs leave the right and bottom of their
  // pictures white, Wine's caption and border are not.
  InsideOf(window) {
    const frame = this.display.Geometry(window);
    if (!frame) return null;
    frame.left = Math.max(frame.left, 0);
    frame.top = Math.max(frame.top, 0);
    frame.right = Math.min(frame.right, 1280);
    frame.bottom = Math.min(frame.bottom, 1024);
    const shown = this.Shown(frame);
    const at = (x, y) => shown.pixels[y * shown.width + x];
    // A run from (x, y) in the direction given; Wine's border has white lines of its own.
    const whiteRun = (x, y, dx, dy) => {
      for (let i = 0; i < WhiteRun; ++i) {
        const sx = x + i * dx, sy = y + i * dy;
        if (sx < 0 || sy < 0 || sx >= shown.width || sy >= shown.height || at(sx, sy) !== White)
          return false;
      }
      return true;
    };
    const column = shown.width - 2 * WhiteRun - 4;
    let top = 0, bottom = shown.height, left = 0, right = shown.width;
    while (top < shown.height && !whiteRun(column, top, 0, 1)) ++top;
    while (bottom > top && !whiteRun(column, bottom - 1, 0, -1)) --bottom;
    const row = bottom - 2 * WhiteRun - 4;
    if (row < top) return null;
    while (left < shown.width && !whiteRun(left, row, 1, 0)) ++left;
    while (right > left && !whiteRun(right - 1, row, -1, 0)) --right;
    return {left: frame.left + left, top: frame.top + top, right: frame.left + right,
            bottom: frame.top + bottom, shown: true};
  }

  async picture(width, height) {
    const client = this.client;
    const shown = this.Shown({left: client.left, top: client.top, right: client.left + width,
                              bottom: client.top + height});
    return {...shown, covered: this.Covered()};
  }
  Covered() {
    const box = this.BoxWindow();
    const frame = box && this.display.Geometry(box);
    if (!frame) return [];
    return [{left: frame.left - this.client.left, top: frame.top - this.client.top,
             right: frame.right - this.client.left, bottom: frame.bottom - this.client.top}];
  }
  BoxPixels() {
    return this.Shown(this.display.Geometry(this.BoxWindow())).pixels;
  }

  // Wine reads the keyboard map once, at its start, to tell the keys' characters: a capital is
  // typed as its small letter with Shift, which xdotool binds to a spare key for the moment.
  async type(text) {
    for (const character of text) {
      const small = character.toLowerCase();
      // Held a while, so that Wine has read the key before the binding goes.
      if (small !== character && small.length === 1)
        await this.Input('key', '--delay', 150, `shift+${KeySym(small)}`);
      else await this.Input('type', '--delay', 150, character);
    }
  }

  // Another program of Wine's desktop, which takes the foreground as it opens; the user closes
  // it and comes back with a click on the window's caption.
  async switchAway() {
    this.other = StartProgram('wine', ['notepad'], this.display.env);
    if (!await Eventually(() => this.display.FindWindow('Untitled - Notepad')))
      throw new Error(`no other window: ${this.other.errors}`);
  }
  async switchBack() {
    this.other.end();
    await Eventually(() => !this.display.FindWindow('Untitled - Notepad'));
    const frame = this.Frame();
    const caption = {x: (frame.left + frame.right) >> 1, y: (frame.top + this.client.top) >> 1};
    await this.Input('mousemove', caption.x, caption.y, 'click', 1);
  }

  // The close button is the last of the caption's three, drawn by Wine at the frame's corner.
  async close() {
    const frame = this.Frame();
    await this.Input('mousemove', frame.right - 15, frame.top + 12, 'click', 1);
  }

  // Minimised and restored through the window's own menu, Alt+Space; minimised, the desktop
  // shows where the window's inside was.
  async minimise() {
    const before = this.Shown(this.client).pixels;
    await this.Input('key', 'alt+space', 'sleep', '0.3', 'key', 'n');
    const hidden = await Eventually(() => this.Shown(this.client).pixels.some((c, i) => c !== before[i]));
    if (!hidden) throw new Error('not minimised');
  }
  async restore() {
    await this.Input('key', 'alt+space', 'sleep', '0.3', 'key', 'r');
  }

  // Out of its maximised state and back through the window's menu, as on the X server.
  async resize() {
    const before = this.client;
    this.sizeBefore = [before.right - before.left, before.bottom - before.top];
    await this.Input('key', 'alt+space', 'sleep', '0.3', 'key', 'r');
    await this.SizeIs((width) => width < this.sizeBefore[0], 'not made smaller');
  }
  async resizeBack() {
    await this.Input('key', 'alt+space', 'sleep', '0.3', 'key', 'x');
    await this.SizeIs((width, height) => width === this.sizeBefore[0] &&
                                         height === this.sizeBefore[1], 'not maximised again');
  }
  // The inside once it has come to rest at the size wanted: the same on two looks.
  async SizeIs(wanted, failure) {
    let last = null;
    const same = (a, b) => ['left', 'top', 'right', 'bottom'].every((side) => a[side] === b[side]);
    const sized = await Eventually(() => {
      const client = this.InsideOf(this.window), previous = last;
      last = client;
      if (!client || !wanted(client.right - client.left, client.bottom - client.top) ||
          !previous || !same(client, previous)) return false;
      return (this.client = client);
    });
    if (!sized) throw new Error(failure);
  }

  async end() {
    if (this.program && this.program.code === undefined) {
      // A program that failed half-way leaves nothing behind for the next group.
      Quietly('wineserver', ['-k'], this.display.env);
      Quietly('wineserver', ['-p'], this.display.env);
      this.desktop = 0;
    }
    await super.end();
  }
  async quit() {
    Quietly('wineserver', ['-k'], this.display.env);
    this.display.end();
  }
}

// The X keysym's name of a small letter: its Latin-1 or Latin-2 name from the letter and its accent.
const Accents = {'\u0300': 'grave', '\u0301': 'acute', '\u0302': 'circumflex', '\u0303': 'tilde',
                 '\u0308': 'diaeresis', '\u030a': 'ring', '\u0327': 'cedilla', '\u030c': 'caron'};
const Letters = {'æ': 'ae', 'ð': 'eth', 'ø': 'oslash', 'þ': 'thorn', 'œ': 'oe'};
function KeySym(letter) {
  if (Letters[letter]) return Letters[letter];
  const [base, accent] = letter.normalize('NFD');
  return accent ? base + Accents[accent] : base;
}
