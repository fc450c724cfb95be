// The program's modules: its WebAssembly, whose bytes the page holds in a
// data block, compiled once, from the moment the page's script runs and
// away from the page's own work, and a new instance of it for each run.
import { ProgramFailure } from '../model/ending.js';
import { keepStackAcrossRewinds } from './rewind.js';

/**
 * The compiled WebAssembly of the bytes `block` holds, in base64, or a
 * ProgramFailure: also where the page has no WebAssembly at all. `block`
 * may be the promise of one, the program still coming.
 */
async function compile(block) {
  try {
    const base64 = (await block).textContent.trim();
    return await WebAssembly.compile(Uint8Array.fromBase64?.(base64) ?? bytesOf(atob(base64)));
  } catch (error) {
    throw new ProgramFailure('compile', error);
  }
}

async function instantiate(module, imports) {
  try {
    return await WebAssembly.instantiate(module, imports);
  } catch (error) {
    throw new ProgramFailure('instantiate', error);
  }
}

/** The bytes of a binary string, where the engine decodes no base64 to bytes itself. */
function bytesOf(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

/**
 * `make()`: a new module of the program, for a run, made by the program's
 * factory `createVelmora` from the WebAssembly that `block` holds.
 */
export function newProgram(createVelmora, block) {
  // Compiled again for a later run only if it failed.
  let compiled = compile(block);
  return () => {
    const compiling = compiled ?? compile(block);
    compiled = compiling;
    compiling.catch(() => { if (compiled === compiling) compiled = null; });
    let instantiated = null;
    // The options become the module itself, as Emscripten makes it.
    const options = {
      print: () => {},
      printErr: () => {},
      // Emscripten's hook for a module that brings its own WebAssembly,
      // called as the module is made.
      instantiateWasm: (imports, receive) => {
        keepStackAcrossRewinds(imports, options);
        instantiated = compiling.then((module) => instantiate(module, imports)).then(receive);
        return {};
      },
    };
    let made;
    try {
      made = createVelmora(options);
    } catch (error) {
      // Emscripten's module stops at once where the page has no WebAssembly.
      made = Promise.reject(error);
    }
    // A module that stops as it starts fails as an instance that does not.
    made = made.catch((error) => { throw new ProgramFailure('instantiate', error); });
    // The failure told is the first of the compile, the instance and the
    // module, each a ProgramFailure; the others are settled here.
    for (const step of [made, instantiated]) step?.catch(() => {});
    return compiling.then(() => instantiated).then(() => made);
  };
}
