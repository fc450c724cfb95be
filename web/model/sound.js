// The sound of a drawing: a short tone for each position that changed, up to
// a few voices, its pitch rising with the value as in the best-known
// sonification of sorting. A drawing with no change plays nothing. The
// tones are pure; playing them takes an audio context, which the page makes
// only once the user has asked for sound.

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

/**
 * Plays `frequencies` together on `context` (an AudioContext), at `volume`
 * 0..1 shared between them, each with a soft start and end.
 */
export function play(context, frequencies, volume) {
  const start = context.currentTime;
  for (const frequency of frequencies) {
    const tone = context.createOscillator();
    const level = context.createGain();
    tone.type = 'triangle';
    tone.frequency.value = frequency;
    const peak = (0.25 * volume) / frequencies.length;
    level.gain.setValueAtTime(0, start);
    level.gain.linearRampToValueAtTime(peak, start + 0.01);
    level.gain.linearRampToValueAtTime(0, start + TONE_SECONDS);
    tone.connect(level).connect(context.destination);
    tone.start(start);
    tone.stop(start + TONE_SECONDS + 0.01);
  }
}
