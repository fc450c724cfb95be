// Why a run ended, from its exit status, or why its WebAssembly stopped it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { ProgramFailure, failureOf, why } from '../../model/ending.js';

test('each exit status is told in words', () => {
  const cases = [[0, 'code de sortie 0'], [1, 'la saisie est terminée (code de sortie 1)'],
    [130, 'interrompu (code de sortie 130)'], [141, 'code de sortie 141']];
  for (const [code, words] of cases) assert.equal(why(code, facts.abnormalStatus), words);
});

test('a failure of the WebAssembly is told by its stage, with the engine\'s words', () => {
  const cases = [
    [new ProgramFailure('compile', new ReferenceError('WebAssembly is not defined')),
      'le navigateur n’a pas pu compiler son WebAssembly (désactivé ici, ou navigateur trop ancien) ; '
        + 'le navigateur dit « ReferenceError : WebAssembly is not defined »'],
    [new ProgramFailure('instantiate', new RangeError('Out of memory')),
      'le navigateur n’a pas pu démarrer son WebAssembly ; le navigateur dit « RangeError : Out of memory »'],
    // Anything else that stops a run stopped it while it ran.
    [new WebAssembly.RuntimeError('null function'),
      'son WebAssembly s’est arrêté sur une erreur ; le navigateur dit « RuntimeError : null function »'],
    ['not an error', 'son WebAssembly s’est arrêté sur une erreur ; le navigateur dit « not an error »'],
  ];
  for (const [error, words] of cases) assert.equal(failureOf(error), words);
});
