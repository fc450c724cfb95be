// A touch screen's line field holds the line being edited, and a phone's
// keyboard edits it as it likes: what changed in it is typed, as the keys
// that would have made the change at a terminal.
import { pending } from './line.js';

const RUB_OUT = '\x7f';

/**
 * The keys that turn the line being edited into `value`: rub-outs of whole
 * characters, each with its combining marks, until the line is where
 * `value` begins, then the rest of `value`.
 */
export function keysFor(line, value) {
  const text = pending(line);
  let used = line.used;
  let count = line.count;
  while (!value.startsWith(text.slice(0, used))) {
    count -= 1;
    used -= line.sizes[count];
  }
  return RUB_OUT.repeat(line.count - count) + value.slice(used);
}
