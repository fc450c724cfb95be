// The keyboard stays the program's: a click or a tap on a control of the
// page does what the control does and leaves the keys to the program (at a
// desk the terminal has them again, on a touch screen the line field keeps
// its keyboard up); a control reached with Tab is still pressed with Return
// or Space; Ctrl-S and Ctrl-Q hold and release the output wherever the focus
// is; a control that goes away hands the focus on, never to the page.

/**
 * `typing()`: the element the user types in now; `coarse`: the touch
 * screen's media query. Ctrl-S and Ctrl-Q go to the flow control it is
 * given once the player is made (`flowTo`).
 */
export function newFocus({ typing, coarse }) {
  let flow = () => {};
  const control = (target) => target instanceof Element && target.closest('button');
  // (The terminal has nowhere to type until it is opened, with the first run.)
  const focusTyping = () => {
    const target = typing();
    if (target && document.activeElement !== target) target.focus();
  };
  const listeners = [
    // A button pressed by a pointer takes no focus: it stays where the user types.
    ['pointerdown', (event) => { if (control(event.target)) event.preventDefault(); }],
    ['mousedown', (event) => { if (control(event.target)) event.preventDefault(); }],
    // A click by a pointer (a keyboard's has no detail) gives a desk's keys
    // back to the terminal, wherever they were; a phone's stay where they are.
    ['click', (event) => { if (control(event.target) && event.detail > 0 && !coarse.matches) focusTyping(); }],
    // The volume's slider, moved by a pointer, gives the keys back too.
    ['pointerup', (event) => {
      if (event.target instanceof HTMLInputElement && event.target.type === 'range' && !coarse.matches) focusTyping();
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
    /**
     * `button` is to be disabled or withdrawn: if it has the focus, the next
     * control of `group` still offered takes it, else the typing does.
     */
    handOn(button, group, offered) {
      if (document.activeElement !== button) return;
      const next = group.slice(group.indexOf(button) + 1).find(offered);
      if (next) next.focus();
      else focusTyping();
    },
  };
}
