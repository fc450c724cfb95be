// The facts the page learns from the program: the table it hands over, the
// menu number a line gives as the menu reads it, and the drawings of a pass.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { elementLine } from '../../model/facts.js';
import { facts } from './facts.mjs';

test('a line gives the menu number the program\'s menu reads in it', () => {
  const cases = [['1', 1], ['3', 3], ['4', 4], ['  \t+003', 3], ['3abc', 3], ['3.5', 3], ['2#11#', 3],
    ['3E0', 3], ['1:1:', 0], ['2:1:', 1], ['30', 0], ['-3', 0], ['0', 0], ['5', 0], ['', 0], ['x3', 0], ['3e', 0]];
  for (const [line, choice] of cases) assert.equal(facts.choice(line), choice, JSON.stringify(line));
});

test('a pass shows its sort\'s drawings and the two titled ones', () => {
  const cases = [[1, 1, 3], [1, 3, 6], [1, 12, 69], [2, 1, 2], [2, 30, 31], [3, 5, 6], [4, 5, 0],
    [1, 100000, 3 + (100000 * 99999) / 2]];
  for (const [choice, count, total] of cases) assert.equal(facts.drawings(choice, count), total, `${choice} ${count}`);
});

test('a length the program does not take gives no drawings', () => {
  for (const count of [0, -1, 2.5, 268435456, 4e9, 1e30, -1e30, Infinity, NaN]) {
    assert.equal(facts.drawings(3, count), 0, String(count));
  }
  assert.equal(facts.drawings(2, 268435455), 268435456);
});

test('the table names the menu in order, and a drawing\'s line is as long as its parts', () => {
  assert.equal(facts.menuNames.length, 4);
  assert.equal(facts.menuNames[facts.choice('4') - 1], facts.menuNames.at(-1));
  assert.equal(elementLine(facts, 3), facts.opening.length + 3 * facts.fieldWidth + facts.closing.length);
  assert.ok(facts.largest > 0 && facts.largest < 256, 'an element fits a byte');
  assert.ok(facts.pauseSeconds > 0);
});
