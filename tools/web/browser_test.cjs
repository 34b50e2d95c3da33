#!/usr/bin/env node
// Plays the web build in a real headless Chromium over the DevTools protocol: a new player at a
// phone's size and at 1920x1080 picks the language with a finger, watches the intro, enters
// Level 1, and after a reload the saved choice and progress are still there.
//
//   node tools/web/browser_test.cjs URL SHOTS_DIR
//
// Needs Chromium and the ws module (Debian: chromium, node-ws). Every wait polls the page until
// its condition holds and gives up after a generous limit, so a slow machine is only slower.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
// Debian's node-ws lives outside node's own search path.
module.paths.push('/usr/share/nodejs');
const WebSocket = require('ws');

const [url, shotsDir] = process.argv.slice(2);
if (!url || !shotsDir) {
  console.error('usage: browser_test.cjs URL SHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0, failed = 0;
function check(ok, what, detail) {
  if (ok) { passed++; console.log(`ok: ${what}`); }
  else { failed++; console.log(`FAILED: ${what}${detail ? ` (${detail})` : ''}`); }
  return ok;
}

function chromiumBinary() {
  for (const c of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (c && fs.existsSync(c)) return c;
  }
  return null;
}

// Browsers still open when this script ends (a failure, a timeout) are closed with it.
const running = new Set();
// Chromium runs in a process group of its own, so its helpers go with it.
function stop(proc, signal) {
  try { process.kill(-proc.pid, signal); } catch (e) { /* gone already */ }
}
process.on('exit', () => { for (const p of running) stop(p, 'SIGKILL'); });
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));

// A browser of its own, with an empty profile, driven through one page.
class Browser {
  static async launch(width, height, mobile) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'eg-chromium-'));
    const proc = spawn(chromiumBinary(), [
      '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
      '--disable-gpu-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=user-gesture-required', '--remote-debugging-address=127.0.0.1',
      '--remote-debugging-port=0', `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
      'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
    running.add(proc);
    const port = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error('Chromium did not start: ' + text)), 60000);
      proc.stderr.on('data', (d) => {
        text += d;
        const m = /DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
        if (m) { clearTimeout(timer); resolve(Number(m[1])); }
      });
      proc.on('exit', () => reject(new Error('Chromium exited: ' + text)));
    });
    const pages = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = pages.find((p) => p.type === 'page');
    const b = new Browser(proc, profile, new WebSocket(page.webSocketDebuggerUrl, { perMessageDeflate: false }));
    await new Promise((r, j) => { b.ws.once('open', r); b.ws.once('error', j); });
    await b.send('Runtime.enable');
    await b.send('Page.enable');
    await b.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile });
    await b.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return b;
  }

  constructor(proc, profile, ws) {
    this.proc = proc;
    this.profile = profile;
    this.ws = ws;
    this.nextId = 1;
    this.waiting = new Map();
    this.console = [];
    this.errors = [];
    ws.on('message', (data) => {
      const msg = JSON.parse(data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(msg.error.message)); else resolve(msg.result);
      } else if (msg.method === 'Runtime.consoleAPICalled') {
        this.console.push(msg.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = msg.params.exceptionDetails;
        this.errors.push((d.exception && d.exception.description) || d.text);
      }
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  }

  // Polls fn until it returns a truthy value; null after the limit.
  async until(fn, seconds, what) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      let v = null;
      try { v = await fn(); } catch (e) { v = null; }
      if (v) return v;
      if (Date.now() > end) { console.log(`timed out after ${seconds} s waiting for ${what}`); return null; }
      await sleep(100);
    }
  }

  probe(name = '') {
    return this.eval(`typeof Module !== 'undefined' && Module.egFirstFrameMs !== undefined ?
      JSON.parse(Module.ccall('eg_web_probe', 'string', ['string'], [${JSON.stringify(name)}])) : null`);
  }

  // The page's CSS pixel over a point of the game's screen.
  async cssPoint(probe) {
    const box = await this.eval(`(() => { const r = Module.canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height }; })()`);
    return { x: box.x + probe.x * box.w / probe.width, y: box.y + probe.y * box.h / probe.height };
  }

  // A finger down and up over the named object, once it is there.
  async tap(name, seconds = 30) {
    const p = await this.until(async () => { const r = await this.probe(name); return r && r.found ? r : null; },
      seconds, `"${name}"`);
    if (!p) return false;
    const at = await this.cssPoint(p);
    const point = { x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await this.frames(3);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await this.frames(3);
    return true;
  }

  // Fingers on each named object, put down one after another, held for n frames, then lifted.
  async hold(names, n, during) {
    const points = [];
    for (const name of names) {
      const p = await this.probe(name);
      if (!p || !p.found) return false;
      const at = await this.cssPoint(p);
      points.push({ x: at.x, y: at.y, id: points.length + 1, radiusX: 4, radiusY: 4, force: 1 });
      await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points.slice() });
      await this.frames(1);
    }
    await this.frames(n);
    if (during) await during();
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await this.frames(2);
    return true;
  }

  // The state dump the desktop writes with --dump-state.
  dump() {
    return this.eval(`Module.ccall('eg_web_dump', 'number', ['string'], ['/state.json']) ?
      JSON.parse(FS.readFile('/state.json', { encoding: 'utf8' })) : null`);
  }

  // Waits until the game has run n more frames.
  async frames(n) {
    const start = (await this.probe()).frames;
    await this.until(async () => { const p = await this.probe(); return !p.running || p.frames >= start + n; },
      30, `${n} frames`);
  }

  async screenshot(file) {
    const r = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(r.data, 'base64'));
  }

  prefs() {
    return this.eval(`(() => { try { return JSON.parse(FS.readFile('/saves/prefs.json', { encoding: 'utf8' })); }
      catch (e) { return null; } })()`);
  }

  async close() {
    try { this.ws.close(); } catch (e) { /* gone already */ }
    stop(this.proc, 'SIGTERM');
    await new Promise((r) => {
      if (this.proc.exitCode !== null) return r();
      const hard = setTimeout(() => stop(this.proc, 'SIGKILL'), 5000);
      this.proc.once('exit', () => { clearTimeout(hard); r(); });
    });
    await sleep(500);   // its helpers leave a moment after it
    stop(this.proc, 'SIGKILL');
    running.delete(this.proc);
    await sleep(300);
    // Chromium's helpers may still be writing the profile for a moment after it exits.
    try { fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 }); }
    catch (e) { console.log(`note: could not remove ${this.profile}: ${e.message}`); }
  }
}

async function loadPage(b, label) {
  await b.send('Page.navigate', { url });
  const first = await b.until(() => b.eval('typeof Module !== "undefined" && Module.egFirstFrameMs'), 120,
    `the first frame (${label})`);
  check(!!first, `${label}: the game draws its first frame`, b.errors.join('; '));
  if (first) console.log(`${label}: first frame ${first} ms after the page started`);
  return first;
}

async function play(width, height, mobile) {
  const label = `${width}x${height}`;
  const b = await Browser.launch(width, height, mobile);
  try {
    if (!await loadPage(b, label)) return;
    check(await b.eval('self.crossOriginIsolated'), `${label}: the page is cross-origin isolated`);
    const size = await b.probe();
    check(size.width === width && size.height === height, `${label}: the game fills the window`,
      `${size.width}x${size.height}`);
    // No notch here: the whole window is safe; margins handed over by the page narrow it.
    check(JSON.stringify(size.safe) === JSON.stringify([0, 0, width, height]), `${label}: the whole window is safe`,
      JSON.stringify(size.safe));
    await b.eval(`Module.ccall('eg_web_safe_insets', null, ['number', 'number', 'number', 'number'], [80, 0, 0, 20])`);
    const notched = (await b.probe()).safe;
    check(JSON.stringify(notched) === JSON.stringify([80, 0, width - 80, height - 20]),
      `${label}: safe-area insets from the page narrow the picture`, JSON.stringify(notched));
    await b.eval(`Module.ccall('eg_web_safe_insets', null, ['number', 'number', 'number', 'number'], [0, 0, 0, 0])`);
    // Headless Chromium lets sound start without a gesture, a phone does not: suspend it as a
    // phone would, and the first touch must bring it back.
    await b.eval('Module.SDL2.audioContext.suspend()');
    await b.screenshot(path.join(shotsDir, `${label}-first-start.png`));

    // First start: the language, the map, the intro (skipped page by page), the map again.
    check(await b.tap('English Flag'), `${label}: the language choice takes a tap`);
    check(await b.until(() => b.eval('Module.SDL2.audioContext.state === "running"'), 10, 'sound'),
      `${label}: sound starts on the first touch`);
    if (mobile) {
      check(await b.until(() => b.eval('document.fullscreenElement !== null'), 5, 'full screen'),
        `${label}: the first tap asks for full screen`);
    }
    check(await b.tap('Play Button'), `${label}: the menu's play button takes a tap`);
    check(await b.tap('One Button'), `${label}: the map's first button opens the intro`);
    const intro = await b.until(async () => (await b.probe()).scene === 'Intro', 60, 'the intro');
    check(!!intro, `${label}: the intro loads`);
    await b.screenshot(path.join(shotsDir, `${label}-intro.png`));
    const toMap = await b.until(async () => {
      if ((await b.probe('Two Button')).found) return true;
      if ((await b.probe('Right Arrow')).found) await b.tap('Right Arrow', 1);
      return false;
    }, 90, 'the map after the intro');
    check(!!toMap, `${label}: the intro ends on the map`);
    check(await b.tap('Two Button'), `${label}: the map's second button takes a tap`);
    const level = await b.until(async () => { const p = await b.probe(); return p.scene === 'Level_1' ? p : null; },
      60, 'Level 1');
    check(!!level, `${label}: Level 1 loads`);
    if (level) {
      await b.screenshot(path.join(shotsDir, `${label}-level-1.png`));
      check(await b.tap('Ok Button'), `${label}: the level's start window closes with a tap`);
      // Two fingers at once: running right while firing.
      const start = await b.probe('Player');
      let bullets = 0;
      const held = await b.hold(['Right Button', 'Fire Button'], 40, async () => {
        const d = await b.dump();
        bullets = (d && d.tags && d.tags.PlayerBullet) || 0;
        await b.screenshot(path.join(shotsDir, `${label}-level-1-playing.png`));
      });
      const end = await b.probe('Player');
      check(held && start.found && end.found && end.x > start.x + 20, `${label}: the hero runs right under one finger`,
        `from ${start.x} to ${end.x}`);
      check(bullets > 0, `${label}: and fires under a second finger at the same time`, `${bullets} bullets`);
      check(end.scene === 'Level_1', `${label}: Level 1 runs`);
    }
    const saved = await b.prefs();
    check(saved && saved.GameLanguage === 'English' && saved.Progress >= 2,
      `${label}: the language and progress are saved`, JSON.stringify(saved));
    check(await b.until(() => b.eval('Module.egSaves > 0'), 10, 'IndexedDB'), `${label}: saves reach IndexedDB`);
    const kept = await b.eval('FS.readdir("/saves").filter((f) => f[0] !== ".")');
    check(kept.every((f) => f.startsWith('prefs.json')), `${label}: IndexedDB keeps the store alone`, kept.join(' '));

    // A reload starts from IndexedDB: no language question, the same store. The window keeps
    // changing size while it loads (a phone turned as the page comes up): the page must not ask
    // the game anything before its runtime is up.
    const { identifier } = await b.send('Page.addScriptToEvaluateOnNewDocument', {
      source: '(function turn() { dispatchEvent(new Event("resize"));' +
        ' if (!(self.Module && Module.egFirstFrameMs)) requestAnimationFrame(turn); })();',
    });
    await loadPage(b, `${label} after a reload`);
    await b.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
    const again = await b.prefs();
    check(again && again.GameLanguage === 'English' && again.Progress === saved.Progress,
      `${label}: the saved data survives a reload`, JSON.stringify(again));
    const menu = await b.until(async () => { const p = await b.probe('Play Button'); return p.found ? p : null; },
      30, 'the menu');
    check(menu && !(await b.probe('English Flag')).found, `${label}: after a reload the menu opens without the language question`);
    await b.screenshot(path.join(shotsDir, `${label}-reloaded.png`));
    if (!mobile) {
      // The power button ends the run; the page then offers to start again.
      check(await b.tap('Quit Button'), `${label}: the menu's quit button takes a tap`);
      check(await b.until(() => b.eval('!document.getElementById("status").classList.contains("gone")'), 10,
        'the end cover'), `${label}: quitting leaves a page that starts the game again`);
    }
    if (mobile) {
      // Held upright: the game follows the new size and the page asks to turn the phone.
      await b.send('Emulation.setDeviceMetricsOverride', { width: height, height: width, deviceScaleFactor: 1, mobile });
      const upright = await b.until(async () => { const p = await b.probe(); return p.width === height ? p : null; },
        10, 'the upright size');
      check(upright && upright.height === width, `${label}: the game follows a turn of the phone`);
      check(await b.eval('getComputedStyle(document.getElementById("turn")).display') === 'flex',
        `${label}: upright, the page asks to turn the phone`);
      await b.screenshot(path.join(shotsDir, `${label}-upright.png`));
    }
    check(b.errors.length === 0, `${label}: no script errors`, b.errors.join('; '));
  } finally {
    const log = path.join(shotsDir, `${label}-console.txt`);
    fs.writeFileSync(log, b.console.concat(b.errors.map((e) => 'ERROR ' + e)).join('\n') + '\n');
    await b.close();
  }
}

(async () => {
  if (!chromiumBinary()) {
    console.log('skipped: no Chromium (install the chromium package)');
    process.exit(77);
  }
  try {
    await play(844, 390, true);
    await play(1920, 1080, false);
  } catch (e) {
    check(false, 'the browser session', e.stack || String(e));
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
})();
