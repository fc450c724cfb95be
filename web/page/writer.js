// The terminal's view of the program's output: all of it, less the start of
// an element line too long for the terminal to keep (screen.js).
import { forTerminal, newScreen } from '../model/screen.js';

export function newWriter(terminal) {
  const writer = { screen: null };
  return {
    /** What the terminal is to draw of `bytes`, given their events. */
    give(bytes, events) {
      return forTerminal(writer.screen, bytes, events,
        { cols: terminal.cols, kept: terminal.options.scrollback + terminal.rows });
    },
    handle() {},
    reset(facts) {
      writer.screen = newScreen(facts);
    },
  };
}
