// The page's views in the order they hear each event, and the one channel
// by which every event reaches them all, whoever tells it (the vocabulary
// and its tellers: model/events.js).

export function newViews() {
  const list = [];
  return {
    /** Views join the list in the order they are to hear. */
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
