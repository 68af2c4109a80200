// What the browser suites and the browser benchmarks share: a server for a built site on a
// loopback address, the suites' options, a page's errors, and the checks' bookkeeping with the
// closing "N passed, N failed" line.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
               '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
const typeOf = (name) => TYPES[path.extname(name) || '.html'] || 'application/octet-stream';

// Serves the folder `root` on `host`, never to be cached. `server.overrides` maps a path
// ("/sw.js") to other contents, as a later build would serve them; without a folder only
// those are served. Files and overrides alike go out whole with their length, as a web
// server sends a file (a Node file stream would send it in pieces without one, and page-load
// figures would set a site against static pages sent the quick way).
export function serve(root, host = '127.0.0.1') {
  const overrides = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (overrides.has(name)) {
      response.writeHead(200, {'Content-Type': typeOf(name), 'Cache-Control': 'no-store'});
      response.end(overrides.get(name));
      return;
    }
    const file = root ? path.join(root, name === '/' ? 'index.html' : name) : '';
    if (!root || !file.startsWith(root + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end('not found');
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, {'Content-Type': typeOf(file), 'Cache-Control': 'no-store',
                             'Content-Length': body.length});
    response.end(body);
  });
  server.overrides = overrides;
  return new Promise((resolve) => server.listen(0, host, () => resolve(server)));
}

// A suite's options, "--name value" pairs over `defaults`; --site and --program are needed.
export function parseArguments(argv, defaults) {
  const options = {...defaults};
  for (let i = 0; i < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const needed of ['site', 'program']) {
    if (!options[needed]) throw new Error(`--${needed} is needed`);
  }
  return options;
}

// Keeps the page's uncaught errors and console errors in `page.errors`, for checks to read.
export function collectErrors(page) {
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
}

// Closes the page's context; fails with the errors collectErrors kept, if any.
export async function closePage(page) {
  const errors = page.errors;
  await page.context().close();
  if (errors.length) throw new Error(`the page reported errors: ${errors.join('; ')}`);
}

// Named checks, counted; with `only`, just those whose names hold it.
export function checks(only = '') {
  const counts = {passed: 0, failed: 0};
  async function check(name, body) {
    if (only && !name.includes(only)) return;
    try {
      await body();
      ++counts.passed;
      console.log(`ok - ${name}`);
    } catch (error) {
      ++counts.failed;
      console.log(`FAIL - ${name}: ${error.message || error}`);
    }
  }
  // Runs the suite and ends with its counts, the exit status failing with any check.
  function run(main) {
    main().then(() => {
      console.log(`${counts.passed} passed, ${counts.failed} failed`);
      process.exitCode = counts.failed ? 1 : 0;
    }, (error) => {
      console.log(`FAIL - the test itself: ${error.stack || error}`);
      console.log(`${counts.passed} passed, ${counts.failed + 1} failed`);
      process.exitCode = 1;
    });
  }
  return {check, run};
}
