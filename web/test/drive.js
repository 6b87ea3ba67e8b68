#!/usr/bin/env node
// Plays the browser build in headless Chromium through its DevTools protocol and checks it
// against the desktop build's headless run of the same seed (tools/test.sh --web):
//
//   node web/test/drive.js --page URL --chromium BIN --out DIR --seed S --shot-at SECONDS
//                          --desktop-shot PNG --desktop-shot-zh PNG --desktop-trace JSONL [--timeout SECONDS]
//
// 1. The screenshot run: a fresh page plays with the unattended player and writes the frame
//    at --shot-at in its file system; most of its pixels must equal the desktop's frame. The
//    download size and the time from the start of the load to the menu are measured here.
// 2. The level: a fresh page plays one level; its console trace must show the menu, the level's
//    start and a result equal to the desktop's, then the progress is stored in IndexedDB.
// 3. The reload: the next level starts with the coins and diamonds the first one ended with.
// Prints one line per check and the figures; exits 1 naming the first check that failed.
'use strict';

const CDP = require('chrome-remote-interface');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { comparePngs, compareWhereDiffering } = require('./png');

function parseArgs(argv) {
  const known = ['page', 'chromium', 'out', 'seed', 'shot-at', 'desktop-shot', 'desktop-shot-zh', 'desktop-trace', 'timeout'];
  const args = { timeout: '300' };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!known.includes(name) || i + 1 >= argv.length) throw new Error(`drive.js: bad argument '${argv[i]}'`);
    args[name] = argv[i + 1];
  }
  for (const name of known)
    if (args[name] === undefined) throw new Error(`drive.js: --${name} is missing`);
  return args;
}

// Starts Chromium headless on a fresh profile; resolves with its DevTools port and the process.
function launchChromium(binary, profile) {
  const child = spawn(binary, [
    '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--window-size=540,960',
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not open its DevTools port in 30 s')), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const found = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (found) { clearTimeout(timer); resolve({ child, port: Number(found[1]) }); }
    });
    child.on('exit', (code) => reject(new Error(`Chromium exited (${code}) before it opened its DevTools port`)));
  });
}

// The page's console, as it comes: the trace's JSON lines and the program's messages.
class Console {
  constructor(client) {
    this.lines = [];
    this.waiters = [];
    client.Runtime.consoleAPICalled(({ args, timestamp }) => {
      const text = args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      for (const line of text.split('\n')) this.add(line, timestamp);
    });
    client.Runtime.exceptionThrown(({ exceptionDetails }) =>
      this.add(`uncaught: ${exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text}`, Date.now()));
  }
  add(text, timestamp) {
    let event = null;
    if (text.startsWith('{"frame"')) { try { event = JSON.parse(text); } catch (e) { event = null; } }
    const line = { text, event, timestamp };
    this.lines.push(line);
    this.waiters = this.waiters.filter((w) => !w.check(line));
  }
  clear() { this.lines = []; }
  events() { return this.lines.filter((l) => l.event).map((l) => l.event); }
  // Resolves with the first line (seen or to come) that matches, or fails after seconds.
  waitFor(what, match, seconds) {
    const seen = this.lines.find(match);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        const tail = this.lines.slice(-8).map((l) => '    ' + l.text.slice(0, 200)).join('\n');
        reject(new Error(`${what}: not seen in ${seconds} s; the console's last lines:\n${tail}`));
      }, seconds * 1000);
      this.waiters.push({ check: (line) => { if (!match(line)) return false; clearTimeout(timer); resolve(line); return true; } });
    });
  }
}

const isEvent = (name, test = () => true) => (l) => l.event && l.event.event === name && test(l.event);
const isExit = (l) => /^vedevuz: exit status \d+/.test(l.text);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function evaluate(client, expression) {
  const { result, exceptionDetails } = await client.Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) throw new Error(`page: ${expression}: ${exceptionDetails.text}`);
  return result.value;
}

function check(condition, message) {
  if (!condition) throw new Error(message);
  console.log(`ok: ${message}`);
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const timeout = Number(args.timeout);
  fs.mkdirSync(args.out, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vedevuz-chromium-'));
  const { child, port } = await launchChromium(args.chromium, profile);
  let client;
  try {
    client = await CDP({ port });
    const { Page, Runtime, Network, Storage } = client;
    await Promise.all([Page.enable(), Runtime.enable(), Network.enable()]);
    // A portrait page of the desktop window's size: the canvas fills it at 540 x 960.
    await client.Emulation.setDeviceMetricsOverride({ width: 540, height: 960, deviceScaleFactor: 1, mobile: false });
    const log = new Console(client);
    let downloaded = 0;
    Network.loadingFinished(({ encodedDataLength }) => { downloaded += encodedDataLength; });
    const origin = new URL(args.page).origin;
    const base = `${args.page}?seed=${args.seed}&skip-tutorial&autoplay=perfect&window-size=540x960&trace=console`;

    // 1. The screenshot run, on an empty store, with the browser's cache empty too.
    await Network.setCacheDisabled({ cacheDisabled: true });
    await Storage.clearDataForOrigin({ origin, storageTypes: 'all' });
    const started = Date.now();
    await Page.navigate({ url: `${base}&screenshot=1&screenshot-at=${args['shot-at']}` });
    const menu = await log.waitFor('the menu (form 1 opens)', isEvent('form_open', (e) => e.id === 1), 120);
    const toMenu = (menu.timestamp - started) / 1000;
    const exit = await log.waitFor('the end of the screenshot run', isExit, timeout);
    check(exit.text === 'vedevuz: exit status 0', `screenshot run: ended with ${exit.text}`);
    const shot = Buffer.from(await evaluate(client, "Array.from(FS.readFile('/vedevuz-shots/screenshot.png'))"));
    fs.writeFileSync(path.join(args.out, 'browser.png'), shot);
    const page = await Page.captureScreenshot({ format: 'png' });
    fs.writeFileSync(path.join(args.out, 'page.png'), Buffer.from(page.data, 'base64'));
    const same = comparePngs(shot, fs.readFileSync(args['desktop-shot']), 16);
    console.log(`frame at ${args['shot-at']} s: ${(same.equal * 100).toFixed(1)} % of pixels equal, ` +
                `${(same.close * 100).toFixed(1)} % within 16 levels of the desktop's`);
    // WebGL's blending and filtering round a little differently from the software renderer's.
    check(same.equal >= 0.5 && same.close >= 0.95,
          `screenshot: the browser's frame matches the desktop's (${(same.equal * 100).toFixed(1)} % of pixels equal, 50 % needed; ` +
          `${(same.close * 100).toFixed(1)} % close, 95 % needed)`);

    const firstLoad = downloaded;

    // 1b. The same frame in Chinese: the page's cut-down Chinese font draws what the desktop's
    // whole one does.
    await Storage.clearDataForOrigin({ origin, storageTypes: 'all' });
    log.clear();
    await Page.navigate({ url: `${base}&language=ChineseSimplified&screenshot=1&screenshot-at=${args['shot-at']}` });
    const exitZh = await log.waitFor('the end of the Chinese screenshot run', isExit, timeout);
    check(exitZh.text === 'vedevuz: exit status 0', `Chinese screenshot run: ended with ${exitZh.text}`);
    const shotZh = Buffer.from(await evaluate(client, "Array.from(FS.readFile('/vedevuz-shots/screenshot.png'))"));
    fs.writeFileSync(path.join(args.out, 'browser-zh.png'), shotZh);
    // Judged where the desktop's Chinese frame differs from its English one: the texts.
    const texts = compareWhereDiffering(shotZh, fs.readFileSync(args['desktop-shot-zh']), fs.readFileSync(args['desktop-shot']), 16);
    check(texts.differing > 1000 && texts.close >= 0.55,
          `screenshot in Chinese: the browser draws the Chinese texts as the desktop does (${(texts.close * 100).toFixed(1)} % of the ` +
          `${texts.differing} pixels the language changes are close, 55 % needed: about 70 % with the font, 33 % without)`);

    // 2. One level on an empty store.
    await Network.setCacheDisabled({ cacheDisabled: false });
    await Storage.clearDataForOrigin({ origin, storageTypes: 'all' });
    log.clear();
    await Page.navigate({ url: `${base}&levels=1` });
    await log.waitFor('the menu (form 1 opens)', isEvent('form_open', (e) => e.id === 1), 120);
    const first = await log.waitFor('the level starts (Play pressed)', isEvent('level_start'), 60);
    const result = await log.waitFor('the level\'s result', isEvent('result'), timeout);
    const desktop = fs.readFileSync(args['desktop-trace'], 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
    const desktopResult = desktop.find((e) => e.event === 'result');
    check(JSON.stringify(result.event) === JSON.stringify(desktopResult),
          `level: the browser's result ${JSON.stringify(result.event)} equals the desktop's ${JSON.stringify(desktopResult)}`);
    check(first.event.coins === 300 && first.event.diamonds === 20, `level: a fresh store starts with 300 coins and 20 diamonds (${first.event.coins}, ${first.event.diamonds})`);
    // The result board pays out; the frame that changed the progress saved it, and the save is
    // stored in IndexedDB after that frame.
    const storedAtResult = await evaluate(client, 'Module.vedevuzStores');
    await log.waitFor('the level\'s coins collected', isEvent('reward_collect'), 120);
    await log.waitFor('the choice on the result board', isEvent('result_choice'), 120);
    for (let i = 0; i < 100 && await evaluate(client, `Module.vedevuzStores <= ${storedAtResult} || Module.vedevuzStorePending()`); ++i) await sleep(100);
    check(await evaluate(client, `Module.vedevuzStores > ${storedAtResult} && !Module.vedevuzStorePending()`),
          'level: the saved progress is stored in IndexedDB after the result');
    await sleep(3000);
    const after = await Page.captureScreenshot({ format: 'png' });
    fs.writeFileSync(path.join(args.out, 'after-level.png'), Buffer.from(after.data, 'base64'));
    const balance = (currency) => {
      const changes = log.events().filter((e) => e.event === 'currency' && e.currency === currency);
      return changes.length ? changes[changes.length - 1].balance : undefined;
    };
    const coins = balance('coin');
    const diamonds = balance('diamond');
    check(coins > 300, `level: the level paid coins (${coins})`);

    // 3. The reload keeps the progress: the next level starts with what the last one ended with.
    log.clear();
    await Page.reload({});
    const next = await log.waitFor('the level after the reload starts', isEvent('level_start'), 120);
    check(next.event.coins === coins && next.event.diamonds === diamonds,
          `reload: the progress is kept (${next.event.coins} coins, ${next.event.diamonds} diamonds; ${coins} and ${diamonds} were saved)`);

    console.log(`download: ${(firstLoad / 1048576).toFixed(2)} MiB over the wire on the first load; time to menu: ${toMenu.toFixed(2)} s`);
    fs.writeFileSync(path.join(args.out, 'figures.txt'), `download_bytes ${firstLoad}\ntime_to_menu_s ${toMenu.toFixed(2)}\n`);
  } finally {
    if (client) await client.close().catch(() => {});
    child.kill('SIGTERM');
    await new Promise((r) => { child.on('exit', r); setTimeout(r, 5000); });
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web test FAILED: ${error.message}`);
  process.exit(1);
});
