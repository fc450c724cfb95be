// The program's WebAssembly as the page receives it: data blocks that the
// parser adds after the page's script, one after the other. Their coming is
// shown on the progress bar, each block whole once the next has begun, and
// the program is compiled once the page is read to its end. Until the
// script has come, the bar moves without a measure, and the controls say
// that they wait for it.

/**
 * `{ program, ready }`: `program`, the promise of the WebAssembly in base64,
 * as a data block's `textContent`; `ready()`, once a run has its module:
 * the bar goes.
 */
export function newLoading({ root, progress }) {
  const blocks = () => root.querySelectorAll('script[type="application/wasm"]');
  const program = new Promise((resolve) => {
    const observer = new MutationObserver(() => { progress.value = Math.max(0, blocks().length - 1); });
    const whole = () => {
      observer.disconnect();
      progress.value = progress.max;
      resolve({ textContent: [...blocks()].map((block) => block.textContent).join('') });
    };
    if (document.readyState !== 'loading') {
      whole();
      return;
    }
    progress.value = Math.max(0, blocks().length - 1);
    observer.observe(root, { childList: true });
    document.addEventListener('DOMContentLoaded', whole, { once: true });
  });
  // The controls act from now on.
  for (const control of document.querySelectorAll('[aria-disabled="true"]')) control.removeAttribute('aria-disabled');
  return { program, ready() { progress.hidden = true; } };
}

/** The keys typed before the page's script came (the page's head keeps them), taken once. */
export function earlyKeys(root) {
  const keys = root.dataset.typed ?? '';
  delete root.dataset.typed;
  return keys;
}
