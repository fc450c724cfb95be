// What a screen reader is given of the program's output, as tables: its
// lines without their frames, read by the output reader from the pieces
// they came in and said once the program waits; a titled drawing with its
// title; a change in words, within a budget; a drawing in full on demand.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { newNarration, narrate } from '../../model/narration.js';
import { newReading, waits, wrote } from '../../model/reading.js';
import { change, describe, finished, step, titled, unframed } from '../../model/speech.js';

// What changed from `before` to `after`, as the pass gives it: how many
// positions, the first six of them, and whether it is an exchange.
function changesBetween(before, after) {
  const positions = [];
  let count = 0;
  for (let i = 0; i < after.length; ++i) {
    if (before[i] === after[i]) continue;
    if (count < 6) positions.push(i);
    count += 1;
  }
  const [i, j] = positions;
  return { count, positions, exchange: count === 2 && before[i] === after[j] && before[j] === after[i] };
}

const cases = [
  { name: 'the banner says its text, not its asterisks',
    pieces: [`  ${'*'.repeat(65)}\n  * Programme qui permet de trier un tableau rempli aleatoirement *\n` +
      `  *${' '.repeat(63)}*\n  ${'*'.repeat(65)}\n`],
    said: ['Programme qui permet de trier un tableau rempli aleatoirement'] },
  { name: 'a menu line says the name and the number',
    pieces: ['       QUITTER     ------------------------------:  4\n'], said: ['QUITTER : 4'] },
  { name: 'the menu title without its frame',
    pieces: ['    ******* Quelle operation desirez vous effectuer *******\n'],
    said: ['Quelle operation desirez vous effectuer'] },
  { name: 'a prompt, in pieces', pieces: ['\n Saisir votre', ' Choix : '], said: ['Saisir votre Choix'] },
  { name: 'the report on standard error is left to the screen, in its English',
    pieces: ['\nraised VELMORA.END_ERROR : get: no more input\n'], stream: 2, said: [] },
  { name: 'the same text on standard output is said',
    pieces: ['\nraised VELMORA.END_ERROR : get: no more input\n'],
    said: ['raised VELMORA.END_ERROR : get: no more input'] },
  { name: 'a bad entry at the menu',
    pieces: ['\n Saisie incorrecte\n Veuillez entrez une nouvelle valeur: '],
    said: ['Saisie incorrecte', 'Veuillez entrez une nouvelle valeur'] },
];

for (const c of cases) {
  test(c.name, () => {
    const reading = newReading(facts);
    const narration = newNarration(facts);
    const said = [];
    for (const piece of c.pieces) {
      for (const event of wrote(reading, new TextEncoder().encode(piece), c.stream)) said.push(...narrate(narration, event, 0));
    }
    assert.deepEqual(said, [], 'nothing before the program waits');
    for (const event of waits(reading)) said.push(...narrate(narration, event, 0));
    said.push(...narrate(narration, { type: 'waits', what: 'choice' }, 0));
    // The status's own words come after the program's.
    assert.deepEqual(said.filter((s) => !s.startsWith('Le programme ')), c.said);
  });
}

const drawing = (values, more = {}) => ({ k: 3, total: 31, title: null, values: Uint8Array.from(values), ...more });

test('a titled drawing is said with its title: the initial by its length, the final in full', () => {
  const cases = [
    [drawing([12, 150, 3], { k: 1, title: ' Voici le vecteur initial ' }), true, 'Voici le vecteur initial : 3 éléments'],
    [drawing([3, 12, 150], { title: ' Voici le vecteur final ' }), false, 'Voici le vecteur final : 3, 12, 150'],
    [drawing(Array(100).fill(7), { title: ' Voici le vecteur final ' }), false,
      `Voici le vecteur final : ${Array(100).fill(7).join(', ')}`],
    [drawing(Array(101).fill(7), { title: ' Voici le vecteur final ' }), false, 'Voici le vecteur final : 101 éléments'],
  ];
  for (const [shown, initial, text] of cases) assert.equal(titled(shown, initial), text);
});

test('a change names the values that moved and where, else the positions, within the budget', () => {
  const cases = [
    [[95, 12, 177, 21], [95, 12, 177, 21], Infinity, 'Sans changement'],
    // An exchange, by its values: the one that was first, then the other.
    [[95, 12, 177, 21], [95, 12, 21, 177], Infinity, '177 et 21 échangés'],
    [[150, 12, 9], [12, 150, 9], 5, '150 et 12 échangés'],
    [[95, 12, 177, 21], [95, 12, 21, 177], 5, 'Positions 3 et 4 échangées'],
    // An insertion: the element put in its place, those between moved by one.
    [[9, 30, 40, 12, 5], [9, 12, 30, 40, 5], Infinity, '12 remonte en position 2'],
    [[9, 12, 30, 40, 5], [9, 30, 40, 12, 5], Infinity, '12 descend en position 4'],
    [[9, 30, 40, 177, 5], [9, 177, 30, 40, 5], 5, 'Positions 2 à 4 décalées'],
    // Equal neighbours: what looks like a turn but is not one is said by its positions.
    [[9, 30, 40, 12, 5], [9, 12, 30, 40, 6], Infinity, 'Positions 2 à 5 : 12, 30, 40, 6'],
    [[95, 12, 177], [95, 13, 177], 5, 'Position 2 : 13'],
    [[1, 2, 3, 4], [5, 6, 7, 4], Infinity, 'Positions 1 à 3 : 5, 6, 7'],
    [[1, 2, 3, 4], [5, 6, 7, 4], 5, 'Positions 1 à 3'],
    [[1, 2, 3, 4], [5, 2, 3, 6], Infinity, 'Positions 1 et 4 : 5, 6'],
    [[...Array(40).keys()], [...Array(40).keys()].map((v) => v + 100), Infinity, '40 positions changées'],
    // Beyond the budget the shortest that names the positions, never a bare count.
    [[95, 12, 177], [95, 13, 177], 1, 'Position 2'],
    [[...Array(90).keys()], [...Array(90).keys()].map((v, i) => (i === 41 || i === 57 ? 98 - v : v)), 3,
      'Positions 42 et 58 échangées'],
  ];
  for (const [before, after, budget, text] of cases) {
    const values = Uint8Array.from(after);
    const changes = changesBetween(Uint8Array.from(before), values);
    assert.equal(change({ values, before: Uint8Array.from(before), changes }, budget), text, `${before} to ${after}`);
  }
  assert.equal(change({ values: Uint8Array.from([1]), before: null, changes: null }), 'Vecteur initial');
  // A block an insertion shifted, told by the sort, by its ends however long.
  const values = Uint8Array.from([...Array(60).keys()].map((v) => (v + 1) % 60));
  const shiftedBlock = { count: 60, positions: [0, 1, 2, 3, 4, 5], exchange: false, block: true };
  assert.equal(change({ values, before: Uint8Array.from([...Array(60).keys()]), changes: shiftedBlock }, 3),
    'Positions 1 à 60 décalées');
});

test('a step or a pause says the drawing\'s place and what changed, not the vector', () => {
  const at = (k, before, after, total = 31) => ({ k, total, title: null, values: Uint8Array.from(after),
    before: before && Uint8Array.from(before), changes: before && changesBetween(Uint8Array.from(before), Uint8Array.from(after)) });
  assert.equal(step(at(9, [150, 12, 7], [12, 150, 7])), 'Dessin 9 sur 31 : 150 et 12 échangés');
  assert.equal(step(at(4, [9, 30, 40, 12], [9, 12, 30, 40], null)), 'Dessin 4 : 12 remonte en position 2');
  assert.equal(step(at(1, null, [9, 30, 12])), 'Dessin 1 sur 31 : Vecteur initial');
});

test('the drawing shown is said in full with its place in the pass and what the sort did so far', () => {
  const did = (comparisons, exchanges, shifts, moves) => ({
    counts: { comparisons, exchanges, shifts, writes: 0 }, shifts: moves,
  });
  assert.equal(describe(drawing([5, 86, 177], { k: 12, ...did(11, 4, 0, false) })),
    'Dessin 12 sur 31 : 5, 86, 177. 11 comparaisons, 4 échanges');
  assert.equal(describe(drawing([5, 86, 177], { k: 2, ...did(1, 0, 1, true) })),
    'Dessin 2 sur 31 : 5, 86, 177. 1 comparaison, 1 décalage');
  assert.equal(describe(drawing([5, 86, 177], { k: 4, total: null })), 'Dessin 4 : 5, 86, 177');
  // With what changed at it, first.
  const exchanged = { before: Uint8Array.of(86, 5, 177), changes: { count: 2, positions: [0, 1], exchange: true } };
  assert.equal(describe(drawing([5, 86, 177], { k: 5, ...exchanged, ...did(3, 1, 0, false) })),
    'Dessin 5 sur 31 : 86 et 5 échangés. Vecteur : 5, 86, 177. 3 comparaisons, 1 échange');
  assert.equal(describe(drawing(new Array(101).fill(0), { k: 2, total: 3 })), 'Dessin 2 sur 3 : 101 éléments');
  assert.equal(finished(drawing([3, 12, 150], { k: 31, title: ' Voici le vecteur final ', ...did(3, 0, 2, true) })),
    'Voici le vecteur final : 3, 12, 150. Le tri a fait 3 comparaisons, 2 décalages');
});

test('a line that is only frame says nothing', () => {
  for (const text of [' ------------------------- ', `  ${'*'.repeat(65)}`, '', '   ']) assert.equal(unframed(text), '');
});
