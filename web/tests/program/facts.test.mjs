// The facts the page learns from the program before it runs: the table it hands over.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { elementLine } from '../../model/screen.js';
import { facts } from '../model/facts.mjs';

test('the table names the menu in order, and a drawing\'s line is as long as its parts', () => {
  assert.deepEqual(facts.menuNames, ['PROPAGATION', 'SELECTION', 'INSERTION', 'QUITTER']);
  assert.equal(elementLine(facts, 3), facts.opening.length + 3 * facts.fieldWidth + facts.closing.length);
  assert.ok(facts.largest > 0 && facts.largest < 256, 'an element fits a byte');
  assert.ok(facts.pauseSeconds > 0);
});
