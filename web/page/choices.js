// The reader's choices, kept in the page's storage, which some private
// windows refuse: a choice is then kept for this page only.

export const KEPT = { size: 'velmora.taille', bars: 'velmora.barres', volume: 'velmora.volume' };

export function recalled(key) {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function remember(key, value) {
  try {
    if (value === null) window.localStorage.removeItem(key);
    else window.localStorage.setItem(key, String(value));
  } catch {
    // kept for this page only
  }
}
