// The program's facts, for the modules' tests under node, as the page learns
// them: from the program's own exports, in the module the browser's tree
// makes of them for node.
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { factsOf } from '../../program/facts.js';

const createModule = createRequire(import.meta.url)(resolve(process.env.VELMORA_FACTS));
export const facts = factsOf(await createModule());
