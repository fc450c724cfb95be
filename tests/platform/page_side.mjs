// The platform's contract in node, against the page's own side of web.cpp's
// protocol (web/model/run.js): standard input is what a user types there, the
// lines the contract hands over and then an end of input; what the program
// writes is drawn at once by a terminal that keeps it, for the contract to
// read back. Runs the contract's module and ends with its status.
// Usage: node page_side.mjs platform_test.js
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { endInput, newRun, programSide, typed } from '../../web/model/run.js';

const createModule = createRequire(import.meta.url)(resolve(process.argv[2]));
const written = { 1: [], 2: [] };
const terminal = { write: (data, drawn) => setImmediate(drawn ?? (() => {})) };
// (The terminal is given what the program wrote, as it wrote it.)
const run = newRun(terminal, { wrote: (stream, bytes) => { written[stream].push(bytes); } });
const side = {
  ...programSide(run),
  // The contract's own calls: what the user types, and what was written.
  give(bytes) {
    if (bytes.length > 0) typed(run, bytes);
    endInput(run);
  },
  endAgain: () => endInput(run),
  written: (stream) => Buffer.concat(written[stream]),
  forget(stream) { written[stream] = []; },
};
const module = await createModule({ velmora: side });
process.exitCode = await module.ccall('main', 'number', [], [], { async: true });
