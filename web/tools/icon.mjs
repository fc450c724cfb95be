// The site's icons, drawn for velmora: bars of a vector being sorted, the
// sorted part in the page's bar colour and the two just exchanged in its
// colour for a change, on the terminal's dark ground, with the safe margin
// a maskable icon needs. A PNG made here, the same bytes at every making.
import { SCHEMES } from '../model/palette.js';
import { deflateSync } from 'node:zlib';

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const { ground, bar, changed } = SCHEMES.dark.bars;
const GROUND = rgb(ground);
const BAR = rgb(bar);
const CHANGED = rgb(changed);
// The heights of the bars, 0..1, and which of them changed.
const HEIGHTS = [0.25, 0.4, 0.55, 0.7, 0.3, 0.85, 1.0, 0.6];
const CHANGED_AT = new Set([4, 7]);

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

/** The icon of `size` × `size` pixels, as the bytes of a PNG. */
export function icon(size) {
  // Rows of RGB, each after its filter byte (none).
  const raw = Buffer.alloc(size * (1 + 3 * size));
  const margin = Math.round(size * 0.2);
  const room = size - 2 * margin;
  const step = room / HEIGHTS.length;
  const gap = Math.max(1, Math.round(step / 6));
  for (let y = 0; y < size; ++y) {
    raw[y * (1 + 3 * size)] = 0;
    for (let x = 0; x < size; ++x) {
      let colour = GROUND;
      const i = Math.floor((x - margin) / step);
      if (x >= margin && i < HEIGHTS.length && x - margin - i * step < step - gap) {
        const top = margin + room - Math.round(HEIGHTS[i] * room);
        if (y >= top && y < margin + room) colour = CHANGED_AT.has(i) ? CHANGED : BAR;
      }
      raw.set(colour, y * (1 + 3 * size) + 1 + 3 * x);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, no interlace
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}
