// The one reading of a run, as a table: the program's output cut into
// writes anywhere gives the same events, each drawing's end with its number
// in the pass, and after each write the column its output ended on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { count, drawingAt, firstKept, newReading, read, waits, wrote } from '../../model/reading.js';

const bytes = (text) => new TextEncoder().encode(text);
const RULE = ' ------------------------- ';
const PASS = ` Saisir votre Choix : `;
const OUT = `\n Voici le vecteur initial \n\n${RULE}\n [  12 150   3]\n\n${RULE}\n [  12   3 150]\n`;

test('the column after each write, however the output is cut', () => {
  const cases = [
    [['abc'], [3]],
    [['ab', 'c'], [2, 3]],
    [['abc\nde'], [2]],
    [['abc\n', 'de', '\n'], [0, 2, 0]],
    [[' [  12', ' 150]'], [6, 11]],
  ];
  for (const [writes, columns] of cases) {
    const reading = newReading(facts);
    const seen = writes.map((w) => wrote(reading, bytes(w)).filter((e) => e.type === 'column').map((e) => e.column));
    assert.deepEqual(seen.flat(), columns, JSON.stringify(writes));
  }
});

test('a pass\'s drawings come numbered with their ends, whatever the writes', () => {
  for (const size of [1, 3, 7, OUT.length]) {
    const reading = newReading(facts);
    read(reading, bytes('3\n'));
    const events = [];
    for (let at = 0; at < OUT.length; at += size) events.push(...wrote(reading, bytes(OUT.slice(at, at + size))));
    const drawings = events.filter((e) => e.type === 'drawn').map((e) => [e.drawing.k, [...e.drawing.values]]);
    assert.deepEqual(drawings, [[1, [12, 150, 3]], [2, [12, 3, 150]]], `writes of ${size}`);
    assert.equal(count(reading), 3);
    assert.equal(firstKept(reading), 1);
    assert.deepEqual([...drawingAt(reading, 2).values], [12, 3, 150]);
    assert.equal(drawingAt(reading, 3), null);
  }
});

test('a wait makes the open line a prompt', () => {
  const reading = newReading(facts);
  wrote(reading, bytes(PASS));
  assert.deepEqual(waits(reading), [{ type: 'prompt', text: PASS }]);
  assert.deepEqual(waits(reading), []);
});
