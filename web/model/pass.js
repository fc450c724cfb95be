// A pass of the program as the page follows it, for the views beside the
// terminal: which sort the program accepted, the pass's drawings from the
// initial one to the final one, what changed at each, how far along it is,
// and the drawings already shown, to step back and forth through. It takes
// the output reader's events and the bytes the program read; it knows
// nothing of the document, and what a pass is it learns from the program's
// facts (facts.js).

/** The drawings kept to step back through: at most this many, and this many bytes of values. */
export const KEPT_DRAWINGS = 1000;
export const KEPT_DRAWING_BYTES = 64 << 20;
/** Changed positions are listed one by one up to this many; beyond, only counted. */
export const LISTED = 6;

export function newPass(facts) {
  return {
    facts,
    // The line being read, its first bytes, and the last line read whole.
    reading: '', lastLine: '',
    // The menu number of the pass's sort and its name, when the program's
    // menu takes the line it read (else 0), and the pass's length once its
    // initial drawing is read (0 before).
    choice: 0, name: '', count: 0,
    // Each drawing shown this pass: { k, values, changes, before, title }, where
    // title is that of a titled drawing, else null; the
    // earliest may have been let go, the latest never is.
    drawings: [], kept: 0, k: 0,
    // The title of the drawing being read: its line above, or null.
    title: null,
  };
}

/** The program read these bytes of what was typed. */
export function inputRead(pass, bytes) {
  for (const byte of bytes) {
    if (byte === 0x0a) {
      pass.lastLine = pass.reading;
      pass.reading = '';
    } else if (pass.reading.length < 64) {
      pass.reading += String.fromCharCode(byte);
    }
  }
}

/**
 * One event of the output reader. Returns the drawing it completed, as
 * `shown` gives it, or null.
 */
export function follow(pass, event) {
  const { facts } = pass;
  if ((event.type === 'prompt' || event.type === 'line') && event.text === facts.lengthPrompt) {
    // The length is asked for once the menu's entry was taken: the last line
    // read, as the program's menu reads it. It is asked again after a
    // length refused, a line that names no entry as the menu reads it (the
    // length is read as the menu is, and 1 to 4 are lengths it takes): the
    // sort is the one the menu took.
    const choice = facts.choice(pass.lastLine) || pass.choice;
    Object.assign(pass, { choice, name: facts.menuNames[choice - 1] ?? '', drawings: [], kept: 0, k: 0, count: 0 });
    return null;
  }
  if (event.type === 'drawing') {
    if (event.title === facts.initialTitle) Object.assign(pass, { drawings: [], kept: 0, k: 0, count: 0 });
    pass.title = event.title;
    return null;
  }
  if (event.type !== 'drawn') return null;
  const previous = pass.drawings[pass.drawings.length - 1];
  const drawing = {
    k: previous ? previous.k + 1 : 1,
    values: event.values,
    changes: previous ? changesBetween(previous.values, event.values) : null,
    // The values of the drawing before, kept with this one for what changed.
    before: previous ? previous.values : null,
    title: pass.title,
  };
  if (!previous) pass.count = event.values.length;
  pass.drawings.push(drawing);
  pass.kept += drawing.values.length;
  // The earliest go first; the latest stays, whatever its size.
  while (pass.drawings.length > 1 &&
         (pass.drawings.length > KEPT_DRAWINGS || pass.kept > KEPT_DRAWING_BYTES)) {
    pass.kept -= pass.drawings.shift().values.length;
  }
  pass.k = drawing.k;
  return shown(pass, drawing);
}

/**
 * A drawing as the views show it: its number k in the pass, the pass's
 * total K when the sort is known (else null), its values, what changed
 * since the one before, and the sort's name.
 */
export function shown(pass, drawing) {
  return { ...drawing, total: pass.facts.drawings(pass.choice, drawing.values.length) || null, name: pass.name };
}

/** The kept drawing `step` places from the one numbered k (-1: the one before), or null. */
export function nextTo(pass, k, step) {
  const first = pass.drawings[0];
  if (!first) return null;
  const drawing = pass.drawings[k + step - first.k];
  return drawing ? shown(pass, drawing) : null;
}

/**
 * What changed from `before` to `after`, of the same length: how many
 * positions, the first LISTED of them (0-based), and whether the change is
 * the exchange of two values.
 */
export function changesBetween(before, after) {
  if (before.length !== after.length) return null;
  const positions = [];
  let count = 0;
  for (let i = 0; i < after.length; ++i) {
    if (before[i] !== after[i]) {
      if (count < LISTED) positions.push(i);
      count += 1;
    }
  }
  const [i, j] = positions;
  const exchange = count === 2 && before[i] === after[j] && before[j] === after[i];
  return { count, positions, exchange };
}

/**
 * "Dessin k sur K · reste …" for the drawing k shown, or "Dessin k" when the
 * total is not known. What is left is counted from the drawing the program
 * is `at`, which a reader stepping back does not move, at `secondsEach`.
 */
export function progress({ k, total }, { at = k, secondsEach }) {
  if (total === null) return `Dessin ${k}`;
  return `Dessin ${k} sur ${total} · reste ${duration(Math.ceil((total - at) * secondsEach - 1e-9))}`;
}

/** A duration in whole seconds, as "42 s", "1 min 05 s" or "2 h 07 min". */
export function duration(seconds) {
  const two = (n) => String(n).padStart(2, '0');
  if (seconds < 60) return `${seconds} s`;
  if (seconds < 3600) return `${Math.floor(seconds / 60)} min ${two(seconds % 60)} s`;
  return `${Math.floor(seconds / 3600)} h ${two(Math.floor(seconds / 60) % 60)} min`;
}
