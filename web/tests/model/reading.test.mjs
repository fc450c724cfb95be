// The one reading of a run, as a table: the program's facts and its output
// cut into writes anywhere give the same events, each drawing's end with
// its number in the pass, and after each write the column its output ended
// on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { awaited, drawingAt, firstKept, newReading, noted, waits, wrote } from '../../model/reading.js';
import { dialogues } from '../session.mjs';
import { replay } from './replay.mjs';

const bytes = (text) => new TextEncoder().encode(text);
const PASS = ` Saisir votre Choix : `;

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
  const [row] = dialogues('insertion | pipe | | 3\\n3\\n\\n4\\n');
  for (const size of [1, 3, 7, row.out.length]) {
    const reading = newReading(facts);
    const events = [];
    const whats = [];
    const cut = (b) => Array.from({ length: Math.ceil(b.length / size) }, (_, i) => b.subarray(i * size, (i + 1) * size));
    replay(row, {
      wrote: (piece) => events.push(...wrote(reading, piece)),
      noted: (fact) => events.push(...noted(reading, fact)),
      waits: () => whats.push(awaited(reading)),
      cut,
    });
    const drawings = events.filter((e) => e.type === 'drawn').map((e) => [e.drawing.k, e.drawing.total, [...e.drawing.values]]);
    assert.deepEqual(drawings, [[1, 4, [177, 86, 5]], [2, 4, [86, 177, 5]], [3, 4, [5, 86, 177]], [4, 4, [5, 86, 177]]],
      `writes of ${size}`);
    assert.deepEqual(events.filter((e) => e.type === 'pass'),
      [{ type: 'pass', choice: 3, name: 'INSERTION', length: 3, drawings: 4 }]);
    assert.deepEqual(whats, ['choice', 'length', 'return', 'choice']);
    assert.equal(firstKept(reading), 1);
    assert.deepEqual([...drawingAt(reading, 2).values], [86, 177, 5]);
    assert.equal(drawingAt(reading, 5), null);
  }
});

test('a wait makes the open line a prompt', () => {
  const reading = newReading(facts);
  wrote(reading, bytes(PASS));
  assert.deepEqual(waits(reading), [{ type: 'prompt', text: PASS }]);
  assert.deepEqual(waits(reading), []);
});
