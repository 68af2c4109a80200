// Writes into the card's module (node web_card_data.cjs MODULE) what its form needs before
// any question: the reagents (laborion_card_reagents) and the form's choices
// (laborion_card_form), each the module's own answer, kept as a custom section of it
// ("laborion.reagents", "laborion.form"). The page reads them as soon as the module is
// compiled (web/card.js), without running the core: its first call compiles each function
// it reaches, some ms that the first card then does not wait for. Run again, it writes the
// sections anew.
'use strict';

const fs = require('fs');

// Each section's name and the export whose answer it holds.
const SECTIONS = {
  'laborion.reagents': 'laborion_card_reagents',
  'laborion.form': 'laborion_card_form',
};

function leb128(value) {
  const bytes = [];
  do {
    let byte = value & 0x7f;
    value >>>= 7;
    if (value) byte |= 0x80;
    bytes.push(byte);
  } while (value);
  return Buffer.from(bytes);
}

// The custom section `name` holding `payload`.
function customSection(name, payload) {
  const title = Buffer.from(name, 'utf8');
  const body = Buffer.concat([leb128(title.length), title, payload]);
  return Buffer.concat([Buffer.from([0]), leb128(body.length), body]);
}

// The module without its custom sections of `names`, section by section.
function withoutSections(binary, names) {
  const kept = [binary.subarray(0, 8)];
  let at = 8;
  const number = () => {
    let value = 0;
    let shift = 0;
    let byte;
    do {
      byte = binary[at++];
      value |= (byte & 0x7f) << shift;
      shift += 7;
    } while (byte & 0x80);
    return value >>> 0;
  };
  while (at < binary.length) {
    const start = at;
    const id = binary[at++];
    const size = number();
    const end = at + size;
    let drop = false;
    if (id === 0) {
      const length = number();
      drop = names.includes(binary.subarray(at, at + length).toString('utf8'));
    }
    if (!drop) kept.push(binary.subarray(start, end));
    at = end;
  }
  return Buffer.concat(kept);
}

// The module's answers, as card.js asks them (its imports answered as card.js does).
async function answers(binary) {
  let memory = null;
  const wasi = {
    clock_time_get(id, precision, at) {
      new DataView(memory.buffer).setBigUint64(at, BigInt(Date.now()) * 1000000n, true);
      return 0;
    },
    proc_exit(code) {
      throw new Error(`exit ${code}`);
    },
  };
  const module = await WebAssembly.compile(binary);
  for (const wanted of WebAssembly.Module.imports(module)) {
    // The C library's other system calls, never made in earnest: "not supported".
    if (wanted.module === 'wasi_snapshot_preview1' && !wasi[wanted.name]) {
      wasi[wanted.name] = () => 52;
    }
  }
  const instance = await WebAssembly.instantiate(module, {
    env: {emscripten_notify_memory_growth() {}},
    wasi_snapshot_preview1: wasi,
  });
  const core = instance.exports;
  memory = core.memory;
  core._initialize();
  const text = (address) => {
    const heap = new Uint8Array(core.memory.buffer);
    const end = heap.indexOf(0, address);
    if (end < 0) throw new Error('an answer without its end');
    return Buffer.from(heap.subarray(address, end));
  };
  const said = {};
  for (const [name, call] of Object.entries(SECTIONS)) {
    said[name] = text(core[call]());
    JSON.parse(said[name].toString('utf8'));  // the page parses it: it must be JSON
  }
  return said;
}

async function main() {
  const [file] = process.argv.slice(2);
  if (!file) throw new Error('usage: node web_card_data.cjs MODULE');
  const binary = withoutSections(fs.readFileSync(file), Object.keys(SECTIONS));
  const said = await answers(binary);
  const sections = Object.entries(said).map(([name, payload]) => customSection(name, payload));
  fs.writeFileSync(`${file}.tmp`, Buffer.concat([binary, ...sections]));
  fs.renameSync(`${file}.tmp`, file);
}

main().catch((error) => {
  console.error(`web_card_data: ${error.message}`);
  process.exit(1);
});
