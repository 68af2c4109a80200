// The lesson sheet (#lesson) in headless Chromium: every lesson of the table for 10 groups,
// read off the page and printed, against what `laborion lesson … --json` gives for the same
// words (one core behind both); the sheet at most two A4 pages, its labels on as many as they
// need; a changed strength and a gathered card; the request kept under a name, exported and
// imported (a bad file refused with a sentence), shared as a link that opens the same sheet in
// a fresh browser and from the site's folder, and offline after a first visit.
//
//   node lesson_test.mjs --site DIR --program PATH/laborion [--chromium PATH] [--pdftoppm PATH]
//                        [--pdftotext PATH] [--shots DIR]   (screenshots and pages kept there)
//
// Prints one line a check and closes with "N passed, N failed".
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {checks, closePage, collectErrors, parseArguments, serve} from './harness.mjs';

const options = parseArguments(process.argv.slice(2),
                               {chromium: 'chromium', pdftoppm: 'pdftoppm', pdftotext: 'pdftotext'});
const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'laborion-lesson-'));
const shots = options.shots || workDir;
fs.mkdirSync(shots, {recursive: true});

const DATE = '2027-01-05';
const LAPTOP = {viewport: {width: 1366, height: 900}, deviceScaleFactor: 1};
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};
const LABELS_PER_PAGE = 14;

// `laborion lesson WORDS… --json`: the sheet, or {refusal}.
function lesson(words) {
  const run = spawnSync(options.program, ['lesson', ...words, '--json'], {encoding: 'utf8'});
  if (run.error) throw run.error;
  if (run.status !== 0) return {refusal: run.stderr.trim()};
  return JSON.parse(run.stdout);
}

// The lessons' ids, the first word of each line of `laborion lesson`.
function lessonIds() {
  const run = spawnSync(options.program, ['lesson'], {encoding: 'utf8'});
  if (run.status !== 0) throw new Error(`laborion lesson: ${run.stderr}`);
  return run.stdout.split('\n').filter(Boolean).map((line) => line.split(/\s+/)[0]);
}

const address = (base, request) => `${base}/#lesson=${encodeURIComponent(request)}`;

async function openLesson(browser, url, contextOptions = LAPTOP) {
  const context = await browser.newContext({...contextOptions, acceptDownloads: true});
  await context.addInitScript(() => {
    window.print = () => {};
  });
  const page = await context.newPage();
  collectErrors(page);
  await page.goto(url);
  await ready(page);
  return page;
}

async function ready(page) {
  try {
    await page.waitForFunction(() => window.laborionLesson && window.laborionLesson.ready, null,
                               {timeout: 30000, polling: 50});
  } catch (error) {
    throw new Error(`the lesson view did not get ready: ${page.errors.join('; ')}`);
  }
}

// Goes to another request in the same page, as a link within the site would.
async function goTo(page, request) {
  await page.evaluate((text) => { location.hash = '#lesson=' + encodeURIComponent(text); }, request);
  await page.waitForFunction((text) => window.laborionLesson.request === text, request,
                             {timeout: 10000, polling: 50});
}

// What the sheet shows, part by part, as texts.
function shown(page) {
  return page.evaluate(() => {
    const sheet = document.getElementById('lesson-sheet');
    const texts = (selector) => [...sheet.querySelectorAll(selector)].map((e) => e.textContent.trim());
    return {
      text: sheet.innerText,
      title: texts('h2')[0] || '',
      solutions: [...sheet.querySelectorAll('.solution')].map((box) =>
        [...box.querySelectorAll('.figures strong')].map((e) => e.textContent.trim())),
      order: texts('.order li'),
      take_out: texts('.take-out li'),
      ledger: [...sheet.querySelectorAll('table.ledger tbody tr')].map((row) =>
        [...row.cells].map((cell) => cell.textContent.trim())),
      waste: texts('.waste li'),
      refusal: texts('.refusal')[0] || '',
      labels: document.querySelectorAll('#lesson-labels .label').length,
      request: window.laborionLesson.request,
    };
  });
}

// The same parts as the core words them.
function expected(sheet) {
  const amount = (value, unit) => (value == null ? '' : `${value} ${unit}`);
  return {
    title: sheet.title,
    solutions: sheet.solutions.map((c) => c.sheet.figures.map((f) => f.value)),
    order: sheet.order.map((o) => o.text),
    take_out: sheet.take_out.map((t) => t.text),
    ledger: sheet.ledger.map((row) => [row.date || '', row.name,
                                       row.bottle == null ? '' : `${row.bottle} %`,
                                       amount(row.used, row.unit), amount(row.held, row.unit),
                                       amount(row.left, row.unit), row.preparer || '']),
    waste: sheet.waste.map((w) => w.text),
  };
}

function expectSame(seen, sheet, what) {
  if (sheet.refusal) throw new Error(`${what}: laborion lesson refused: ${sheet.refusal}`);
  const want = expected(sheet);
  for (const part of Object.keys(want)) {
    if (JSON.stringify(seen[part]) !== JSON.stringify(want[part])) {
      throw new Error(`${what}: the page's ${part} ${JSON.stringify(seen[part]).slice(0, 300)}, ` +
                      `the core's ${JSON.stringify(want[part]).slice(0, 300)}`);
    }
  }
}

// Prints the page as Chromium does (A4 from the page's CSS): {pages, text, a4}.
async function printed(page, name) {
  const pdf = path.join(shots, `${name}.pdf`);
  await page.emulateMedia({media: 'print'});
  await page.pdf({path: pdf, preferCSSPageSize: true, printBackground: true});
  await page.emulateMedia({media: 'screen'});
  const prefix = path.join(shots, name);
  const render = spawnSync(options.pdftoppm, ['-r', '50', '-png', pdf, prefix]);
  if (render.status !== 0) throw new Error(`pdftoppm: ${render.stderr}`);
  const pages = fs.readdirSync(shots).filter((file) => new RegExp(`^${name}-\\d+\\.png$`).test(file));
  const text = spawnSync(options.pdftotext, ['-layout', pdf, '-'], {encoding: 'utf8'}).stdout;
  const size = spawnSync('pdfinfo', [pdf], {encoding: 'utf8'}).stdout;
  return {pages: pages.length, text,
          a4: /Page size:\s+595(\.\d+)? x 842(\.\d+)? pts \(A4\)|594\.96 x 841\.92/.test(size)};
}

const flat = (text) => text.replace(/\s+/g, '');

// --- The checks ------------------------------------------------------------------------------

const {check, run} = checks();

async function main() {
  const server = await serve(path.resolve(options.site));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({executablePath: options.chromium});
  const ids = lessonIds();
  try {
    // By its address, and from the site's folder by lesson.html (the desktop entry's action).
    await check('the chooser, by #lesson or by lesson.html from the folder, offers the lessons of ' +
                '`laborion lesson`', async () => {
      for (const url of [base + '/#lesson', 'file://' + path.resolve(options.site, 'lesson.html')]) {
        const page = await openLesson(browser, url);
        // The chooser then writes its request into the address: #lesson=….
        const [where, hidden, offered] = await page.evaluate(() => [
          location.pathname.replace(/.*\//, '') + location.hash.replace(/=.*/, ''),
          document.getElementById('lesson').hidden,
          [...document.getElementById('lesson-id').options].map((o) => o.value).filter(Boolean)]);
        if (!/^(index\.html)?#lesson$/.test(where) || hidden) {
          throw new Error(`${url} shows ${where}, the sheet hidden: ${hidden}`);
        }
        if (JSON.stringify(offered) !== JSON.stringify(ids) || !ids.length) {
          throw new Error(`${url}: the page offers ${offered}, the program lists ${ids}`);
        }
        await closePage(page);
      }
    });

    for (const lang of ['ja', 'en']) {
      await check(`every lesson's sheet for 10 groups (${lang}) shows the figures of laborion ` +
                  'lesson --json and prints on at most two A4 pages, its labels on as many as ' +
                  'they need', async () => {
        const page = await openLesson(browser, base + '/#lesson');
        const long = [];
        for (const id of ids) {
          const request = `${id};g=10;d=${DATE};l=${lang}`;
          await goTo(page, request);
          const seen = await shown(page);
          expectSame(seen, lesson([id, '--groups', '10', '--date', DATE, '--lang', lang]), id);
          const sheet = await printed(page, `lesson-${id}-${lang}`);
          if (!sheet.a4 || sheet.pages < 1 || sheet.pages > 2) long.push(`${id}: ${sheet.pages} pages`);
          if (!flat(sheet.text).includes(flat(seen.title))) long.push(`${id}: no title in print`);
          await page.evaluate(() => document.body.classList.add('print-labels'));
          const labels = await printed(page, `lesson-${id}-${lang}-labels`);
          await page.evaluate(() => document.body.classList.remove('print-labels'));
          // A lesson without a solution yet has no label (its button is off): a blank page.
          const want = Math.max(1, Math.ceil(seen.labels / LABELS_PER_PAGE));
          const sheetOfCore = lesson([id, '--groups', '10', '--lang', lang]);
          if ((sheetOfCore.solutions.length > 0) !== (seen.labels > 0) || labels.pages !== want) {
            long.push(`${id}: ${seen.labels} labels on ${labels.pages} pages, not ${want}`);
          }
        }
        if (long.length) throw new Error(long.join('; '));
        await closePage(page);
      });
    }

    await check('a changed strength and amount, and the card\'s solution gathered in, give ' +
                'the sheet of the same --solution words', async () => {
      const page = await openLesson(browser, address(base, `${ids[0]};g=10;d=${DATE}`));
      const first = page.locator('#lesson-solutions tbody tr').first();
      const target = first.locator('input[data-what="target"]');
      if (await target.isDisabled()) throw new Error(`${ids[0]}'s first solution is a recipe`);
      const oldTarget = await target.inputValue();
      // Half the strength in its own unit, and 30 ml a group.
      const [, value, unit] = /^([\d.]+)(.*)$/.exec(oldTarget);
      await target.fill(`${Number(value) / 2}${unit}`);
      await first.locator('input[data-what="volume"]').fill('30');
      // The card's view: 0.1 mol/L hydrochloric acid, 100 ml; then back, and gathered in.
      await page.evaluate(() => { location.hash = '#card'; });
      await page.locator('#card-reagent').selectOption('hcl');
      await page.locator('#card-target').fill('0.1');
      await page.locator('#card-volume').fill('100');
      await page.evaluate(() => { location.hash = '#lesson'; });
      await page.locator('#lesson-gather').click();
      const seen = await shown(page);
      const words = [ids[0], '--groups', '10', '--date', DATE];
      const rows = await page.evaluate(() => [...document.querySelectorAll('#lesson-solutions tbody tr')]
        .map((row) => [row.querySelector('th').textContent,
                       row.querySelector('[data-what="target"]').value,
                       row.querySelector('[data-what="volume"]').value]));
      const solutions = await page.evaluate(() => window.laborionLesson.solutionWords());
      for (const s of solutions) words.push('--solution', s.join(' '));
      if (rows[0][2] !== '30' || rows.at(-1)[1] !== '0.1mol/L' || rows.at(-1)[2] !== '100' ||
          solutions.at(-1)[0] !== 'hcl') {
        throw new Error(`the form's solutions: ${JSON.stringify(rows)}`);
      }
      expectSame(seen, lesson(words), words.join(' '));
      await closePage(page);
    });

    // The request with a bottle and what a 劇物's bottle held, as a teacher sets them.
    const full = `${ids[0]};g=8;d=${DATE};l=ja;b=hcl:35;h=hcl:500`;

    await check('a shared link opens the same sheet in a fresh browser and from the site\'s folder',
                async () => {
      const page = await openLesson(browser, address(base, full));
      const before = await shown(page);
      const link = await page.locator('#lesson-link').inputValue();
      await closePage(page);
      for (const url of [link, link.replace(base + '/', 'file://' + path.resolve(options.site) + '/index.html')]) {
        const fresh = await openLesson(browser, url, PHONE);
        const after = await shown(fresh);
        if (after.text !== before.text || after.request !== before.request) {
          throw new Error(`${url.slice(0, 60)}…: ${after.text.slice(0, 200)} / ${before.text.slice(0, 200)}`);
        }
        await closePage(fresh);
      }
    });

    await check('an exported file imported in a fresh browser gives the same sheet', async () => {
      const page = await openLesson(browser, address(base, full));
      const before = await shown(page);
      await page.locator('#lesson-name').fill('3年2組 中和');
      const [download] = await Promise.all([page.waitForEvent('download'),
                                            page.locator('#lesson-export').click()]);
      const file = path.join(workDir, 'exported.json');
      await download.saveAs(file);
      await closePage(page);
      const fresh = await openLesson(browser, base + '/#lesson');
      await fresh.locator('#lesson-import').setInputFiles(file);
      await fresh.waitForFunction((text) => window.laborionLesson.request === text, before.request,
                                  {timeout: 10000});
      const after = await shown(fresh);
      if (after.text !== before.text) throw new Error(`imported: ${after.text.slice(0, 300)}`);
      if ((await fresh.locator('#lesson-name').inputValue()) !== '3年2組 中和') {
        throw new Error('the name did not come with the file');
      }
      await closePage(fresh);
    });

    await check('a bad file is refused with a sentence, and the sheet stays', async () => {
      const good = {kind: 'laborion-lesson', name: 'x', request: full};
      const CASES = [
        ['not JSON', '{"kind": "laborion-lesson", '],
        ['JSON of another kind', JSON.stringify({...good, kind: 'something'})],
        ['a request that is no text', JSON.stringify({...good, request: 12})],
        ['a lesson this build has not', JSON.stringify({...good, request: 'no-such-lesson;g=10'})],
        ['a request the core refuses', JSON.stringify({...good, request: `${ids[0]};g=0`})],
      ];
      const page = await openLesson(browser, address(base, full));
      const before = await shown(page);
      const wrong = [];
      for (const [name, text] of CASES) {
        await page.evaluate(() => { document.getElementById('lesson-said').textContent = ''; });
        await page.locator('#lesson-import').setInputFiles({name: 'bad.json', mimeType: 'application/json',
                                                            buffer: Buffer.from(text)});
        await page.waitForFunction(() => document.getElementById('lesson-said').textContent !== '',
                                   null, {timeout: 5000});
        const said = await page.locator('#lesson-said').textContent();
        const after = await shown(page);
        if (!/。/.test(said) || after.text !== before.text) wrong.push(`${name}: "${said}"`);
      }
      if (wrong.length) throw new Error(wrong.join('; '));
      await closePage(page);
    });

    await check('lessons kept under two names open again after a reload; a kept record of the ' +
                'wrong type is dropped', async () => {
      const page = await openLesson(browser, address(base, full));
      const sheets = {};
      for (const [name, request] of [['A 組', full], ['B 組', `${ids.at(-1)};g=12;d=${DATE}`]]) {
        await goTo(page, request);
        sheets[name] = (await shown(page)).text;
        await page.locator('#lesson-name').fill(name);
        await page.locator('#lesson-save').click();
      }
      await page.evaluate(() => {
        localStorage.setItem('laborion-lesson:saved:bad', JSON.stringify({kind: 'laborion-lesson', name: 'bad', request: 7}));
      });
      await page.reload();
      await ready(page);
      const names = await page.evaluate(() => [...document.getElementById('lesson-saved').options].map((o) => o.value));
      if (JSON.stringify(names) !== JSON.stringify(['A 組', 'B 組'])) throw new Error(`kept: ${names}`);
      if (await page.evaluate(() => localStorage.getItem('laborion-lesson:saved:bad')) !== null) {
        throw new Error('the record of the wrong type is still kept');
      }
      for (const name of names) {
        await page.locator('#lesson-saved').selectOption(name);
        await page.locator('#lesson-open').click();
        if ((await shown(page)).text !== sheets[name]) throw new Error(`${name} opened another sheet`);
      }
      await closePage(page);
    });

    await check('offline after a first visit, a shared link still opens its sheet', async () => {
      const page = await openLesson(browser, base + '/#lesson');
      await page.evaluate(async () => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                                 {timeout: 10000});
      await page.context().setOffline(true);
      await page.goto(address(base, full));
      await page.reload();
      await ready(page);
      const seen = await shown(page);
      expectSame(seen, lesson([ids[0], '--groups', '8', '--date', DATE, '--lang', 'ja',
                               '--bottle', 'hcl=35', '--held', 'hcl=500']), 'offline');
      await page.screenshot({path: path.join(shots, 'lesson-laptop.png'), fullPage: true});
      await closePage(page);
    });
  } finally {
    await browser.close();
    server.close();
    if (!options.shots) fs.rmSync(workDir, {recursive: true, force: true});
  }
}

run(main);
