// The sound view: once "Son" is pressed, a tone for each position that
// changed at each new drawing the program shows (sound.js), at the volume
// the reader chose. No audio context is made before the reader asks.
import { TONE_SECONDS, tones } from '../model/sound.js';
import { KEPT, recalled, remember } from './choices.js';
import { EVENT } from '../model/events.js';

export function newSoundView({ button, volume }) {
  const view = { on: false, audio: null, largest: 1 };
  volume.value = String(Math.min(Math.max(Number(recalled(KEPT.volume) ?? 0.5), 0), 1));
  const toggle = () => {
    view.on = !view.on;
    if (view.on) {
      view.audio ??= new AudioContext();
      view.audio.resume();
    }
    button.setAttribute('aria-pressed', String(view.on));
    volume.hidden = !view.on;
  };
  const kept = () => remember(KEPT.volume, volume.value);
  button.addEventListener('click', toggle);
  volume.addEventListener('input', kept);
  return {
    handle(event) {
      if (event.type === EVENT.shown && event.fresh && view.on) {
        play(view.audio, tones(event.drawing, view.largest), Number(volume.value));
      }
    },
    reset(facts) {
      view.largest = facts.largest;
    },
  };
}

/**
 * Plays `frequencies` together on `context` (an AudioContext), at `volume`
 * 0..1 shared between them, each with a soft start and end.
 */
function play(context, frequencies, volume) {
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
