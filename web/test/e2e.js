// The browser build end to end, in headless Chromium: a fresh profile loads the page, taps through
// the menu by touch (the daily reward, Play, the garage, the mode, the level select and its swipe,
// easy:1),
// steers and gives gas with two fingers at once, lets the autopilot win, buys an avatar, and
// after a reload right after each change is kept (the claim, the win's pay, the purchase) finds
// it again, and the star; a page not yet touched holds its sound until the first tap, and in the
// garage one finger's drag and two fingers' turn the showcase; a page without storage plays with
// its save in memory and says so. The line protocol's commands reach the game through the page's
// bridge (window.rigrunCommand), for looking, never for tapping.
//
//   node e2e.js URL OUTDIR [RATIO]   (tools/web --test serves the build and runs it)
// RATIO is the device pixel ratio of the emulated screen (1 unless given).
// Screenshots go to OUTDIR; the measures are printed as "measure: ..." lines; exit code 0 on success.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const url = process.argv[2];
const out = process.argv[3] || '.';
const deviceRatio = Number(process.argv[4]) || 1;
const kPages = 'Canvas/LevelSelect/PagerSlot/LevelPager/Viewport/Content/Page - 1/';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || detail === undefined ? '' : ': ' + JSON.stringify(detail)}`);
  if (!ok) failures++;
  return ok;
}

// A page of the game: its commands, its touches, its first frame.
class Game {
  // `gestureFree`: look through the DevTools protocol without a user gesture, where puppeteer's
  // evaluate would give the page one (and so a user activation, which lets audio start by itself).
  constructor(page, {gestureFree = false} = {}) {
    this.page = page;
    this.gestureFree = gestureFree;
  }
  // `fn(arg)` in the page, its answer by value.
  async run(fn, arg) {
    if (!this.gestureFree) return this.page.evaluate(fn, arg);
    this.cdp = this.cdp || await this.page.target().createCDPSession();
    const {result, exceptionDetails} = await this.cdp.send('Runtime.evaluate', {
      expression: `(${fn})(${JSON.stringify(arg)})`, returnByValue: true, awaitPromise: true, userGesture: false,
    });
    if (exceptionDetails) throw new Error(exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text);
    return result.value;
  }
  async open(address) {
    // The first frame's time, taken where the page is told of it.
    await this.page.evaluateOnNewDocument(() => {
      window.__firstFrame = new Promise((resolve) => {
        let pageHandler = null;
        Object.defineProperty(window, 'rigrunStarted', {
          configurable: true,
          get: () => () => {
            resolve(performance.now());
            if (pageHandler) pageHandler();
          },
          set: (f) => { pageHandler = f; },
        });
      });
    });
    await this.page.goto(address);
    return this.run(() => window.__firstFrame);
  }
  send(request) {
    return this.run((r) => window.rigrunCommand(r), request);
  }
  async top() {
    const s = await this.send({cmd: 'screens'});
    return s.stack ? s.stack[s.stack.length - 1] : undefined;
  }
  // Waits until `test` of the game's answers holds; false after `seconds`.
  async until(test, seconds = 10) {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100))
      if (await test()) return true;
    return false;
  }
  async untilTop(name, seconds = 10) {
    const ok = await this.until(async () => (await this.top()) === name, seconds);
    return check(ok, `screen ${name}`, await this.top());
  }
  // A finger's tap at the centre of `target`, as a player's would land.
  async tap(target) {
    const at = await this.send({cmd: 'where', path: target});
    if (!check(at.ok !== false, `${target} on screen`, at)) return;
    await this.page.touchscreen.tap(at.x, at.y);
    await sleep(250);  // a few frames: the press and its release go through the UI
  }
  // The save's last change is kept once a sync that started after it has finished.
  async saveKept(seconds = 5) {
    await sleep(100);  // the frame that stored the change asks for the sync
    const asked = await this.run(() => Module.saveSyncs);
    return this.until(() => this.run((n) => Module.saveKept >= n, asked), seconds);
  }
  store(key, fallback) {
    return this.send({cmd: 'store', key, default: fallback}).then((a) => a.value);
  }
}

// A drag from `at` by dx over a quarter of a second through the DevTools protocol's touch events
// (puppeteer's touchscreen taps only): one finger, or one a finger for each of `rows`, that many
// pixels below `at`, moving together.
async function touchDrag(page, at, rows = [0]) {
  const cdp = await page.target().createCDPSession();
  return async (dx) => {
    const points = (x) => rows.map((dy, i) => ({x, y: at.y + dy, id: 5 + i}));
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points(at.x)});
    for (let i = 1; i <= 10; i++) {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: points(at.x + (dx * i) / 10)});
      await sleep(25);
    }
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await sleep(400);
  };
}

// The player's truck's speed: the root object the "object" command finds a speed on.
async function truckKmh(game) {
  for (const name of (await game.send({cmd: 'roots'})).roots) {
    const o = await game.send({cmd: 'object', path: name});
    if (typeof o.kmh === 'number') return o.kmh;
  }
  return NaN;
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rigrun-browser-'));
  // Audio as a phone's browser has it: held until the page has had a gesture (headless Chromium
  // would otherwise play at once).
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=1280,720',
                '--autoplay-policy=document-user-activation-required'];
  // Chromium's sandbox needs user namespaces, which a root process (a CI container) is not given.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: 'new', args, userDataDir: profile,
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720, hasTouch: true, isMobile: true, deviceScaleFactor: deviceRatio});
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (/uniform type|error/i.test(m.text())) errors.push(m.text()); });
    const game = new Game(page);

    const firstFrame = await game.open(url);
    console.log(`measure: page to first menu frame ${firstFrame.toFixed(0)} ms`);
    check((await game.send({cmd: 'scene'})).scene === 'MainMenu', 'the menu first');
    check(!(await page.evaluate(() => Module.saveRefused)), 'the page has its storage');
    const quit = await game.send({cmd: 'find', path: 'Canvas/Main/Quit'});
    check(quit.ok === false, 'no Quit button in a browser', quit);

    // The day's reward opens by itself; claimed by touch.
    if (await game.untilTop('DailyReward')) {
      await sleep(500);
      await page.screenshot({path: path.join(out, 'menu-daily.png')});
      await game.tap('Canvas/DailyReward/Panel/Claim');
      const said = await game.send({cmd: 'text', path: 'Canvas/DailyReward/Panel/RewardPanel/Text'});
      check(said.text === 'You got 100 coins!', 'the claim pays', said);
      await game.tap('Canvas/DailyReward/Panel/RewardPanel/Collect');
    }
    check((await game.store('COINS', 500)) === 600, 'coins after the claim');
    // Reloaded as soon as the claim is kept: it is still there, and not offered again.
    check(await game.saveKept(), 'the claim kept');
    await game.open(url);
    check((await game.store('COINS', 500)) === 600, 'the claim survives a reload');
    await sleep(1500);
    check((await game.top()) === 'Main', 'no second claim after the reload', await game.top());

    // Through the menu by touch to easy:1.
    await game.tap('Canvas/Main/Play');
    if (await game.untilTop('Garage')) await game.tap('Canvas/Garage/Next');
    if (await game.untilTop('ModeSelect')) {
      await game.tap('Canvas/ModeSelect/Easy');
      await game.tap('Canvas/ModeSelect/Continue');
    }
    if (await game.untilTop('LevelSelect')) {
      await page.screenshot({path: path.join(out, 'menu-levels.png')});
      // A finger's swipe turns the pager's page, and one the other way turns it back.
      const pager = 'Canvas/LevelSelect/PagerSlot/LevelPager';
      const swipe = await touchDrag(page, await game.send({cmd: 'where', path: pager}));
      const pageOf = async () => (await game.send({cmd: 'page', path: pager})).page;
      await swipe(-500);
      check(await game.until(async () => (await pageOf()) === 1, 3), 'a swipe to the left shows the next page', await pageOf());
      await swipe(500);
      check(await game.until(async () => (await pageOf()) === 0, 3), 'and one to the right the first again', await pageOf());
      await game.tap(kPages + '0');
    }
    check(await game.until(async () => (await game.send({cmd: 'scene'})).scene === 'GamePlay', 15), 'easy:1 starts');
    await game.until(async () => (await game.send({cmd: 'scene'})).transition === false, 10);
    await sleep(1500);

    // Two fingers at once: one holds the gas, the other turns the wheel from its grip to the right.
    const wheelPath = 'Canvas/GameplayHUD/Wheel/SteeringWheel';
    // The controls come up once the level's start is over.
    await game.until(async () => (await game.send({cmd: 'where', path: 'Canvas/GameplayHUD/Pedals/Gas'})).ok !== false, 15);
    const gas = await game.send({cmd: 'where', path: 'Canvas/GameplayHUD/Pedals/Gas'});
    const centre = await game.send({cmd: 'where', path: wheelPath});
    const grip = await game.send({cmd: 'where', path: wheelPath + '/Grip'});
    if (check(gas.ok !== false && centre.ok !== false && grip.ok !== false, 'the pedal and the wheel on screen',
              [gas, centre, grip])) {
      const cdp = await page.target().createCDPSession();
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
      const radius = Math.hypot(grip.x - centre.x, grip.y - centre.y);
      const onRim = (a) => ({x: centre.x + radius * Math.sin(a), y: centre.y - radius * Math.cos(a), id: 2});
      const pedal = {x: gas.x, y: gas.y, id: 1};
      const kmhAtStart = await truckKmh(game);
      await touch('touchStart', [pedal]);
      await touch('touchStart', [pedal, onRim(0)]);
      for (let i = 1; i <= 12; i++) {
        await touch('touchMove', [pedal, onRim((i / 12) * (Math.PI / 2))]);
        await sleep(30);
      }
      await sleep(1500);
      const turned = await game.send({cmd: 'object', path: wheelPath + '/Picture'});
      const kmh = await truckKmh(game);
      await page.screenshot({path: path.join(out, 'level-two-fingers.png')});
      await touch('touchEnd', []);
      check(Math.abs(turned.rotation[2]) > 30, 'the second finger turned the wheel', turned.rotation);
      check(kmh > kmhAtStart + 5, 'the first finger held the gas meanwhile', [kmhAtStart, kmh]);
    }

    // The autopilot wins; its pay and the star are kept.
    const coinsBefore = await game.store('COINS', 500);
    await game.send({cmd: 'autopilot', on: true});
    // Frame times while it drives, and the page's main-thread time over them.
    const metrics = await page.target().createCDPSession();
    await metrics.send('Performance.enable');
    const taskTime = async () => (await metrics.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const busyBefore = await taskTime();
    const frames = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      let last = performance.now();
      const step = (now) => {
        times.push(now - last);
        last = now;
        if (times.length < 300) requestAnimationFrame(step);
        else resolve(times);
      };
      requestAnimationFrame(step);
    }));
    const busy = (await taskTime()) - busyBefore;
    const spanMs = frames.reduce((a, b) => a + b, 0);
    frames.sort((a, b) => a - b);
    const drawn = await page.evaluate(() => { const c = document.getElementById('canvas'); return `${c.width}x${c.height}`; });
    console.log(`measure: easy:1 at ${drawn} (pixel ratio ${deviceRatio}): frame time median ${frames[150].toFixed(1)} ms, ` +
                `95th percentile ${frames[285].toFixed(1)} ms; main thread busy ${(1000 * busy / frames.length).toFixed(1)} ms a frame ` +
                `(${(100 * busy * 1000 / spanMs).toFixed(0)} %)`);
    await page.screenshot({path: path.join(out, 'level.png')});
    const finished = await game.until(async () => (await game.send({cmd: 'events'})).finished, 240);
    const events = await game.send({cmd: 'events'});
    check(finished && events.won, 'the autopilot wins easy:1', events.lines && events.lines.slice(-3));
    await game.send({cmd: 'autopilot', on: false});
    await sleep(4000);
    await page.screenshot({path: path.join(out, 'win.png')});
    const coinsAfter = await game.store('COINS', 500);
    check(coinsAfter > coinsBefore, 'the win pays', [coinsBefore, coinsAfter]);
    check(await game.saveKept(), 'the win kept');
    const memory = await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0));
    const wasm = await page.evaluate(() => (typeof HEAP8 !== 'undefined' ? HEAP8.length : Module.HEAP8.length));
    console.log(`measure: JS heap ${(memory / 1048576).toFixed(0)} MiB, wasm memory ${(wasm / 1048576).toFixed(0)} MiB`);

    // A reload finds the pay. A purchase with it (the first coin avatar, 500) is kept as well.
    await game.open(url);
    check((await game.store('COINS', 500)) === coinsAfter, 'the pay survives the reload', await game.store('COINS', 500));
    await sleep(1000);
    await game.tap('Canvas/TopBar/Avatar');
    if (await game.untilTop('Avatar')) {
      await game.tap('Canvas/Avatar/Panel/Grid/3');
      check((await game.store('SG_ISAVATARUNLOCKED3', 0)) === 1, 'the avatar bought by touch');
      check((await game.store('COINS', 500)) === coinsAfter - 500, 'the avatar paid for');
      await page.screenshot({path: path.join(out, 'avatar.png')});
    }
    check(await game.saveKept(), 'the purchase kept');
    await game.open(url);
    check((await game.store('SG_ISAVATARUNLOCKED3', 0)) === 1 && (await game.store('SG_CURRENTAVATAR', 0)) === 3,
          'the purchase survives the reload');
    check((await game.store('COINS', 500)) === coinsAfter - 500, 'and so does its price');
    await sleep(1000);

    // Through the menu again: the star.
    await game.tap('Canvas/Main/Play');
    if (await game.untilTop('Garage')) await game.tap('Canvas/Garage/Next');
    if (await game.untilTop('ModeSelect')) {
      await game.tap('Canvas/ModeSelect/Easy');
      await game.tap('Canvas/ModeSelect/Continue');
    }
    if (await game.untilTop('LevelSelect')) {
      const star = await game.send({cmd: 'find', path: kPages + '0/Star1'});
      check(star.active === true, 'easy:1 shows its star after the reload', star);
      await page.screenshot({path: path.join(out, 'menu-levels-after.png')});
    }
    // A phone's screen: the canvas follows its size and rotation at a pixel ratio capped at 2,
    // the game lays itself out for it, and held upright the page asks to be turned.
    await page.setViewport({width: 740, height: 360, hasTouch: true, isMobile: true, deviceScaleFactor: 3});
    const canvas = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {w: c.width, h: c.height, turn: getComputedStyle(document.getElementById('turn')).display};
    });
    check(await game.until(async () => (await canvas()).w === 1480, 3), 'a phone in landscape: 740x360 at ratio 2', await canvas());
    const back = await game.send({cmd: 'where', path: 'Canvas/TopBar/Back'});
    check(back.x > 0 && back.x < 740 && back.y > 0 && back.y < 360, 'the game laid out for it', back);
    check((await canvas()).turn === 'none', 'no notice in landscape');
    await page.setViewport({width: 360, height: 740, hasTouch: true, isMobile: true, deviceScaleFactor: 3});
    check(await game.until(async () => (await canvas()).w === 720, 3), 'turned upright, the canvas follows', await canvas());
    check((await canvas()).turn === 'flex', 'and the page asks to be turned', await canvas());
    await page.screenshot({path: path.join(out, 'portrait.png')});
    check(errors.length === 0, 'no errors on the page', errors.slice(0, 5));
    await page.close();

    // A page that has had no gesture yet (looked at without one): its sound waits for the first
    // touch and starts with it. Then, in the garage, a finger's drag over the showcase turns the
    // truck's turntable, and so does a drag of two fingers.
    const fresh = await browser.newPage();
    await fresh.setViewport({width: 1280, height: 720, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
    const freshErrors = [];
    fresh.on('pageerror', (e) => freshErrors.push(e.message));
    const untouched = new Game(fresh, {gestureFree: true});
    await untouched.open(url);
    const audio = () => untouched.run(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    await untouched.until(async () => (await audio()) !== 'none', 5);
    await sleep(500);
    check((await audio()) === 'suspended', 'the sound waits for a touch', await audio());
    await untouched.tap('Canvas/Main/Play');
    check(await untouched.until(async () => (await audio()) === 'running', 3), 'and starts with the first', await audio());
    if (await untouched.untilTop('Garage')) {
      await sleep(500);  // the orbit camera takes the view once the screen is in
      const turntable = 'GarageShowcase/Turntable';
      const yaw = async () => (await untouched.send({cmd: 'object', path: turntable})).rotation[1];
      // Over the truck, clear of the buttons round the edges.
      const truck = {x: 760, y: 390};
      await fresh.screenshot({path: path.join(out, 'garage.png')});
      // A few pixels are enough (the view turns by degrees a pixel); small turns keep the yaw
      // clear of the angles where its Euler form flips.
      // The turn from one yaw to the next, in (-180, 180].
      const turn = (from, to) => 180 - ((((180 - (to - from)) % 360) + 360) % 360);
      const before = await yaw();
      await (await touchDrag(fresh, truck))(15);
      const afterOne = await yaw();
      const one = turn(before, afterOne);
      check(Math.abs(one) > 10, 'a finger\'s drag turns the showcase', [before, afterOne]);
      await (await touchDrag(fresh, truck, [-60, 60]))(-40);
      const afterTwo = await yaw();
      const two = turn(afterOne, afterTwo);
      check(Math.abs(two) > 10 && Math.sign(two) === -Math.sign(one),
            'and two fingers\' drag the other way turns it back', [afterOne, afterTwo]);
    }
    check(freshErrors.length === 0, 'no errors on that page', freshErrors.slice(0, 5));
    await fresh.close();

    // A browser that gives the page no storage (as some private windows do): the game plays with
    // the save in memory and says so once.
    const bare = await browser.newPage();
    await bare.setViewport({width: 1280, height: 720, hasTouch: true, isMobile: true, deviceScaleFactor: 1});
    await bare.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {get: () => undefined}));
    const memoryOnly = new Game(bare);
    await memoryOnly.open(url);
    check(await bare.evaluate(() => Module.saveRefused === true), 'without storage the page knows it');
    const notice = await memoryOnly.send({cmd: 'text', path: 'Canvas/SaveNotice/Text'});
    check(/progress will not be kept/.test(notice.text || ''), 'and the game says so', notice);
    check((await memoryOnly.store('COINS', 500)) === 500, 'a fresh save in memory');
    await bare.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(failures ? `browser test: ${failures} check(s) failed` : 'browser test: all checks passed');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
