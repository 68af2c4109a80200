// The site's small forms (src/programs/web_minify.cjs): the HTML pass on cases where a careless
// one loses something, and the built site's pages and style sheets read by Chromium as their
// sources in web/ are read: the same elements, attributes, texts and style rules. And the card
// module's data joined into few segments (src/programs/web_join_data.cjs): the same memory.
//
//   NODE_PATH=/usr/share/nodejs node minify_test.mjs --site DIR [--chromium PATH]
//
// Prints one line a check and closes with "N passed, N failed".
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {checks} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const sources = path.resolve(here, '../../web');
const {minifyCss, minifyHtml, minifyJs} =
  createRequire(import.meta.url)('../../src/programs/web_minify.cjs');
const {joinData} = createRequire(import.meta.url)('../../src/programs/web_join_data.cjs');

const options = {chromium: 'chromium'};
for (let i = 2; i < process.argv.length; i += 2) {
  options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
if (!options.site) throw new Error('--site is needed');
const {check, run} = checks(process.env.LABORION_ONLY || '');

async function expectFails(promise, pattern) {
  try {
    await promise;
  } catch (error) {
    if (pattern.test(error.message)) return;
    throw new Error(`failed otherwise: ${error.message}`);
  }
  throw new Error(`did not fail (${pattern})`);
}

// A document's tree as Chromium parses it: elements with their attributes, and the text between
// them with each run of HTML white space as one space (how it renders), comments left out. A
// script's or style's text is left to the checks that run or apply it.
function treeOf(html) {
  const walk = (node) => {
    const out = [];
    let text = null;
    for (const child of node.childNodes) {
      if (child.nodeType === Node.COMMENT_NODE) continue;
      if (child.nodeType === Node.TEXT_NODE) {
        text = (text || '') + child.data;
        continue;
      }
      if (text !== null) out.push(text.replace(/[ \t\n\f\r]+/g, ' '));
      text = null;
      if (child.nodeType !== Node.ELEMENT_NODE) continue;
      const attributes = [...child.attributes].map((a) => `${a.name}=${a.value}`).sort();
      const code = /^(SCRIPT|STYLE)$/.test(child.tagName);
      const content = child.tagName === 'TEMPLATE' ? child.content : child;
      out.push([child.tagName, attributes, code ? [] : walk(content)]);
    }
    if (text !== null) out.push(text.replace(/[ \t\n\f\r]+/g, ' '));
    return out;
  };
  return JSON.stringify(walk(new DOMParser().parseFromString(html, 'text/html')));
}

// A style sheet's rules as Chromium reads and writes them back (0 and 0px, red and #f00 alike).
function rulesOf(css) {
  const sheet = new CSSStyleSheet();
  sheet.replaceSync(css);
  return [...sheet.cssRules].map((rule) => rule.cssText);
}

async function main() {
  await check('HTML: white space, comments, attributes and raw text kept as they matter', async () => {
    const cases = [
      // A run of spaces renders as one space; a line break stays one, for reading.
      ['<p>a   b\n\n  c</p>', '<p>a b\nc</p>'],
      // A comment between two runs leaves one run, not two.
      ['<b>a</b> <!-- why -->\n <b>b</b>', '<b>a</b>\n<b>b</b>'],
      // The full-width space is text, not HTML's white space.
      ['<p>準備\u3000カード \u3000 x</p>', '<p>準備\u3000カード \u3000 x</p>'],
      // Between attributes one space; in their values every space, and a '>'.
      ['<a  title="x  >  y"\n   href=\'#\'  hidden >t</a>', '<a title="x  >  y" href=\'#\' hidden>t</a>'],
      ['<pre>  a\n\n  b</pre><textarea> x\n  y</textarea>', '<pre>  a\n\n  b</pre><textarea> x\n  y</textarea>'],
      // Not code: a script from a file, data, a template.
      ['<script src="page.js">  </script>', '<script src="page.js">  </script>'],
      ['<script type="application/json"> {"a":  1} </script>', '<script type="application/json"> {"a":  1} </script>'],
      // Code: its globals keep their names; a string that would end the element stays escaped.
      ['<script>\n// why\nvar kept = 1;\n</script>', '<script>var kept=1;</script>'],
      ['<script>var s = "</" + "script>";</script>', '<script>var s="<\\/script>";</script>'],
      ['<script type="module">\nimport \'./a.js\';\nexport const b = 1;\n</script>',
       '<script type="module">import"./a.js";export const b=1;</script>'],
      ['<style>\n p  { color : red ; }\n</style>', '<style>p{color:red}</style>'],
      ['<p>a < b</p>', '<p>a < b</p>'],
    ];
    for (const [html, want] of cases) {
      const got = await minifyHtml(html, 'case.html');
      if (got !== want + '\n') throw new Error(`${JSON.stringify(html)} gave ${JSON.stringify(got)}`);
    }
  });

  await check('a file the minifiers cannot read whole stops the build', async () => {
    await expectFails(minifyHtml('<p>a<!-- never closed</p>', 'x.html'), /comment that never closes/);
    await expectFails(minifyHtml('<script>var a;', 'x.html'), /<script> never closes/);
    await expectFails(minifyHtml('<script>var = ;</script>', 'x.html'), /Unexpected token|Name expected/);
    await expectFails(minifyJs('if (', 'x.js'), /Unexpected token/);
    for (const css of ['a{color:red', 'a{colr red}', 'a{color:red}}']) {
      let said = '';
      try {
        minifyCss(css, 'x.css');
      } catch (error) {
        said = error.message;
      }
      if (!said.startsWith('x.css: clean-css:')) throw new Error(`${css} gave no error`);
    }
  });

  // The global names other files use are kept: the program's JavaScript is minified with
  // Module's name kept; the page's scripts keep theirs.
  await check('JavaScript: globals kept, or with --globals only those', async () => {
    const code = 'var Module = typeof Module != "undefined" ? Module : {};\n' +
                 'var shared = 2;\nfunction helper(value) { return value * shared; }\n' +
                 'Module.onAnswer = helper;\n';
    const page = await minifyJs(code, 'page.js');
    for (const name of ['Module', 'shared', 'helper', 'onAnswer']) {
      if (!new RegExp(`\\b${name}\\b`).test(page)) throw new Error(`page.js lost ${name}: ${page}`);
    }
    const program = await minifyJs(code, 'laborion.js', ['Module']);
    if (!/\bModule\b/.test(program) || !/\bonAnswer\b/.test(program) || /\bshared\b|\bhelper\b/.test(program)) {
      throw new Error(`laborion.js: ${program}`);
    }
    // Run as a page would, after its own Module: the hook is the program's.
    const given = {arguments: []};
    new Function('Module', program)(given);
    if (given.onAnswer(3) !== 6) throw new Error(`Module.onAnswer(3) is not 6 in ${program}`);
  });

  // Chromium's compile hint applies to the functions after it: lost, each function of card.js
  // is compiled at its first call, before the first card.
  await check('JavaScript: the compile hint and licence comments kept, before the code; other ' +
              'comments left out', async () => {
    const code = '// For the reader.\n//# allFunctionsCalledOnLoad\n/*! licence */\n' +
                 '\'use strict\';\nfunction f() { /* inside */ return 1; }\nf();\n';
    const small = await minifyJs(code, 'card.js');
    if (!small.startsWith('//# allFunctionsCalledOnLoad\n/*! licence */') || /reader|inside/.test(small)) {
      throw new Error(`the comments of ${small}`);
    }
    const site = fs.readFileSync(path.join(options.site, 'card.js'), 'utf8');
    if (!site.startsWith('//# allFunctionsCalledOnLoad\n')) {
      throw new Error(`the site's card.js starts ${site.slice(0, 60)}`);
    }
  });

  // A module of one exported page of memory and these data segments (offset, bytes), with a
  // data count section as Binaryen writes for bulk memory.
  const moduleWith = (segments) => {
    const u32 = (v) => (v < 128 ? [v] : [(v & 0x7f) | 0x80, v >> 7]);
    const i32 = (v) => (v < 64 ? [v] : [(v & 0x7f) | 0x80, v >> 7]);
    const section = (id, body) => [id, ...u32(body.length), ...body];
    const data = [...u32(segments.length)];
    for (const [offset, bytes] of segments) {
      data.push(...(typeof offset === 'number' ? [0, 0x41, ...i32(offset), 0x0b] : offset),
                ...u32(bytes.length), ...bytes);
    }
    return Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, ...section(5, [1, 0, 1]),
                        ...section(7, [1, 3, 0x6d, 0x65, 0x6d, 2, 0]),
                        ...section(12, u32(segments.length)), ...section(11, data)]);
  };
  const memoryOf = async (bytes) =>
    Buffer.from(new Uint8Array((await WebAssembly.instantiate(bytes)).instance.exports.mem.buffer,
                               0, 2048));
  const segmentsOf = (bytes) => {
    for (let at = 8; at < bytes.length; at += 2 + bytes[at + 1]) {
      if (bytes[at + 1] >= 128) throw new Error('a section too long for this test');
      if (bytes[at] === 11) return bytes[at + 2];
    }
    return 0;
  };

  await check('the card module\'s data: near segments joined, far ones kept, the same memory', async () => {
    const cases = [
      // segments, how many after
      [[[16, [1, 2, 3]], [22, [4]], [23, [5, 0, 6]]], 1],  // three bytes of zeros, then none
      [[[16, [1]], [81, [2]]], 1],                          // 64 zeros between: joined
      [[[16, [1]], [82, [2]], [300, [3, 4]], [310, [9]]], 3],  // 65 zeros: kept apart
      [[[200, [7, 7]]], 1],
    ];
    for (const [segments, after] of cases) {
      const before = moduleWith(segments);
      const out = joinData(before);
      if (!WebAssembly.validate(out)) throw new Error(`invalid module from ${JSON.stringify(segments)}`);
      if (segmentsOf(out) !== after) {
        throw new Error(`${JSON.stringify(segments)}: ${segmentsOf(out)} segments, not ${after}`);
      }
      if (!(await memoryOf(out)).equals(await memoryOf(before))) {
        throw new Error(`${JSON.stringify(segments)}: another memory`);
      }
    }
    for (const [segments, message] of [
      [[[[2, 1, 0x41, 0, 0x0b], [1]]], /not an active one/],  // memory 1
      [[[[1], [1]]], /not an active one/],                   // passive
      [[[40, [1, 2]], [16, [3]]], /out of order/],
      [[[16, [1, 2]], [17, [3]]], /out of order/],            // overlapping
    ]) {
      let threw = null;
      try {
        joinData(moduleWith(segments));
      } catch (error) {
        threw = error;
      }
      if (!threw || !message.test(threw.message)) {
        throw new Error(`${JSON.stringify(segments)}: ${threw ? threw.message : 'joined'}`);
      }
    }
  });

  await check('the built card module\'s data is joined already', async () => {
    const built = fs.readFileSync(path.join(options.site, 'laborion-card.wasm'));
    if (!joinData(built).equals(built)) throw new Error('joining it again changes it');
  });

  const browser = await chromium.launch({executablePath: options.chromium});
  try {
    const page = await (await browser.newContext({javaScriptEnabled: true})).newPage();
    await page.setContent('<!doctype html><title>compare</title>');
    const read = (file, from) => fs.readFileSync(path.join(from, file), 'utf8');

    await check('the site\'s pages parse as their sources do: elements, attributes, texts', async () => {
      for (const file of ['index.html', 'card.html', 'lesson.html']) {
        const want = await page.evaluate(treeOf, read(file, sources));
        const got = await page.evaluate(treeOf, read(file, options.site));
        if (got !== want) {
          let at = 0;
          while (at < want.length && want[at] === got[at]) ++at;
          const around = (tree) => tree.slice(Math.max(0, at - 60), at + 60);
          throw new Error(`${file} differs at ${at}: ${around(want)} | ${around(got)}`);
        }
      }
    });

    await check('the site\'s style sheets hold the rules of their sources, in order', async () => {
      for (const file of ['laborion.css', 'card.css']) {
        const want = await page.evaluate(rulesOf, read(file, sources));
        const got = await page.evaluate(rulesOf, read(file, options.site));
        if (want.length < 10) throw new Error(`${file}: only ${want.length} rules read`);
        const at = want.findIndex((rule, i) => rule !== got[i]);
        if (at >= 0 || got.length !== want.length) {
          throw new Error(`${file} rule ${at}: ${want[at]} | ${got[at]}`);
        }
      }
    });
  } finally {
    await browser.close();
  }
}

run(main);
