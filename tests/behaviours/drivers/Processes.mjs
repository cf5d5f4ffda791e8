// Child processes for the drivers: tools run to their end, programs started and watched, the CPU
// time a process has used, and bounded waits on a condition.
import {execFileSync, spawn, spawnSync} from 'node:child_process';
import {readFileSync, readdirSync} from 'node:fs';

export const Patience = 20000;

export const Sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Polls the condition until it gives something true, within the patience; its last value.
export async function Eventually(condition, patience = Patience) {
  const until = Date.now() + patience;
  for (;;) {
    const value = await condition();
    if (value || Date.now() > until) return value;
    await Sleep(20);
  }
}

// A tool run to its end; its output. Throws when it fails.
export function Tool(command, args, env = process.env) {
  return execFileSync(command, args, {env, encoding: 'latin1', maxBuffer: 64 << 20,
                                      stdio: ['ignore', 'pipe', 'pipe']});
}

// As Tool, the output as bytes.
export function ToolBytes(command, args, env = process.env) {
  return execFileSync(command, args, {env, maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'pipe']});
}

// A tool run to its end with its output thrown away, for those that leave processes behind
// holding it (Wine's); its exit code.
export function Quietly(command, args, env = process.env) {
  return spawnSync(command, args, {env, stdio: 'ignore'}).status;
}

// A program started in the background, its error output kept; exitCode() waits for its end.
export function StartProgram(command, args, env) {
  const child = spawn(command, args, {env, stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
  const program = {child, pid: child.pid, errors: '', code: undefined};
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (text) => { program.errors += text; });
  // Its error output is read to the end once it has ended, unless a process it left holds it.
  const ended = new Promise((done) => {
    child.on('exit', (code, signal) => {
      program.code = code === null ? `signal ${signal}` : code;
      setTimeout(done, 500);
    });
    child.on('close', done);
  });
  program.exitCode = async (patience = Patience) => {
    let timer;
    await Promise.race([ended, new Promise((done) => { timer = setTimeout(done, patience); })]);
    // A timer left running would keep the runner alive after its last row.
    clearTimeout(timer);
    return program.code;
  };
  program.end = () => {
    if (program.code === undefined) child.kill('SIGKILL');
  };
  return program;
}

// User and system CPU seconds a process has used, from /proc.
export function CpuSeconds(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  // utime and stime, the 14th and 15th fields, in clock ticks of 1/100 s.
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

// The process and all its descendants, whichever of its threads started them (Firefox starts
// its content processes from a thread of its own).
export function ProcessTree(pid) {
  const children = (p) => {
    try {
      return readdirSync(`/proc/${p}/task`).flatMap((task) =>
        readFileSync(`/proc/${p}/task/${task}/children`, 'latin1').split(' ').filter(Boolean));
    } catch {
      return [];
    }
  };
  const all = [String(pid)];
  for (let i = 0; i < all.length; ++i) all.push(...children(all[i]));
  return all;
}

// Of the process and its descendants, the one that works while `busy` runs (a page made to spin
// shows the process that runs it). Throws when none took at least a quarter of that time.
export async function BusyProcess(pid, busy) {
  const used = (p) => {
    try {
      return CpuSeconds(p);
    } catch {
      return NaN;
    }
  };
  const before = ProcessTree(pid).map((p) => [p, used(p)]);
  const start = Date.now();
  await busy();
  const wall = (Date.now() - start) / 1000;
  const [busiest, seconds] = before.map(([p, was]) => [p, used(p) - was])
                                   .reduce((most, next) => (next[1] > most[1] ? next : most));
  if (!(seconds >= wall / 4)) throw new Error(`no process of ${pid} was busy while the page spun`);
  return busiest;
}
