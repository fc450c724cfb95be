// A terminal's line discipline, as a console program expects one, on its own:
// a key goes in, or a whole paste at once; what to echo and what to hand the
// program come out. What it keeps for rub-out is the line's own code units
// and two bytes a character, in typed arrays. It
// counts columns as the terminal draws them, so that a rub-out takes back
// exactly what the character took: a tab up to its stop, a wide character
// two columns (and the last column of the row above, left blank, when it did
// not fit there), a combining mark none, with its base character as one
// unit. It knows nothing of the terminal or of the program: the cell width
// of a code point is given to it.

const TAB_STOP = 8;
const PADDED = 0x80;
const COLUMNS = 0x7f;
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
  // The line being edited: its UTF-16 code units, and for each unit (a
  // character with its combining marks) how many code units it has and its
  // shape: the columns it took, with PADDED when it left a row's last
  // column blank.
  return {
    cols, width, column: 0, start: 0,
    codes: new Uint16Array(64), used: 0,
    sizes: new Uint8Array(64), shapes: new Uint8Array(64), count: 0,
    // Whether a surrogate, or anything beyond ASCII, has come since the
    // line was last cleared.
    surrogates: false, beyondAscii: false,
  };
}

// Code units in the machine's order are UTF-16LE wherever a browser runs;
// elsewhere they are read one by one.
const LITTLE_ENDIAN = new Uint8Array(Uint16Array.of(1).buffer)[0] === 1;
const UTF16 = new TextDecoder('utf-16le');

/** The text of the line being edited, not yet handed to the program. */
export function pending(line) {
  const codes = line.codes.subarray(0, line.used);
  // A surrogate, which the decoder would replace when it stands alone, is
  // kept as it is.
  if (LITTLE_ENDIAN && !line.surrogates) return UTF16.decode(codes);
  let text = '';
  for (let at = 0; at < codes.length; at += 8192) text += String.fromCharCode(...codes.subarray(at, at + 8192));
  return text;
}

/**
 * The program's output has left the cursor at `column` of its line (the
 * output reader counts it): what is typed next is echoed from there.
 */
export function outputAt(line, column) {
  line.column = column;
  if (line.count === 0) line.start = column;
}

/**
 * The terminal is now `cols` wide: it has reflowed its wrapped rows, so the
 * columns of the line being edited are counted again from where it began.
 */
export function resize(line, cols) {
  line.cols = cols;
  line.column = line.start;
  for (let u = 0, first = 0; u < line.count; first += line.sizes[u], ++u) {
    const high = line.codes[first];
    const codePoint = high >= 0xd800 && high < 0xdc00
      ? String.fromCharCode(high, line.codes[first + 1]).codePointAt(0) : high;
    const { columns, padded } = place(line, codePoint);
    line.shapes[u] = columns | (padded ? PADDED : 0);
    line.column += columns;
  }
}

/**
 * One key: a character, or a control character for the keys that edit.
 * Returns `{ echo, deliver }`: the text to write to the terminal, and what to
 * hand the program, if anything: `{ line }` (its text, with "\n" when Return
 * ended it; a long line of ASCII as `{ bytes }`, its UTF-8), `{ end: true }`
 * or `{ interrupt: true }`; or, for the page and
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
      return { echo: rubOut(line, line.count) };
    case '\x04':  // Ctrl-D: the end of input on an empty line, else the line as it stands
      if (line.count === 0) return { echo: '', deliver: { end: true } };
      return { echo: '', deliver: handOver(line, '') };
    // Flow control, as a terminal's: Ctrl-S stops the output, or lets it go
    // on when it is stopped (some browsers keep Ctrl-Q for themselves),
    // Ctrl-Q lets it go on. The line is left as it is.
    case '\x13':
      return { echo: '', deliver: { flow: 'toggle' } };
    case '\x11':
      return { echo: '', deliver: { flow: 'start' } };
    case '\x03':  // Ctrl-C
      clear(line);
      line.column = 0;
      line.start = 0;
      return { echo: '^C\r\n', deliver: { interrupt: true } };
    default:
      return { echo: insert(line, ch) };
  }
}

// Printable ASCII but the tab: a character of one column and one code unit.
const PLAIN = /[ -~]+/y;

/**
 * Many keys at once, as a paste gives them: the same as `key` for each, with
 * the echo of each in one text and the deliveries in order. A run of plain
 * characters is taken whole.
 */
export function keys(line, text) {
  const echo = [];
  const deliver = [];
  for (let at = 0; at < text.length;) {
    PLAIN.lastIndex = at;
    const run = PLAIN.exec(text);
    if (run) {
      insertPlain(line, run[0]);
      echo.push(run[0]);
      at += run[0].length;
      continue;
    }
    const ch = String.fromCodePoint(text.codePointAt(at));
    at += ch.length;
    const out = key(line, ch);
    if (out.echo) echo.push(out.echo);
    if (out.deliver) {
      deliver.push(out.deliver);
      if (out.deliver.interrupt) break;
    }
  }
  return { echo: echo.join(''), deliver };
}

function enter(line) {
  const deliver = handOver(line, '\n');
  line.column = 0;
  line.start = 0;
  return { echo: '\r\n', deliver };
}

/** Lines of plain ASCII at least this long are handed over as their bytes, never made a text. */
export const AS_BYTES = 1 << 16;

// The line handed over, with `end` after it: its text stays on the screen,
// where the cursor is. A long line of ASCII goes as its bytes, which are its
// code units: `{ bytes }` instead of `{ line }`.
function handOver(line, end) {
  let deliver;
  if (line.used >= AS_BYTES && !line.beyondAscii) {
    const bytes = new Uint8Array(line.used + end.length);
    bytes.set(line.codes.subarray(0, line.used));
    for (let i = 0; i < end.length; ++i) bytes[line.used + i] = end.charCodeAt(i);
    deliver = { bytes };
  } else {
    deliver = { line: pending(line) + end };
  }
  clear(line);
  line.start = line.column;
  return deliver;
}

function clear(line) {
  line.used = 0;
  line.count = 0;
  line.surrogates = false;
  line.beyondAscii = false;
}

// Room for `units` more units and `codes` more code units.
function room(line, units, codes) {
  const grow = (array, needed) => {
    if (needed <= array.length) return array;
    const grown = new array.constructor(Math.max(needed, array.length * 2));
    grown.set(array);
    return grown;
  };
  line.codes = grow(line.codes, line.used + codes);
  line.sizes = grow(line.sizes, line.count + units);
  line.shapes = grow(line.shapes, line.count + units);
}

function push(line, ch, columns, padded) {
  if (ch.length > 1 || (ch >= '\ud800' && ch < '\ue000')) line.surrogates = true;
  if (ch >= '\x80') line.beyondAscii = true;
  room(line, 1, ch.length);
  for (let i = 0; i < ch.length; ++i) line.codes[line.used++] = ch.charCodeAt(i);
  line.sizes[line.count] = ch.length;
  line.shapes[line.count] = columns | (padded ? PADDED : 0);
  line.count += 1;
  line.column += columns;
}

function insertPlain(line, run) {
  room(line, run.length, run.length);
  for (let i = 0; i < run.length; ++i) line.codes[line.used + i] = run.charCodeAt(i);
  line.sizes.fill(1, line.count, line.count + run.length);
  line.shapes.fill(1, line.count, line.count + run.length);
  line.used += run.length;
  line.count += run.length;
  line.column += run.length;
}

function insert(line, ch) {
  const codePoint = ch.codePointAt(0);
  if (ch !== '\t' && codePoint < 0x20) return '';  // no other control edits anything
  if (ch !== '\t' && line.width(codePoint) === 0 && line.count > 0 &&
      line.sizes[line.count - 1] + ch.length <= 0xff) {
    // A combining mark joins the unit before it.
    if (ch.length > 1 || (ch >= '\ud800' && ch < '\ue000')) line.surrogates = true;
    line.beyondAscii = true;
    room(line, 0, ch.length);
    for (let i = 0; i < ch.length; ++i) line.codes[line.used++] = ch.charCodeAt(i);
    line.sizes[line.count - 1] += ch.length;
    return ch;
  }
  const { columns, padded } = place(line, codePoint);
  push(line, ch, columns, padded);
  // A tab is echoed as the blanks up to its stop, which rub out one by one.
  return ch === '\t' ? ' '.repeat(columns) : ch;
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
  const echo = [];
  let plain = 0;  // columns of units rubbed out one step a column, not yet echoed
  for (let i = 0; i < count && line.count > 0; ++i) {
    line.count -= 1;
    const shape = line.shapes[line.count];
    line.used -= line.sizes[line.count];
    line.column -= shape & COLUMNS;
    if (shape & PADDED) {
      // The terminal's step back over a row's end skips a blank last column,
      // so the cursor goes to that column by itself, where the next character
      // is to be drawn.
      echo.push(RUB_OUT.repeat(plain + 2), `\x1b[A\x1b[${line.cols}G`);
      plain = 0;
    } else {
      plain += shape & COLUMNS;
    }
  }
  echo.push(RUB_OUT.repeat(plain));
  return echo.join('');
}
