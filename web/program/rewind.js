// The program's C++ failures cross Emscripten's runtime through its invoke_
// wrappers: each saves the stack pointer as it is entered and puts it back
// when the call it makes throws. Asyncify enters every wrapper again as it
// rewinds the program after a read, a write or a pause, and the pointer
// saved then is the deep one of the moment the program was suspended: a
// failure caught below such a wrapper left the stack that much lower, some
// 560 bytes for each bad entry answered, until the stack ran into the
// program's data after about 11,700 of them. A call to an import leaves the
// stack pointer where it found it, as every call does; each import is made
// to keep that rule across a suspension: the pointer of its first entry is
// kept while the program is suspended, and put back once its call has
// returned or thrown. (The runtime's minified names do not tell the invoke_
// wrappers from the other imports, and for those the rule changes nothing.)

/**
 * Wraps every function of `imports` (the object the module hands to its
 * WebAssembly) so that none leaves the stack lower than it found it.
 * `module` is the program's module: its Asyncify state and its stack
 * pointer's two calls are read only when a wrapper runs.
 */
export function keepStackAcrossRewinds(imports, module) {
  // The pointers of the calls that the program's suspension left, the
  // innermost first, as the rewind enters them again the outermost first.
  const suspended = [];
  for (const functions of Object.values(imports)) {
    for (const [name, call] of Object.entries(functions)) {
      if (typeof call !== 'function') continue;
      functions[name] = (...args) => {
        const { Asyncify } = module;
        const pointer = Asyncify.state === Asyncify.State.Rewinding ? suspended.pop() : module.stackSave();
        const result = call(...args);
        if (Asyncify.state === Asyncify.State.Unwinding) suspended.push(pointer);
        else module.stackRestore(pointer);
        return result;
      };
    }
  }
}
