// The terminal's text as paper takes it: every line it holds, its rows in
// view and its scrollback, each line whole however many rows it wrapped
// onto, so that the page's print can wrap it to the sheet instead of
// cutting it at the terminal's edge. The tools read the screen with it too
// (tools/browser.mjs): it imports nothing, so that it can be installed in a
// page as it stands.

/**
 * The text of `buffer` (xterm.js's buffer: `length`, `getLine(i)` with
 * `isWrapped` and `translateToString(trimRight)`), a line a line, without
 * the spaces that end a line or the empty lines that end the text.
 */
export function printedText(buffer) {
  const lines = [];
  for (let i = 0; i < buffer.length; ++i) {
    const row = buffer.getLine(i);
    const next = buffer.getLine(i + 1);
    // A row that wraps onto the next keeps its last columns, spaces included.
    const text = row.translateToString(!(next && next.isWrapped));
    if (row.isWrapped && lines.length > 0) lines[lines.length - 1] += text;
    else lines.push(text);
  }
  return lines.map((line) => line.replace(/ +$/, '')).join('\n').replace(/\n+$/, '');
}
