// A row's run of the program in process, given to the page's modules as the
// page is given it, for their tests under node: the program's output, cut
// into writes as a test says, and its facts, each once the output has given
// what came before it and once as many reads have been made; a wait at each
// step the program reads, then the line typed there.

/** The bytes of a text whose characters are bytes (the transcripts' form). */
export const bytesOf = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

/**
 * Plays `row` (a transcript: out, steps, facts): `wrote(bytes)` for each
 * piece of output, `noted(fact)` for each fact, `waits(step)` at each read
 * that waits, and `typed(bytes)` with the line typed there. `cut(bytes)`
 * gives the pieces a stretch of output is written in.
 */
export function replay(row, { wrote, noted, waits = () => {}, typed = () => {}, cut = (b) => [b] }) {
  const out = bytesOf(row.out);
  let given = 0;
  const giveUpTo = (end) => {
    if (end <= given) return;
    for (const piece of cut(out.subarray(given, end))) wrote(piece);
    given = end;
  };
  let next = 0;
  const factsBefore = (reads) => {
    for (; next < row.facts.length && row.facts[next].reads <= reads; ++next) {
      const fact = row.facts[next];
      giveUpTo(fact.written);
      // A drawing's values come as bytes, as web.cpp copies them.
      noted(fact.type === 'drawing' ? { ...fact, values: Uint8Array.from(fact.values) } : fact);
    }
  };
  row.steps.forEach((step, reads) => {
    factsBefore(reads);
    giveUpTo(step.at);
    waits(step);
    typed(bytesOf(`${step.text}${step.line ? '\n' : ''}`));
  });
  factsBefore(Infinity);
  giveUpTo(out.length);
}
