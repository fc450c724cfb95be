// Why the browser did not let the page copy, in words a reader can act on:
// shared by every control that copies (Lien, Copier le bilan).

/** The reason `error` (what navigator.clipboard.writeText rejected with) gives. */
export function whyNotCopied(error) {
  if (!navigator.clipboard) return 'le navigateur n’ouvre pas le presse-papiers à cette page';
  if (error?.name === 'NotAllowedError') {
    return 'le navigateur n’a pas permis à la page d’écrire dans le presse-papiers (dans le cadre d’une autre page, par exemple)';
  }
  return `le navigateur a refusé (${error?.name ?? error})`;
}
