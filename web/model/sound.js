// The sound of a drawing: a short tone for each position that changed, up to
// a few voices, its pitch rising with the value as in the best-known
// sonification of sorting. A drawing with no change plays nothing. The
// tones are pure; the sound's view plays them (page/sound-view.js).

/** At most this many tones a drawing. */
export const VOICES = 4;
export const TONE_SECONDS = 0.15;

/** The pitch of a value from 0 to `largest`, in hertz. */
export const pitch = (value, largest) => 120 + 1200 * (value / largest) ** 2;

/** The tones of a drawing shown, whose values go up to `largest`: one a changed position, the first VOICES of them. */
export function tones(drawing, largest) {
  if (!drawing.changes) return [];
  return drawing.changes.positions.slice(0, VOICES).map((p) => pitch(drawing.values[p], largest));
}
