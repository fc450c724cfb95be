// The session's table of sorts, "Bilan": a row a pass, with what its sort
// did, as the program told it, and the seconds it took. It takes the run's
// events with the time they come at, and keeps its rows across runs, until
// the page is left; a pass the run ended before its final vector is marked
// as interrupted. It knows nothing of the document.
import { EVENT } from './events.js';

/** The columns, in order, as the table heads them. */
export const COLUMNS = ['Tri', 'Longueur', 'Dessins', 'Comparaisons', 'Échanges', 'Décalages', 'Écritures',
  'Secondes'];
/** Each column's head where the table is narrow, said whole to a screen reader. */
export const SHORT = ['Tri', 'N', 'Dessins', 'Comp.', 'Éch.', 'Déc.', 'Écrit.', 's'];
/** Rows kept at most: the earliest go first. */
export const KEPT_ROWS = 500;

export function newSummary() {
  // The pass going on, if any, is the last row.
  return { rows: [], current: null };
}

/**
 * One event of the run, at `now` milliseconds: whether the rows changed. A
 * pass begins with the program's `pass`; each drawing brings what the sort
 * did so far; the wait for Return after the final vector ends it; the end
 * of the run, or a new run, ends one still going as interrupted.
 */
export function follow(summary, event, now) {
  const { current } = summary;
  switch (event.type) {
    case EVENT.pass:
      if (current) stop(summary, now, true);
      summary.current = {
        name: event.name, length: event.length, drawings: event.drawings, shown: 0,
        comparisons: 0, exchanges: 0, shifts: 0, writes: 0, started: now, seconds: null, interrupted: false,
      };
      summary.rows.push(summary.current);
      if (summary.rows.length > KEPT_ROWS) summary.rows.shift();
      return true;
    case EVENT.drawn:
      if (!current || !event.drawing) return false;
      Object.assign(current, event.drawing.counts, { shown: event.drawing.k });
      current.seconds = (now - current.started) / 1000;
      return true;
    case EVENT.waits:
      if (!current || event.what !== 'return') return false;
      stop(summary, now, false);
      return true;
    case EVENT.ended:
      if (!current) return false;
      stop(summary, now, true);
      return true;
    default:
      return false;
  }
}

/** A new run begins: a pass still going was interrupted. Whether the rows changed. */
export function restarted(summary, now) {
  if (!summary.current) return false;
  stop(summary, now, true);
  return true;
}

function stop(summary, now, interrupted) {
  const { current } = summary;
  current.seconds = (now - current.started) / 1000;
  current.interrupted = interrupted;
  summary.current = null;
}

const seconds = (s) => (s === null ? '' : s.toFixed(1).replace('.', ','));

/** A row's cells as the table shows them, in the columns' order. */
export function cells(row) {
  return [
    row.interrupted ? `${row.name} (interrompu)` : row.name,
    String(row.length),
    row.interrupted || row.shown < row.drawings ? `${row.shown} sur ${row.drawings}` : String(row.shown),
    String(row.comparisons), String(row.exchanges), String(row.shifts), String(row.writes), seconds(row.seconds),
  ];
}

/** The table as text for a spreadsheet: tab-separated, a line a row, the heads first. */
export function asText(summary) {
  return [COLUMNS, ...summary.rows.map(cells)].map((line) => line.join('\t')).join('\n') + '\n';
}
