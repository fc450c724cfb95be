// The filter of the write path, between the program and its terminal: all
// the output, less the start of an element line too long for the terminal
// to keep (screen.js). It is no view: the runs give it each write and start
// it anew with each run.
import { forTerminal, newScreen } from '../model/screen.js';

export function newWriter(terminal) {
  const writer = { screen: null };
  return {
    /** What the terminal is to draw of `bytes`, given their events. */
    give(bytes, events) {
      return forTerminal(writer.screen, bytes, events,
        { cols: terminal.cols, kept: terminal.options.scrollback + terminal.rows });
    },
    /** A new run, whose drawings are as `facts` says. */
    reset(facts) {
      writer.screen = newScreen(facts);
    },
  };
}
