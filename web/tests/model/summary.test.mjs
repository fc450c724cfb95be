// The session's table of sorts, as a table of runs: the program's own
// passes read as the page reads them, a row each, with what the sort did as
// the program told it; a pass cut short marked so; the text a spreadsheet
// takes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { dialogues } from '../session.mjs';
import { replay } from './replay.mjs';
import { awaited, newReading, noted, wrote } from '../../model/reading.js';
import { asText, cells, follow, newSummary, restarted } from '../../model/summary.js';

// Plays a row into `summary`, a drawing every half second; ends the run
// with its status unless `running`.
function play(row, summary, { running = false } = {}) {
  const reading = newReading(facts);
  let now = 0;
  const tell = (event) => follow(summary, event, now);
  replay(row, {
    wrote: (piece) => {
      for (const event of wrote(reading, piece)) {
        tell(event);
        if (event.type === 'drawn') now += 500;
      }
    },
    noted: (fact) => { for (const event of noted(reading, fact)) tell(event); },
    waits: () => tell({ type: 'waits', what: awaited(reading) }),
  });
  if (!running) tell({ type: 'ended', code: row.status });
  return now;
}

test('a row a pass, with what its sort did, and the seconds it took', () => {
  const [row] = dialogues('three | pipe | | 1\\n3\\n\\n2\\n3\\n\\n3\\n3\\n\\n4\\n');
  const summary = newSummary();
  play(row, summary);
  // 177, 86, 5 by exchanges: its three pairs out of order; then 194, 21,
  // 65 by selection; then 35, 154, 49 by insertion, one shift.
  assert.deepEqual(summary.rows.map(cells), [
    ['PROPAGATION', '3', '6', '3', '3', '0', '6', '3,0'],
    ['SELECTION', '3', '4', '3', '2', '0', '4', '2,0'],
    ['INSERTION', '3', '4', '3', '0', '1', '3', '2,0'],
  ]);
  assert.equal(asText(summary).split('\n')[0], 'Tri\tLongueur\tDessins\tComparaisons\tÉchanges\tDécalages\tÉcritures\tSecondes');
  assert.equal(asText(summary).split('\n')[2], 'SELECTION\t3\t4\t3\t2\t0\t4\t2,0');
});

test('a pass the run ended, or a new run cut short, is marked interrupted, and the rows stay', () => {
  const summary = newSummary();
  const counts = { comparisons: 4, exchanges: 1, shifts: 0, writes: 2 };
  // Interrompre during the fifth drawing of twelve.
  follow(summary, { type: 'pass', choice: 1, name: 'PROPAGATION', length: 4, drawings: 9 }, 0);
  follow(summary, { type: 'drawn', drawing: { k: 5, counts } }, 2000);
  follow(summary, { type: 'ended', code: 130 }, 2300);
  assert.deepEqual(cells(summary.rows[0]), ['PROPAGATION (interrompu)', '4', '5 sur 9', '4', '1', '0', '2', '2,3']);
  // Relancer during a pass; the next run's passes after it.
  follow(summary, { type: 'pass', choice: 3, name: 'INSERTION', length: 30, drawings: 31 }, 5000);
  assert.equal(restarted(summary, 6000), true);
  assert.equal(restarted(summary, 6000), false, 'once');
  play(dialogues('next | pipe | | 2\\n2\\n\\n4\\n')[0], summary);
  assert.deepEqual(summary.rows.map((r) => cells(r)[0]), ['PROPAGATION (interrompu)', 'INSERTION (interrompu)', 'SELECTION']);
  // A pass the input ended at the wait for Return was drawn whole: not interrupted.
  play(dialogues('ended | pipe | | 3\\n5\\n')[0], summary);
  assert.deepEqual(cells(summary.rows[3]).slice(0, 3), ['INSERTION', '5', '6']);
});
