// The reading of the program's output, as a table of the program's own
// runs: the bytes, cut into writes every way, with the drawings the program
// tells before their fields, give the same events; a drawing's fields are
// where the program said, and its values are the ones it told.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { dialogues } from '../session.mjs';
import { replay } from './replay.mjs';
import { KEPT_LINE_BYTES, ends, expect, newOutput, read, waits } from '../../model/output.js';

const bytes = (text) => new TextEncoder().encode(text);

// A run's events through the output reader alone, without where they lie
// in each write, which depends on the cuts; the values as lists.
function play(row, cut) {
  const output = newOutput(facts);
  const events = [];
  replay(row, {
    wrote: (piece) => events.push(...read(output, piece)),
    noted: (fact) => { if (fact.type === 'drawing') expect(output, fact); },
    waits: () => events.push(...waits(output)),
    cut,
  });
  events.push(...ends(output));
  return events.map(({ at, ...e }) => (e.type === 'drawn' ? { ...e, values: [...e.values] } : e));
}

const whole = (b) => [b];
const byByte = (b) => [...b].map((x) => Uint8Array.of(x));
const inTwoAt = (at) => (b) => [b.subarray(0, at), b.subarray(at)];

const rows = dialogues(
  'exchange | pipe | | 1\\n3\\n\\n4\\n',
  'insertion_refused | pipe | | 3\\n0\\n2\\n\\n4\\n',
  'bad_choice_then_end | pipe | | x\\n',
);

test('the output reader: the same events however the writes are cut', () => {
  for (const row of rows) {
    const events = play(row, whole);
    assert.deepEqual(play(row, byByte), events, `${row.name}, a byte at a time`);
    for (const at of [1, 2, 3, 5, 8, 13, 40, 100]) {
      assert.deepEqual(play(row, inTwoAt(at)), events, `${row.name}, cut at ${at}`);
    }
  }
});

test('the output reader: lines, prompts, and each drawing the program told, with its values', () => {
  const [row] = rows;
  const events = play(row, whole);
  const told = row.facts.filter((f) => f.type === 'drawing');
  assert.deepEqual(events.filter((e) => e.type === 'drawn').map((e) => e.values), told.map((f) => f.values));
  assert.deepEqual(events.filter((e) => e.type === 'drawing').map((e) => e.title), told.map((f) => f.title));
  assert.deepEqual(events.filter((e) => e.type === 'prompt').map((e) => e.text),
    [' Saisir votre Choix : ', ' Donner la longueur du vecteur : ', ' Taper la touche Ret pour continuer... ',
      ' Saisir votre Choix : ']);
  // The element lines are the drawings', never text.
  assert.ok(events.every((e) => e.type !== 'line' || !e.text.startsWith(' [')));
  assert.ok(events.some((e) => e.type === 'line' && e.text === ' Voici le vecteur initial '));
});

test('the output reader: a drawing\'s fields lie where the program said', () => {
  const [row] = rows;
  const out = Uint8Array.from(row.out, (c) => c.charCodeAt(0));
  const output = newOutput(facts);
  const found = [];
  replay(row, {
    wrote: (piece) => {
      for (const e of read(output, piece)) if (e.type === 'drawing' || e.type === 'drawn') found.push([e.type, e.at, piece]);
    },
    noted: (fact) => { if (fact.type === 'drawing') expect(output, fact); },
  });
  // Each drawing's fields, "]" and the line's end, from its start to its end.
  for (let i = 0; i < found.length; i += 2) {
    const [, begin, piece] = found[i];
    const [, end] = found[i + 1];
    const text = new TextDecoder().decode(piece.subarray(begin, end + 1));
    assert.match(text, /^( {1,3}\d{1,3})+\]\n$/);
  }
  assert.ok(found.length >= 8, 'every drawing was found');
  assert.ok(out.length > 0);
});

test('the output reader: a long drawing is passed over, never read back', () => {
  const values = Uint8Array.from({ length: 100000 }, (_, i) => (i * 37) % 201);
  const line = ` [${[...values].map((v) => String(v).padStart(4)).join('')}]\n`;
  const text = bytes(`\n ------------------------- \n${line}`);
  const output = newOutput(facts);
  const at = text.length - line.length + 2;
  expect(output, { at, values, title: null, steps: {} });
  const events = [];
  for (let from = 0; from < text.length; from += 65536) events.push(...read(output, text.subarray(from, from + 65536)));
  const drawn = events.find((e) => e.type === 'drawn');
  assert.equal(drawn.values, values, 'the values the program told, as they came');
  assert.deepEqual(events.filter((e) => e.type === 'line').map((e) => e.text), ['', ' ------------------------- ']);
});

test('the output reader: a drawing cut short by the end of the program ends with it', () => {
  const output = newOutput(facts);
  const values = Uint8Array.of(12, 15);
  expect(output, { at: 2, values, title: null, steps: {} });
  const events = [...read(output, bytes(' [  12  1')), ...ends(output)];
  assert.deepEqual(events.map((e) => e.type), ['drawing', 'drawn']);
});

test('the output reader: the end of the program ends the line begun; a wait on nothing is no prompt', () => {
  const output = newOutput(facts);
  const events = [...waits(output), ...read(output, bytes('\nraised VELMORA.END_ERROR : get')), ...ends(output)];
  assert.deepEqual(events, [{ type: 'line', text: '' }, { type: 'line', text: 'raised VELMORA.END_ERROR : get' }]);
});

test('the output reader: a text line longer than it keeps is cut, and counted as one line', () => {
  const output = newOutput(facts);
  const events = read(output, bytes(`${'x'.repeat(KEPT_LINE_BYTES + 10)}\nnext\n`));
  assert.deepEqual(events, [{ type: 'line', text: 'x'.repeat(KEPT_LINE_BYTES) }, { type: 'line', text: 'next' }]);
});
