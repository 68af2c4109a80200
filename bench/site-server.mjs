// What the browser benchmarks share: playwright-core from the browser suite's folder, and the
// suite's server for a built site (or, with no folder, a static page of the picture's size to
// compare with, and at /caret.html the same page with a focused text field, whose caret blinks
// as a text cursor does).
import path from 'node:path';
import {createRequire} from 'node:module';

import {serve} from '../tests/web/harness.mjs';

const require = createRequire(path.resolve('tests/web/package.json'));
export const {chromium} = require('playwright-core');

const STATIC_PAGE = '<!doctype html><meta charset="utf-8"><title>static</title>' +
    '<body style="background:#000"><canvas width="640" height="400"></canvas><p>static</p>';

// Serves `root` (the static pages when it is null) on `host`; resolves to the listening server.
export async function serveSite(root, host = '127.0.0.1') {
  const server = await serve(root, host);
  if (!root) {
    server.overrides.set('/', STATIC_PAGE);
    server.overrides.set('/caret.html', STATIC_PAGE + '<input autofocus>');
  }
  return server;
}

// The command line of the benchmarks that compare sites round by round: --chromium PATH,
// --rounds N, then the site folders.
export function siteArguments(argv) {
  const options = {chromium: 'chromium', rounds: 10, sites: []};
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--chromium') options.chromium = argv[++i];
    else if (argv[i] === '--rounds') options.rounds = Number(argv[++i]);
    else options.sites.push(path.resolve(argv[i]));
  }
  return options;
}

// The median of `values` (of an even count, the upper middle one).
export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// "median ms (lowest-highest)", the figures with `digits` decimals, the median right-aligned.
export function summary(values, digits) {
  const sorted = [...values].sort((a, b) => a - b);
  const width = digits ? 6 : 5;
  return `${median(values).toFixed(digits).padStart(width)} ms ` +
         `(${sorted[0].toFixed(digits)}-${sorted.at(-1).toFixed(digits)})`;
}
