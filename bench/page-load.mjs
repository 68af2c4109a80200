// Navigation to the finished menu at ?speed=0 (the program's first mouse read, which it stamps
// as laborion.firstPollMillis on the page's clock) and the page's load event, for each site,
// next to the load event of a static page, in one run of headless Chromium: each site is
// served from 127.0.0.1 and opened ROUNDS times in turn, every time in a fresh browser context
// (an empty cache, no offline worker), as on a first visit over a fast network.
//
//   node bench/page-load.mjs --chromium PATH [--rounds N] SITE_DIR...
//
// Prints the median and the range of each figure. A measurement, not a test: it judges nothing.

import {chromium, median, serveSite, siteArguments, summary} from './site-server.mjs';

async function openOnce(browser, url, isSite) {
  const context = await browser.newContext({viewport: {width: 1280, height: 800}});
  const page = await context.newPage();
  await page.goto(url, {waitUntil: 'load'});
  if (isSite) {
    await page.waitForFunction(() => window.laborion && window.laborion.firstPollMillis !== null,
                               null, {timeout: 30000});
  }
  const figures = await page.evaluate(() => ({
    load: performance.getEntriesByType('navigation')[0].loadEventEnd,
    menu: window.laborion ? window.laborion.firstPollMillis : null,
  }));
  await context.close();
  return figures;
}

const options = siteArguments(process.argv.slice(2));
const browser = await chromium.launch({executablePath: options.chromium});
const targets = [{name: 'static page', server: await serveSite(null), site: false}];
for (const site of options.sites) targets.push({name: site, server: await serveSite(site), site: true});
const results = targets.map(() => ({load: [], menu: []}));
for (let round = 0; round < options.rounds; ++round) {
  for (const [i, target] of targets.entries()) {
    const {port} = target.server.address();
    const url = `http://127.0.0.1:${port}/` + (target.site ? '?speed=0' : '');
    const figures = await openOnce(browser, url, target.site);
    results[i].load.push(figures.load);
    if (figures.menu !== null) results[i].menu.push(figures.menu);
  }
}
await browser.close();
for (const target of targets) target.server.close();
console.log(`median (range) of ${options.rounds} rounds, navigation start = 0`);
const staticLoad = median(results[0].load);
for (const [i, target] of targets.entries()) {
  console.log(`${target.name}`);
  console.log(`  load event      ${summary(results[i].load, 0)}`);
  if (results[i].menu.length) {
    const menu = median(results[i].menu);
    console.log(`  finished menu   ${summary(results[i].menu, 0)}   ` +
                `${(menu / staticLoad).toFixed(2)} x the static page's load event`);
  }
}
