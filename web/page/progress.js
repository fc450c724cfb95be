// The progress view: which drawing of the pass the player shows, of how
// many, and how long the rest will take.
import { progress } from '../pass.js';

const NONE = 'Aucun tri pour l’instant.';

export function newProgressView(line) {
  return {
    handle(event) {
      if (event.type !== 'shown') return;
      const where = progress(event.drawing);
      line.textContent = event.drawing.name ? `${event.drawing.name} · ${where}` : where;
    },
    reset() {
      line.textContent = NONE;
    },
    dispose() {},
  };
}
