// Why a run of the program ended, as the page can tell it from the exit status.

/** A program ended by Ctrl-C, as a shell reports one ended by SIGINT. */
export const INTERRUPTED = 128 + 2;
/** The status of a program whose input ran out. */
export const INPUT_ENDED = 1;

export function why(code) {
  if (code === INPUT_ENDED) return `la saisie est terminée (code de sortie ${INPUT_ENDED})`;
  if (code === INTERRUPTED) return `interrompu (code de sortie ${INTERRUPTED})`;
  return `code de sortie ${code}`;
}
