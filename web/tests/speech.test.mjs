// What a screen reader is given of the program's output, as a table: the
// text written, in the pieces it came in, read by the output reader and
// followed as a pass, as the page does, and the sentences said.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { newOutput, read, waits } from '../output.js';
import { follow, newPass } from '../pass.js';
import { describe, hear, newSpeech, see, sentences } from '../speech.js';

const RULE = '\n ------------------------- \n';
const line = (elements) => ` [${elements.map((e) => String(e).padStart(4)).join('')}]\n`;
const drawing = (elements) => `${RULE}${line(elements)}`;
const titled = (title, elements) => `\n ${title} \n${drawing(elements)}`;
const upTo = (n) => Array.from({ length: n }, (_, i) => i % 201);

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
  { name: 'a prompt is said once the program waits', all: true,
    pieces: ['\n Saisir votre Choix : '], said: ['Saisir votre Choix'] },
  { name: 'an unfinished line waits for the rest of it',
    pieces: [' Donner la longueur'], said: [] },
  { name: 'the initial vector is said in full',
    pieces: [titled('Voici le vecteur initial', [12, 150, 3])],
    said: ['Voici le vecteur initial', 'Vecteur : 12, 150, 3'] },
  { name: 'an initial vector of 100 elements is said in full',
    pieces: [titled('Voici le vecteur initial', upTo(100))],
    said: ['Voici le vecteur initial', `Vecteur : ${upTo(100).join(', ')}`] },
  { name: 'a longer one by its length, however many pieces it came in',
    pieces: (() => {
      const text = titled('Voici le vecteur initial', upTo(100000));
      return Array.from({ length: Math.ceil(text.length / 65536) }, (_, i) => text.slice(i * 65536, (i + 1) * 65536));
    })(),
    said: ['Voici le vecteur initial', 'Vecteur de 100000 éléments affiché'] },
  { name: 'an exchange between the titled drawings',
    pieces: [titled('Voici le vecteur initial', [95, 12, 21, 177]), drawing([95, 12, 177, 21])],
    said: ['Voici le vecteur initial', 'Vecteur : 95, 12, 21, 177', 'Échange des positions 3 et 4 : 177, 21'] },
  { name: 'a run of positions, as an insertion shifts them',
    pieces: [titled('Voici le vecteur initial', [86, 177, 5]), drawing([5, 86, 177])],
    said: ['Voici le vecteur initial', 'Vecteur : 86, 177, 5', 'Positions 1 à 3 : 5, 86, 177'] },
  { name: 'one position, and scattered ones',
    pieces: [titled('Voici le vecteur initial', [1, 2, 3, 4]), drawing([1, 9, 3, 4]), drawing([7, 9, 3, 8])],
    said: ['Voici le vecteur initial', 'Vecteur : 1, 2, 3, 4', 'Position 2 : 9', 'Positions 1 et 4 : 7, 8'] },
  { name: 'beyond a few positions, their count',
    pieces: [titled('Voici le vecteur initial', Array(40).fill(0)), drawing(Array(40).fill(1))],
    said: ['Voici le vecteur initial', `Vecteur : ${Array(40).fill(0).join(', ')}`, '40 positions changées'] },
  { name: 'no change, said once however many drawings show it',
    pieces: [titled('Voici le vecteur initial', [12, 95, 187]), drawing([12, 95, 187]), drawing([12, 95, 187]),
      titled('Voici le vecteur final', [12, 95, 187])],
    said: ['Voici le vecteur initial', 'Vecteur : 12, 95, 187', 'Sans changement', 'Voici le vecteur final',
      'Vecteur : 12, 95, 187'] },
  { name: 'the report on standard error', all: true,
    pieces: ['\nraised VELMORA.END_ERROR : get: no more input\n'],
    said: ['raised VELMORA.END_ERROR : get: no more input'] },
  { name: 'a bad entry at the menu',
    pieces: ['\n Saisie incorrecte\n Veuillez entrez une nouvelle valeur: '], all: true,
    said: ['Saisie incorrecte', 'Veuillez entrez une nouvelle valeur'] },
];

// The page: what the program writes is read, and the program waits (`all`)
// at a prompt or at its end.
function listen({ speech, output, pass }, text, waiting) {
  const events = read(output, new TextEncoder().encode(text));
  if (waiting) events.push(...waits(output));
  for (const event of events) {
    hear(speech, event);
    const shown = follow(pass, event);
    if (shown) see(speech, shown);
  }
}
const setUp = () => ({ speech: newSpeech(), output: newOutput(), pass: newPass() });

for (const c of cases) {
  test(c.name, () => {
    const page = setUp();
    c.pieces.forEach((piece, i) => listen(page, piece, c.all && i === c.pieces.length - 1));
    assert.deepEqual(sentences(page.speech), c.said);
    if (c.all) assert.deepEqual(sentences(page.speech), [], 'said twice');
  });
}

test('each sentence is said once, the prompt after the lines before it', () => {
  const page = setUp();
  listen(page, '\n Voici le vecteur final \n', false);
  assert.deepEqual(sentences(page.speech), ['Voici le vecteur final']);
  listen(page, `${drawing([5, 86, 177])}\n Taper la touche Ret pour continuer... `, true);
  assert.deepEqual(sentences(page.speech),
    ['Vecteur : 5, 86, 177', 'Taper la touche Ret pour continuer...']);
  assert.deepEqual(sentences(page.speech), []);
});

test('the drawing shown is said on demand with its place in the pass', () => {
  const values = Uint8Array.from([5, 86, 177]);
  assert.equal(describe({ k: 12, total: 31, values }), 'Dessin 12 sur 31 : 5, 86, 177');
  assert.equal(describe({ k: 4, total: null, values }), 'Dessin 4 : 5, 86, 177');
  assert.equal(describe({ k: 2, total: 3, values: new Uint8Array(101) }), 'Dessin 2 sur 3 : 101 éléments');
});
