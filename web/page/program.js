// The program's modules: its WebAssembly, whose bytes the page holds in a
// data block, compiled once, from the moment the page's script runs and
// away from the page's own work, and a new instance of it for each run.
import createVelmora from 'velmora-program';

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

/** `make()`: a new module of the program, for a run. */
export function newProgram(block) {
  const compiled = compile(block);
  return () => {
    let instantiated = null;
    const made = createVelmora({
      print: () => {},
      printErr: () => {},
      // Emscripten's hook for a module that brings its own WebAssembly,
      // called as the module is made.
      instantiateWasm: (imports, receive) => {
        instantiated = compiled.then((module) => WebAssembly.instantiate(module, imports)).then(receive);
        return {};
      },
    });
    // WebAssembly that does not compile or instantiate fails the module, as one that made itself would.
    return Promise.all([instantiated, made]).then(([, module]) => module);
  };
}
