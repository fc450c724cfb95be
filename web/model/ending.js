// Why a run of the program ended, as the page can tell it from the exit
// status: the program's abnormal end, which on the page is the end of input,
// or the interrupt, which the page makes as a shell reports it; or why its
// WebAssembly stopped it before any end.

/** A program ended by Ctrl-C, as a shell reports one ended by SIGINT. */
export const INTERRUPTED = 128 + 2;

/** `abnormal`: the status of the program's abnormal end (facts.js). */
export function why(code, abnormal) {
  if (code === abnormal) return `la saisie est terminée (code de sortie ${code})`;
  if (code === INTERRUPTED) return `interrompu (code de sortie ${INTERRUPTED})`;
  return `code de sortie ${code}`;
}

/**
 * The program's WebAssembly failed: it would not compile (`stage`
 * 'compile'), would not start ('instantiate'), or stopped while it ran
 * ('run'); `cause` is what the engine threw.
 */
export class ProgramFailure extends Error {
  constructor(stage, cause) {
    super(`${stage}: ${cause}`, { cause });
    this.stage = stage;
  }
}

const STAGES = {
  compile: 'le navigateur n’a pas pu compiler son WebAssembly (désactivé ici, ou navigateur trop ancien)',
  instantiate: 'le navigateur n’a pas pu démarrer son WebAssembly',
  run: 'son WebAssembly s’est arrêté sur une erreur',
};

/**
 * Why the program stopped, in words a student can read out to a teacher:
 * what failed, then the engine's own words. `error`: a ProgramFailure, or
 * whatever else stopped the run, taken as a failure while it ran.
 */
export function failureOf(error) {
  const stage = error instanceof ProgramFailure ? error.stage : 'run';
  const cause = error instanceof ProgramFailure ? error.cause : error;
  const words = cause instanceof Error ? `${cause.name} : ${cause.message}` : String(cause);
  return `${STAGES[stage]} ; le navigateur dit « ${words} »`;
}
