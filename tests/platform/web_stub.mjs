// The page's side of web.cpp's protocol, in node, for the platform's
// contract: standard input gives what the contract hands it, what the
// program writes is kept for the contract to read back, and a sleep is a
// timer. Runs the contract's module and ends with its status.
// Usage: node web_stub.mjs platform_test.js
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const createModule = createRequire(import.meta.url)(resolve(process.argv[2]));
let input = new Uint8Array(0);
const written = { 1: [], 2: [] };
const side = {
  async read(size) {
    const bytes = input.slice(0, size);
    input = input.subarray(bytes.length);
    return bytes;
  },
  async write(stream, bytes) {
    written[stream].push(bytes);
    return bytes.length;
  },
  sleep: (milliseconds) => new Promise((resolve) => { setTimeout(resolve, milliseconds); }),
  // The contract's own calls.
  give(bytes) { input = bytes; },
  written: (stream) => Buffer.concat(written[stream]),
  forget(stream) { written[stream] = []; },
};
const module = await createModule({ velmora: side });
process.exitCode = await module.ccall('main', 'number', [], [], { async: true });
