// Why a run ended, from its exit status.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { why } from '../ending.js';

test('each exit status is told in words', () => {
  const cases = [[0, 'code de sortie 0'], [1, 'la saisie est terminée (code de sortie 1)'],
    [130, 'interrompu (code de sortie 130)'], [141, 'code de sortie 141']];
  for (const [code, words] of cases) assert.equal(why(code, facts.abnormalStatus), words);
});
