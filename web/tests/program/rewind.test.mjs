// The program's module as the page runs it, under node: made by the page's
// own code from the page's build, fed the lines a user types one at a time,
// its output drawn at once. A caught failure must leave the stack as it
// found it, however many the program answers in one run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { newProgram } from '../../program/program.js';
import { newRun, programSide, typed } from '../../model/run.js';
import { dialogues } from '../session.mjs';

const moduleJs = resolve(process.env.VELMORA_PROGRAM);
const createVelmora = createRequire(import.meta.url)(moduleJs);
// The data block the page holds the WebAssembly in.
const block = { textContent: readFileSync(moduleJs.replace(/\.js$/, '.wasm')).toString('base64') };

/**
 * The bytes and the exit status of a run given `lines`, each typed as a line
 * of its own, and the lowest the program's stack pointer was as it wrote.
 */
async function runTyping(lines) {
  const written = [];
  let module = null;
  let lowest = Infinity;
  const terminal = { write: (data, drawn) => setImmediate(drawn) };
  const run = newRun(terminal, {
    wrote: (stream, bytes) => {
      if (stream === 1) written.push(bytes.slice());
      lowest = Math.min(lowest, module.stackSave());
    },
  });
  module = await newProgram(createVelmora, block)();
  module.velmora = programSide(run);
  for (const line of lines) typed(run, new TextEncoder().encode(`${line}\n`));
  const status = await module.ccall('main', 'number', [], [], { async: true });
  return { out: Buffer.concat(written).toString('latin1'), status, lowest };
}

test('200,000 bad entries at the menu, then 4: the bytes of the dialogue in process, status 0', async () => {
  const count = 200_000;
  const [expected] = dialogues(`many_bad_entries | pipe | | ${'y\\n'.repeat(count)}4\\n`);
  const { out, status } = await runTyping([...Array(count).fill('y'), '4']);
  assert.equal(status, expected.status);
  assert.equal(out.length, expected.out.length);
  assert.ok(out === expected.out, 'the same bytes');
});

test('a run of many bad entries, at either prompt, goes no deeper into the stack than a run of one', async () => {
  // A bad choice, a bad length, a refused length: each a failure caught
  // after a wait, the last by the pass's own catch-all.
  const tries = (n) => ['1', ...Array(n).fill('0'), '268435456', 'x', ...Array(n).fill('z'), '4'];
  const few = await runTyping(tries(1));
  const many = await runTyping(tries(500));
  assert.equal(few.status, 0);
  assert.equal(many.status, 0);
  assert.equal(many.lowest, few.lowest);
});
