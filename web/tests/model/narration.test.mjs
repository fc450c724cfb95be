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
import { newNarration, narrate, remind } from '../../model/narration.js';
import { newReading, read, waits, wrote } from '../../model/reading.js';
import { secondsOf } from '../../model/voice-timing.js';

const EVERY = 0.55;
const bytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

// Plays a row's output through the narration; returns each text with when
// it was given and when the voice begins and ends it.
function play(row) {
  const narration = newNarration(facts);
  const reading = newReading(facts);
  const said = [];
  let now = 0;
  let freeAt = 0;
  const give = (texts) => {
    for (const text of texts) {
      const begins = Math.max(now, freeAt);
      freeAt = begins + secondsOf(text);
      said.push({ text, given: now, begins, ends: freeAt });
    }
  };
  const tell = (event) => give(narrate(narration, event, now));
  give(narrate(narration, { type: 'reset' }, now));
  // The output between two waits, each drawing followed by its pause.
  let from = 0;
  const writeUpTo = (end) => {
    const text = row.out.slice(from, end);
    from = end;
    for (const piece of text.split(/(?<=\]\n)/)) {
      let drawn = null;
      for (const event of wrote(reading, bytes(piece))) {
        tell(event);
        if (event.drawing) drawn = event.drawing;
      }
      if (drawn) {
        tell({ type: 'shown', drawing: drawn, fresh: true, held: false });
        tell({ type: 'pauses' });
        now += EVERY;
      }
    }
  };
  for (const step of row.steps) {
    writeUpTo(step.at);
    for (const event of waits(reading)) tell(event);
    tell({ type: 'waits' });
    now = Math.max(now, freeAt) + 1;
    // The line the program reads, from which the page knows the sort.
    read(reading, bytes(`${step.text}${step.line ? '\n' : ''}`));
  }
  writeUpTo(row.out.length);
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
    const final = said.findIndex((s) => s.text.startsWith('Voici le vecteur final'));
    assert.ok(initial >= 0 && final > initial, said.map((s) => s.text).join('\n'));
    for (const s of said.slice(initial, final + 1)) {
      assert.ok(s.begins - s.given <= 2, `"${s.text}" begun ${(s.begins - s.given).toFixed(2)} s after its drawing`);
    }
    const values = [...row.out.matchAll(/^ \[([ \d]*)\]$/gm)].at(-1)[1].trim().split(/ +/);
    assert.equal(said[final].text, `Voici le vecteur final : ${values.join(', ')}`, 'the final vector whole');
    // No change is still being said when it comes: a real voice, slower
    // than the model, has that much room.
    assert.ok(said[final].begins - said[final].given < 1e-9, `the final vector waits ${said[final].begins - said[final].given} s`);
    // The program's prompt comes before the page's words about it.
    const prompt = said.findIndex((s) => s.text === 'Taper la touche Ret pour continuer...');
    assert.ok(prompt > final);
    assert.match(said[prompt + 1].text, /^Le programme attend une ligne|^Le programme attend votre réponse/);
  });
}

test('what is said of a run: the status when it changes, after the program; a title with its vector', () => {
  const [row] = dialogues('voice | pipe | | 3\\n3\\n\\n');
  const texts = play(row).map((s) => s.text);
  assert.equal(texts[0], 'Le programme démarre.');
  const prompt = texts.indexOf('Saisir votre Choix');
  assert.equal(texts[prompt + 1], 'Le programme attend votre réponse : tapez-la dans le terminal.');
  const length = texts.indexOf('Donner la longueur du vecteur');
  assert.equal(texts[length + 1], 'Voici le vecteur initial : 3 éléments', 'the status, the same, is not said again');
  assert.ok(!texts.includes('Voici le vecteur initial'), 'no title alone');
  assert.ok(texts.includes('Voici le vecteur initial : 3 éléments'));
  assert.ok(texts.every((t, i) => i === 0 || t !== texts[i - 1]), 'nothing twice in a row');
});

test('held, stepped and asked for, the drawing shown is said in full', () => {
  const narration = newNarration(facts);
  const drawing = { k: 5, total: 31, values: Uint8Array.from([5, 86, 177]), title: null,
    changes: { count: 1, positions: [1], exchange: false } };
  narrate(narration, { type: 'shown', drawing, fresh: true, held: false }, 0);
  narrate(narration, { type: 'pauses' }, 0);
  assert.deepEqual(narrate(narration, { type: 'held', held: true }, 10),
    ['Dessin 5 sur 31 : 5, 86, 177', 'Le tri est en pause : « Reprendre » ou un second Ctrl-S le reprend.']);
  const next = { ...drawing, k: 6 };
  assert.deepEqual(narrate(narration, { type: 'shown', drawing: next, fresh: false, held: true }, 20),
    ['Dessin 6 sur 31 : 5, 86, 177']);
  assert.deepEqual(narrate(narration, { type: 'say', drawing: next }, 30), ['Dessin 6 sur 31 : 5, 86, 177']);
  narrate(narration, { type: 'ended', code: 0 }, 40);
  assert.deepEqual(remind(narration, 50),
    ['Le programme est terminé : code de sortie 0. Le bouton « Relancer le programme » le lance à nouveau.']);
  assert.deepEqual(remind(narration, 60), [], 'said once');
});
