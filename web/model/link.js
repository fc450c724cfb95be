// A link that types a session: `#saisie=` and the URL-encoded text of the
// lines to type, each ended by its line end, as a user would type them.
// Only printable characters and line ends are typed, and at most
// LONGEST_TEXT bytes: a link holding anything else types nothing, and says
// why. The same text makes the link of what was typed in a run.

export const KEY = 'saisie';
/** The most a link types, in bytes of UTF-8. */
export const LONGEST_TEXT = 4096;

// No control character but the line end: C0, DEL and C1.
const CONTROL = /[\u0000-\u0009\u000b-\u001f\u007f-\u009f]/u;

/**
 * What the fragment `hash` of a link types: `{ lines }`, each line's text
 * without its line end (the last one may have none), or `{ why }` when it
 * types nothing for a reason the user is told; `{ lines: [] }` for a link
 * that asks nothing.
 */
export function linesOf(hash) {
  const prefix = `#${KEY}=`;
  if (!hash.startsWith(prefix)) return { lines: [] };
  let text;
  try {
    text = decodeURIComponent(hash.slice(prefix.length));
  } catch {
    return { why: 'le lien est mal encodé' };
  }
  text = text.replace(/\r\n/g, '\n');
  if (new TextEncoder().encode(text).length > LONGEST_TEXT) return { why: `le lien tape plus de ${LONGEST_TEXT} octets` };
  if (CONTROL.test(text)) return { why: 'le lien tient un caractère de contrôle' };
  const lines = text.split('\n');
  // A text that ends with its line end has no line after it.
  if (lines[lines.length - 1] === '') lines.pop();
  return { lines, ended: text.endsWith('\n') };
}

/** The fragment of a link that types `text`, or null when a link cannot hold it. */
export function linkOf(text) {
  const { lines, why } = linesOf(`#${KEY}=${encodeURIComponent(text)}`);
  return why || lines.length === 0 ? null : `#${KEY}=${encodeURIComponent(text)}`;
}
