// The one reading of what the program writes, for every view of the page:
// its bytes go in as they arrive, cut anywhere; events come out. A drawing's
// elements are read as they stream in and kept as bytes, an element in each,
// so that a drawing of millions is never a string. It knows nothing of the
// terminal or of the views; what a drawing looks like it learns from the
// program's facts (facts.js).
//
// Events, in the order of the bytes:
// - { type: 'line', text }: a line of text ended, its line end left out;
// - { type: 'prompt', text }: the program waits for input after this text,
//   the start of a line; what it writes next on that line comes on its own;
// - { type: 'drawing', title, at }: a drawing's elements begin, at `at` in
//   the bytes read; `title` is the line above a titled drawing, null for a
//   bare one;
// - { type: 'elements', count }: how many elements have come so far;
// - { type: 'drawn', values, at }: the drawing ended, its elements before
//   `at` in the bytes read (when it ended there), with its elements, which
//   are the receiver's to keep.
// It also counts the columns of the line the program's output ends on, for
// the line discipline that echoes what the user types after it.

const LF = 0x0a;
const SPACE = 0x20;
const ZERO = 0x30;
/** The fields of the quick path: four bytes read at once. */
const QUICK_FIELD = 4;
/** A line of text is kept up to this many bytes; the rest is only counted. */
export const KEPT_LINE_BYTES = 4096;

// The lines above the one being read, as far as a drawing asks: their text,
// or one of these marks.
const BLANK = { line: 'blank' };
const RULE = { line: 'separator' };
const ELEMENTS = { line: 'elements' };

/** A reader of the output of a program whose drawings are as `facts` says. */
export function newOutput(facts) {
  const encoder = new TextEncoder();
  return {
    // A drawing: its separator line, then a line that opens with these
    // bytes, the elements' fields, and this byte.
    separator: facts.separator, open: encoder.encode(facts.opening), close: facts.closing.charCodeAt(0),
    field: facts.fieldWidth,
    // The line being read, as bytes, and how long it is in all.
    bytes: new Uint8Array(KEPT_LINE_BYTES), length: 0,
    // The three lines above it, the nearest last.
    above: [null, null, null],
    // A drawing being read: its values so far, its field's digits and value.
    drawing: null,
    // A pass draws one length: the next drawing's values are that long.
    lastCount: 64,
    decoder: new TextDecoder(),
    // Bytes written since the last line end: the program writes ASCII only,
    // so this is the column the output left the cursor at.
    column: 0,
  };
}

/** Takes bytes the program wrote; returns the events they complete. */
export function read(output, bytes) {
  const events = [];
  let at = 0;
  while (at < bytes.length) {
    if (output.drawing) {
      at = readElements(output, bytes, at, events);
    } else {
      const byte = bytes[at++];
      if (byte === LF) endLine(output, events);
      else keep(output, byte, events, at);
    }
  }
  if (output.drawing && !output.drawing.closed) {
    events.push({ type: 'elements', count: output.drawing.count });
  }
  const cut = bytes.lastIndexOf(LF);
  output.column = cut >= 0 ? bytes.length - cut - 1 : output.column + bytes.length;
  return events;
}

/** The program waits for input: the line begun, if any, is its prompt. */
export function waits(output) {
  if (output.drawing || output.length === 0) return [];
  const text = textOf(output);
  output.length = 0;
  below(output, text);
  return [{ type: 'prompt', text }];
}

/** The program has ended: the line begun, if any, ends with it. */
export function ends(output) {
  const events = [];
  if (output.drawing) finishDrawing(output, events, undefined);
  if (output.length > 0) endLine(output, events);
  return events;
}

function below(output, line) {
  output.above = [output.above[1], output.above[2], line];
}

function keep(output, byte, events, at) {
  if (output.length < KEPT_LINE_BYTES) output.bytes[output.length] = byte;
  output.length += 1;
  // A drawing's element line is the one that opens with " [" below the separator.
  const { open } = output;
  if (output.length === open.length && output.above[2] === RULE &&
      output.bytes.subarray(0, open.length).every((b, i) => b === open[i])) {
    startDrawing(output, events, at);
  }
}

function textOf(output) {
  return output.decoder.decode(output.bytes.subarray(0, Math.min(output.length, KEPT_LINE_BYTES)));
}

function endLine(output, events) {
  const text = textOf(output);
  output.length = 0;
  below(output, text === '' ? BLANK : text === output.separator ? RULE : text);
  events.push({ type: 'line', text });
}

function startDrawing(output, events, at) {
  // A titled drawing: its title, a blank line, the separator, then this line.
  const [title, blank] = output.above;
  output.drawing = { values: new Uint8Array(output.lastCount), count: 0, digits: 0, value: 0, closed: false };
  output.length = 0;
  events.push({ type: 'drawing', title: typeof title === 'string' && blank === BLANK ? title : null, at });
}

// What each byte can be in a field: a blank, a digit, or neither.
const KIND = new Uint8Array(256).fill(2);
KIND[SPACE] = 0;
KIND.fill(1, ZERO, ZERO + 10);

// The element fields, four bytes each, then "]" and the line end. A byte
// that fits no field ends the drawing there, and its line goes on as text.
function readElements(output, bytes, at, events) {
  const d = output.drawing;
  const { field, close } = output;
  // Whole fields at a time, while they come whole: blanks, then digits.
  if (d.digits === 0 && field === QUICK_FIELD) {
    for (; at + QUICK_FIELD <= bytes.length; at += QUICK_FIELD) {
      const a = KIND[bytes[at]];
      const b = KIND[bytes[at + 1]];
      const c = KIND[bytes[at + 2]];
      if (KIND[bytes[at + 3]] !== 1 || a > b || b > c || c > 1) break;
      const value = (bytes[at] & 15) * 1000 + (bytes[at + 1] & 15) * 100 + (bytes[at + 2] & 15) * 10 +
        (bytes[at + 3] & 15);
      if (value > 255) break;
      store(d, value);
    }
  }
  while (at < bytes.length) {
    const byte = bytes[at];
    if (d.closed) {
      if (byte === LF) {
        at += 1;
        finishDrawing(output, events, at - 1);
        return at;
      }
      finishDrawing(output, events, at);
      return at;
    }
    if (d.digits === 0 && byte === close) {
      d.closed = true;
      at += 1;
      continue;
    }
    const digit = byte - ZERO;
    if (digit >= 0 && digit <= 9) {
      d.value = d.value * 10 + digit;
    } else if (byte !== SPACE || d.value !== 0) {
      finishDrawing(output, events, at);
      return at;
    }
    at += 1;
    if (++d.digits === field) {
      if (d.value > 255) {
        finishDrawing(output, events, at);
        return at;
      }
      store(d, d.value);
      d.digits = 0;
      d.value = 0;
      if (field === QUICK_FIELD && at + QUICK_FIELD <= bytes.length) return at;  // whole fields again
    }
  }
  return at;
}

function store(d, value) {
  if (d.count === d.values.length) {
    const grown = new Uint8Array(d.values.length * 2);
    grown.set(d.values);
    d.values = grown;
  }
  d.values[d.count++] = value;
}

function finishDrawing(output, events, at) {
  const d = output.drawing;
  output.drawing = null;
  output.lastCount = Math.max(d.count, 1);
  below(output, ELEMENTS);
  events.push({ type: 'drawn', values: d.values.subarray(0, d.count), at });
}
