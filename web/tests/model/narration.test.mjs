// What a screen reader's voice is given during a run, timed by a model of
// that voice: 175 words a minute and a silence after each text, every text
// said in turn. The program's own
// output of a whole pass is read as the page reads it, a drawing every
// 0.55 s, the user answering each prompt a second after the voice has said
// it: no text is begun more than 2 s after what it says was on the screen,
// and the final vector is begun within 2 s of its drawing, and said whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { dialogues } from '../session.mjs';
import { BEHIND, QUIET, SLACK, newNarration, narrate, remind, retouch } from '../../model/narration.js';
import { awaited, newReading, noted, waits, wrote } from '../../model/reading.js';
import { replay } from './replay.mjs';
import { BETWEEN_TEXTS, secondsOf } from '../../model/voice-timing.js';

const EVERY = 0.55;
const bytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

// Plays a row's output through the narration; returns each text with when
// it was given and when the voice begins and ends it.
function play(row, { pauseFirst = false } = {}) {
  const narration = newNarration(facts);
  const reading = newReading(facts);
  const said = [];
  let now = 0;
  let freeAt = 0;
  // The texts of one moment are one text in the page's log.
  const give = (texts) => {
    if (texts.length === 0) return;
    const text = texts.join(' ');
    const begins = Math.max(now, freeAt);
    freeAt = begins + secondsOf(text);
    said.push({ text, given: now, begins, ends: freeAt });
  };
  const tell = (event) => give(narrate(narration, event, now));
  give(narrate(narration, { type: 'reset' }, now));
  // Each drawing followed by its pause; the line typed at each wait, which
  // stops the voice.
  replay(row, {
    wrote: (piece) => {
      let drawn = null;
      for (const event of wrote(reading, piece)) {
        tell(event);
        if (event.drawing) drawn = event.drawing;
      }
      if (drawn) {
        // The player tells the drawing shown as it hears the pause: a view
        // after it in the page's list hears the pause after the drawing, one
        // before it, before.
        const moment = [{ type: 'shown', drawing: drawn, fresh: true, held: false }, { type: 'pauses' }];
        for (const event of pauseFirst ? moment.reverse() : moment) tell(event);
        now += EVERY;
      }
    },
    noted: (fact) => { for (const event of noted(reading, fact)) tell(event); },
    waits: () => {
      for (const event of waits(reading)) tell(event);
      tell({ type: 'waits', what: awaited(reading) });
      now = Math.max(now, freeAt) + 1;
    },
    typed: (line) => {
      tell({ type: 'typed', bytes: line });
      freeAt = Math.min(freeAt, now);
    },
    // A write at each drawing's end, as the program's pause flushes it.
    cut: (b) => {
      const pieces = [];
      let from = 0;
      for (let i = 0; i < b.length; ++i) {
        if (b[i] === 0x5d && b[i + 1] === 0x0a) {
          pieces.push(b.subarray(from, i + 2));
          from = i + 2;
        }
      }
      if (from < b.length) pieces.push(b.subarray(from));
      return pieces;
    },
  });
  return said;
}

const sorts = [
  { name: 'an insertion sort of 30', input: '3\\n30\\n\\n' },
  { name: 'an insertion sort of 100', input: '3\\n100\\n\\n' },
  { name: 'an exchange sort of 30', input: '1\\n30\\n\\n' },
  { name: 'a selection sort of 60', input: '2\\n60\\n\\n' },
];

for (const sort of sorts) {
  test(`the voice keeps pace: ${sort.name}`, () => {
    const [row] = dialogues(`voice | pipe | | ${sort.input}`);
    const said = play(row);
    const initial = said.findIndex((s) => s.text.startsWith('Voici le vecteur initial'));
    const final = said.findIndex((s) => s.text.includes('Voici le vecteur final'));
    assert.ok(initial >= 0 && final > initial, said.map((s) => s.text).join('\n'));
    for (const s of said.slice(initial, final + 1)) {
      assert.ok(s.begins - s.given <= 2, `"${s.text}" begun ${(s.begins - s.given).toFixed(2)} s after its drawing`);
    }
    // A change only once the voice has been silent a while: a screen reader, slower, does not fall behind.
    for (let i = initial + 1; i < final; ++i) {
      const silent = said[i].given - said[i - 1].ends;
      assert.ok(silent >= SLACK - 1e-9, `"${said[i].text}" given after ${silent.toFixed(2)} s of silence`);
    }
    // The prompt after the final vector first, the moment it is shown; the vector whole after it.
    const values = [...row.out.matchAll(/^ \[([ \d]*)\]$/gm)].at(-1)[1].trim().split(/ +/);
    const prompt = 'Taper la touche Ret pour continuer...';
    const vector = `Voici le vecteur final : ${values.join(', ')}`;
    assert.ok(said[final].text.startsWith(`${prompt} ${vector}`), said[final].text);
    assert.ok(said[final].begins - said[final].given < 1e-9, `the prompt waits ${said[final].begins - said[final].given} s`);
    // With room to spare for a screen reader slower than the model.
    const room = said[final].given - said[final - 1].ends;
    assert.ok(room >= BEHIND - 1e-9, `the voice free ${room.toFixed(2)} s before the prompt`);
    // Its drawing was shown a pause before the prompt: the vector is begun within 3 s of it.
    const vectorBegins = said[final].begins + secondsOf(prompt) - BETWEEN_TEXTS;
    assert.ok(vectorBegins - (said[final].given - EVERY) <= 3, `the vector begun ${vectorBegins - said[final].given + EVERY} s after its drawing`);
    // What the sort did in all, then the page's words about the prompt, after the program's.
    assert.match(said[final].text.slice(prompt.length + vector.length + 1),
      /^\. Le tri a fait \d+ comparaisons?, \d+ (échange|décalage)s? Le programme attend « Entrée » dans le terminal pour continuer\./);
  });
}

test('what is said of a run: the status when it changes, after the program; a title with its vector', () => {
  const [row] = dialogues('voice | pipe | | 3\\n3\\n\\n');
  const texts = play(row).map((s) => s.text);
  assert.match(texts[0], /^Le programme démarre\. Programme qui permet/);
  assert.match(texts[0], /Saisir votre Choix Le programme attend votre réponse : tapez-la dans le terminal\.$/);
  assert.equal(texts[1], 'Donner la longueur du vecteur', 'the status, the same, is not said again');
  assert.equal(texts[2], 'Voici le vecteur initial : 3 éléments', 'a title with its vector, never alone');
  assert.ok(texts.every((t, i) => i === 0 || t !== texts[i - 1]), 'nothing twice in a row');
});

test('an answer the same as the one before is said so, and is never the same text: a screen reader would drop it', () => {
  // Two bad choices, two blank lines, two bad lengths.
  const [row] = dialogues('voice | pipe | | 9\\n9\\n\\n\\n\\n3\\nx\\nx\\n2\\n\\n4\\n');
  const texts = play(row).map((s) => s.text);
  const pairs = [
    'Saisie incorrecte Veuillez entrez une nouvelle valeur',
    'Le programme attend toujours votre réponse : tapez-la dans le terminal.',
    'Erreur de saisie, refaire ... Donner la longueur du vecteur',
  ];
  for (const text of pairs) {
    const at = texts.indexOf(text);
    assert.ok(at > 0, `${text}\n${texts.join('\n')}`);
    assert.equal(texts[at + 1], `De nouveau : ${text}`);
  }
  // A third blank line is said again too, different from the second.
  const third = texts.indexOf(pairs[1]) + 2;
  assert.equal(texts[third], pairs[1]);
  assert.ok(texts.every((t, i) => i === 0 || t !== texts[i - 1]), 'never twice in a row');
});

test('held and stepped, a drawing says its place and what changed; asked for, it is said in full', () => {
  const narration = newNarration(facts);
  const at = (k, values, before, changes) => ({ k, total: 31, values: Uint8Array.from(values), title: null,
    before: Uint8Array.from(before), changes, counts: { comparisons: k, exchanges: 2, shifts: 0, writes: 4 },
    shifts: false });
  const drawing = at(5, [5, 86, 177], [86, 5, 177], { count: 2, positions: [0, 1], exchange: true });
  narrate(narration, { type: 'shown', drawing, fresh: true, held: false }, 0);
  narrate(narration, { type: 'pauses' }, 0);
  assert.deepEqual(narrate(narration, { type: 'held', held: true }, 10),
    ['Dessin 5 sur 31 : 86 et 5 échangés', 'Le tri est en pause : « Reprendre » ou un second Ctrl-S le reprend.']);
  const next = at(6, [5, 86, 177], [5, 86, 177], { count: 0, positions: [], exchange: false });
  assert.deepEqual(narrate(narration, { type: 'shown', drawing: next, fresh: false, held: true }, 20),
    ['Dessin 6 sur 31 : Sans changement']);
  assert.deepEqual(narrate(narration, { type: 'say', drawing: next }, 30),
    ['Dessin 6 sur 31 : Sans changement. Vecteur : 5, 86, 177. 6 comparaisons, 2 échanges']);
  assert.deepEqual(narrate(narration, { type: 'say', drawing: next }, 31),
    ['De nouveau : Dessin 6 sur 31 : Sans changement. Vecteur : 5, 86, 177. 6 comparaisons, 2 échanges']);
  narrate(narration, { type: 'ended', code: 0 }, 40);
  assert.deepEqual(remind(narration, 50),
    ['Le programme est terminé : code de sortie 0. Le bouton « Relancer le programme » le lance à nouveau.']);
  assert.deepEqual(remind(narration, 60), [], 'said once');
});

test('an answer typed while the output is held: the release is said with what the program then writes, in one text', () => {
  const narration = newNarration(facts);
  narrate(narration, { type: 'prompt', text: ' Saisir votre Choix : ' }, 0);
  narrate(narration, { type: 'waits', what: 'choice' }, 0);
  assert.deepEqual(narrate(narration, { type: 'held', held: true }, 1),
    ['La sortie du programme est suspendue : « Reprendre » ou un second Ctrl-S la libère.']);
  assert.deepEqual(narrate(narration, { type: 'typed', bytes: bytes('3\n') }, 2),
    ['Votre réponse attend que la sortie reprenne : « Reprendre » ou un second Ctrl-S la libère.']);
  assert.deepEqual(narrate(narration, { type: 'held', held: false }, 3), []);
  narrate(narration, { type: 'prompt', text: ' Donner la longueur du vecteur : ' }, 3.01);
  assert.deepEqual(narrate(narration, { type: 'waits', what: 'length' }, 3.01),
    ['Le programme reprend.', 'Donner la longueur du vecteur', 'Le programme attend votre réponse : tapez-la dans le terminal.']);
  // Released with nothing typed, the program still waits: the release is said at once.
  narrate(narration, { type: 'held', held: true }, 4);
  assert.deepEqual(narrate(narration, { type: 'held', held: false }, 5), ['Le programme reprend.']);
});

test('the voice says the same whether it hears a pause before the drawing shown or after', () => {
  for (const input of ['3\\n12\\n\\n', '1\\n6\\n\\n', '2\\n9\\n\\n4\\n']) {
    const [row] = dialogues(`order | pipe | | ${input}`);
    const texts = (pauseFirst) => play(row, { pauseFirst }).map((s) => [s.text, s.given]);
    assert.deepEqual(texts(true), texts(false), input);
  }
});

test('from touch to keys, and back, the status says how to type where the reader is', () => {
  const narration = newNarration(facts, true);
  narrate(narration, { type: 'prompt', text: ' Saisir votre Choix : ' }, 0);
  narrate(narration, { type: 'waits', what: 'choice' }, 0);
  assert.equal(narration.statusText, 'Le programme attend votre réponse : touchez le terminal pour écrire.');
  assert.equal(retouch(narration, false), true);
  assert.equal(narration.statusText, 'Le programme attend votre réponse : tapez-la dans le terminal.');
  assert.equal(retouch(narration, false), false, 'nothing to change');
  narrate(narration, { type: 'typed', bytes: new TextEncoder().encode('\n') }, 1);
  narrate(narration, { type: 'waits', what: 'choice' }, 1);
  assert.equal(narration.statusText, 'Le programme attend toujours votre réponse : tapez-la dans le terminal.');
  retouch(narration, true);
  assert.equal(narration.statusText, 'Le programme attend toujours votre réponse : touchez le terminal pour écrire.');
});

test('a sort that draws the same again is never silent for 10 s, and says where it is no more than every 5 s', () => {
  // An exchange sort of 15 whose vector is in order long before its last drawing.
  const [row] = dialogues('unchanged | pipe | | 1\\n15\\n\\n');
  const said = play(row);
  const initial = said.findIndex((s) => s.text.startsWith('Voici le vecteur initial'));
  const final = said.findIndex((s) => s.text.includes('Voici le vecteur final'));
  for (let i = initial + 1; i <= final; ++i) {
    assert.ok(said[i].begins - said[i - 1].ends <= 10, `${(said[i].begins - said[i - 1].ends).toFixed(1)} s of silence before "${said[i].text}"`);
  }
  const wheres = said.filter((s) => /^Dessin \d+ sur \d+, sans changement$/.test(s.text));
  assert.ok(wheres.length >= 2, said.map((s) => s.text).join('\n'));
  for (let i = 1; i < wheres.length; ++i) assert.ok(wheres[i].given - wheres[i - 1].given >= 5);
  assert.ok(QUIET >= 5 && QUIET <= 10 - 2 * EVERY);
});
