// The keyboard stays the program's: a click or a tap on a control of the
// page does what the control does and leaves the keys to the program (at a
// desk the terminal has them again, on a touch screen the line field keeps
// its keyboard up), and so does one anywhere else (the bars, the progress,
// the text, the background), unless it selected text; a control reached
// with Tab is still pressed with Return or Space, and a character typed
// there goes to the program, as does one typed where nothing has the focus
// (after a reader selected text); Ctrl-S and Ctrl-Q hold and release the output
// wherever the focus is; a control that goes away hands the focus back to
// the typing. A control pressed from the keyboard while the program waits
// for a line hands the focus back to the typing too, and says so: a
// screen reader takes the digits typed on a button for its own commands,
// and the terminal is where the answer goes. The typing given the focus by
// no key, pointer or move of the page's own (a screen reader's browse mode
// moved it there, or the window came back) is told too: a screen reader
// there may still be reading, not typing. The page never gives a control
// the focus by itself.

/**
 * `typing()`: the element the user types in now; `coarse`: the touch
 * screen's media query; `waiting()`: whether the program waits for a line;
 * `back()`: told when a control pressed from the keyboard has handed the
 * focus back; `arrived()`: told when the typing took the focus by no key,
 * pointer or move of the page's. Ctrl-S and Ctrl-Q go to the flow control
 * it is given once the player is made (`flowTo`).
 */
export function newFocus({ typing, coarse, waiting = () => false, back = () => {}, arrived = () => {} }) {
  let flow = () => {};
  // When the user last pressed a key or a pointer, and whether the page
  // itself is moving the focus.
  let input = -Infinity;
  let moving = false;
  const control = (target) => target instanceof Element && target.closest('button');
  // Where a click or a tap does something of its own with the focus: a
  // control, a field, a link, the terminal's box (the terminal, or the touch
  // field's own tap).
  const ownsFocus = (target) => target instanceof Element &&
    target.closest('button, input, select, textarea, a[href], label, [contenteditable], .screen');
  // A character a key types, with no modifier but Shift: Space presses a button, Return too.
  const typesCharacter = (event) => event.key.length === 1 && event.key !== ' ' &&
    !event.ctrlKey && !event.altKey && !event.metaKey;
  const slider = (target) => target instanceof HTMLInputElement && target.type === 'range';
  const onAControl = (target) => control(target) || slider(target);
  // (The terminal has nowhere to type until it is opened, with the first run.)
  const focusTyping = (options) => {
    const target = typing();
    if (!target || document.activeElement === target) return;
    moving = true;
    try {
      target.focus(options);
    } finally {
      moving = false;
    }
  };
  // (A key or a pointer moves the focus in the task it is pressed in, or
  // in the next few; a screen reader's move comes with no input at all.)
  const BY_INPUT_MS = 500;
  const MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Insert']);
  const listeners = [
    // (A modifier alone moves nothing: the Shift of Orca's Shift+E reaches the page, the E not.)
    ['keydown', (event) => { if (!MODIFIERS.has(event.key)) input = event.timeStamp; }],
    ...['pointerdown', 'mousedown', 'touchstart'].map((type) => [type, (event) => { input = event.timeStamp; }]),
    ['focusin', (event) => {
      if (!moving && event.target === typing() && event.timeStamp - input > BY_INPUT_MS) arrived();
    }],
    // A button pressed by a pointer takes no focus: it stays where the user types.
    ['pointerdown', (event) => { if (control(event.target)) event.preventDefault(); }],
    ['mousedown', (event) => { if (control(event.target)) event.preventDefault(); }],
    // A click by a pointer (a keyboard's has no detail) on a control gives a
    // desk's keys back to the terminal, wherever they were, where a phone's
    // stay where they are; anywhere that keeps no focus of its own (the bars,
    // the text, the background) it gives them back on both, but not from a
    // reader selecting text.
    ['click', (event) => {
      if (event.detail === 0) {
        // (Once the control has acted: this listener comes first.)
        if (control(event.target) && !coarse.matches && waiting()) {
          setTimeout(() => {
            if (!waiting() || document.activeElement === typing()) return;
            focusTyping();
            back();
          });
        }
        return;
      }
      if (control(event.target)) {
        if (!coarse.matches) focusTyping();
        return;
      }
      if (ownsFocus(event.target) || String(window.getSelection?.() ?? '') !== '') return;
      focusTyping();
    }],
    // The volume's slider, moved by a pointer, gives the keys back too.
    ['pointerup', (event) => {
      if (slider(event.target) && !coarse.matches) focusTyping();
    }],
    // A character typed on a control, which takes none, is the program's:
    // the typing takes the focus before the key types, and so the key. So
    // is one typed where nothing has the focus, as after text was selected
    // (the selection is left as it is, and Ctrl-C still copies it).
    ['keydown', (event) => {
      const nowhere = event.target === document.body || event.target === document.documentElement;
      if ((onAControl(event.target) || nowhere) && typesCharacter(event)) focusTyping();
    }],
    ['keydown', (event) => {
      const kind = { s: 'toggle', q: 'start' }[event.key.toLowerCase()];
      if (!kind || !event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
      // In the terminal, the line discipline takes them as a terminal does.
      if (event.target === document.querySelector('.xterm-helper-textarea')) return;
      event.preventDefault();
      flow(kind);
    }],
  ];
  for (const [type, listener] of listeners) document.addEventListener(type, listener, true);

  return {
    focusTyping,
    /** `control(kind)`: flow control, 'toggle' or 'start'. */
    flowTo(control) { flow = control; },
    /** `button` is to be disabled or withdrawn: if it has the focus, the typing takes it back. */
    handOn(button) {
      if (document.activeElement === button) focusTyping();
    },
  };
}
