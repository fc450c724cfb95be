// Following a pass, as tables: the progress line, what changed at a drawing
// as the sort told it, what the sort did so far against a count of the
// three algorithms as written, and the drawings kept.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  KEPT_DRAWINGS, begins, changesOf, costOf, duration, follow, newPass, nextTo, progress,
} from '../../model/pass.js';
import { newReading, noted, wrote } from '../../model/reading.js';
import { facts } from './facts.mjs';
import { dialogues } from '../session.mjs';
import { replay } from './replay.mjs';

const counts = (comparisons, exchanges, shifts) => ({ comparisons, exchanges, shifts, writes: 0 });

test('the progress line says what the sort did and how long is left', () => {
  const cases = [
    [{ k: 12, total: 31, counts: counts(11, 4, 0), shifts: false }, 'Dessin 12 sur 31 · 11 comparaisons · 4 échanges · reste 10 s'],
    [{ k: 1, total: 69, counts: counts(0, 0, 0), shifts: false }, 'Dessin 1 sur 69 · 0 comparaison · 0 échange · reste 34 s'],
    [{ k: 69, total: 69, counts: counts(1, 1, 0), shifts: false }, 'Dessin 69 sur 69 · 1 comparaison · 1 échange · reste 0 s'],
    [{ k: 3, total: 132, counts: counts(5, 0, 3), shifts: true }, 'Dessin 3 sur 132 · 5 comparaisons · 3 décalages · reste 1 min 05 s'],
    [{ k: 4, total: null, counts: counts(0, 0, 0), shifts: false }, 'Dessin 4'],
  ];
  for (const [drawing, line] of cases) assert.equal(progress(drawing, { secondsEach: 0.5 }), line);
  // Counted from the drawing the program is at, at the pace measured.
  const six = { k: 6, total: 31, counts: counts(5, 2, 0), shifts: false };
  assert.equal(progress(six, { at: 8, secondsEach: 0.5 }), 'Dessin 6 sur 31 · 5 comparaisons · 2 échanges · reste 12 s');
  assert.equal(costOf(six, ', '), '5 comparaisons, 2 échanges');
  assert.equal(duration(65), '1 min 05 s');
  assert.equal(duration(3600 * 2 + 7 * 60 + 59), '2 h 07 min');
});

test('what changed at a drawing, from what the sort told it did', () => {
  const none = { exchanged: null, shifted: null, stored: 0 };
  const cases = [
    [{ ...none, exchanged: [1, 2] }, 3, { count: 2, positions: [0, 1], exchange: true }],
    [{ ...none, exchanged: [7, 2] }, 9, { count: 2, positions: [1, 6], exchange: true }],
    [{ ...none, exchanged: [4, 4] }, 9, { count: 0, positions: [], exchange: false }],
    [{ ...none, shifted: [2, 3], stored: 1 }, 3, { count: 3, positions: [0, 1, 2], exchange: false, block: true }],
    [{ ...none, shifted: [5, 14], stored: 4 }, 20, { count: 11, positions: [3, 4, 5, 6, 7, 8], exchange: false, block: true }],
    [{ ...none, stored: 3 }, 3, { count: 0, positions: [], exchange: false }],
    [none, 3, { count: 0, positions: [], exchange: false }],
  ];
  for (const [steps, length, changes] of cases) assert.deepEqual(changesOf(steps, length), changes, JSON.stringify(steps));
});

// What the three algorithms as written do, counted on the values they start
// from: every pair compared once by the exchange sort and the selection
// sort; each pair out of order exchanged by the first, and shifted by the
// insertion sort, which compares once more for each element that has a no
// larger one before it; the selection sort exchanges once a pass.
function asWritten(choice, v) {
  const n = v.length;
  let outOfOrder = 0;
  for (let i = 0; i < n; ++i) for (let j = i + 1; j < n; ++j) if (v[i] > v[j]) outOfOrder += 1;
  const pairs = (n * (n - 1)) / 2;
  if (choice === 1) return { comparisons: pairs, exchanges: outOfOrder, shifts: 0, writes: 2 * outOfOrder };
  if (choice === 2) return { comparisons: pairs, exchanges: n - 1, shifts: 0, writes: 2 * (n - 1) };
  let stopped = 0;
  for (let i = 1; i < n; ++i) if (v.slice(0, i).some((before) => before <= v[i])) stopped += 1;
  return { comparisons: outOfOrder + stopped, exchanges: 0, shifts: outOfOrder, writes: outOfOrder + n - 1 };
}

test('what each sort did, told as the program did it, is what the algorithms as written count', () => {
  const rows = dialogues(
    ...[1, 2, 3].flatMap((choice) => [1, 2, 9, 30].map((length) => `s${choice}_${length} | pipe | | ${choice}\\n${length}\\n\\n4\\n`)),
  );
  for (const row of rows) {
    const reading = newReading(facts);
    const drawn = [];
    replay(row, {
      wrote: (piece) => { for (const e of wrote(reading, piece)) if (e.type === 'drawn') drawn.push(e.drawing); },
      noted: (fact) => noted(reading, fact),
    });
    const first = drawn[0];
    const last = drawn[drawn.length - 1];
    const choice = Number(row.name[1]);
    assert.deepEqual(last.counts, asWritten(choice, [...first.values]), row.name);
    assert.equal(last.k, last.total, row.name);
    assert.equal(last.shifts, choice === 3, row.name);
    // Each drawing's changes name the positions whose values it moved.
    for (let k = 1; k < drawn.length; ++k) {
      const { changes, values, before } = drawn[k];
      for (let p = 0; p < values.length; ++p) {
        if (values[p] !== before[p]) assert.ok(changes.count > 0 && (changes.exchange ? changes.positions.includes(p) : p >= changes.positions[0] && p < changes.positions[0] + changes.count), `${row.name} ${k} ${p}`);
      }
    }
  }
});

test('a pass keeps its sort across the lengths refused, and its drawings to step through', () => {
  const [row] = dialogues('refused | pipe | | 2\\n0\\nabc\\n3\\n\\n4\\n');
  const reading = newReading(facts);
  const drawn = [];
  replay(row, {
    wrote: (piece) => { for (const e of wrote(reading, piece)) if (e.type === 'drawn') drawn.push(e.drawing); },
    noted: (fact) => noted(reading, fact),
  });
  assert.deepEqual(drawn.map((d) => [d.k, d.total, d.name]), [[1, 4, 'SELECTION'], [2, 4, 'SELECTION'],
    [3, 4, 'SELECTION'], [4, 4, 'SELECTION']]);
  assert.equal(drawn[0].title, ' Voici le vecteur initial ');
  assert.equal(drawn[1].title, null);
  assert.deepEqual(nextTo(reading.pass, 3, -1).values, drawn[1].values);
  assert.equal(nextTo(reading.pass, 4, +1), null);
  assert.equal(nextTo(reading.pass, 1, -1), null);
});

test('the kept drawings are bounded, the latest kept whatever its size', () => {
  const pass = newPass(facts);
  begins(pass, { choice: 1, length: 1, drawings: KEPT_DRAWINGS + 10, shifts: false });
  const steps = { comparisons: 1, exchanges: 0, shifts: 0, writes: 0, exchanged: null, shifted: null, stored: 0 };
  for (let i = 0; i < KEPT_DRAWINGS + 5; ++i) follow(pass, { type: 'drawn', values: Uint8Array.of(i % 200), steps });
  assert.equal(pass.drawings.length, KEPT_DRAWINGS);
  assert.equal(pass.drawings[0].k, 6);
  assert.equal(pass.counts.comparisons, KEPT_DRAWINGS + 5);
  follow(pass, { type: 'drawn', values: new Uint8Array(65 << 20), steps });
  assert.equal(pass.drawings.length, 1);
  assert.equal(pass.drawings[0].k, KEPT_DRAWINGS + 6);
});
