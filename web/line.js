// A terminal's line discipline, as a console program expects one, on its own:
// a key goes in; what to echo and what to hand the program come out. It
// counts columns as the terminal draws them, so that a rub-out takes back
// exactly what the character took: a tab up to its stop, a wide character
// two columns (and the last column of the row above, left blank, when it did
// not fit there), a combining mark none, with its base character as one unit. It knows nothing of the
// terminal or of the program: the cell width of a code point is given to it.

const TAB_STOP = 8;
// Back one column and erase the cell there: with reverse wraparound on, the
// step back from the left margin goes to the end of the row above. Erasing
// to the end of the row instead would mark a row that wrapped as one that
// did not, and stop the next step back there.
const RUB_OUT = '\b\x1b[X';

/**
 * A line discipline for a terminal `cols` wide, whose cursor is at the start
 * of a row. `width(codePoint)` gives the cells a printable code point takes:
 * 0, 1 or 2.
 */
export function newLine(cols, width) {
  // column: where the cursor is, counted from the start of the logical line
  // (a row and the rows wrapped onto it); start: where the edited line began.
  return { cols, width, column: 0, start: 0, units: [] };
}

/** The text of the line being edited, not yet handed to the program. */
export function pending(line) {
  return line.units.map((unit) => unit.text).join('');
}

/** Notes text written to the terminal beside the echo: the program's output. */
export function wrote(line, text) {
  // Only what follows the last line end counts; a drawing is long, and plain ASCII.
  const cut = Math.max(text.lastIndexOf('\n'), text.lastIndexOf('\r'));
  if (cut >= 0) line.column = 0;
  const rest = text.slice(cut + 1);
  if (/^[ -~]*$/.test(rest)) line.column += rest.length;
  else for (const ch of rest) if (ch >= ' ') line.column += Math.max(line.width(ch.codePointAt(0)), 1);
  if (line.units.length === 0) line.start = line.column;
}

/**
 * The terminal is now `cols` wide: it has reflowed its wrapped rows, so the
 * columns of the line being edited are counted again from where it began.
 */
export function resize(line, cols) {
  line.cols = cols;
  line.column = line.start;
  for (const unit of line.units) {
    Object.assign(unit, place(line, unit.text.codePointAt(0)));
    line.column += unit.columns;
  }
}

/**
 * One key: a character, or a control character for the keys that edit.
 * Returns `{ echo, deliver }`: the text to write to the terminal, and what to
 * hand the program, if anything: `{ line }` (its text, with "\n" when Return
 * ended it), `{ end: true }` or `{ interrupt: true }`; or, for the page and
 * never the program, `{ flow: 'toggle' }` or `{ flow: 'start' }`.
 */
export function key(line, ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return enter(line);
    case '\x7f':
    case '\b':
      return { echo: rubOut(line, 1) };
    case '\x15':  // Ctrl-U
      return { echo: rubOut(line, line.units.length) };
    case '\x04':  // Ctrl-D: the end of input on an empty line, else the line as it stands
      if (line.units.length === 0) return { echo: '', deliver: { end: true } };
      return { echo: '', deliver: { line: take(line) } };
    // Flow control, as a terminal's: Ctrl-S stops the output, or lets it go
    // on when it is stopped (some browsers keep Ctrl-Q for themselves),
    // Ctrl-Q lets it go on. The line is left as it is.
    case '\x13':
      return { echo: '', deliver: { flow: 'toggle' } };
    case '\x11':
      return { echo: '', deliver: { flow: 'start' } };
    case '\x03':  // Ctrl-C
      line.units = [];
      line.column = 0;
      line.start = 0;
      return { echo: '^C\r\n', deliver: { interrupt: true } };
    default:
      return { echo: insert(line, ch) };
  }
}

function enter(line) {
  const text = take(line) + '\n';
  line.column = 0;
  line.start = 0;
  return { echo: '\r\n', deliver: { line: text } };
}

// The line handed over: its text stays on the screen, where the cursor is.
function take(line) {
  const text = pending(line);
  line.units = [];
  line.start = line.column;
  return text;
}

function insert(line, ch) {
  const codePoint = ch.codePointAt(0);
  if (ch !== '\t' && codePoint < 0x20) return '';  // no other control edits anything
  if (ch !== '\t' && line.width(codePoint) === 0 && line.units.length > 0) {
    line.units[line.units.length - 1].text += ch;
    return ch;
  }
  const unit = { text: ch, ...place(line, codePoint) };
  line.units.push(unit);
  line.column += unit.columns;
  // A tab is echoed as the blanks up to its stop, which rub out one by one.
  return ch === '\t' ? ' '.repeat(unit.columns) : ch;
}

// The columns the cursor moves on printing this code point where it stands,
// and whether it left the last column of a row blank on the way.
function place(line, codePoint) {
  const x = line.column % line.cols;
  if (codePoint === 0x09) return { columns: Math.min(TAB_STOP - (x % TAB_STOP), line.cols - x), padded: false };
  const cells = line.width(codePoint);
  // A wide character does not fit in the last column: it goes to the next
  // row, and that column stays blank.
  if (cells === 2 && x === line.cols - 1) return { columns: 3, padded: true };
  return { columns: cells, padded: false };
}

function rubOut(line, count) {
  let echo = '';
  for (let i = 0; i < count && line.units.length > 0; ++i) {
    const unit = line.units.pop();
    line.column -= unit.columns;
    // The terminal's step back over a row's end skips a blank last column,
    // so the cursor goes to that column by itself, where the next character
    // is to be drawn.
    echo += unit.padded ? `${RUB_OUT.repeat(2)}\x1b[A\x1b[${line.cols}G` : RUB_OUT.repeat(unit.columns);
  }
  return echo;
}
