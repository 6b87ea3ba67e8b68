// Reads the PNG pictures the game writes (8-bit RGB or RGBA, not interlaced) and compares two.
'use strict';

const zlib = require('zlib');

// { width, height, rgba } of a PNG file's bytes; throws naming what it cannot read.
function decodePng(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(signature)) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
        throw new Error(`PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}: only 8-bit RGB/RGBA, not interlaced, is read`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (!channels) throw new Error('PNG without a header');
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new Error('PNG data is short');
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[out + x - channels] : 0;
      const up = y > 0 ? pixels[out - stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[out - stride + x - channels] : 0;
      let value;
      switch (filter) {
        case 0: value = line[x]; break;
        case 1: value = line[x] + left; break;
        case 2: value = line[x] + up; break;
        case 3: value = line[x] + ((left + up) >> 1); break;
        case 4: {
          const p = left + up - upLeft;
          const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
          value = line[x] + (pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft);
          break;
        }
        default: throw new Error(`PNG line ${y} has an unknown filter ${filter}`);
      }
      pixels[out + x] = value & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    for (let c = 0; c < 3; ++c) rgba[i * 4 + c] = pixels[i * channels + c];
    rgba[i * 4 + 3] = channels === 4 ? pixels[i * channels + 3] : 255;
  }
  return { width, height, rgba };
}

// The share of pixels (0..1) whose colour channels are all equal, and all within tolerance.
function comparePngs(aBytes, bBytes, tolerance) {
  const a = decodePng(aBytes), b = decodePng(bBytes);
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`the pictures differ in size: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let equal = 0, close = 0;
  const count = a.width * a.height;
  for (let i = 0; i < count; ++i) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) worst = Math.max(worst, Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]));
    if (worst === 0) ++equal;
    if (worst <= tolerance) ++close;
  }
  return { equal: equal / count, close: close / count };
}

// Where the reference and the other reference differ (the pixels a change of language redraws),
// the share of them in which the picture is within tolerance of the reference.
function compareWhereDiffering(pictureBytes, referenceBytes, otherBytes, tolerance) {
  const p = decodePng(pictureBytes), r = decodePng(referenceBytes), o = decodePng(otherBytes);
  if (p.width !== r.width || p.height !== r.height || o.width !== r.width || o.height !== r.height)
    throw new Error('the pictures differ in size');
  let differing = 0, close = 0;
  for (let i = 0; i < r.width * r.height; ++i) {
    let apart = 0, worst = 0;
    for (let c = 0; c < 3; ++c) {
      apart = Math.max(apart, Math.abs(r.rgba[i * 4 + c] - o.rgba[i * 4 + c]));
      worst = Math.max(worst, Math.abs(p.rgba[i * 4 + c] - r.rgba[i * 4 + c]));
    }
    if (apart <= tolerance) continue;
    ++differing;
    if (worst <= tolerance) ++close;
  }
  return { differing, close: differing ? close / differing : 1 };
}

module.exports = { decodePng, comparePngs, compareWhereDiffering };
