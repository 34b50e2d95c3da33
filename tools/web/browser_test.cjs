#!/usr/bin/env node
// Plays the web build in a real headless Chromium over the DevTools protocol: a new player at a
// phone's size and at 1920x1080 picks the language with a finger, watches the intro, enters
// Level 1, and after a reload the saved choice and progress are still there. At the phone's size
// it also installs as an app, counts what goes over the network on a first and a repeat visit,
// plays with the server stopped, takes a new build when one is served, and starts in a browser
// without IndexedDB.
//
//   node tools/web/browser_test.cjs SITE_DIR SHOTS_DIR
//   node tools/web/browser_test.cjs SITE_DIR SHOTS_DIR --slow-4g
//   node tools/web/browser_test.cjs SITE_DIR SHOTS_DIR --frame-times
//
// The second and third forms check nothing. The second prints the first frame's time, since
// navigation, for a first and a repeat visit on Lighthouse's slow-4G phone (562.5 ms round trips,
// 1.47 Mbit/s down, 675 kbit/s up, a 4x slower CPU); the third plays Level 1 for 20 s at 1920x1080
// and at 844x390 with 3 device pixels to a CSS pixel and prints how the frames were spaced and
// how long the game's own work took each frame.
//
// Serves SITE_DIR itself (tools/web/serve.py), so that it can stop and restart the server. Needs
// Chromium and the ws module (Debian: chromium, node-ws). Every wait polls the page until its
// condition holds and gives up after a generous limit, so a slow machine is only slower.
'use strict';

const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
// Debian's node-ws lives outside node's own search path.
module.paths.push('/usr/share/nodejs');
const WebSocket = require('ws');

const [siteDir, shotsDir, mode] = process.argv.slice(2);
if (!siteDir || !shotsDir) {
  console.error('usage: browser_test.cjs SITE_DIR SHOTS_DIR');
  process.exit(2);
}
// The first visit's budget on the wire, compressed.
const FIRST_VISIT_BYTES = 1.8e6;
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

// The web server, on one port for the whole run: the origin, and with it the installed worker
// and the saved game, stays the same when it is stopped and started again.
class Server {
  constructor(dir) { this.dir = dir; this.port = 0; this.proc = null; this.log = null; }

  async start(dir = this.dir) {
    this.log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'eg-serve-')), 'requests.log');
    fs.writeFileSync(this.log, '');
    for (let attempt = 0; ; attempt++) {
      const proc = spawn('python3', ['-B', path.join(__dirname, 'serve.py'), dir, '--port', String(this.port),
        '--log', this.log], { stdio: ['ignore', 'pipe', 'pipe'] });
      const line = await new Promise((resolve) => {
        let text = '';
        proc.stdout.on('data', (d) => { text += d; if (text.includes('\n')) resolve(text.split('\n')[0]); });
        proc.on('exit', () => resolve(null));
      });
      if (line) {
        this.proc = proc;
        this.url = line.trim();
        this.port = Number(/:(\d+)\/$/.exec(this.url)[1]);
        return this.url;
      }
      // The port of a server just stopped may need a moment before it is free again.
      if (attempt > 50) throw new Error('the web server did not start');
      await sleep(200);
    }
  }

  async stop() {
    if (!this.proc) return;
    const proc = this.proc;
    this.proc = null;
    await new Promise((r) => { proc.once('exit', r); proc.kill('SIGTERM'); });
  }

  // Requests the server answered since the last call.
  requests() {
    const lines = fs.readFileSync(this.log, 'utf8').split('\n').filter((l) => l);
    fs.writeFileSync(this.log, '');
    return lines;
  }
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
  static async launch(width, height, mobile, scale = 1) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'eg-chromium-'));
    const flags = ['--headless=new', '--no-first-run', '--no-default-browser-check', '--disable-quic',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-gpu-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=user-gesture-required', '--remote-debugging-address=127.0.0.1',
      '--remote-debugging-port=0', `--user-data-dir=${profile}`, `--window-size=${width},${height}`];
    // Chromium's sandbox cannot start as root.
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const proc = spawn(chromiumBinary(), [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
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
    // The browser's own endpoint: the page and, beside it, its workers and service worker.
    const version = await (await fetch(`http://127.0.0.1:${port}/json/version`)).json();
    const pages = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = pages.find((p) => p.type === 'page');
    const b = new Browser(proc, profile, new WebSocket(version.webSocketDebuggerUrl, { perMessageDeflate: false }));
    await new Promise((r, j) => { b.ws.once('open', r); b.ws.once('error', j); });
    b.session = (await b.send('Target.attachToTarget', { targetId: page.id, flatten: true })).sessionId;
    await b.send('Target.setDiscoverTargets', { discover: true }, null);
    await b.send('Runtime.enable');
    await b.send('Page.enable');
    await b.send('Network.enable');
    await b.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: true });
    await b.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    await b.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    b.scale = scale;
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
    this.session = null;
    this.attached = new Set();
    this.requests = new Map();   // every request of the page and its workers since netReset()
    ws.on('message', (data) => {
      const msg = JSON.parse(data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(msg.error.message)); else resolve(msg.result);
        return;
      }
      const p = msg.params || {};
      if (msg.method === 'Target.targetCreated' && p.targetInfo.type === 'service_worker' &&
          !this.attached.has(p.targetInfo.targetId)) {
        this.attached.add(p.targetInfo.targetId);
        this.send('Target.attachToTarget', { targetId: p.targetInfo.targetId, flatten: true }, null).catch(() => {});
      } else if (msg.method === 'Target.attachedToTarget') {
        this.attached.add(p.targetInfo.targetId);
        // Workers and the service worker: their network traffic counts too.
        this.send('Network.enable', {}, p.sessionId).catch(() => {});
        this.send('Runtime.runIfWaitingForDebugger', {}, p.sessionId).catch(() => {});
      } else if (msg.method && msg.method.startsWith('Network.')) {
        this.noteNetwork(msg.sessionId, msg.method, p);
      } else if (msg.sessionId !== this.session) {
        // Other targets' console and errors are not the page's.
      } else if (msg.method === 'Runtime.consoleAPICalled') {
        this.console.push(p.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (msg.method === 'Runtime.exceptionThrown') {
        const d = p.exceptionDetails;
        this.errors.push((d.exception && d.exception.description) || d.text);
      }
    });
  }

  noteNetwork(session, method, p) {
    // One request seen by two targets (a worker's, by the page too) has one id.
    const key = p.requestId;
    if (!p.requestId) return;
    // Events of one request come in any order (raw headers may come first).
    let r = this.requests.get(key);
    if (!r) this.requests.set(key, r = { url: '', local: false, wire: false, bytes: 0, done: false });
    if (method === 'Network.requestWillBeSent') r.url = p.request.url;
    if (method === 'Network.requestServedFromCache') r.local = true;
    // Raw headers exist only for what crossed the network.
    else if (method === 'Network.responseReceivedExtraInfo') r.wire = true;
    else if (method === 'Network.responseReceived') {
      const res = p.response;
      if (res.fromDiskCache || res.fromServiceWorker || res.fromPrefetchCache) r.local = true;
      r.status = res.status;
    } else if (method === 'Network.loadingFinished') { r.bytes = p.encodedDataLength; r.done = true; }
    else if (method === 'Network.loadingFailed') { r.failed = p.errorText; r.done = true; }
  }

  netReset() { this.requests.clear(); }

  // Requests that went to the network (not answered by the service worker or a cache), and the
  // bytes they moved.
  netSummary() {
    const network = [...this.requests.values()].filter((r) => !/^(data|blob|chrome|about):/.test(r.url) &&
      (r.wire || (r.status !== undefined && !r.local)));
    return { network, bytes: network.reduce((n, r) => n + (r.bytes || 0), 0) };
  }

  // A command to the page, or with a session to another target, or with null to the browser.
  send(method, params = {}, session = this.session) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (session) msg.sessionId = session;
    this.ws.send(JSON.stringify(msg));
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

const server = new Server(siteDir);

async function loadPage(b, label, address = server.url) {
  await b.send('Page.navigate', { url: address });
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
    b.netReset();
    server.requests();
    if (!await loadPage(b, label)) return;
    check(await b.eval('self.crossOriginIsolated'), `${label}: the page is cross-origin isolated`);
    if (mobile) await firstVisit(b, label);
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
    b.netReset();
    server.requests();
    await loadPage(b, `${label} after a reload`);
    await b.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
    if (mobile) {
      // A repeat visit: the worker answers everything, nothing reaches the network.
      await b.frames(30);
      const { network } = b.netSummary();
      check(network.length === 0, `${label}: a repeat visit asks the network for nothing (DevTools)`,
        network.map((r) => `${r.url} ${r.status || r.failed}`).join(', '));
      const served = server.requests();
      check(served.length === 0, `${label}: and the server saw no request`, served.join(', '));
    }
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
    if (mobile) await offlineAndNewBuild(b, label, saved);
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

// The first visit: everything on the wire once, compressed, within the budget; then the page is
// an installable app whose worker keeps the game.
async function firstVisit(b, label) {
  const kept = await b.until(() => b.eval(`(async () => navigator.serviceWorker.controller !== null &&
      (await caches.keys()).some((k) => k.startsWith('earthguard-')))()`), 60, 'the service worker');
  check(!!kept, `${label}: a service worker keeps the game after the first visit`);
  await b.frames(10);
  const { network, bytes } = b.netSummary();
  console.log(`${label}: first visit ${network.length} requests, ${(bytes / 1e6).toFixed(2)} MB on the wire`);
  check(bytes > 0 && bytes <= FIRST_VISIT_BYTES, `${label}: the first visit moves at most ${FIRST_VISIT_BYTES / 1e6} MB`,
    `${bytes} bytes: ${network.map((r) => `${path.basename(r.url)} ${r.bytes}`).join(', ')}`);
  const wasm = network.find((r) => r.url.endsWith('/earthguard.wasm'));
  check(wasm && wasm.bytes < 0.5 * fs.statSync(path.join(siteDir, 'earthguard.wasm')).size,
    `${label}: the game's code comes compressed`, wasm && `${wasm.bytes} bytes`);
  const { installabilityErrors } = await b.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `${label}: Chromium finds the page installable`,
    JSON.stringify(installabilityErrors));
  const manifest = await b.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && /"display": "fullscreen"/.test(manifest.data || ''),
    `${label}: the manifest reads without errors`, JSON.stringify(manifest.errors));
  const icon = await b.eval('fetch("favicon.ico").then((r) => r.status)');
  check(icon === 200, `${label}: the page has a favicon`, String(icon));
}

function buildOf(dir) {
  return /const BUILD = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
}

// With the server stopped the installed game starts, plays Level 1 and saves; a new build served
// later takes over and the saved game survives it.
async function offlineAndNewBuild(b, label, saved) {
  await server.stop();
  if (!await loadPage(b, `${label} offline`)) return;
  check(await b.eval('self.crossOriginIsolated'), `${label} offline: the page is still cross-origin isolated`);
  const saves = await b.eval('Module.egSaves');
  check(await b.tap('Play Button'), `${label} offline: the menu's play button takes a tap`);
  check(await b.until(() => b.eval(`Module.egSaves > ${saves}`), 10, 'an offline save'),
    `${label} offline: the game saves`);
  check(await b.tap('Two Button'), `${label} offline: the map's second button takes a tap`);
  const level = await b.until(async () => { const p = await b.probe(); return p.scene === 'Level_1' ? p : null; },
    60, 'Level 1 offline');
  check(!!level, `${label} offline: Level 1 loads`);
  if (level) {
    check(await b.tap('Ok Button'), `${label} offline: the level's start window closes with a tap`);
    const start = await b.probe('Player');
    await b.hold(['Right Button'], 30);
    const end = await b.probe('Player');
    check(start.found && end.found && end.x > start.x + 10, `${label} offline: the hero runs`, `${start.x} to ${end.x}`);
    await b.screenshot(path.join(shotsDir, `${label}-offline-level-1.png`));
  }

  // The next build: the same site with a changed page, its worker and copies made again.
  const second = fs.mkdtempSync(path.join(os.tmpdir(), 'eg-site-'));
  try {
    for (const f of fs.readdirSync(siteDir)) fs.copyFileSync(path.join(siteDir, f), path.join(second, f));
    const page = path.join(second, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', '<!-- the second build -->\n</body>'));
    execFileSync('python3', ['-B', path.join(__dirname, 'make_site.py'), second, '--refresh',
      '--worker', path.join(__dirname, 'sw.js')], { stdio: 'ignore' });
    const oldBuild = buildOf(siteDir), newBuild = buildOf(second);
    check(oldBuild !== newBuild, `${label}: a changed file makes another build`);
    await server.start(second);
    // The browser keeps the worker's script for a while; here that while is over.
    await b.send('Network.clearBrowserCache');
    await loadPage(b, `${label} as a new build is served`);
    const replaced = await b.until(async () => {
      const keys = await b.eval('caches.keys()');
      return keys.length === 1 && keys[0] === `earthguard-${newBuild}`;
    }, 60, 'the new build\'s cache');
    check(!!replaced, `${label}: the new build's cache replaces the old one`,
      JSON.stringify(await b.eval('caches.keys()')));
    await loadPage(b, `${label} on the new build`);
    check(await b.eval('document.documentElement.outerHTML.includes("the second build")'),
      `${label}: the next start runs the new build`);
    const after = await b.prefs();
    check(after && after.GameLanguage === saved.GameLanguage && after.Progress === saved.Progress,
      `${label}: the saved game survives the new build`, JSON.stringify(after));
    const menu = await b.until(async () => (await b.probe('Play Button')).found, 30, 'the menu');
    check(menu && !(await b.probe('English Flag')).found, `${label}: the new build opens without the language question`);
  } finally {
    await server.stop();
    fs.rmSync(second, { recursive: true, force: true });
    await server.start();
  }
}

// A browser without IndexedDB (some embedded browsers, privacy modes): the game starts, keeps its
// saves in memory and says once, in the player's language, that they will not be kept. The phone
// has three device pixels to a CSS pixel: the game draws at that density, capped at 1920x1080's
// pixel count.
async function withoutIndexedDB(width, height) {
  const label = `${width}x${height} without IndexedDB`;
  const b = await Browser.launch(width, height, true, 3);
  try {
    // A Russian phone.
    const { userAgent } = await b.send('Browser.getVersion', {}, null);
    await b.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: 'ru-RU,ru' });
    await b.send('Page.addScriptToEvaluateOnNewDocument', {
      source: 'Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });' +
        // What a player holding the phone upright sees while the game loads.
        'document.addEventListener("DOMContentLoaded", () => { const bar = document.getElementById("bar");' +
        ' const r = bar.getBoundingClientRect(); const top = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);' +
        ' window.egLoadingView = { barSeen: r.width > 0 && bar.contains(top),' +
        ' turnLine: [...document.querySelectorAll("#status .turn-line")].some((e) => e.offsetParent !== null) }; });',
    });
    await b.send('Emulation.setDeviceMetricsOverride', { width: height, height: width, deviceScaleFactor: 3, mobile: true });
    if (!await loadPage(b, label)) return;
    const view = await b.eval('window.egLoadingView');
    check(view && view.barSeen && view.turnLine, `${label}: held upright, the loading bar stays in sight with the hint to turn`,
      JSON.stringify(view));
    await b.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 3, mobile: true });
    const ratio = Math.min(3, Math.sqrt(1920 * 1080 / (width * height)));
    const dense = await b.until(async () => { const p = await b.probe(); return p.width > height * ratio ? p : null; },
      10, 'the landscape size');
    const canvas = await b.eval('({ w: Module.canvas.width, h: Module.canvas.height, cw: Module.canvas.clientWidth })');
    check(dense && Math.abs(dense.width - width * ratio) <= 2 && Math.abs(dense.height - height * ratio) <= 2 &&
      canvas.w === dense.width && canvas.cw === width,
      `${label}: the game draws ${ratio.toFixed(2)} pixels to a CSS pixel on a phone with 3`,
      `${JSON.stringify(dense && [dense.width, dense.height])} ${JSON.stringify(canvas)}`);
    check(await b.eval('typeof indexedDB === "undefined"'), `${label}: the page has no IndexedDB`);
    const notice = await b.eval('Module.egNotice || ""');
    check(/прогресс/.test(notice) && await b.eval('document.getElementById("notice").classList.contains("shown")'),
      `${label}: the player is told, in Russian, that progress will not be kept`, notice);
    check(await b.tap('English Flag'), `${label}: the language choice takes a tap`);
    const saved = await b.until(() => b.prefs(), 10, 'the store in memory');
    check(saved && saved.GameLanguage === 'English', `${label}: the game saves into memory`, JSON.stringify(saved));
    check(await b.eval('document.querySelectorAll("#notice.shown").length') <= 1 &&
      await b.eval('Module.egNotice') === notice, `${label}: the notice is given once`);
    await b.screenshot(path.join(shotsDir, `${label.replace(/ /g, '-')}.png`));
    check(b.errors.length === 0, `${label}: no script errors`, b.errors.join('; '));
  } finally {
    fs.writeFileSync(path.join(shotsDir, `${label.replace(/ /g, '-')}-console.txt`), b.console.join('\n') + '\n');
    await b.close();
  }
}

async function slowPhone(width, height) {
  const b = await Browser.launch(width, height, true);
  try {
    const slow = { offline: false, latency: 562.5, downloadThroughput: 1474.56 * 1024 / 8,
      uploadThroughput: 675 * 1024 / 8 };
    await b.send('Network.emulateNetworkConditions', slow);
    await b.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    for (const visit of ['first visit', 'repeat visit']) {
      b.netReset();
      await b.send('Page.navigate', { url: server.url });
      const at = await b.until(() => b.eval('typeof Module !== "undefined" && Module.egFirstFrameSinceNavigation'),
        300, `the first frame (${visit})`);
      const { network, bytes } = b.netSummary();
      const runtime = await b.eval('Module.egRuntimeAt');
      console.log(`slow 4G, ${width}x${height}, ${visit}: first frame ${(at / 1000).toFixed(2)} s after navigation ` +
        `(the runtime up at ${(runtime / 1000).toFixed(2)} s); ` +
        `${network.length} requests to the network, ${(bytes / 1e6).toFixed(2)} MB`);
      if (visit === 'first visit') {
        await b.until(() => b.eval(`(async () => navigator.serviceWorker.controller !== null &&
          (await caches.keys()).some((k) => k.startsWith('earthguard-')))()`), 300, 'the service worker');
      }
    }
  } finally {
    await b.close();
  }
}

// Frame spacing as the page sees it (requestAnimationFrame) and the game's work inside each frame.
async function frameTimes(width, height, scale, seconds = 20) {
  const b = await Browser.launch(width, height, scale !== 1, scale);
  try {
    await b.send('Page.addScriptToEvaluateOnNewDocument', { source: `
      window.egFrames = { gaps: [], work: [], last: 0, on: false };
      (function tick(t) {
        const f = window.egFrames;
        if (f.on && f.last) f.gaps.push(t - f.last);
        f.last = t;
        requestAnimationFrame(tick);
      })(0);
      window.Module = window.Module || {};` });
    await loadPage(b, `${width}x${height}@${scale}`, server.url + '?scene=Level_1&seed=1');
    await b.eval(`(() => { let t0 = 0;
      Module.preMainLoop = () => { t0 = performance.now(); };
      Module.postMainLoop = () => { if (egFrames.on) egFrames.work.push(performance.now() - t0); }; })()`);
    await b.tap('Ok Button');
    await b.eval('egFrames.on = true');
    await b.hold(['Right Button', 'Fire Button'], Math.round(seconds * 60 / 2));
    await b.hold(['Left Button', 'Fire Button'], Math.round(seconds * 60 / 2));
    const f = await b.eval('egFrames');
    const stats = (v) => {
      const s = [...v].sort((x, y) => x - y);
      const q = (p) => s[Math.min(s.length - 1, Math.floor(p * s.length))];
      return `mean ${(v.reduce((a, x) => a + x, 0) / v.length).toFixed(2)} p50 ${q(0.5).toFixed(2)} ` +
        `p99 ${q(0.99).toFixed(2)} max ${s[s.length - 1].toFixed(2)} ms`;
    };
    const long = f.gaps.filter((g) => g > 20).length;
    const probe = await b.probe();
    console.log(`frames ${width}x${height}@${scale} (game ${probe.width}x${probe.height}): ${f.gaps.length} frames, ` +
      `${long} over 20 ms (${(100 * long / f.gaps.length).toFixed(1)} %); spacing ${stats(f.gaps)}; ` +
      `game work ${stats(f.work)}`);
    // The yardstick beside it, in the same browser: a bare WebGL canvas of the same pixels that
    // only clears each frame. What it misses is the browser's and the machine's, not the game's.
    await b.send('Page.navigate', { url: 'about:blank' });
    await sleep(500);
    await b.eval(`(() => {
      const c = document.createElement('canvas');
      c.width = ${probe.width}; c.height = ${probe.height};
      c.style.cssText = 'position:fixed;left:0;top:0;width:100vw;height:100vh';
      document.body.style.margin = '0';
      document.body.appendChild(c);
      const gl = c.getContext('webgl2', { alpha: false, antialias: false });
      window.bare = { gaps: [], last: 0 };
      (function tick(t) {
        if (bare.last) bare.gaps.push(t - bare.last);
        bare.last = t;
        gl.clearColor((t % 1000) / 1000, 0.3, 0.5, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        requestAnimationFrame(tick);
      })(0);
    })()`);
    await sleep(seconds * 1000);
    const bare = await b.eval('bare.gaps');
    const bareLong = bare.filter((g) => g > 20).length;
    console.log(`frames ${width}x${height}@${scale}, a bare WebGL canvas of ${probe.width}x${probe.height}: ` +
      `${bare.length} frames, ${bareLong} over 20 ms (${(100 * bareLong / bare.length).toFixed(1)} %); ` +
      `spacing ${stats(bare)}; load average ${os.loadavg().map((x) => x.toFixed(1)).join(' ')}`);
  } finally {
    await b.close();
  }
}

(async () => {
  if (mode === '--frame-times') {
    await server.start();
    try { await frameTimes(1920, 1080, 1); await frameTimes(844, 390, 3); } finally { await server.stop(); }
    process.exit(0);
  }
  if (mode === '--slow-4g') {
    await server.start();
    try { await slowPhone(844, 390); } finally { await server.stop(); }
    process.exit(0);
  }
  if (!chromiumBinary()) {
    console.log('skipped: no Chromium (install the chromium package)');
    process.exit(77);
  }
  try {
    await server.start();
    await play(844, 390, true);
    await play(1920, 1080, false);
    await withoutIndexedDB(844, 390);
  } catch (e) {
    check(false, 'the browser session', e.stack || String(e));
  } finally {
    await server.stop();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
})();
