// The bars view: the drawing the player shows, painted on the canvas in the
// reader's colour scheme, and its name for a screen reader. "Barres" shows
// or hides it, a choice the page remembers.
import { COLOURS, columns, paint } from '../model/bars.js';
import { KEPT, recalled, remember } from './choices.js';
import { EVENT } from '../model/events.js';

export function newBarsView({ canvas, button, dark }) {
  // `text`: the page's text size in CSS pixels, which the notches follow;
  // it changes only with the window, which resizes the canvas too.
  // `room`: the canvas's size in CSS pixels, as its observer last saw it:
  // read at each drawing, it would lay the page out again there, as the
  // terminal has just changed it.
  const view = {
    on: recalled(KEPT.bars) !== 'non', shown: null, largest: 1, text: 16, room: { width: 0, height: 0 },
    // Paper takes the light scheme, whatever the screen's.
    printing: false,
  };
  const repaint = () => {
    if (!view.on || !view.shown) return;
    const scale = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(view.room.width * scale));
    const height = Math.max(1, Math.round(view.room.height * scale));
    if (canvas.width !== width || canvas.height !== height) Object.assign(canvas, { width, height });
    const { values, before } = view.shown;
    paint(canvas.getContext('2d'), columns(values, before, width), { width, height, largest: view.largest },
      COLOURS[dark.matches && !view.printing ? 'dark' : 'light'], view.text * scale);
  };
  const showOn = (on) => {
    view.on = on;
    button.setAttribute('aria-pressed', String(on));
    document.body.classList.toggle('no-bars', !on);
    repaint();
  };
  const toggle = () => {
    showOn(!view.on);
    remember(KEPT.bars, view.on ? 'oui' : 'non');
  };
  button.addEventListener('click', toggle);
  dark.addEventListener('change', repaint);
  for (const [event, printing] of [['beforeprint', true], ['afterprint', false]]) {
    addEventListener(event, () => {
      view.printing = printing;
      repaint();
    });
  }
  new ResizeObserver(([{ contentRect }]) => {
    view.text = parseFloat(getComputedStyle(document.documentElement).fontSize);
    view.room = { width: contentRect.width, height: contentRect.height };
    repaint();
  }).observe(canvas);
  showOn(view.on);
  return {
    handle(event) {
      if (event.type !== EVENT.shown) return;
      view.shown = event.drawing;
      canvas.classList.remove('idle');
      const { k, total, values } = event.drawing;
      canvas.setAttribute('aria-label', `Barres : ${values.length} éléments, ${total === null ? `dessin ${k}` : `dessin ${k} sur ${total}`}`);
      repaint();
    },
    reset(facts) {
      view.largest = facts.largest;
      // (A canvas that has shown nothing has nothing to clear, nor a context yet.)
      if (view.shown) canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
      view.shown = null;
      canvas.classList.add('idle');
      canvas.setAttribute('aria-label', 'Barres : aucun dessin');
    },
  };
}
