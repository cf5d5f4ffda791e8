// An X server of the driver's own (Xvfb on a display number it chooses), optionally with a window
// manager, and what the X drivers read from it: windows by name, their place and state, their
// pixels (ImageMagick's import), and input through xdotool.
import {spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {Eventually, Tool, ToolBytes} from './Processes.mjs';

const desktopTests = join(dirname(fileURLToPath(import.meta.url)), '../../desktop');

// How each window manager is started: without a session manager or interactive placement.
const WindowManagers = {
  openbox: ['openbox', '--sm-disable', '--config-file', join(desktopTests, 'openbox-rc.xml')],
  fluxbox: ['fluxbox'],
};

export class XDisplay {
  static async Start(windowManager) {
    const display = new XDisplay();
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten',
                                  'tcp'], {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    display.processes.push(server);
    const number = await new Promise((done) => {
      let text = '';
      server.stdio[3].on('data', (data) => {
        text += data;
        if (text.includes('\n')) done(text.trim());
      });
      server.on('exit', () => done(''));
    });
    if (!number) throw new Error('Xvfb did not start');
    display.name = `:${number}`;
    display.env = {...process.env, DISPLAY: display.name};
    if (windowManager) await display.StartWindowManager(windowManager);
    return display;
  }

  constructor() {
    this.processes = [];
    this.home = null;
  }

  async StartWindowManager(name) {
    this.home = mkdtempSync(join(tmpdir(), 'malorix-wm-'));
    if (name === 'fluxbox') {
      // Its default style sets a wallpaper and, failing, says so in a window over ours.
      mkdirSync(join(this.home, '.fluxbox'));
      writeFileSync(join(this.home, '.fluxbox/overlay'), 'background: none\n');
      writeFileSync(join(this.home, '.fluxbox/init'),
                    `session.styleOverlay: ${this.home}/.fluxbox/overlay\n`);
    }
    const [command, ...args] = WindowManagers[name];
    this.processes.push(spawn(command, args, {env: {...this.env, HOME: this.home},
                                              stdio: 'ignore'}));
    // A window manager that names itself on the root manages the windows mapped from then on.
    const named = await Eventually(() => {
      try {
        return /window id # 0x/.test(Tool('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], this.env));
      } catch {
        return false;
      }
    });
    if (!named) throw new Error(`${name} did not start`);
  }

  end() {
    for (const process of this.processes.reverse()) process.kill('SIGKILL');
    if (this.home) rmSync(this.home, {recursive: true, force: true});
  }

  Xdotool(...args) {
    return Tool('xdotool', args.map(String), this.env);
  }

  // Gives each character of the text above ASCII that the keyboard map has no key for a spare
  // key of its own, the small letter and its capital on its two levels.
  MapCharacters(text) {
    this.mapped ||= new Set();
    this.spareKeys ||= Tool('xmodmap', ['-pke'], this.env).split('\n')
                           .map((line) => /^keycode\s+(\d+) =\s*$/.exec(line)?.[1])
                           .filter((code) => code && Number(code) > 8);
    const keySym = (character) => {
      const code = character.codePointAt(0);
      return `0x${(code <= 0xFF ? code : 0x1000000 + code).toString(16)}`;
    };
    const lines = [];
    for (const character of new Set(text.toLowerCase())) {
      if (character.codePointAt(0) < 0x80 || this.mapped.has(character)) continue;
      const capital = character.toUpperCase();
      const code = this.spareKeys.shift();
      if (!code) throw new Error('no spare key left in the keyboard map');
      lines.push('-e', `keycode ${code} = ${keySym(character)} ` +
                           `${keySym([...capital].length === 1 ? capital : character)}`);
      this.mapped.add(character);
    }
    if (lines.length) Tool('xmodmap', lines, this.env);
  }

  // The id of a visible window whose name is exactly this, or 0.
  FindWindow(name) {
    try {
      const escaped = name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
      const ids = this.Xdotool('search', '--onlyvisible', '--name', `^${escaped}$`).split('\n');
      return Number(ids.find(Boolean)) || 0;
    } catch {
      return 0;
    }
  }

  // Where a window's inside lies on the screen, and whether it is shown; null once it is gone.
  Geometry(window) {
    let text;
    try {
      text = Tool('xwininfo', ['-id', String(window)], this.env);
    } catch {
      return null;
    }
    const value = (label) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(text)[1]);
    const left = value('Absolute upper-left X'), top = value('Absolute upper-left Y');
    return {left, top, right: left + value('Width'), bottom: top + value('Height'),
            shown: /Map State: IsViewable/.test(text)};
  }

  // A window's pixels (of the screen, for the root), read with one GetImage of the window.
  // Not xwd: where windows have colormaps of their own (Wine's do), it pieces the picture
  // together window by window and leaves one that lies wholly inside another black.
  Pixels(window) {
    return ReadPpm(ToolBytes('import', ['-silent', '-window', window ? String(window) : 'root',
                                        '-depth', '8', 'ppm:-'], this.env));
  }
}

// A binary PPM of 8 bits a channel into 0xRRGGBB numbers.
function ReadPpm(file) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(file.toString('latin1', 0, 64));
  if (!header) throw new Error('import: not an 8-bit PPM');
  const width = Number(header[1]), height = Number(header[2]), start = header[0].length;
  const pixels = new Array(width * height);
  for (let i = 0; i < pixels.length; ++i) pixels[i] = file.readUIntBE(start + 3 * i, 3);
  return {width, height, pixels};
}

// The part of a picture inside a rectangle of it.
export function Cut(picture, rect) {
  const width = rect.right - rect.left, height = rect.bottom - rect.top;
  const pixels = new Array(width * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const sx = rect.left + x, sy = rect.top + y;
      pixels[y * width + x] = sx >= 0 && sy >= 0 && sx < picture.width && sy < picture.height ?
                                  picture.pixels[sy * picture.width + sx] : -1;
    }
  return {width, height, pixels};
}

// The script's key names as xdotool's: "Ctrl+Left", "Esc", "a".
const KeySyms = {
  enter: 'Return', return: 'Return', esc: 'Escape', escape: 'Escape', space: 'space',
  backspace: 'BackSpace', tab: 'Tab', left: 'Left', right: 'Right', up: 'Up', down: 'Down',
  home: 'Home', end: 'End', pageup: 'Prior', pgup: 'Prior', pagedown: 'Next', pgdn: 'Next',
  insert: 'Insert', ins: 'Insert', delete: 'Delete', del: 'Delete', ctrl: 'ctrl', control: 'ctrl',
  shift: 'shift', alt: 'alt',
};
export function XKey(name) {
  return name.split('+').map((part) => KeySyms[part.toLowerCase()] ||
                                       (/^f\d+$/i.test(part) ? part.toUpperCase() : part)).join('+');
}

