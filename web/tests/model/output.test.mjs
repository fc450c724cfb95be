// The reading of the program's output, as a table: each case's bytes give
// the same events however they are cut, whole, a byte at a time, or at
// every place in two.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { KEPT_LINE_BYTES, ends, newOutput, read, waits } from '../../model/output.js';

const bytes = (text) => new TextEncoder().encode(text);
const RULE = ' ------------------------- ';
const drawing = (...values) => `\n${RULE}\n [${values.map((v) => String(v).padStart(4)).join('')}]\n`;

// `steps`: text the program writes, or WAIT where it reads, or END where it ends.
const WAIT = Symbol('wait');
const END = Symbol('end');

// What a case's events come to, with the elements events left out: how
// many come depends on the cuts, and the last count is the drawn length.
function play(steps, cut) {
  const output = newOutput(facts);
  const events = [];
  for (const step of steps) {
    if (step === WAIT) events.push(...waits(output));
    else if (step === END) events.push(...ends(output));
    else for (const piece of cut(bytes(step))) events.push(...read(output, piece));
  }
  // Where a drawing's bytes lie depends on the cuts: another test tells it.
  return events.filter((e) => e.type !== 'elements')
    .map(({ at, ...e }) => (e.type === 'drawn' ? { type: 'drawn', values: [...e.values] } : e));
}

const whole = (b) => [b];
const byByte = (b) => [...b].map((x) => Uint8Array.of(x));
const inTwoAt = (at) => (b) => [b.subarray(0, at), b.subarray(at)];

const line = (text) => ({ type: 'line', text });
const cases = [
  {
    name: 'text lines and a prompt, whose line ends on its own',
    steps: ['  ***\n  * Programme *\n Saisir votre Choix : ', WAIT, '\n\n'],
    events: [line('  ***'), line('  * Programme *'), { type: 'prompt', text: ' Saisir votre Choix : ' },
      line(''), line('')],
  },
  {
    name: 'a titled drawing, then a bare one',
    steps: [` Donner la longueur du vecteur : `, WAIT,
      `\n Voici le vecteur initial \n${drawing(12, 150, 3)}${drawing(0, 200, 7)}`],
    events: [{ type: 'prompt', text: ' Donner la longueur du vecteur : ' }, line(''),
      line(' Voici le vecteur initial '), line(''), line(RULE),
      { type: 'drawing', title: ' Voici le vecteur initial ' }, { type: 'drawn', values: [12, 150, 3] },
      line(''), line(RULE), { type: 'drawing', title: null }, { type: 'drawn', values: [0, 200, 7] }],
  },
  {
    name: 'the final title after a drawing',
    steps: [`${drawing(5)}\n Voici le vecteur final \n${drawing(5)}\n Taper la touche Ret pour continuer... `, WAIT],
    events: [line(''), line(RULE), { type: 'drawing', title: null }, { type: 'drawn', values: [5] },
      line(''), line(' Voici le vecteur final '), line(''), line(RULE),
      { type: 'drawing', title: ' Voici le vecteur final ' }, { type: 'drawn', values: [5] },
      line(''), { type: 'prompt', text: ' Taper la touche Ret pour continuer... ' }],
  },
  {
    name: 'a line that opens with " [" away from the separator is text',
    steps: [' [  12]\n'],
    events: [line(' [  12]')],
  },
  {
    name: 'a drawing cut short by the end of the program',
    steps: [`\n${RULE}\n [  12 15`, END],
    events: [line(''), line(RULE), { type: 'drawing', title: null }, { type: 'drawn', values: [12] }],
  },
  {
    name: 'a byte that fits no field ends the drawing, and its line goes on as text',
    steps: [`\n${RULE}\n [  12 1x5]\n`],
    events: [line(''), line(RULE), { type: 'drawing', title: null }, { type: 'drawn', values: [12] },
      line('x5]')],
  },
  {
    name: 'the end of the program ends the line begun; a wait on nothing is no prompt',
    steps: [WAIT, '\nraised VELMORA.END_ERROR : get', END],
    events: [line(''), line('raised VELMORA.END_ERROR : get')],
  },
];

for (const c of cases) {
  test(`the output reader: ${c.name}`, () => {
    assert.deepEqual(play(c.steps, whole), c.events, 'whole');
    assert.deepEqual(play(c.steps, byByte), c.events, 'a byte at a time');
    const longest = Math.max(...c.steps.filter((s) => typeof s === 'string').map((s) => s.length));
    for (let at = 1; at < longest; ++at) assert.deepEqual(play(c.steps, inTwoAt(at)), c.events, `cut at ${at}`);
  });
}

test('the output reader: a long drawing streams its count and keeps every value in a byte', () => {
  const values = Array.from({ length: 100000 }, (_, i) => (i * 37) % 201);
  const text = bytes(drawing(...values));
  const output = newOutput(facts);
  const counts = [];
  let drawn = null;
  for (let at = 0; at < text.length; at += 65536) {
    for (const e of read(output, text.subarray(at, at + 65536))) {
      if (e.type === 'elements') counts.push(e.count);
      if (e.type === 'drawn') drawn = e.values;
    }
  }
  assert.deepEqual(counts, [16376, 32760, 49144, 65528, 81912, 98296]);
  assert.ok(drawn instanceof Uint8Array);
  assert.deepEqual([...drawn], values);
});

test('the output reader: a drawing says where its elements lie in the bytes read', () => {
  const text = bytes(`\n${RULE}\n [  12 150   3]\n`);
  const events = read(newOutput(facts), text);
  const begun = events.find((e) => e.type === 'drawing');
  const drawn = events.find((e) => e.type === 'drawn');
  assert.equal(new TextDecoder().decode(text.subarray(begun.at, drawn.at)), '  12 150   3]');
  const [, second] = [text.subarray(0, 40), text.subarray(40)];
  const output = newOutput(facts);
  const first = read(output, text.subarray(0, 40)).find((e) => e.type === 'drawing');
  assert.equal(first.at, begun.at);
  assert.equal(read(output, second).find((e) => e.type === 'drawn').at, drawn.at - 40);
});

test('the output reader: a field beyond a byte\'s values ends the drawing', () => {
  const events = read(newOutput(facts), bytes(`\n${RULE}\n [  12 999]\n`)).filter((e) => e.type === 'drawn');
  assert.deepEqual([...events[0].values], [12]);
});

test('the output reader: a text line longer than it keeps is cut, and counted as one line', () => {
  const output = newOutput(facts);
  const events = read(output, bytes(`${'x'.repeat(KEPT_LINE_BYTES + 10)}\nnext\n`));
  assert.deepEqual(events, [line('x'.repeat(KEPT_LINE_BYTES)), line('next')]);
});
