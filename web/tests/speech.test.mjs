// What a screen reader is given of the program's output, as a table: the
// text written, in the pieces it came in, read by the output reader, and the
// sentences said.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { newOutput, read, waits } from '../output.js';
import { hear, newSpeech, sentences } from '../speech.js';

const RULE = '\n ------------------------- \n';

const drawing = (elements) => `${RULE} [${elements.map((e) => String(e).padStart(4)).join('')}]\n`;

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
  { name: 'a drawing of a few elements is read in full',
    pieces: [RULE, drawing([12, 150, 3]).slice(RULE.length)], said: ['Vecteur : 12, 150, 3'] },
  { name: 'a one-element drawing', pieces: [drawing([0])], said: ['Vecteur : 0'] },
  { name: 'a drawing of 20 elements is read in full',
    pieces: [drawing(Array.from({ length: 20 }, (_, i) => i * 10))],
    said: [`Vecteur : ${Array.from({ length: 20 }, (_, i) => i * 10).join(', ')}`] },
  { name: 'a drawing of 21 elements is told by its length',
    pieces: [drawing(Array(21).fill(7))], said: ['Vecteur de 21 éléments affiché'] },
  { name: 'a long drawing written in many pieces is told once',
    pieces: (() => {
      const text = drawing(Array(100000).fill(200));
      return Array.from({ length: Math.ceil(text.length / 65536) },
        (_, i) => text.slice(i * 65536, (i + 1) * 65536));
    })(),
    said: ['Vecteur de 100000 éléments affiché'] },
  { name: 'the report on standard error', all: true,
    pieces: ['\nraised VELMORA.END_ERROR : get: no more input\n'],
    said: ['raised VELMORA.END_ERROR : get: no more input'] },
  { name: 'a bad entry at the menu',
    pieces: ['\n Saisie incorrecte\n Veuillez entrez une nouvelle valeur: '], all: true,
    said: ['Saisie incorrecte', 'Veuillez entrez une nouvelle valeur'] },
];

// The page: what the program writes is read, and the program waits (`all`)
// at a prompt or at its end.
function listen(speech, output, text, waiting) {
  for (const event of read(output, new TextEncoder().encode(text))) hear(speech, event);
  if (waiting) for (const event of waits(output)) hear(speech, event);
}

for (const c of cases) {
  test(c.name, () => {
    const speech = newSpeech();
    const output = newOutput();
    c.pieces.forEach((piece, i) => listen(speech, output, piece, c.all && i === c.pieces.length - 1));
    assert.deepEqual(sentences(speech), c.said);
    if (c.all) assert.deepEqual(sentences(speech), [], 'said twice');
  });
}

test('each sentence is said once, the prompt after the lines before it', () => {
  const speech = newSpeech();
  const output = newOutput();
  listen(speech, output, ' Voici le vecteur final \n', false);
  assert.deepEqual(sentences(speech), ['Voici le vecteur final']);
  listen(speech, output, `${drawing([5, 86, 177])}\n Taper la touche Ret pour continuer... `, true);
  assert.deepEqual(sentences(speech),
    ['Vecteur : 5, 86, 177', 'Taper la touche Ret pour continuer...']);
  assert.deepEqual(sentences(speech), []);
});
