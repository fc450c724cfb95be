// The page's side of the protocol, over a terminal that draws when the test
// says: what a read gives and when the program is said to wait, the end of
// input as a terminal gives it, writes held while the terminal is behind,
// pauses that start once the drawing is shown, and the end of a run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  HIGH_WATER, LOW_WATER, endInput, newRun, programSide, stop, typed,
} from '../../model/run.js';
import { arrived, holdOutput, release, step } from '../../model/hold.js';

// A terminal that draws only when told to: each write's callback waits.
function slowTerminal() {
  const pending = [];
  return {
    pending,
    write(data, drawn) { pending.push({ size: data.length, drawn }); },
    draw() { for (const { drawn } of pending.splice(0)) drawn?.(); },
  };
}

// Lets every promise that can settle settle.
const settle = () => new Promise((resolve) => setImmediate(resolve));
const bytes = (text) => new TextEncoder().encode(text);
const text = (b) => new TextDecoder().decode(b);

// What a promise has come to, so far.
function watch(promise) {
  const seen = { done: false, value: undefined };
  Promise.resolve(promise).then((value) => Object.assign(seen, { done: true, value }));
  return seen;
}

function setUp() {
  const terminal = slowTerminal();
  const heard = [];
  const run = newRun(terminal, {
    waits: () => heard.push('waits'),
    pauses: () => heard.push('pauses'),
    wrote: (stream, b) => { heard.push(`wrote ${stream}:${text(b)}`); },
    read: (b) => heard.push(`read ${text(b)}`),
  });
  return { terminal, heard, run, side: programSide(run) };
}

test('a read waits for what was written to be drawn, says so once, and gets the next line', async () => {
  const { terminal, heard, run, side } = setUp();
  await side.write(1, bytes(' Saisir votre Choix : '));
  const read = watch(side.read(64));
  await settle();
  assert.deepEqual(heard, ['wrote 1: Saisir votre Choix : '], 'not waiting before it is drawn');
  terminal.draw();
  await settle();
  assert.equal(run.waiting, true);
  terminal.draw();
  await settle();
  assert.deepEqual(heard.slice(1), ['waits'], 'said once');
  typed(run, bytes('3\n'));
  await settle();
  assert.equal(text(read.value), '3\n');
  assert.equal(run.waiting, false);
});

test('a line typed as the wait is heard is read at once', async () => {
  // As the page types the keys that started the program again, at its first wait.
  const run = newRun({ write: (data, drawn) => drawn?.() }, { waits: () => typed(run, bytes('3\n')) });
  const read = await Promise.race([programSide(run).read(64),
    new Promise((resolve) => { setTimeout(() => resolve(null), 2000); })]);
  assert.notEqual(read, null, 'the read waited for ever');
  assert.equal(text(read), '3\n');
});

test('a line longer than the read is given in pieces, without a wait between them', async () => {
  const { heard, run, side } = setUp();
  typed(run, bytes('12345678\n'));
  assert.deepEqual([text(await side.read(4)), text(await side.read(4)), text(await side.read(4))],
    ['1234', '5678', '\n']);
  assert.deepEqual(heard, ['read 1234', 'read 5678', 'read \n'], 'the listener hears what was read');
});

test('reads of a line already typed give the page a turn now and then', async () => {
  const { run, side } = setUp();
  typed(run, new Uint8Array(1 << 20));
  let turns = 0;
  let reading = true;
  const tick = () => { if (reading) { turns += 1; setImmediate(tick); } };
  setImmediate(tick);
  for (let got = 0; got < 1 << 20;) got += (await side.read(16)).length;
  reading = false;
  assert.ok(turns > 0, 'the page had no turn');
});

test('the end of input is read once; the next read waits for the user, as at a terminal', async () => {
  const { terminal, run, side } = setUp();
  typed(run, bytes('4'));
  endInput(run);
  assert.equal(text(await side.read(64)), '4');
  assert.equal((await side.read(64)).length, 0);
  const next = watch(side.read(64));
  terminal.draw();
  await settle();
  assert.equal(next.done, false);
  assert.equal(run.waiting, true);
  endInput(run);
  await settle();
  assert.equal(next.value.length, 0);
});

test('a write waits while the terminal is more than HIGH_WATER behind, until it is LOW_WATER behind', async () => {
  const { terminal, side } = setUp();
  const first = watch(side.write(1, new Uint8Array(HIGH_WATER)));
  await settle();
  assert.equal(first.value, HIGH_WATER, 'up to HIGH_WATER goes on');
  const second = watch(side.write(1, new Uint8Array(LOW_WATER)));
  await settle();
  assert.equal(second.done, false);
  const { drawn } = terminal.pending.shift();
  drawn();  // LOW_WATER left undrawn
  await settle();
  assert.equal(second.value, LOW_WATER);
});

test('a pause begins once the drawing is on the screen, and lasts its time from then', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const { terminal, heard, side } = setUp();
  await side.write(1, bytes(' [  12]\n'));
  const pause = watch(side.sleep(500));
  await settle();
  t.mock.timers.tick(1000);
  await settle();
  assert.equal(pause.done, false, 'the clock runs only once the drawing is drawn');
  assert.deepEqual(heard.slice(1), []);
  terminal.draw();
  await settle();
  assert.deepEqual(heard.slice(1), ['pauses']);
  t.mock.timers.tick(499);
  await settle();
  assert.equal(pause.done, false);
  t.mock.timers.tick(1);
  await settle();
  assert.equal(pause.value, 0);
});

test('held output: the next write waits for the release, a pause goes on by its clock', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const { terminal, heard, run, side } = setUp();
  holdOutput(run.hold);
  const pause = watch(side.sleep(500));
  terminal.draw();
  await settle();
  t.mock.timers.tick(500);
  await settle();
  assert.equal(pause.value, 0, 'the pause ends on its clock');
  const write = watch(side.write(1, bytes('[')));
  await settle();
  assert.equal(write.done, false);
  assert.deepEqual(heard.filter((h) => h.startsWith('wrote')), [], 'nothing reaches the terminal');
  // The release alone lets the write go on: no one has to wake the run.
  release(run.hold);
  await settle();
  assert.equal(write.value, 1);
  assert.deepEqual(heard.filter((h) => h.startsWith('wrote')), ['wrote 1:[']);
});

test('a step lets the held output through until the hold takes it again', async () => {
  const { run, side } = setUp();
  holdOutput(run.hold);
  const first = watch(side.write(1, bytes('a')));
  await settle();
  assert.equal(first.done, false);
  step(run.hold, +1);
  await settle();
  assert.equal(first.value, 1, 'let through');
  // Held again once the drawing is shown (hold.drawn), by the hold alone.
  arrived(run.hold, 1, 1);
  const second = watch(side.write(1, bytes('b')));
  await settle();
  assert.equal(second.done, false);
});

test('the terminal draws what the listener gives back of a write; the program is told all went', async () => {
  const drawn = [];
  const run = newRun({ write: (data, done) => { drawn.push(text(data)); done?.(); } },
    { wrote: (stream, b) => b.subarray(2) });
  assert.equal(await programSide(run).write(1, bytes('ab[  12]')), 8);
  assert.deepEqual(drawn, ['[  12]']);
});

test('the terminal draws what was written, though the program writes over its memory once the write returns', async () => {
  const cases = [
    { name: 'all of a write', given: (b) => b },
    { name: 'the part given back', given: (b) => b.subarray(2) },
    { name: 'a write held, then released', given: (b) => b, held: true },
    { name: 'a part of a write held, then released', given: (b) => b.subarray(2), held: true },
  ];
  for (const c of cases) {
    const data = [];
    const run = newRun({ write: (d, done) => { data.push(d); done?.(); } }, { wrote: (stream, b) => c.given(b) });
    if (c.held) holdOutput(run.hold);
    // One buffer, as the module's console writes from one.
    const memory = bytes('ab[  12]');
    const write = watch(programSide(run).write(1, memory.subarray(0, 8)));
    memory.fill(0x78);
    if (c.held) release(run.hold);
    await settle();
    assert.equal(write.value, 8, c.name);
    assert.deepEqual(data.map(text), [c.given(bytes('ab[  12]'))].map(text), c.name);
  }
});

test('a stopped run resumes none of the program\'s calls, and stops once', async () => {
  const { terminal, run, side } = setUp();
  const read = watch(side.read(64));
  terminal.draw();
  await settle();
  assert.equal(stop(run), true);
  assert.equal(stop(run), false);
  typed(run, bytes('4\n'));
  const write = watch(side.write(1, bytes('x')));
  const sleep = watch(side.sleep(0));
  terminal.draw();
  await settle();
  assert.deepEqual([read.done, write.done, sleep.done, run.waiting], [false, false, false, false]);
});
