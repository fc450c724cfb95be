// What the page knows of the program, learnt from the program's own module:
// its texts, widths, bounds and pause as the table it hands over, the menu
// number a line gives as the menu reads it, and how many drawings a pass
// shows. Nothing here is stated a second time.
//
// The module's exports are called as they are, not through ccall: the page
// asks while the program is suspended in a read or a pause, where this
// Emscripten's ccall would take any call for an asynchronous one.

/** The facts of the program whose module is `module` (the browser's, or its twin under node). */
export function factsOf(module) {
  // The table, a C string in the module's memory.
  const start = module._velmora_facts();
  const end = module.HEAPU8.indexOf(0, start);
  const table = JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(start, end)));
  const encoder = new TextEncoder();
  return {
    // separator, opening, closing, fieldWidth, largest, pauseMs, lengthPrompt,
    // initialTitle, finalTitle, continuePrompt (the prompt after the final
    // vector, which Return answers), menuNames (the names in menu order),
    // menuColumns (a choice line's width), widestColumns (the widest line
    // before the first prompt's) and abnormalStatus, as the program names them.
    ...table,
    pauseSeconds: table.pauseMs / 1000,
    /** The menu number a line gives, 0 for none. */
    choice(line) {
      const bytes = encoder.encode(line);
      const stack = module.stackSave();
      try {
        const at = module.stackAlloc(bytes.length + 1);
        module.HEAPU8.set(bytes, at);
        module.HEAPU8[at + bytes.length] = 0;
        return module._velmora_choice(at);
      } finally {
        module.stackRestore(stack);
      }
    },
    /** The drawings of a pass of the menu number `choice` on `count` elements; 0 for no sort. */
    drawings: (choice, count) => module._velmora_drawings(choice, count),
  };
}

/** The characters of a drawing's element line of `count` elements. */
export const elementLine = (facts, count) => facts.opening.length + facts.fieldWidth * count + facts.closing.length;
