// The program's modules: its WebAssembly, whose bytes the page holds in a
// data block, compiled once, from the moment the page's script runs and
// away from the page's own work, and a new instance of it for each run.
import { keepStackAcrossRewinds } from '../rewind.js';

/** The compiled WebAssembly of the bytes `block` holds, in base64. */
function compile(block) {
  const base64 = block.textContent.trim();
  return WebAssembly.compile(Uint8Array.fromBase64?.(base64) ?? bytesOf(atob(base64)));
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
  const compiled = compile(block);
  return () => {
    let instantiated = null;
    // The options become the module itself, as Emscripten makes it.
    const options = {
      print: () => {},
      printErr: () => {},
      // Emscripten's hook for a module that brings its own WebAssembly,
      // called as the module is made.
      instantiateWasm: (imports, receive) => {
        keepStackAcrossRewinds(imports, options);
        instantiated = compiled.then((module) => WebAssembly.instantiate(module, imports)).then(receive);
        return {};
      },
    };
    const made = createVelmora(options);
    // WebAssembly that does not compile or instantiate fails the module, as one that made itself would.
    return Promise.all([instantiated, made]).then(([, module]) => module);
  };
}
