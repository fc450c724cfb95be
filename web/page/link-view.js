// A link that types a session (link.js): the page's own link, opened with
// `#saisie=`, types its lines in the first run, each once the program waits
// for it, as a user would; one put in the page's own address later starts
// the program again and types its lines in that run; "Lien" copies the link of what was typed in the
// run going on. What a link cannot do is said beside the button, and told
// to the views as a note ({ type: 'note', text }).
import { LONGEST_TEXT, linesOf, linkOf } from '../model/link.js';
import { whyNotCopied } from './clipboard.js';
import { EVENT } from '../model/events.js';

/** `restart()` starts the program again, for a link put in the page's address. */
export function newLinkView({ keyboard, button, note, tell, restart }) {
  let asked = linesOf(window.location.hash);
  const view = {
    // The lines still to type, the first run's only, and whether the last
    // of them ends with its line end.
    lines: asked.lines ?? [], ended: asked.ended ?? true, runs: 0,
    // What was typed in this run, while a link can hold it.
    typed: '', tooLong: false,
  };
  const decoder = new TextDecoder();
  const say = (text) => {
    note.textContent = text;
    tell({ type: 'note', text });
  };
  const copy = async () => {
    const fragment = view.tooLong ? null : linkOf(view.typed);
    if (fragment === null) {
      say(view.tooLong || view.typed !== '' ? 'Ce qui a été tapé ne tient pas dans un lien.' : 'Rien n’a encore été tapé.');
      return;
    }
    const link = `${window.location.href.split('#')[0]}${fragment}`;
    // Inside another page's frame the page cannot know that page's address:
    // the link opens velmora alone.
    const alone = window.top !== window.self ? ' Il ouvre velmora seul, sans la page qui le contient.' : '';
    try {
      await navigator.clipboard.writeText(link);
      say(`Lien copié : il tape ce qui a été tapé dans ce lancement.${alone}`);
    } catch (error) {
      say(`Le lien n’a pas été copié : ${whyNotCopied(error)}.${alone} Le voici : ${link}`);
    }
  };
  button.addEventListener('click', copy);
  // A link put in the address of the page's own tab: its session, from the start.
  window.addEventListener('hashchange', () => {
    const link = linesOf(window.location.hash);
    if (!link.why && link.lines.length === 0) return;
    asked = link;
    Object.assign(view, { lines: link.lines ?? [], ended: link.ended ?? true, runs: 0 });
    restart();
  });
  return {
    handle(event) {
      if (event.type === EVENT.typed) {
        if (!view.tooLong && view.typed.length + event.bytes.length <= LONGEST_TEXT) {
          view.typed += decoder.decode(event.bytes);
        } else {
          view.tooLong = true;
        }
      } else if (event.type === EVENT.waits && view.lines.length > 0) {
        const line = view.lines.shift();
        const end = view.lines.length > 0 || view.ended ? '\r' : '';
        // Once the program's read is waiting for it, as keys come.
        setTimeout(() => keyboard.type(`${line}${end}`), 0);
      }
    },
    reset() {
      view.runs += 1;
      if (view.runs > 1) view.lines = [];
      else if (asked.why) say(`Le lien ne tape rien : ${asked.why}.`);
      Object.assign(view, { typed: '', tooLong: false });
    },
  };
}
