// Joins a linked WebAssembly module's data segments where only a few zero bytes lie between
// them (node web_join_data.cjs MODULE, rewritten in place). Binaryen cuts the data at every
// run of some ten zeros, which a table of structs is full of (an empty optional, a false flag,
// a round double): hundreds of segments, each with a header of offset and size that gzip
// cannot shorten, where the zeros themselves would cost it almost nothing. The memory starts
// zeroed, so the zeros written in between change nothing. Only active segments of memory 0
// at constant offsets, in rising order, are joined; any other form of data stops the build.
'use strict';

const fs = require('fs');

// The largest run of zeros written to join two segments: a longer one stays a gap.
const kJoinedGap = 64;

function readU32(bytes, at) {
  let value = 0;
  for (let shift = 0; ; shift += 7) {
    const byte = bytes[at.pos++];
    value += (byte & 0x7f) * 2 ** shift;
    if (byte < 0x80) return value;
  }
}

function writeU32(value) {
  const out = [];
  do {
    let byte = value % 128;
    value = Math.floor(value / 128);
    if (value) byte |= 0x80;
    out.push(byte);
  } while (value);
  return Buffer.from(out);
}

// An i32.const's operand: signed LEB128.
function readI32(bytes, at) {
  let value = 0;
  let shift = 0;
  let byte;
  do {
    byte = bytes[at.pos++];
    value |= (byte & 0x7f) << shift;
    shift += 7;
  } while (byte & 0x80);
  return shift < 32 && byte & 0x40 ? value | (-1 << shift) : value;
}

function writeI32(value) {
  const out = [];
  for (;;) {
    const byte = value & 0x7f;
    value >>= 7;
    if ((value === 0 && !(byte & 0x40)) || (value === -1 && byte & 0x40)) {
      out.push(byte);
      return Buffer.from(out);
    }
    out.push(byte | 0x80);
  }
}

function readSegments(body, file) {
  const at = {pos: 0};
  const count = readU32(body, at);
  const segments = [];
  for (let i = 0; i < count; ++i) {
    if (body[at.pos++] !== 0 || body[at.pos++] !== 0x41) {
      throw new Error(`${file}: data segment ${i} is not an active one at an i32.const offset`);
    }
    const offset = readI32(body, at) >>> 0;
    if (body[at.pos++] !== 0x0b) throw new Error(`${file}: data segment ${i}'s offset is no constant`);
    const size = readU32(body, at);
    segments.push({offset, bytes: body.subarray(at.pos, at.pos + size)});
    at.pos += size;
  }
  return segments;
}

function joined(segments, file) {
  const out = [];
  for (const segment of segments) {
    const last = out[out.length - 1];
    const end = last ? last.offset + last.size : 0;
    if (last && segment.offset < end) throw new Error(`${file}: data segments out of order`);
    if (last && segment.offset - end <= kJoinedGap) {
      last.parts.push(Buffer.alloc(segment.offset - end), segment.bytes);
      last.size = segment.offset + segment.bytes.length - last.offset;
    } else {
      out.push({offset: segment.offset, size: segment.bytes.length, parts: [segment.bytes]});
    }
  }
  return out;
}

function section(id, body) { return Buffer.concat([Buffer.from([id]), writeU32(body.length), body]); }

// The module `module` (a Buffer) with its data joined.
function joinData(module, file = 'module') {
  if (module.length < 8 || module.readUInt32LE(0) !== 0x6d736100) {
    throw new Error(`${file}: not a WebAssembly module`);
  }
  const sections = [];
  let segments = null;
  const at = {pos: 8};
  while (at.pos < module.length) {
    const id = module[at.pos++];
    const size = readU32(module, at);
    const body = module.subarray(at.pos, at.pos + size);
    at.pos += size;
    if (id === 11) segments = joined(readSegments(body, file), file);
    sections.push({id, body});
  }
  if (!segments) return module;
  const parts = [module.subarray(0, 8)];
  for (const {id, body} of sections) {
    if (id === 11) {
      const data = [writeU32(segments.length)];
      for (const s of segments) {
        data.push(Buffer.from([0, 0x41]), writeI32(s.offset | 0), Buffer.from([0x0b]),
                  writeU32(s.size), ...s.parts);
      }
      parts.push(section(11, Buffer.concat(data)));
    } else if (id === 12) {
      parts.push(section(12, writeU32(segments.length)));  // the data count
    } else {
      parts.push(section(id, body));
    }
  }
  return Buffer.concat(parts);
}

module.exports = {joinData};

if (require.main === module) {
  const file = process.argv[2];
  if (!file || process.argv.length !== 3) {
    console.error('usage: node web_join_data.cjs MODULE.wasm');
    process.exit(2);
  }
  try {
    const out = joinData(fs.readFileSync(file), file);
    // Written whole or not at all, so that a failed build leaves no half file behind.
    fs.writeFileSync(file + '.tmp', out);
    fs.renameSync(file + '.tmp', file);
  } catch (error) {
    console.error(`web_join_data: ${error.message}`);
    process.exit(1);
  }
}
