// Processor time of headless Chromium's page process while the program idles on the menu,
// next to the same Chromium showing a static page, in one run: each site is served from a
// loopback address of its own (so that it gets a renderer process of its own), opened alone,
// left to settle and then sampled for SECONDS through the DevTools process list.
//
//   node bench/browser-idle.mjs --chromium PATH --seconds S SITE_DIR...
//
// Prints the share of one core used by the renderer and by the GPU process for each site and
// for the static page. A measurement, not a test: it judges nothing.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(path.resolve('tests/web/package.json'));
const {chromium} = require('playwright-core');

const TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
               '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm'};
const STATIC_PAGE = '<!doctype html><meta charset="utf-8"><title>static</title>' +
    '<body style="background:#000"><canvas width="640" height="400"></canvas><p>static</p>';

function parseArguments(argv) {
  const options = {chromium: 'chromium', seconds: '10', sites: []};
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--chromium') options.chromium = argv[++i];
    else if (argv[i] === '--seconds') options.seconds = argv[++i];
    else options.sites.push(path.resolve(argv[i]));
  }
  return options;
}

function serve(root, host) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (!root) {
      response.writeHead(200, {'Content-Type': TYPES['.html']});
      response.end(STATIC_PAGE);
      return;
    }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, host, () => resolve(server)));
}

// Processor seconds so far by process type.
async function cpuByType(cdp) {
  const {processInfo} = await cdp.send('SystemInfo.getProcessInfo');
  const sums = {};
  for (const p of processInfo) sums[p.type] = (sums[p.type] || 0) + p.cpuTime;
  return sums;
}

const options = parseArguments(process.argv.slice(2));
const seconds = Number(options.seconds);
// After loading, V8 compiles and collects for a few seconds whatever the page is.
const settleSeconds = Number(process.env.SETTLE_SECONDS || 5);
const browser = await chromium.launch({executablePath: options.chromium, args: ['--no-sandbox']});
const cdp = await browser.newBrowserCDPSession();
const targets = [...options.sites.map((site) => ({name: site, site})), {name: 'static page', site: null}];
let host = 1;
for (const target of targets) {
  const server = await serve(target.site, `127.0.0.${++host}`);
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.${host}:${server.address().port}/`);
  if (target.site) {
    await page.waitForFunction(() => window.laborion && window.laborion.waiting === 'mouse',
                               null, {timeout: 60000});
  }
  await page.waitForTimeout(settleSeconds * 1000);
  const before = await cpuByType(cdp);
  const start = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const after = await cpuByType(cdp);
  const wall = (Date.now() - start) / 1000;
  const share = (type) => (100 * ((after[type] || 0) - (before[type] || 0)) / wall).toFixed(1);
  console.log(`${target.name}\n  renderer ${share('renderer')} %   GPU ${share('gpu')} %   ` +
              `browser ${share('browser')} %   (${wall.toFixed(1)} s)`);
  await page.close();
  server.close();
}
await browser.close();
