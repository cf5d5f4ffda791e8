// The X server's driver: the native program on Xvfb under a window manager, driven with xdotool
// and wmctrl as a user would, its window read back with ImageMagick's import. The Wine driver
// builds on it.
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';

import {Cut, XDisplay, XKey} from './XDisplay.mjs';
import {CpuSeconds, Eventually, Patience, StartProgram, Tool} from './Processes.mjs';

// The native programs by the table's names, in a build folder.
const NativePrograms = {figuren: 'app/figuren', ownwindow: 'tests/behaviours/ownwindow',
                        keysandwheel: 'tests/behaviours/keysandwheel'};
// The colour of the text the boxes write.
const Black = 0x000000;

export class XDriver {
  static async Create({windowManager, build}) {
    const driver = new XDriver();
    driver.display = await XDisplay.Start(windowManager);
    driver.build = build;
    return driver;
  }

  Command(program) {
    return [join(this.build, NativePrograms[program])];
  }

  // Starts the program and waits until its window, found by its caption, is shown.
  async start(program, {caption}) {
    const [command, ...args] = this.Command(program);
    this.program = StartProgram(command, args, this.display.env);
    this.window = await Eventually(() => this.program.code === undefined &&
                                         this.display.FindWindow(caption));
    if (!this.window) throw new Error(`no window "${caption}": ${this.program.errors}`);
    this.boxCaption = null;
    this.held = new Set();
  }

  // The screen rectangle of the window's inside.
  Client() {
    return this.display.Geometry(this.window);
  }

  async Input(...args) {
    this.display.Xdotool(...args);
  }
  async At(x, y) {
    const client = this.Client();
    return ['mousemove', client.left + x, client.top + y];
  }
  async press(x, y) { await this.Input(...await this.At(x, y), 'mousedown', 1); }
  async release(x, y) { await this.Input(...await this.At(x, y), 'mouseup', 1); }
  async move(x, y) { await this.Input(...await this.At(x, y)); }
  async click(x, y) { await this.Input(...await this.At(x, y), 'click', 1); }
  async dblclick(x, y) {
    await this.Input(...await this.At(x, y), 'click', '--repeat', 2, '--delay', 80, 1);
  }
  async key(name) { await this.Input('key', XKey(name)); }
  // A key pressed again while held is the server's own repeat, which comes after its delay.
  async keydown(name) {
    if (this.held.has(name)) return;
    this.held.add(name);
    await this.Input('keydown', XKey(name));
  }
  async keyup(name) {
    this.held.delete(name);
    await this.Input('keyup', XKey(name));
  }
  // A notch a click of button 4 (away from the user) or 5 (towards), over the window where the
  // mouse is.
  async wheel(notches) {
    if (!notches) return;
    await this.Input('click', '--repeat', Math.abs(notches), '--delay', 20, notches > 0 ? 4 : 5);
  }
  // As a keyboard with a key for each character types (a German one has ä and ß, Ä with Shift):
  // each character the keyboard map lacks gets a key of its own first. xdotool's own typing binds
  // such a character to a spare key only for the moment, and a program that reads the key after
  // that moment reads another character.
  async type(text) {
    this.display.MapCharacters(text);
    await this.Input('type', '--delay', 20, text);
  }

  // The mouse moved every 16 ms for the time, over the window at (x, y) and around it.
  async moveMouse(x, y, milliseconds) {
    const steps = [];
    const client = this.Client();
    for (let i = 0; i * 16 < milliseconds; ++i)
      steps.push('mousemove', client.left + x + (i % 20), client.top + y + (i % 7), 'sleep', '0.016');
    await this.Input(...steps);
  }

  // The window's close button, as the window manager's is pressed.
  async close() {
    Tool('wmctrl', ['-i', '-c', String(this.window)], this.display.env);
  }

  // The user switches to another program's window, and comes back: the keyboard's input goes
  // there meanwhile.
  async switchAway() {
    this.other = StartProgram('xlogo', [], this.display.env);
    const window = await Eventually(() => this.display.FindWindow('xlogo'));
    if (!window) throw new Error(`no other window: ${this.other.errors}`);
    await this.Input('windowactivate', '--sync', window);
  }
  async switchBack() {
    await this.Input('windowactivate', '--sync', this.window);
    this.other.end();
  }

  async minimise() {
    await this.Input('windowminimize', '--sync', this.window);
    if (!await Eventually(() => !this.Client().shown)) throw new Error('not minimised');
  }
  async restore() {
    await this.Input('windowactivate', '--sync', this.window);
    if (!await Eventually(() => this.Client().shown)) throw new Error('not restored');
  }

  // Made smaller as a user does on the X server: out of its maximised state (the kit's window
  // takes no other size), and maximised again.
  async resize() {
    const before = this.Client();
    this.sizeBefore = [before.right - before.left, before.bottom - before.top];
    this.Maximised('remove');
    if (!await Eventually(() => this.Client().right - this.Client().left < this.sizeBefore[0]))
      throw new Error('not made smaller');
  }
  async resizeBack() {
    this.Maximised('add');
    await this.SizeIs(...this.sizeBefore);
  }
  Maximised(how) {
    Tool('wmctrl', ['-i', '-r', String(this.window), '-b', `${how},maximized_vert,maximized_horz`],
         this.display.env);
  }
  async SizeIs(width, height) {
    const sized = await Eventually(() => {
      const client = this.Client();
      return client.right - client.left === width && client.bottom - client.top === height;
    });
    if (!sized) throw new Error(`not resized to ${width} x ${height}`);
  }

  // The top-left width x height of the window's inside as shown, and where boxes cover it.
  async picture(width, height) {
    const shown = Cut(this.display.Pixels(this.window), {left: 0, top: 0, right: width, bottom: height});
    return {...shown, covered: this.Covered()};
  }
  // A box's frame is its inside and the window manager's decoration around it.
  Covered() {
    const box = this.BoxWindow();
    if (!box) return [];
    const client = this.Client(), frame = this.display.Geometry(box);
    if (!frame) return [];
    const margin = 40;
    return [{left: frame.left - client.left - margin, top: frame.top - client.top - margin,
             right: frame.right - client.left + margin, bottom: frame.bottom - client.top + margin}];
  }

  BoxWindow() {
    return this.boxCaption ? this.display.FindWindow(this.boxCaption) : 0;
  }
  // The box whose caption is given once it is shown: its inside relative to the window's inside,
  // and whether its text is painted.
  async box(caption) {
    this.boxCaption = caption;
    const box = await Eventually(() => this.BoxWindow());
    if (!box) return null;
    const client = this.Client(), frame = this.display.Geometry(box);
    return {left: frame.left - client.left, top: frame.top - client.top,
            right: frame.right - client.left, bottom: frame.bottom - client.top,
            window: {width: client.right - client.left, height: client.bottom - client.top}};
  }
  // Text on the box's face: some black pixels, but far from all (a box not painted is black).
  async boxPainted() {
    return Eventually(() => {
      const pixels = this.BoxPixels();
      const black = pixels.filter((c) => c === Black).length;
      return black > 20 && black < pixels.length / 2;
    }, 5000);
  }
  BoxPixels() {
    return this.display.Pixels(this.BoxWindow()).pixels;
  }
  async anyBox(caption) {
    return this.display.FindWindow(caption) !== 0;
  }

  async inside() {
    const client = this.Client();
    return {width: client.right - client.left, height: client.bottom - client.top};
  }

  async cpuSeconds() {
    return CpuSeconds(this.program.pid);
  }

  async exitCode() {
    return this.program.exitCode();
  }
  errorOutput() {
    return this.program.errors;
  }

  async end() {
    this.other?.end();
    this.program?.end();
  }
  async quit() {
    await this.end();
    this.display.end();
  }

  // What the system gives, apart from any window.
  async check(what, argument) {
    if (what === 'package') {
      const status = execFileSync('dpkg-query', ['-W', '-f=${Status}', argument],
                                  {encoding: 'utf8'});
      return status.includes('install ok installed') ? '' : `${argument} is not installed`;
    }
    if (what === 'no-display') {
      const env = {...this.display.env};
      delete env.DISPLAY;
      const [command, ...args] = this.Command('figuren');
      const program = StartProgram(command, args, env);
      const code = await program.exitCode(Patience);
      program.end();
      if (code !== 1) return `exit code ${code}`;
      const lines = program.errors.split('\n').filter(Boolean);
      return lines.length === 1 && /display/i.test(lines[0]) ? '' : `said ${JSON.stringify(program.errors)}`;
    }
    if (what === 'gui-subsystem') {
      const headers = Tool('objdump', ['-p', this.Command('figuren').at(-1)]);
      return /\(Windows GUI\)/.test(headers) ? '' : /Subsystem.*/.exec(headers)?.[0] || 'no subsystem';
    }
    return `no check "${what}"`;
  }
}
