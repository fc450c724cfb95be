// The one reading of what the program writes, for every view of the page:
// its bytes go in as they arrive, cut anywhere; events come out. Where a
// drawing's fields are, and what they hold, the program tells before it
// writes them (its `drawing` fact, which `expect` takes): the fields are
// passed over as they stream in, never read back, so that a drawing of
// millions costs the reading nothing but its count. It knows nothing of the
// terminal or of the views; how a drawing's line ends it learns from the
// program's facts (facts.js).
//
// Events, in the order of the bytes:
// - { type: 'line', text }: a line of text ended, its line end left out;
// - { type: 'prompt', text }: the program waits for input after this text,
//   the start of a line; what it writes next on that line comes on its own;
// - { type: 'drawing', title, at, count }: a drawing's `count` fields begin,
//   at `at` in the bytes read; `title` is the title above a titled
//   drawing, null for a bare one;
// - { type: 'drawn', values, at, steps }: the drawing's line ended, at `at`
//   in the bytes read (when it ended there), with its values and what the
//   sort did since the drawing before, as the program told them.
// It also counts the columns of the line the program's output ends on, for
// the line discipline that echoes what the user types after it.

const LF = 0x0a;
/** A line of text is kept up to this many bytes; the rest is only counted. */
export const KEPT_LINE_BYTES = 4096;

/** A reader of the output of a program whose drawings are as `facts` says. */
export function newOutput(facts) {
  return {
    field: facts.fieldWidth,
    // The bytes after the fields that end a drawing's line, its end included.
    tail: facts.closing.length + 1,
    // The line being read, as bytes, and how long it is in all.
    bytes: new Uint8Array(KEPT_LINE_BYTES), length: 0,
    // How many bytes were read before this write, in all.
    offset: 0,
    // The drawings told and not yet begun, the first first; the one being
    // read, with how many of its bytes are still to come.
    expected: [], drawing: null, left: 0,
    decoder: new TextDecoder(),
    // Bytes written since the last line end: the program writes ASCII only,
    // so this is the column the output left the cursor at.
    column: 0,
  };
}

/** The program told a drawing (web.cpp's `drawing` fact), whose bytes are still to come. */
export function expect(output, drawing) {
  output.expected.push(drawing);
}

/** Takes bytes the program wrote; returns the events they complete. */
export function read(output, bytes) {
  const events = [];
  // Where the last line end of these bytes is, seen as they are read: a
  // search back for it would read a drawing's fields again.
  let lastLine = -1;
  let at = 0;
  while (at < bytes.length) {
    if (output.drawing) {
      at = passFields(output, bytes, at, events);
      if (!output.drawing) lastLine = at - 1;
      continue;
    }
    const next = output.expected[0];
    const until = next ? Math.max(at, Math.min(bytes.length, next.at - output.offset)) : bytes.length;
    if (at === until && next) {
      startDrawing(output, events, at);
      continue;
    }
    for (; at < until; ++at) {
      const byte = bytes[at];
      if (byte === LF) {
        endLine(output, events);
        lastLine = at;
      } else {
        keep(output, byte);
      }
    }
  }
  output.column = lastLine >= 0 ? bytes.length - lastLine - 1 : output.column + bytes.length;
  output.offset += bytes.length;
  return events;
}

/** The program waits for input: the line begun, if any, is its prompt. */
export function waits(output) {
  if (output.drawing || output.length === 0) return [];
  const text = textOf(output);
  output.length = 0;
  return [{ type: 'prompt', text }];
}

/** The program has ended: the line begun, if any, ends with it. */
export function ends(output) {
  const events = [];
  if (output.drawing) finishDrawing(output, events, undefined);
  if (output.length > 0) endLine(output, events);
  return events;
}

function keep(output, byte) {
  if (output.length < KEPT_LINE_BYTES) output.bytes[output.length] = byte;
  output.length += 1;
}

function textOf(output) {
  return output.decoder.decode(output.bytes.subarray(0, Math.min(output.length, KEPT_LINE_BYTES)));
}

function endLine(output, events) {
  const text = textOf(output);
  output.length = 0;
  events.push({ type: 'line', text });
}

function startDrawing(output, events, at) {
  const drawing = output.expected.shift();
  // The line's opening before the fields goes with the drawing, not the text.
  output.length = 0;
  output.drawing = drawing;
  output.left = drawing.values.length * output.field + output.tail;
  events.push({ type: 'drawing', title: drawing.title, at, count: drawing.values.length });
}

// The fields and the line's end, passed over whole: the last byte is the
// line end, which ends the drawing.
function passFields(output, bytes, at, events) {
  const taken = Math.min(output.left, bytes.length - at);
  output.left -= taken;
  at += taken;
  if (output.left === 0) finishDrawing(output, events, at - 1);
  return at;
}

function finishDrawing(output, events, at) {
  const { values, steps } = output.drawing;
  output.drawing = null;
  output.left = 0;
  events.push({ type: 'drawn', values, at, steps });
}
