// Writes the small form of one of the page's files for the site (node web_minify.cjs INPUT
// OUTPUT, the kind by INPUT's name): JavaScript through terser, style sheets through clean-css,
// and HTML by its own pass below, whose inline scripts and style go through the same two. The
// sources in web/ stay readable; what a visitor downloads is the small form.
//
// Kept as written, because other files use them from outside: global names (terser mangles
// only names local to a function, and the page's scripts keep theirs inside one function
// each; --globals below for the program's JavaScript), property names (Module's hooks, window.laborion...), element ids and attribute values,
// every string (the page's texts and error messages), licence comments and compile hints.
'use strict';

const fs = require('fs');
const path = require('path');

// Debian's node-terser and node-clean-css, found through NODE_PATH=/usr/share/nodejs (the build
// sets it).
function load(name) {
  try {
    return require(name);
  } catch (error) {
    if (error.code === 'MODULE_NOT_FOUND') {
      error.message = `${name} is not installed (Debian's node-${name}, on NODE_PATH): ` +
                      error.message.split('\n')[0];
    }
    throw error;
  }
}

// With `globals` (the names other scripts use), the file's own top-level names are shortened
// too, all but those: for a script whose globals no other file reads (the program's
// JavaScript, which the page reaches only through Module).
// A module (`module`) may import and export; its own names are its own.
// Comments kept besides: licence comments (terser's own choice) and Chromium's compile hint
// (`//# allFunctionsCalledOnLoad`: every function compiled as the script downloads, not each
// at its first call).
const KEPT_COMMENTS = /@preserve|@copyright|@lic|@cc_on|^\**!|^# allFunctionsCalledOnLoad$/i;
async function minifyJs(code, name, globals = null, module = false) {
  const options = {ecma: 2020, compress: {passes: 2}, mangle: true, module,
                   format: {comments: KEPT_COMMENTS}};
  if (globals) Object.assign(options, {toplevel: true, mangle: {reserved: globals}});
  const result = await load('terser').minify(code, options);
  if (typeof result.code !== 'string') throw new Error(`${name}: terser gave nothing`);
  return result.code;
}

// Level 1 only: each rule made smaller by itself, none merged or moved, so the cascade stays
// as written; the selectors of a rule stay in their order, and keywords are not traded for
// their equals (bold for 700, outline none for 0), so that a browser reads the small form rule
// for rule as the source (tests/web/minify_test.mjs compares them so). A warning means clean-css dropped something it could not read: the build stops
// rather than ship a sheet that lost a rule.
function minifyCss(code, name) {
  const CleanCSS = load('clean-css');
  const result = new CleanCSS({
    level: {1: {selectorsSortingMethod: 'none', optimizeFontWeight: false, optimizeOutline: false}},
  }).minify(code);
  const problems = [...result.errors, ...result.warnings];
  if (problems.length) throw new Error(`${name}: clean-css: ${problems.join('; ')}`);
  return result.styles;
}

// HTML's own white space (not \s, which takes U+3000, the Japanese full-width space, too).
const SPACE = /[ \t\n\f\r]+/g;
// Elements whose text is not markup, to the end tag; pre and textarea keep every space.
const RAW = new Set(['script', 'style', 'pre', 'textarea']);
const JS_TYPES = new Set(['', 'text/javascript', 'application/javascript', 'module']);

// A run of white space between words or tags renders as one space, whatever it holds; the
// line breaks are kept as line breaks so that the small form still reads line by line.
function collapse(text) {
  return text.replace(SPACE, (run) => (run.includes('\n') ? '\n' : ' '));
}

// The end of the tag that starts at `at` ('<'), past quoted attribute values, which may hold
// '>'; -1 when it never closes.
function tagEnd(html, at) {
  let quote = '';
  for (let i = at + 1; i < html.length; i++) {
    const c = html[i];
    if (quote) {
      if (c === quote) quote = '';
    } else if (c === '"' || c === "'") {
      quote = c;
    } else if (c === '>') {
      return i;
    }
  }
  return -1;
}

// A tag with the white space between its attributes made single spaces; values as written
// (tagEnd has seen each quote closed before the tag's end).
function tidyTag(tag) {
  return tag.replace(/("[^"]*"|'[^']*')|[ \t\n\f\r]+/g, (run, quoted) => quoted || ' ')
      .replace(/ (\/?>)$/, '$1');
}

function attribute(tag, name) {
  const found = new RegExp(`[ \\t\\n\\f\\r]${name}(?:[ \\t\\n\\f\\r]*=[ \\t\\n\\f\\r]*` +
                           `("[^"]*"|'[^']*'|[^ \\t\\n\\f\\r>]+))?`, 'i').exec(tag);
  if (!found) return null;
  return (found[1] || '').replace(/^["']|["']$/g, '');
}

async function minifyHtml(html, name) {
  let out = '';
  let text = '';  // since the last tag: a comment between two runs of space leaves one
  let at = 0;
  while (at < html.length) {
    const open = html.indexOf('<', at);
    if (open < 0) {
      text += html.slice(at);
      break;
    }
    text += html.slice(at, open);
    if (html.startsWith('<!--', open)) {  // comments are for the readers of web/
      const close = html.indexOf('-->', open + 4);
      if (close < 0) throw new Error(`${name}: a comment that never closes`);
      at = close + 3;
      continue;
    }
    const end = /^<[a-zA-Z\/!?]/.test(html.slice(open, open + 2)) ? tagEnd(html, open) : -1;
    if (end < 0) {  // a lone '<' in the text
      text += '<';
      at = open + 1;
      continue;
    }
    const tag = html.slice(open, end + 1);
    out += collapse(text) + tidyTag(tag);
    text = '';
    at = end + 1;
    const element = /^<([a-zA-Z][a-zA-Z0-9-]*)/.exec(tag);
    const raw = element && element[1].toLowerCase();
    if (!RAW.has(raw)) continue;
    const close = html.slice(at).search(new RegExp(`</${raw}[ \\t\\n\\f\\r>/]`, 'i'));
    if (close < 0) throw new Error(`${name}: <${raw}> never closes`);
    const body = html.slice(at, at + close);
    at += close;
    if (raw === 'script') {
      const type = (attribute(tag, 'type') || '').trim().toLowerCase();
      const code = attribute(tag, 'src') === null && JS_TYPES.has(type);
      const small = code && body.trim() &&
                    await minifyJs(body, `${name} <script>`, null, type === 'module');
      out += small || body;
    } else if (raw === 'style') {
      out += minifyCss(body, `${name} <style>`);
    } else {
      out += body;
    }
  }
  return (out + collapse(text)).trim() + '\n';
}

async function minify(text, name, globals = null) {
  switch (path.extname(name)) {
    case '.js': return minifyJs(text, name, globals);
    case '.css': return minifyCss(text, name);
    case '.html': return minifyHtml(text, name);
    default: throw new Error(`${name}: no small form for this kind of file`);
  }
}

module.exports = {minify, minifyJs, minifyCss, minifyHtml};

if (require.main === module) {
  const args = process.argv.slice(2);
  let globals = null;
  if (args[0] === '--globals') globals = args.splice(0, 2)[1].split(',').filter(Boolean);
  const [input, output] = args;
  if (!input || !output || args.length !== 2) {
    console.error('usage: node web_minify.cjs [--globals NAME,...] INPUT OUTPUT');
    process.exit(2);
  }
  minify(fs.readFileSync(input, 'utf8'), path.basename(input), globals).then((small) => {
    // Written whole or not at all, so that a failed build leaves no half file behind.
    fs.writeFileSync(output + '.tmp', small);
    fs.renameSync(output + '.tmp', output);
  }).catch((error) => {
    console.error(`web_minify: ${error.message}`);
    process.exit(1);
  });
}
