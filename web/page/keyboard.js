// The keys the user types, at the keyboard or pasted, through the line
// discipline (line.js): their echo goes to the terminal, and what they
// deliver to `act`: a line's bytes, the end of input, the interrupt, flow
// control. A paste of megabytes is taken a piece a frame (paste.js). It
// learns from the reading where the program's output left the cursor.
import * as line from '../model/line.js';
import { KEYS_A_FRAME, nextPiece } from '../model/paste.js';
import { EVENT } from '../model/events.js';

/**
 * The keyboard view over `terminal`, whose cells a code point takes
 * `width(codePoint)` of; `act` is told what the keys deliver, and
 * `stopped()` whether the run has ended, when keys only say so.
 */
export function newKeyboard({ terminal, width, act }) {
  const encoder = new TextEncoder();
  const keyboard = {
    line: line.newLine(terminal.cols, width),
    // Keys typed or pasted and not yet taken.
    keys: '',
    onTaken: () => {},
  };

  // Keys through the line discipline: one write of their echo, then what
  // they deliver, in order. `unkept`: how much of the echo's start the
  // terminal will not keep, and is not given.
  const take = (text, unkept = 0) => {
    const { echo, deliver } = line.keys(keyboard.line, text);
    if (echo.length > unkept) terminal.write(unkept > 0 ? echo.slice(unkept) : echo);
    for (const d of deliver) {
      if (act.stopped()) break;
      if (d.bytes) act.typed(d.bytes);
      else if (d.line !== undefined) act.typed(encoder.encode(d.line));
      else if (d.end) act.end();
      else if (d.interrupt) act.interrupt();
      else if (d.flow) act.flow(d.flow);
    }
  };

  const takeSome = () => {
    if (act.stopped()) {
      keyboard.keys = '';
      return;
    }
    const { piece, rest, unkept } = nextPiece(keyboard.keys,
      { cols: terminal.cols, keptRows: terminal.options.scrollback + terminal.rows });
    keyboard.keys = rest;
    take(piece, unkept);
    if (rest !== '') requestAnimationFrame(takeSome);
    else keyboard.onTaken();
  };

  const type = (data) => {
    if (act.stopped()) {
      act.ended(data);
      return;
    }
    // Keys that send sequences, as the arrows do, edit nothing here.
    if (data.startsWith('\x1b')) return;
    if (keyboard.keys === '' && data.length <= KEYS_A_FRAME) {
      take(data);
      return;
    }
    // Behind a paste still being taken, in turn.
    const idle = keyboard.keys === '';
    keyboard.keys += data;
    if (idle) requestAnimationFrame(takeSome);
  };

  terminal.onData(type);
  terminal.onResize(({ cols }) => line.resize(keyboard.line, cols));
  // The keys the page keeps for itself: Tab moves on to the page's controls
  // (the program reads a tab as a blank, and a paste can still carry one;
  // WebKitGTK names Shift+Tab "Unidentified", its code still Tab); the paste
  // and copy shortcuts do what they do in any page. The keys the browser
  // and the system keep are theirs: the function keys (F6 to the address
  // bar, F5, F11, F12), Alt with a key (Alt+D, a menu's letter), and Ctrl
  // with any letter but those the program's line discipline takes (Ctrl+L
  // to the address bar, Ctrl+T, Ctrl+F, ...).
  const programs = new Set(['c', 'd', 's', 'q', 'u', 'v']);
  terminal.attachCustomKeyEventHandler((event) => {
    const command = event.ctrlKey || event.metaKey;
    const letter = event.key.length === 1 ? event.key.toLowerCase() : '';
    const tab = event.key === 'Tab' || event.code === 'Tab';
    if (tab && !command && !event.altKey) return false;
    if (command && letter === 'v') return false;
    if (command && letter === 'c' && (event.shiftKey || event.metaKey || terminal.hasSelection())) return false;
    if (/^F\d{1,2}$/.test(event.key)) return false;
    if (event.altKey && !event.ctrlKey) return false;
    if (command && !event.altKey && /^[a-z]$/.test(letter) && !programs.has(letter)) return false;
    return true;
  });

  return {
    type,
    /** The line being edited, not yet handed to the program. */
    pending: () => line.pending(keyboard.line),
    /** The discipline's own state, for the touch field's edits. */
    line: () => keyboard.line,
    /** `done()` is called whenever keys held back for a later frame have all been taken. */
    whenTaken(done) { keyboard.onTaken = done; },
    handle(event) {
      if (event.type === EVENT.column) line.outputAt(keyboard.line, event.column);
    },
    reset() {
      keyboard.line = line.newLine(terminal.cols, width);
      keyboard.keys = '';
    },
  };
}
