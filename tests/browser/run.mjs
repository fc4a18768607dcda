// Runs one browser test of the web build: serves the site on 127.0.0.1 at a free port, starts a
// fresh headless Chromium and hands both to the test, then fails the test on any page error or
// console error of its pages. Exit 0 passed, 1 failed, 77 skipped (no Chromium on this machine).
//   node tests/browser/run.mjs NAME --site build/web/site --desktop build/dev/illusions
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

function usage(message) {
  console.error(`browser test: ${message}`);
  console.error('usage: node tests/browser/run.mjs NAME --site SITE_FOLDER --desktop ILLUSIONS_BINARY');
  process.exit(2);
}

const [name, ...rest] = process.argv.slice(2);
const options = {};
for (let i = 0; i < rest.length; i += 2) {
  if (!['--site', '--desktop'].includes(rest[i]) || i + 1 >= rest.length) usage(`unexpected argument ${rest[i]}`);
  options[rest[i].slice(2)] = path.resolve(rest[i + 1]);
}
if (!name) usage('no test named');
const testFile = path.join(here, `${name}.test.mjs`);
if (!existsSync(testFile)) usage(`no test ${name} (${path.relative(process.cwd(), testFile)})`);
if (!options.site || !existsSync(path.join(options.site, 'index.html'))) usage(`no site at ${options.site} (cmake --preset web && cmake --build --preset web)`);
if (!options.desktop || !existsSync(options.desktop)) usage(`no desktop program at ${options.desktop}`);

if (!existsSync(path.join(here, 'node_modules', 'playwright-core'))) usage('playwright-core is not installed (scripts/setup runs npm ci in tests/browser)');
const { serveFolder } = await import('../../scripts/serve.mjs');
const { findChromium, launchBrowser, openPhone } = await import('./lib/browser.mjs');
const { Comparer } = await import('./lib/pictures.mjs');

let executable;
try {
  executable = findChromium();
} catch (error) {
  console.error(`${name}: ${error.message}`);
  process.exit(1);
}
if (!executable) {
  console.log(`${name}: skipped: no Chromium found (install Debian's chromium, or set CHROMIUM to the browser)`);
  process.exit(77);
}

const started = Date.now();
const server = await serveFolder(options.site);
const browser = await launchBrowser(executable);
const browsers = [browser];
const pages = [];
let comparer = null;
const t = {
  siteUrl: server.url,
  site: options.site,
  server,
  serveFolder,
  browser,
  desktop: options.desktop,
  // A phone-sized page in a context of its own (in `other`, a browser of launchOther); its
  // errors fail the test.
  async phone(settings, other = browser) {
    const phone = await openPhone(other, settings);
    pages.push(phone.page);
    return phone;
  },
  // One more fresh browser, started with further command-line flags.
  async launchOther(flags) {
    const other = await launchBrowser(executable, flags);
    browsers.push(other);
    return other;
  },
  async comparer() {
    comparer ??= await Comparer.open(browser);
    return comparer;
  },
  check(condition, message) {
    if (!condition) throw new Error(message);
  },
  log: (line) => console.log(`  ${line}`),
};

let failure = null;
try {
  const { default: test } = await import(testFile);
  await test(t);
} catch (error) {
  failure = error;
}
const pageErrors = pages.flatMap((page) => page.errors);
for (const b of browsers) await b.close().catch(() => {});
await server.close();

const seconds = ((Date.now() - started) / 1000).toFixed(1);
if (failure || pageErrors.length) {
  if (failure) console.error(`${name}: FAILED: ${failure.stack || failure}`);
  for (const line of pageErrors) console.error(`${name}: ${line}`);
  console.error(`${name}: failed (${seconds} s)`);
  process.exit(1);
}
console.log(`${name}: passed (${seconds} s)`);
