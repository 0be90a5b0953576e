// The web build in a real browser: Debian's Chromium, headless, as a phone (390 x 844 CSS pixels, touch,
// device pixel ratio 3), served compressed on loopback by the server `./run web` uses. It plays the
// tutorial's first steps by touch, starts the fight by the keys, listens to what the page sounds, steers
// the hero with the on-screen joystick, lets the bot play a round trip to a victory, reloads and finds the
// progress kept, exports the save and has `elements save show` read it, imports a desktop save and plays on
// from it.
//
// node browser_test.js SITE_DIR ELEMENTS_EXECUTABLE OUT_DIR   (screenshots and files go to OUT_DIR)
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [siteDir, elements, outDir] = process.argv.slice(2);
if (!siteDir || !elements || !outDir) {
  console.error('usage: node browser_test.js SITE_DIR ELEMENTS_EXECUTABLE OUT_DIR');
  process.exit(2);
}
const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Game time runs at real time in the page: a first round trip takes about 40 s.
const RoundTripLimit = 240e3;

let passed = 0;
let failed = 0;
function check(ok, what, detail) {
  if (ok) {
    ++passed;
    console.log(`ok - ${what}`);
  } else {
    ++failed;
    console.log(`FAIL - ${what}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}

// The page's own server on a free port of loopback; resolves to the process and its port.
function serve(dir) {
  const script = path.join(__dirname, '..', '..', '..', 'app', 'web', 'serve_site.py');
  const server = childProcess.spawn('python3', [script, dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the page's server ended (${code})`)));
    server.stdout.once('data', (text) => {
      const port = /on port (\d+)/.exec(String(text));
      if (port) resolve({ server, port: Number(port[1]) });
      else reject(new Error(`the page's server said: ${text}`));
    });
  });
}

// One file as a browser asks for it (gzip taken), and as a client that takes no compression does.
function fetchBoth(port, name) {
  const get = (headers) => new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: `/${name}`, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, encoding: response.headers['content-encoding'], body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
  return Promise.all([get({ 'Accept-Encoding': 'gzip, deflate, br' }), get({})]);
}

// The loudest stretch of what the page sent out over `ms`, as the root mean square of the audio tap's
// samples (0 when the page has no sound yet).
async function loudness(page, ms) {
  return page.evaluate(async (duration) => {
    const tap = Module.audioTap;
    if (!tap) return 0;
    const samples = new Float32Array(tap.fftSize);
    let loudest = 0;
    for (let t = 0; t < duration; t += 50) {
      tap.getFloatTimeDomainData(samples);
      let sum = 0;
      for (const v of samples) sum += v * v;
      loudest = Math.max(loudest, Math.sqrt(sum / samples.length));
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return loudest;
  }, ms);
}

/// The page's console lines, kept in order, with a way to wait for one that matches.
class Console {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (message) => this.add(message.text()));
    page.on('pageerror', (error) => this.add(`pageerror: ${error.message}`));
  }
  add(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter((w) => !(w.pattern.test(line) && (w.resolve(line), true)));
  }
  // The first line from `from` on that matches, or one that comes within `ms`; null after that.
  wait(pattern, ms, from = 0) {
    const seen = this.lines.slice(from).find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve) => {
      const waiter = { pattern, resolve };
      this.waiters.push(waiter);
      setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        resolve(null);
      }, ms);
    });
  }
  mark() {
    return this.lines.length;
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function targets(page) {
  return page.evaluate(() => {
    Module._WebFindTargets();
    return Module.targets;
  });
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(outDir, name) });
}

// A finger's drag, in steps, as a person's would come.
async function drag(page, from, to, steps = 12) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
}

const profileOf = (line) => line && line.replace(/^.*?profile (?:now|loaded from the save|new): /, '').replace(/^.*?save written: /, '');

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const { server, port } = await serve(siteDir);
  const base = `http://127.0.0.1:${port}/elements.html`;
  for (const name of ['elements.wasm', 'elements.data', 'elements.js']) {
    const [packed, plain] = await fetchBoth(port, name);
    const same = packed.status === 200 && packed.encoding === 'gzip' && zlib.gunzipSync(packed.body).equals(plain.body);
    check(same && plain.encoding === undefined && plain.body.equals(fs.readFileSync(path.join(siteDir, name))),
          `${name} is served gzip-compressed to a browser and as it is to others`, `${packed.status} ${packed.encoding}`);
    console.log(`# ${name}: ${plain.body.length} bytes, ${packed.body.length} compressed`);
  }
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'elements-browser-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profileDir,
    // As root (CI) Chromium refuses its sandbox.
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: Phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) elements-browser-test Mobile' });
    const log = new Console(page);

    // A first visit: a new profile and the tutorial's first step.
    await page.goto(base);
    check(await log.wait(/profile new: /, 60e3), 'a first visit starts a new profile');
    check(await log.wait(/tutorial step 1: /, 10e3), 'the tutorial begins');
    await sleep(1000);
    const beforeTap = await loudness(page, 300);
    await shot(page, '01-tutorial-start.png');

    // The tutorial's steps by touch: each tap on the control it shows, then the card dragged onto the hero.
    // A step without a control to tap (the laboratory at work, a screen coming in) is waited for a while.
    let tapped = 0;
    let idle = 0;
    for (let tries = 0; tries < 80 && idle < 8; ++tries) {
      const now = await targets(page);
      if (!now.tutorial) {
        ++idle;
        await sleep(500);
        continue;
      }
      idle = 0;
      const mark = log.mark();
      await page.touchscreen.tap(now.tutorial.x, now.tutorial.y);
      ++tapped;
      await log.wait(/tutorial step \d+: /, 3e3, mark);
      await sleep(600);
      if (tapped === 1) {
        await shot(page, '02-tutorial-after-first-tap.png');
        // The first tap lets the page sound: the menu's music goes out in buffers queued ahead of the clock.
        const sound = await page.evaluate(() => Module.audio && { state: Module.audio.state, ahead: Module.audioNext - Module.audio.currentTime });
        check(sound && sound.state === 'running' && sound.ahead > 0, 'the page plays sound after the first tap', JSON.stringify(sound));
        // What goes out is the menu's music, not silence; before the first tap nothing may sound.
        const menuSound = await loudness(page, 1500);
        console.log(`# loudness before the first tap ${beforeTap.toFixed(4)}, in the menu after it ${menuSound.toFixed(4)}`);
        check(beforeTap === 0 && menuSound > 0.005, 'the menu is heard after the first tap, and nothing before it',
              `before ${beforeTap}, after ${menuSound}`);
      }
    }
    const steps = log.lines.filter((line) => /tutorial step \d+: /.test(line)).map((line) => Number(/tutorial step (\d+)/.exec(line)[1]));
    console.log(`# tutorial steps shown: ${steps.join(' ')} after ${tapped} taps`);
    check(tapped >= 2 && Math.max(...steps) >= tapped, 'taps lead through the tutorial', `${tapped} taps, steps ${steps.join(' ')}`);
    await shot(page, '03-tutorial-card-to-hero.png');
    const drop = (await targets(page)).cardDrop;
    if (check(drop, 'the menu shows a card to drag onto the hero')) {
      const mark = log.mark();
      await drag(page, drop.from, drop.to);
      check(await log.wait(/scene loaded: Dungeon1/, 30e3, mark), 'a card dragged onto the hero by touch starts the first dungeon');
      let start = null;
      for (let i = 0; i < 20 && !start; ++i) {
        await sleep(500);
        start = (await targets(page)).screen;
      }
      await shot(page, '04-dungeon-start-screen.png');
      if (check(start, 'the dungeon shows its start screen')) {
        const hint = (await targets(page)).hint;
        check(hint && /drag to move/.test(hint) && !/WASD/.test(hint), 'on a phone the start screen says how to play by touch', JSON.stringify(hint));
        // A keyboard works the screen as the window's does: an arrow shows the focus on its button, Enter
        // presses it (and the fight starts as after a tap).
        await page.keyboard.press('ArrowDown');
        await sleep(300);
        const focus = (await targets(page)).focus;
        check(focus && Math.abs(focus.x - start.x) < 1 && Math.abs(focus.y - start.y) < 1,
              'an arrow key focuses the start screen\'s button', `focus ${JSON.stringify(focus)}, button ${JSON.stringify(start)}`);
        await shot(page, '04b-start-button-focused.png');
        await page.keyboard.press('Enter');
        await sleep(1500);
        const after = (await targets(page)).screen;
        check(!after || after.what !== start.what, 'Enter presses the focused button: the start screen is gone', JSON.stringify(after));
        await sleep(1500);
        const fightSound = await loudness(page, 1500);
        console.log(`# loudness in the fight ${fightSound.toFixed(4)}`);
        check(fightSound > 0.005, 'the fight is heard', String(fightSound));
        // A thumb put down on the field shows the joystick there; held 50 pixels above, it walks the hero
        // up the screen; lifted, the joystick is gone.
        const before = (await targets(page)).hero;
        await page.touchscreen.touchStart(195, 650);
        await sleep(100);
        const landed = (await targets(page)).joystick;
        check(landed && Math.abs(landed.x - 195) < 1 && Math.abs(landed.y - 650) < 1, 'the joystick appears where the thumb lands', JSON.stringify(landed));
        for (let i = 1; i <= 10; ++i) {
          await page.touchscreen.touchMove(195, 650 - 5 * i);
          await sleep(16);
        }
        await sleep(1200);
        const now = await targets(page);
        await shot(page, '05-dungeon-steered-by-joystick.png');
        await page.touchscreen.touchEnd();
        const during = now.hero;
        const knob = now.joystick;
        check(knob && knob.knobY < knob.y - Math.min(45, knob.reach - 1) && Math.abs(knob.knobX - knob.x) < 1,
              'the knob follows the thumb up to the rim', JSON.stringify(knob));
        check(before && during && during.z - before.z > 1 && Math.abs(during.x - before.x) < 1,
              'the joystick pushed up walks the hero up', `from ${JSON.stringify(before)} to ${JSON.stringify(during)}`);
        await sleep(100);
        check((await targets(page)).joystick === null, 'the joystick is gone when the thumb lifts');

        // D held walks the hero right; while the tab is hidden the game stands still, and goes on when the
        // tab shows again.
        const hero = async () => (await targets(page)).hero;
        const holdD = async (ms) => {
          await page.keyboard.down('KeyD');
          await sleep(ms);
          await page.keyboard.up('KeyD');
          await sleep(200);
        };
        const setHidden = (hidden) => page.evaluate((value) => {
          Object.defineProperty(document, 'hidden', { value, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        let from = await hero();
        await holdD(800);
        let to = await hero();
        check(to.x - from.x > 1, 'D held walks the hero right', `from ${JSON.stringify(from)} to ${JSON.stringify(to)}`);
        await setHidden(true);
        from = await hero();
        await holdD(800);
        to = await hero();
        check(to.x === from.x && to.z === from.z, 'a hidden tab holds the game still', `from ${JSON.stringify(from)} to ${JSON.stringify(to)}`);
        // What was queued before the tab hid has played out by now; a hidden tab sounds nothing more.
        const hiddenSound = await loudness(page, 500);
        check(hiddenSound === 0, 'a hidden tab is silent', String(hiddenSound));
        await setHidden(false);
        from = await hero();
        await holdD(800);
        to = await hero();
        check(to.x - from.x > 1, 'the game goes on when the tab shows again', `from ${JSON.stringify(from)} to ${JSON.stringify(to)}`);
      }
    }

    // The bot plays a round trip from here, in the same storage.
    let mark = log.mark();
    await page.goto(`${base}?bot`);
    check(await log.wait(/profile loaded from the save: /, 60e3, mark), 'the bot goes on from the saved profile');
    await log.wait(/scene loaded: Dungeon1/, 60e3, mark);
    await sleep(8000);
    await shot(page, '06-bot-in-dungeon1.png');
    const victory = await log.wait(/victory in Dungeon1/, RoundTripLimit, mark);
    check(victory, 'the bot plays the first dungeon to a victory', victory || log.lines.slice(-5).join(' | '));
    await log.wait(/^round trip 1: /, 30e3, mark);
    await sleep(1500);
    await shot(page, '07-back-in-the-menu.png');
    const saved = profileOf(log.lines.filter((line) => / save written: /.test(line)).pop());
    await page.evaluate(() => Module._WebReportFrameTimes());
    const times = await log.wait(/^web: in Dungeon1: /, 5e3, mark);
    if (times) console.log(`# ${times}`);

    // A reload finds the victory kept (the menu may have moved the tutorial on since, and saved that too).
    mark = log.mark();
    await page.reload();
    const loaded = profileOf(await log.wait(/profile loaded from the save: /, 60e3, mark));
    const withoutTutorial = (profile) => profile && profile.replace(/tutorial \d+, /, '');
    check(saved && withoutTutorial(loaded) === withoutTutorial(saved), 'a reload keeps the progress', `saved "${saved}", loaded "${loaded}"`);

    // The save exported from the page is the stored file, and the desktop game reads it.
    const downloads = path.join(outDir, 'download');
    fs.rmSync(downloads, { recursive: true, force: true });
    fs.mkdirSync(downloads);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.tap('#export');
    const exported = path.join(downloads, 'save.dat');
    for (let i = 0; i < 50 && !fs.existsSync(exported); ++i) await sleep(100);
    if (check(fs.existsSync(exported), 'the page exports save.dat')) {
      const stored = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/data/save.dat'))));
      check(Buffer.compare(stored, fs.readFileSync(exported)) === 0, 'the export is the stored save byte for byte');
      const shown = childProcess.spawnSync(elements, ['save', 'show', exported], { encoding: 'utf8' });
      let json = null;
      try {
        json = JSON.parse(shown.stdout);
      } catch (e) {}
      const coins = /coins (\d+)/.exec(saved || '');
      check(shown.status === 0 && json && coins && json.coins === Number(coins[1]) && json.dungeon === 1,
            'elements save show reads the exported save', shown.stderr || shown.stdout.slice(0, 200));
    }

    // A desktop save imported into the page: the game starts from it and plays on.
    const desktop = fs.mkdtempSync(path.join(os.tmpdir(), 'elements-desktop-'));
    const played = childProcess.spawnSync(elements, ['play', '--headless', '--runs', '2', '--seed', '5', '--data-dir', desktop], { encoding: 'utf8' });
    const desktopProfile = profileOf(played.stdout.split('\n').filter((line) => /^round trip 2: /.test(line)).pop());
    if (check(played.status === 0 && desktopProfile, 'the desktop game makes a save two dungeons in', played.stderr)) {
      mark = log.mark();
      const input = await page.$('#import');
      await input.uploadFile(path.join(desktop, 'save.dat'));
      const imported = profileOf(await log.wait(/profile loaded from the save: /, 60e3, mark));
      check(imported === desktopProfile, 'the page starts from the imported desktop save', `desktop "${desktopProfile}", page "${imported}"`);
      mark = log.mark();
      await page.goto(`${base}?bot`);
      const next = await log.wait(/victory in Dungeon3|defeat in Dungeon3/, RoundTripLimit, mark);
      check(next, 'the bot plays on from the imported save in the third dungeon', log.lines.slice(-3).join(' | '));
      await shot(page, '08-after-the-imported-save.png');
      mark = log.mark();
    }
    fs.rmSync(desktop, { recursive: true, force: true });

    // The phone turned, back in the menu: the canvas follows in device pixels, and the game is drawn across.
    await log.wait(/scene loaded: Main/, 30e3, mark);
    await page.setViewport({ ...Phone, width: Phone.height, height: Phone.width });
    await sleep(1500);
    const canvas = await page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height }));
    check(canvas.width === 3 * Phone.height && canvas.height === 3 * Phone.width, 'the canvas follows the turned phone at its pixel ratio', JSON.stringify(canvas));
    await shot(page, '09-landscape.png');
    await page.setViewport(Phone);

    // A file that is no save: the page keeps it aside as save.dat.bad and starts a new profile.
    const junk = path.join(outDir, 'not-a-save.dat');
    fs.writeFileSync(junk, 'this is not a save');
    mark = log.mark();
    await (await page.$('#import')).uploadFile(junk);
    check(await log.wait(/profile new, as the save file cannot be read/, 60e3, mark), 'an imported file that is no save starts a new profile');
    const aside = await page.evaluate(() => FS.analyzePath('/data/save.dat.bad').exists && Array.from(FS.readFile('/data/save.dat.bad')));
    check(aside && Buffer.from(aside).toString() === 'this is not a save', 'the file that is no save is kept as save.dat.bad');
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
}

main()
  .catch((error) => check(false, 'the browser test runs to its end', error.stack))
  .finally(() => {
    console.log(`browser: ${passed} passed, ${failed} failed`);
    process.exit(failed > 0 || passed === 0 ? 1 : 0);
  });
