// The page's side of the program's protocol with the browser (web.cpp), on
// its own: the program's reads, writes and sleeps, each a promise that the
// program waits on without blocking the page; the lines typed, the end of
// input and the end of a run. Input is a terminal's: a line at a time, and
// one end of input each time the user gives one. It takes the terminal
// through one call, `write(data, drawn)`, where `drawn` is called once the
// terminal has drawn `data`, and tells a listener what happens:
// - wrote(stream, bytes): the program wrote, before the terminal draws it;
//   it may give back the part of the bytes the terminal is to draw;
// - read(bytes): the program read these bytes of what was typed;
// - waits(): the program waits for a line, all it wrote drawn;
// - pauses(): the program's pause begins, all it wrote drawn;
// - noted(fact): the program tells what it does, as it does it (web.cpp
//   says each fact's fields).
// Its output can be held, as a terminal's flow control holds it (hold.js,
// which lets the write go on once it flows): the program's next write then
// waits, while a pause it is in ends on its clock.
import { newHold, whenFlowing } from './hold.js';

/** Output not yet drawn beyond which a write waits, and below which it goes on. */
export const HIGH_WATER = 1 << 20;
export const LOW_WATER = 1 << 18;
/**
 * Reads of lines already typed go on without a wait, each in the turn of
 * the one before; after this many milliseconds of them the page is given a
 * turn, so that a line of megabytes never stops it.
 */
export const TURN_MS = 8;

/** A run over `terminal`, whose output flows as `hold` lets it. */
export function newRun(terminal, listener = {}, hold = newHold()) {
  return {
    terminal, listener, hold,
    // Lines typed and not yet read, as bytes; whether the user ended input.
    queue: [], ended: false,
    stopped: false, waiting: false,
    // The program's read waiting for a line, and its write waiting for the
    // terminal to draw.
    reader: null, drained: null,
    // The bytes the program wrote that are not yet drawn, and who waits
    // for them all.
    undrawn: 0, whenDrawn: [],
    // When the page last had a turn during reads that did not wait.
    turn: 0,
  };
}

/**
 * The calls web.cpp makes, as the module's option `velmora`: `read` and
 * `sleep` give promises; `write` gives the count it took, or a promise of it
 * when the program must wait. The bytes written are a view of the
 * program's memory, theirs again once the call returns: what the page keeps
 * of them, it copies.
 */
export function programSide(run) {
  return {
    read: (size) => readInput(run, size),
    write: (stream, bytes) => writeOutput(run, stream, bytes),
    sleep: (milliseconds) => sleepFor(run, milliseconds),
    note: (fact) => { if (!run.stopped) run.listener.noted?.(fact); },
  };
}

/** A line the user typed, its line end included, for the program to read. */
export function typed(run, bytes) {
  run.queue.push(bytes);
  wake(run);
}

/** The user ends input: the program's next read that finds no line gets the end, once. */
export function endInput(run) {
  run.ended = true;
  wake(run);
}

/**
 * Ends the run: the program's pending and later calls never resume. Returns
 * whether it was still running.
 */
export function stop(run) {
  if (run.stopped) return false;
  run.stopped = true;
  run.waiting = false;
  wake(run);
  if (run.drained) run.drained();
  return true;
}

const never = () => new Promise(() => {});

function wake(run) {
  const reader = run.reader;
  run.reader = null;
  if (reader) reader();
}

// Resolves once the terminal has drawn all the program wrote, and so all
// it was given before: at once when it has, with the last write when not.
function allOnScreen(run) {
  if (run.undrawn === 0) return Promise.resolve();
  return new Promise((resolve) => { run.whenDrawn.push(resolve); });
}

async function readInput(run, size) {
  const nothing = () => !run.stopped && run.queue.length === 0 && !run.ended;
  // The program is said to wait once what it wrote before is on the screen.
  if (nothing()) await allOnScreen(run);
  while (nothing()) {
    if (!run.waiting) {
      run.waiting = true;
      run.listener.waits?.();
      // A line the listener typed as it heard the wait is read at once.
      if (!nothing()) break;
    }
    await new Promise((resolve) => { run.reader = resolve; });
    run.turn = performance.now();
  }
  run.waiting = false;
  if (run.stopped) return never();
  if (performance.now() - run.turn > TURN_MS) {
    await new Promise((resolve) => setTimeout(resolve, 0));
    run.turn = performance.now();
    if (run.stopped) return never();
  }
  if (run.queue.length === 0) {
    run.ended = false;  // one end of input, as a terminal gives it
    return new Uint8Array(0);
  }
  const first = run.queue[0];
  const given = first.length <= size ? run.queue.shift() : first.subarray(0, size);
  if (given !== first) run.queue[0] = first.subarray(size);
  run.listener.read?.(given);
  return given;
}

// A write the page takes at once gives its count at once, and the program
// goes on without being suspended; one that must wait for the output to
// flow, or for the terminal to draw, gives a promise of it.
function writeOutput(run, stream, bytes) {
  if (run.stopped) return never();
  // (A held write is kept in a copy of its own: the bytes are the module's again once the call returns.)
  if (whenFlowing(run.hold)) return heldWrite(run, stream, bytes.slice());
  return give(run, stream, bytes, false);
}

async function heldWrite(run, stream, bytes) {
  for (let held = whenFlowing(run.hold); held && !run.stopped; held = whenFlowing(run.hold)) await held;
  if (run.stopped) return never();
  return give(run, stream, bytes, true);
}

/** `owned`: `bytes` are the page's own copy, not the module's memory. */
function give(run, stream, bytes, owned) {
  const given = run.listener.wrote?.(stream, bytes) ?? bytes;
  // The terminal draws later: only the part it draws is copied, a tenth of
  // a drawing of a million elements.
  const shown = !owned && given.buffer === bytes.buffer ? given.slice() : given;
  // Most writes of a drawing too long to keep give the terminal nothing.
  if (shown.length === 0) return bytes.length;
  run.undrawn += shown.length;
  run.terminal.write(shown, () => {
    run.undrawn -= shown.length;
    if (run.undrawn === 0) for (const resolve of run.whenDrawn.splice(0)) resolve();
    if (run.drained && run.undrawn <= LOW_WATER) {
      const drained = run.drained;
      run.drained = null;
      drained();
    }
  });
  if (run.undrawn <= HIGH_WATER) return bytes.length;
  return new Promise((resolve) => { run.drained = resolve; }).then(() => (run.stopped ? never() : bytes.length));
}

// The pause starts once the drawing before it is on the screen, so that it
// is all spent with the drawing in view.
async function sleepFor(run, milliseconds) {
  if (run.stopped) return never();
  await allOnScreen(run);
  if (run.stopped) return never();
  // The pause's clock runs from here: what the views do with the drawing
  // (the bars painted, the voice given it) is done within it, not added.
  const paused = new Promise((resolve) => setTimeout(resolve, milliseconds));
  run.listener.pauses?.();
  await paused;
  await outsideTimers();
  return run.stopped ? never() : 0;
}

// A timer set from a timer's callback is nested one deeper, and a browser
// delays a timer nested more than five deep by 4 ms at least. Each pause is
// set from the terminal's timer that drew the drawing before it, and the
// terminal draws from a timer the program's writes set: left alone, from
// the third drawing on, the terminal would start to read each drawing 4 ms
// late. The program goes on in a task of its own, which no timer set.
function outsideTimers() {
  return new Promise((resolve) => {
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
      port1.close();
      resolve();
    };
    port2.postMessage(null);
  });
}
