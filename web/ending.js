// Why a run of the program ended, as the page can tell it from the exit
// status: the program's abnormal end, which on the page is the end of input,
// or the interrupt, which the page makes as a shell reports it.

/** A program ended by Ctrl-C, as a shell reports one ended by SIGINT. */
export const INTERRUPTED = 128 + 2;

/** `abnormal`: the status of the program's abnormal end (facts.js). */
export function why(code, abnormal) {
  if (code === abnormal) return `la saisie est terminée (code de sortie ${code})`;
  if (code === INTERRUPTED) return `interrompu (code de sortie ${INTERRUPTED})`;
  return `code de sortie ${code}`;
}
