// The one reading of a run, which every view of the page takes: what the
// program writes, read once (output.js) and followed as a pass (pass.js),
// with what it reads of the lines typed. Bytes go in; events come out, each
// the output reader's, a drawing's end with the pass's drawing beside it
// (`drawing`: its number k, its total, what changed), and at the end of
// each write where the output left the cursor.
import * as output from './output.js';
import * as pass from './pass.js';

/** The reading of a program whose facts are `facts` (facts.js). */
export function newReading(facts) {
  return { output: output.newOutput(facts), pass: pass.newPass(facts) };
}

// The pass follows each event; a drawing's end gets the pass's drawing.
function followed(reading, events) {
  for (const event of events) {
    const drawing = pass.follow(reading.pass, event);
    if (drawing) event.drawing = drawing;
  }
  return events;
}

/**
 * The program wrote `bytes`: their events, then `{ type: 'column', column }`,
 * the column of the line the output ends on.
 */
export function wrote(reading, bytes) {
  const events = followed(reading, output.read(reading.output, bytes));
  events.push({ type: 'column', column: reading.output.column });
  return events;
}

/** The program waits for a line: the line begun, if any, is its prompt. */
export const waits = (reading) => followed(reading, output.waits(reading.output));

/** The program has ended: the line begun, if any, ends with it. */
export const ends = (reading) => followed(reading, output.ends(reading.output));

/** The program read these bytes of what was typed. */
export function read(reading, bytes) {
  pass.inputRead(reading.pass, bytes);
}

/** The pass's length, once its initial drawing is read (0 before). */
export const count = (reading) => reading.pass.count;

/** The kept drawing numbered k, as the views show it, or null. */
export const drawingAt = (reading, k) => pass.nextTo(reading.pass, k, 0);

/** The number of the earliest drawing still kept, 0 when none is. */
export const firstKept = (reading) => reading.pass.drawings[0]?.k ?? 0;
