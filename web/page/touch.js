// Typing on a touch screen: the page's own line field, where a phone's
// keyboard works, holds the line being edited, and keys give what a phone's
// keyboard has not: Entrée, Effacer, the end of input and the interrupt.
import { keysFor } from '../model/field.js';

const KEYS = { enter: '\r', erase: '\x7f', end: '\x04', interrupt: '\x03' };

export function newTouch({ keyboard, field, form, keys, screenBox, coarse, stopped }) {
  // The field shows the line being edited, nothing once the run has ended.
  const showLine = () => {
    const text = stopped() ? '' : keyboard.pending();
    if (field.value !== text) field.value = text;
  };
  const press = (text) => {
    keyboard.type(text);
    showLine();
  };
  // Once the run has ended the field holds only what was typed since: the
  // first key starts the program again and is its own, as at a keyboard.
  const typedInField = () => press(stopped() ? field.value : keysFor(keyboard.line(), field.value));
  const listeners = [
    [field, 'input', (event) => { if (!event.isComposing) typedInField(); }],
    [field, 'compositionend', typedInField],
    [field, 'keydown', (event) => {
      const letter = event.ctrlKey && event.key.length === 1 ? event.key.toLowerCase() : '';
      const control = { d: KEYS.end, u: '\x15', c: field.selectionStart === field.selectionEnd ? KEYS.interrupt : '' };
      if (!control[letter]) return;
      event.preventDefault();
      press(control[letter]);
    }],
    [form, 'submit', (event) => {
      event.preventDefault();
      press(KEYS.enter);
    }],
    // A tap on the terminal types in the field, where a phone's keyboard works.
    [screenBox, 'click', () => { if (coarse.matches) field.focus(); }],
  ];
  for (const button of keys) {
    // A key leaves the keyboard where it was: pressing one takes no focus.
    listeners.push([button, 'pointerdown', (event) => event.preventDefault()],
      [button, 'mousedown', (event) => event.preventDefault()],
      [button, 'click', () => press(KEYS[button.dataset.key])]);
  }
  for (const [target, type, listener] of listeners) target.addEventListener(type, listener);
  keyboard.whenTaken(showLine);
  return {
    showLine,
    handle() {},
    reset: showLine,
  };
}
