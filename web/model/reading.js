// The one reading of a run, which every view of the page takes: what the
// program tells it does (web.cpp's facts), and what it writes, read once
// (output.js) and followed as a pass (pass.js). Facts and bytes go in, in
// the order the program gives them; events come out, each the output
// reader's, a drawing's end with the pass's drawing beside it (`drawing`:
// its number k, its total, what changed, what the sort did so far), the
// start of a pass, and at the end of each write where the output left the
// cursor.
import * as output from './output.js';
import * as pass from './pass.js';
import { EVENT } from './events.js';

/** The reading of a program whose facts are `facts` (facts.js). */
export function newReading(facts) {
  return { output: output.newOutput(facts), pass: pass.newPass(facts), awaited: null };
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
 * The program wrote `bytes` to `stream` (1, standard output, or 2, standard
 * error): their events, a line of standard error's marked `errors`, then
 * `{ type: 'column', column }`, the column of the line the output ends on.
 */
export function wrote(reading, bytes, stream = 1) {
  const events = followed(reading, output.read(reading.output, bytes));
  if (stream === 2) for (const event of events) if (event.type === EVENT.line) event.errors = true;
  events.push({ type: 'column', column: reading.output.column });
  return events;
}

/**
 * The program told a fact of what it does (web.cpp says each): the events
 * it makes now, `{ type: 'pass', choice, name, length, drawings }` as a
 * pass begins.
 */
export function noted(reading, fact) {
  switch (fact.type) {
    case 'waits':
      reading.awaited = fact.what;
      return [];
    case 'chosen':
      pass.chosen(reading.pass, fact.choice);
      return [];
    case 'pass':
      pass.begins(reading.pass, fact);
      return [{ type: 'pass', choice: fact.choice, name: reading.pass.name, length: fact.length,
        drawings: fact.drawings }];
    case 'drawing':
      output.expect(reading.output, fact);
      return [];
    default:
      return [];
  }
}

/** What the line the program reads next answers: 'choice', 'length', 'return', 'line', or null. */
export const awaited = (reading) => reading.awaited;

/** The program waits for a line: the line begun, if any, is its prompt. */
export const waits = (reading) => followed(reading, output.waits(reading.output));

/** The program has ended: the line begun, if any, ends with it. */
export const ends = (reading) => followed(reading, output.ends(reading.output));

/** The kept drawing numbered k, as the views show it, or null. */
export const drawingAt = (reading, k) => pass.nextTo(reading.pass, k, 0);

/** The number of the earliest drawing still kept, 0 when none is. */
export const firstKept = (reading) => reading.pass.drawings[0]?.k ?? 0;
