// The pace of a pass's drawings, as measured: the program pauses between
// two drawings, and a long vector takes its own time to write and draw
// besides, so the time left is counted from the drawings seen.

/** The intervals the pace is measured over: the latest this many, once this few have come. */
const MEASURED = 16;
const FEWEST = 3;

export function newPace() {
  // When the last drawing came (ms), whether nothing held the output since,
  // and the latest intervals between two drawings.
  return { at: null, clean: true, intervals: [] };
}

/** A drawing of the pass came at `now` (ms); its number k (1 starts a pass). */
export function arrived(pace, k, now) {
  if (k === 1) Object.assign(pace, newPace());
  else if (pace.at !== null && pace.clean) {
    pace.intervals.push(now - pace.at);
    if (pace.intervals.length > MEASURED) pace.intervals.shift();
  }
  pace.at = now;
  pace.clean = true;
}

/** The output was held: the interval it falls in is the reader's, not the program's. */
export function held(pace) {
  pace.clean = false;
}

/**
 * The page was hidden, or came back: the browser slows a hidden page's
 * timers, so the intervals measured before are not the program's pace now.
 */
export function hidden(pace) {
  pace.intervals = [];
  pace.clean = false;
}

/** Seconds a drawing: the median of the intervals measured, or `nominal` before a few have come. */
export function secondsEach(pace, nominal) {
  if (pace.intervals.length < FEWEST) return nominal;
  const sorted = [...pace.intervals].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  const median = sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  return Math.max(median / 1000, nominal);
}
