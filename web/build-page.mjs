// Makes the one self-contained page: the template with xterm.js, its style
// sheet and licence, the program's module and the page's glue inlined.
// Usage: node build-page.mjs MODULE_JS OUTPUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [moduleJs, output] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const xterm = join(here, 'node_modules', '@xterm', 'xterm');

// A script may not hold its own end tag; source maps are not shipped.
const script = (text) =>
  text.replace(/^\/\/# sourceMappingURL=.*$/gm, '').replace(/<\/(script)/gi, '<\\/$1');
const parts = {
  'xterm.css': readFileSync(join(xterm, 'css', 'xterm.css'), 'utf8'),
  'xterm.js': script(readFileSync(join(xterm, 'lib', 'xterm.js'), 'utf8')),
  'velmora.js': script(readFileSync(moduleJs, 'utf8')),
  'page.js': script(readFileSync(join(here, 'page.js'), 'utf8')),
  // An HTML comment may not hold two hyphens in a row.
  'xterm.LICENSE': readFileSync(join(xterm, 'LICENSE'), 'utf8').replace(/--/g, '- -'),
};
let page = readFileSync(join(here, 'velmora.html'), 'utf8');
for (const [name, text] of Object.entries(parts)) {
  const mark = name.endsWith('.LICENSE') ? `@${name}@` : `/*@${name}@*/`;
  if (!page.includes(mark)) throw new Error(`the template has no place for ${name}`);
  page = page.replace(mark, () => text);
}
writeFileSync(output, page);
