// The sound view: once "Son" is pressed, a tone for each position that
// changed at each new drawing the program shows (sound.js), at the volume
// the reader chose. No audio context is made before the reader asks.
import { play, tones } from '../model/sound.js';
import { KEPT, recalled, remember } from './choices.js';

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
      if (event.type === 'shown' && event.fresh && view.on) {
        play(view.audio, tones(event.drawing, view.largest), Number(volume.value));
      }
    },
    reset(facts) {
      view.largest = facts.largest;
    },
  };
}
