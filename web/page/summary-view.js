// The session's table of sorts, "Bilan", beside the terminal: a row a pass
// (summary.js), kept across Relancer and Interrompre until the page is left.
// It is a table a screen reader reads by rows and columns, in a box that
// scrolls on a phone; "Copier le bilan" copies it as tab-separated text for
// a spreadsheet, and says whether it could.
import { COLUMNS, SHORT, asText, cells, follow, newSummary, restarted } from '../model/summary.js';
import { whyNotCopied } from './clipboard.js';

export function newSummaryView({ section, table, button, note }) {
  const summary = newSummary();
  const head = table.createTHead().insertRow();
  COLUMNS.forEach((name, i) => {
    const cell = document.createElement('th');
    cell.scope = 'col';
    if (SHORT[i] === name) {
      cell.textContent = name;
    } else {
      // Short for the eye, whole for the ear.
      const shown = document.createElement('span');
      shown.ariaHidden = 'true';
      shown.title = name;
      shown.textContent = SHORT[i];
      const said = document.createElement('span');
      said.className = 'visually-hidden';
      said.textContent = name;
      cell.append(shown, said);
    }
    head.append(cell);
  });
  const body = table.createTBody();
  // The rows as they are now: the last one changes while its pass goes on.
  const render = () => {
    section.hidden = summary.rows.length === 0;
    while (body.rows.length > summary.rows.length) body.deleteRow(0);
    summary.rows.forEach((row, i) => {
      const tr = body.rows[i] ?? body.insertRow();
      const texts = cells(row);
      while (tr.cells.length < texts.length) {
        const cell = document.createElement(tr.cells.length === 0 ? 'th' : 'td');
        if (tr.cells.length === 0) cell.scope = 'row';
        tr.append(cell);
      }
      texts.forEach((text, c) => {
        if (tr.cells[c].textContent !== text) tr.cells[c].textContent = text;
      });
    });
  };
  button.addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(asText(summary));
      note.textContent = 'Bilan copié : il se colle dans un tableur.';
    } catch (error) {
      note.textContent = `Le bilan n’a pas été copié : ${whyNotCopied(error)}. Sélectionnez le tableau pour le copier.`;
    }
  });
  return {
    handle(event) {
      if (follow(summary, event, performance.now())) render();
    },
    reset() {
      if (restarted(summary, performance.now())) render();
    },
  };
}
