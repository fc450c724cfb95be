// The one vocabulary of the page: every event a view takes, its fields, and
// who tells it. Every event reaches the views through one channel, the
// page's list of views (page/views.js), in the list's order.
//
// The reading of the program (output.js, reading.js), of what it tells it
// does and what it writes, told by the runs:
// - line { text, errors? }: a line of text ended, its line end left out;
//   `errors`, a line of standard error's, the program's report;
// - prompt { text }: the program waits for input after this text, the start
//   of a line;
// - drawing { title, at, count }: a drawing's `count` fields begin, at `at`
//   in the bytes read; `title` is the title above it, null for a bare one;
// - drawn { values, at, steps, drawing }: the drawing's line was read to
//   its end, with its values and what the sort did since the drawing
//   before, as the program told them; `drawing`, the pass's drawing
//   (pass.js: its number k, its total, what changed, what the sort did so
//   far);
// - column { column }: the column of the line the output ends on;
// - pass { choice, name, length, drawings }: a pass begins, with its sort's
//   menu number and name, its length and its drawings in all.
// The runs (page/runs.js), of the program's run:
// - waits { what }: the program waits for a line, all it wrote drawn; the
//   line answers `what`, as the program tells it ('choice', 'length',
//   'return', 'line'), or null before it has told any;
// - pauses {}: the program's pause begins, all it wrote drawn;
// - ended { code, failure? }: the run has ended, once the terminal has
//   drawn all it wrote; `code` its exit status, or null with `failure`, why
//   its WebAssembly stopped it (ending.js);
// - typed { bytes }: the user handed the program a line.
// The player (page/player.js), of what the reader holds and steps to:
// - shown { drawing, fresh, held }: the views show this drawing, the
//   program's new one when `fresh`; `held`: whether the output is held;
// - held { held }: the output is held, or goes on;
// - say { drawing }: the reader asks for the drawing shown, said whole.
// The link (page/link-view.js) and the fit (page/fit.js):
// - note { text }: what a link could not do, or the terminal's new text
//   size, to be said.

/** Each event's fields, and the fields it may leave out. */
export const EVENTS = {
  line: { fields: ['text'], optional: ['errors'] },
  prompt: { fields: ['text'] },
  drawing: { fields: ['title', 'at', 'count'] },
  drawn: { fields: ['values', 'at', 'steps', 'drawing'] },
  column: { fields: ['column'] },
  pass: { fields: ['choice', 'name', 'length', 'drawings'] },
  waits: { fields: ['what'] },
  pauses: { fields: [] },
  ended: { fields: ['code'], optional: ['failure'] },
  typed: { fields: ['bytes'] },
  shown: { fields: ['drawing', 'fresh', 'held'] },
  held: { fields: ['held'] },
  say: { fields: ['drawing'] },
  note: { fields: ['text'] },
};

/** Each event's name, as handlers test an event's type: `EVENT.shown`. */
export const EVENT = Object.freeze(Object.fromEntries(Object.keys(EVENTS).map((name) => [name, name])));

/** What is wrong with `event` by the vocabulary, or '' when nothing is. */
export function misfit(event) {
  const known = EVENTS[event.type];
  if (!known) return `no event is named '${event.type}'`;
  const { fields, optional = [] } = known;
  const missing = fields.filter((field) => !(field in event));
  const extra = Object.keys(event).filter((key) => key !== 'type' && !fields.includes(key) && !optional.includes(key));
  if (missing.length > 0) return `'${event.type}' lacks ${missing.join(', ')}`;
  if (extra.length > 0) return `'${event.type}' has ${extra.join(', ')}, which it names not`;
  return '';
}
