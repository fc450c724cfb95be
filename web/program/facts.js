// What the page knows of the program before it runs, learnt from the
// program's own module: its texts, widths, bounds and pause, as the table it
// hands over. Nothing here is stated a second time; what the program does
// as it runs, it tells (web.cpp's facts).
//
// The module's export is called as it is, not through ccall: this
// Emscripten's ccall would take any call for an asynchronous one.

/** The facts of the program whose module is `module` (the browser's, or its twin under node). */
export function factsOf(module) {
  // The table, a C string in the module's memory.
  const start = module._velmora_facts();
  const end = module.HEAPU8.indexOf(0, start);
  const table = JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(start, end)));
  return {
    // opening and closing (a drawing's line around its fields), fieldWidth,
    // largest (the largest element), pauseMs, menuNames (the names in menu
    // order), menuColumns (a choice line's width), menuBlockColumns (the
    // menu's widest line, its title, choices and end), widestColumns (the
    // widest line before the first prompt's) and abnormalStatus, as the
    // program names them.
    ...table,
    pauseSeconds: table.pauseMs / 1000,
  };
}
