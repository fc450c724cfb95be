// What a screen reader is given of the program's output, as tables: its
// lines without their frames, read by the output reader from the pieces
// they came in and said once the program waits; a titled drawing with its
// title; a change in words, within a budget; a drawing in full on demand.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { newNarration, narrate } from '../../model/narration.js';
import { newReading, waits, wrote } from '../../model/reading.js';
import { change, describe, titled, unframed } from '../../model/speech.js';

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
  { name: 'the report on standard error',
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
      for (const event of wrote(reading, new TextEncoder().encode(piece))) said.push(...narrate(narration, event, 0));
    }
    assert.deepEqual(said, [], 'nothing before the program waits');
    for (const event of waits(reading)) said.push(...narrate(narration, event, 0));
    said.push(...narrate(narration, { type: 'waits' }, 0));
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

test('a change is said in words, with its values when they fit the budget', () => {
  const changed = (positions, count, exchange = false) => ({ count, positions, exchange });
  const values = [95, 12, 177, 21, 8, 9, 10, 11];
  const cases = [
    [changed([], 0), Infinity, 'Sans changement'],
    [changed([2, 3], 2, true), Infinity, 'Échange 3 et 4 : 177, 21'],
    [changed([2, 3], 2, true), 5, 'Échange 3 et 4'],
    [changed([1], 1), 5, 'Position 2 : 12'],
    [changed([0, 1, 2], 3), Infinity, 'Positions 1 à 3 : 95, 12, 177'],
    [changed([0, 1, 2], 3), 5, 'Positions 1 à 3'],
    [changed([0, 3], 2), Infinity, 'Positions 1 et 4 : 95, 21'],
    [changed([0, 1, 2, 3, 4, 5], 40), Infinity, '40 positions changées'],
    [changed([1], 1), 1, '1 position changée'],
  ];
  for (const [changes, budget, text] of cases) assert.equal(change({ values, changes }, budget), text);
});

test('the drawing shown is said in full with its place in the pass', () => {
  assert.equal(describe(drawing([5, 86, 177], { k: 12 })), 'Dessin 12 sur 31 : 5, 86, 177');
  assert.equal(describe(drawing([5, 86, 177], { k: 4, total: null })), 'Dessin 4 : 5, 86, 177');
  assert.equal(describe(drawing(new Array(101).fill(0), { k: 2, total: 3 })), 'Dessin 2 sur 3 : 101 éléments');
});

test('a line that is only frame says nothing', () => {
  for (const text of [' ------------------------- ', `  ${'*'.repeat(65)}`, '', '   ']) assert.equal(unframed(text), '');
});
