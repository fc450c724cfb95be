// Following a pass, as tables: the sort a menu entry names, the drawings a
// pass shows, the progress line, what changed between two drawings, and a
// pass read from the program's own output.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { newOutput, read, waits } from '../../model/output.js';
import {
  KEPT_DRAWINGS, changesBetween, duration, follow, inputRead, newPass, nextTo, progress,
} from '../../model/pass.js';
import { facts } from './facts.mjs';

const bytes = (text) => new TextEncoder().encode(text);

test('the progress line says how many drawings are left, in time', () => {
  const cases = [
    [{ k: 12, total: 31 }, 'Dessin 12 sur 31 · reste 10 s'],
    [{ k: 1, total: 69 }, 'Dessin 1 sur 69 · reste 34 s'],
    [{ k: 69, total: 69 }, 'Dessin 69 sur 69 · reste 0 s'],
    [{ k: 1, total: 132 }, 'Dessin 1 sur 132 · reste 1 min 06 s'],
    [{ k: 4, total: null }, 'Dessin 4'],
  ];
  for (const [drawing, line] of cases) assert.equal(progress(drawing, { secondsEach: 0.5 }), line);
  // Counted from the drawing the program is at, at the pace measured.
  assert.equal(progress({ k: 6, total: 31 }, { at: 8, secondsEach: 0.5 }), 'Dessin 6 sur 31 · reste 12 s');
  assert.equal(progress({ k: 11, total: 31 }, { secondsEach: 0.55 }), 'Dessin 11 sur 31 · reste 11 s');
  assert.equal(duration(65), '1 min 05 s');
  assert.equal(duration(3600 * 2 + 7 * 60 + 59), '2 h 07 min');
});

test('what changed between two drawings', () => {
  const of = (a, b) => changesBetween(Uint8Array.from(a), Uint8Array.from(b));
  const cases = [
    [[95, 12, 187], [12, 95, 187], { count: 2, positions: [0, 1], exchange: true }],
    [[5, 86, 177], [5, 86, 177], { count: 0, positions: [], exchange: false }],
    [[86, 177, 5], [5, 86, 177], { count: 3, positions: [0, 1, 2], exchange: false }],
    [[1, 2, 3, 4], [2, 1, 3, 5], { count: 3, positions: [0, 1, 3], exchange: false }],
    [[1, 1], [2, 2], { count: 2, positions: [0, 1], exchange: false }],
    [Array(10).fill(0), Array(10).fill(1), { count: 10, positions: [0, 1, 2, 3, 4, 5], exchange: false }],
  ];
  for (const [a, b, changes] of cases) assert.deepEqual(of(a, b), changes, `${a} → ${b}`);
  assert.equal(of([1, 2], [1, 2, 3]), null);
});

// The program's output for a pass: the length prompt, asked again after each
// of the lengths refused, then the drawings.
function session(choice, drawings, refused = []) {
  const pass = newPass(facts);
  const output = newOutput(facts);
  const seen = [];
  const feed = (events) => { for (const e of events) { const d = follow(pass, e); if (d) seen.push(d); } };
  inputRead(pass, bytes(`${choice}\n`));
  feed(read(output, bytes('\n\n Donner la longueur du vecteur : ')));
  feed(waits(output));
  for (const length of refused) {
    inputRead(pass, bytes(`${length}\n`));
    feed(read(output, bytes(' Erreur de saisie, refaire ... \n Donner la longueur du vecteur : ')));
    feed(waits(output));
  }
  inputRead(pass, bytes(`${drawings[0].length}\n`));
  const line = (v) => ` [${v.map((e) => String(e).padStart(4)).join('')}]\n`;
  let text = '';
  drawings.forEach((v, i) => {
    const title = i === 0 ? ' Voici le vecteur initial ' : i === drawings.length - 1 ? ' Voici le vecteur final ' : null;
    text += title ? `\n${title}\n` : '';
    text += `\n ------------------------- \n${line(v)}`;
  });
  feed(read(output, bytes(text)));
  return { pass, seen };
}

test('a pass read from the program\'s output: its sort, each drawing\'s number and changes', () => {
  const { pass, seen } = session('1', [[95, 12, 187], [95, 12, 187], [12, 95, 187], [12, 95, 187],
    [12, 95, 187], [12, 95, 187]]);
  assert.deepEqual(seen.map((d) => [d.k, d.total, d.changes?.count ?? null, d.title]), [
    [1, 6, null, ' Voici le vecteur initial '], [2, 6, 0, null], [3, 6, 2, null], [4, 6, 0, null],
    [5, 6, 0, null], [6, 6, 0, ' Voici le vecteur final ']]);
  assert.equal(seen[2].name, facts.menuNames[0]);
  assert.deepEqual(nextTo(pass, 3, -1).values, Uint8Array.from([95, 12, 187]));
  assert.equal(nextTo(pass, 6, +1), null);
  assert.equal(nextTo(pass, 1, -1), null);
});

test('the menu entry is read as the program\'s menu reads it', () => {
  const { seen } = session('2#11#', [[5, 3], [3, 5], [3, 5]]);
  assert.deepEqual(seen.map((d) => [d.k, d.total, d.name]), [[1, 3, facts.menuNames[2]], [2, 3, facts.menuNames[2]],
    [3, 3, facts.menuNames[2]]]);
});

test('the sort is kept across the lengths refused', () => {
  for (const refused of [['abc'], ['0', '-3', '', 'x9']]) {
    const { seen } = session('3', [[5, 3], [3, 5], [3, 5]], refused);
    assert.deepEqual(seen.map((d) => [d.k, d.total, d.name]), [[1, 3, facts.menuNames[2]], [2, 3, facts.menuNames[2]],
      [3, 3, facts.menuNames[2]]], refused.join(' '));
  }
});

test('the kept drawings are bounded, the latest kept whatever its size', () => {
  const pass = newPass(facts);
  follow(pass, { type: 'drawing', title: ' Voici le vecteur initial ' });
  for (let i = 0; i < KEPT_DRAWINGS + 5; ++i) follow(pass, { type: 'drawn', values: Uint8Array.of(i % 200) });
  assert.equal(pass.drawings.length, KEPT_DRAWINGS);
  assert.equal(pass.drawings[0].k, 6);
  follow(pass, { type: 'drawn', values: new Uint8Array(65 << 20) });
  assert.equal(pass.drawings.length, 1);
  assert.equal(pass.drawings[0].k, KEPT_DRAWINGS + 6);
});
