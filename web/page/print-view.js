// On paper: the terminal's whole text in place of its rows in view, which
// a sheet would cut at the terminal's edge and at its last row (the style
// sheet's print rules show one and hide the other). The text is set as the
// print begins and let go once it is over; the run goes on meanwhile.
import { printedText } from '../model/printed.js';

export function newPrintView({ terminal, sheet }) {
  addEventListener('beforeprint', () => { sheet.textContent = printedText(terminal.buffer.active); });
  addEventListener('afterprint', () => { sheet.textContent = ''; });
}
