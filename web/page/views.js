// The page's views, and the one channel by which every event reaches them
// all, in turn, whoever tells it (the vocabulary and its tellers:
// model/events.js). No view hangs on the order: each takes an event for
// itself, whoever heard it before (the voice, which hears the player's
// drawing shown with the pause it tells it at, says the same either way;
// its test holds it).

export function newViews() {
  const list = [];
  return {
    /** Views join the list. */
    add(...views) { list.push(...views); },
    tell(event) {
      for (const view of list) view.handle(event);
    },
    /** A new run, with the facts its program hands over. */
    reset(facts) {
      for (const view of list) view.reset(facts);
    },
  };
}
