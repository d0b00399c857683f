// Plays the browser build in headless Chromium as a phone player would, by
// touch alone: a 640x360 landscape phone screen (2 device pixels each),
// touch events through the DevTools protocol. It taps through the first
// flow into level 1 (on the buttons where the probe says they are),
// closes the advert, wins the level with the on-screen stick, taps Next,
// reloads the page (the consent answered before must not be asked again),
// taps "More games" (its link must go to a new tab) and goes back to the
// level list. The game is read only
// through the page's probe (app/web_probe.h); every move is a touch.
//
// Around that it checks what a phone page owes its player: the manifest and
// the service worker; a second tab, which must neither start over the first
// nor, opened before a win (and on a browser without Web Locks), write its
// older copy over the win; a reload while a save is on its way; a start with
// the server gone (the offline copy); a new build picked up; and a phone held
// upright, behind whose cover the game draws nothing and the level pauses.
// On every screen it passes, at each phone shape, every control is at least
// a thumb's 48 x 48 CSS pixels and no text is under 12 px.
//
//   node tests/web/play_in_browser.js PAGE_DIR OUT_DIR
//
// OUT_DIR receives level.png (the level being played), won.png (the success
// panel), reloaded.png (the level list after the reload), LevelData.dat (the
// progress file as the browser stored it) and result.json; the last line
// printed is "browser: ..." with the figures. Exit status 0 when it all went.
"use strict";
const {spawn} = require("child_process");
const fs = require("fs");
const http = require("http");
const path = require("path");
const {DevTools} = require("./devtools");

const [builtDir, outDir] = process.argv.slice(2);
if (!builtDir || !outDir) {
  console.error("usage: node play_in_browser.js PAGE_DIR OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
// The page is served from a copy of its own, which the test changes into a "new build".
const pageDir = path.join(outDir, "page");
const repo = path.resolve(__dirname, "../..");
// CSS pixels of the phone's screen; the canvas has twice as many.
let phone = {width: 640, height: 360, scale: 2};
// The wider phones the game is also played on (CSS pixels, device pixels each).
const widerPhones = [{width: 844, height: 390, scale: 3}, {width: 932, height: 430, scale: 3}];
const kLevelSeconds = 420;  // of real time, for playing level 1 on a software renderer

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const children = [];
let log = [];

function note(line) { console.log(line); }

function startProcess(command, args, pattern, stream) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, {stdio: ["ignore", "pipe", "pipe"]});
    children.push(child);
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`${command} did not start: ${seen.slice(-2000)}`)), 60000);
    child[stream].on("data", (chunk) => {
      seen += chunk;
      const m = seen.match(pattern);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    child.on("exit", (code) => reject(new Error(`${command} ended (${code}): ${seen.slice(-2000)}`)));
  });
}

let cdp, session;
const page = (method, params) => cdp.send(method, params, session);
const tabs = new Map();  // session id -> its name in the log

// A tab of its own at the phone's screen; with noLocks the browser offers no
// Web Locks (as on a page served over plain http to another machine).
async function openTab(name, url, {noLocks = false} = {}) {
  const {targetId} = await cdp.send("Target.createTarget", {url: "about:blank"});
  const {sessionId} = await cdp.send("Target.attachToTarget", {targetId, flatten: true});
  tabs.set(sessionId, name);
  const send = (method, params) => cdp.send(method, params, sessionId);
  await send("Runtime.enable");
  await send("Page.enable");
  await send("Emulation.setDeviceMetricsOverride", {width: phone.width, height: phone.height,
    deviceScaleFactor: phone.scale, mobile: true, screenOrientation: {type: "landscapePrimary", angle: 90}});
  await send("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
  if (noLocks) {
    await send("Page.addScriptToEvaluateOnNewDocument",
               {source: "Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});"});
  }
  if (url) await send("Page.navigate", {url});
  return {name, targetId, sessionId};
}

// Runs `work` with the page calls aimed at `tab`, in front (a tab behind
// gets neither frames nor touches).
async function inTab(tab, work) {
  const before = session;
  session = tab.sessionId;
  try {
    await page("Page.bringToFront");
    return await work();
  } finally {
    session = before;
    await page("Page.bringToFront");
  }
}

// The page's cover (app/web/saves.js): its text when shown, else "".
const coverText = () => evaluate(`(() => { const c = document.getElementById("cover");
  return c && c.style.display === "flex" ? c.textContent : ""; })()`);

// A page whose script is stuck answers nothing: give up after a while.
function within(seconds, promise, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`the page did not answer ${what} in ${seconds} s`)), seconds * 1000);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

async function evaluate(expression) {
  const r = await within(30, page("Runtime.evaluate", {expression, returnByValue: true}), "an evaluation");
  if (r.exceptionDetails) return undefined;
  return r.result.value;
}

async function probe() {
  return evaluate("typeof Module !== 'undefined' && Module.predatorProbe && Module._predatorProbe && " +
                  "Module.predatorProbe() || null");
}

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await probe();
    if (last && test(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}; last probe ${JSON.stringify(last)}`);
}

// Touch points are CSS pixels; the probe speaks canvas pixels.
const css = (x, y) => ({x: x / phone.scale, y: y / phone.scale});

async function touch(type, points) {
  await within(30, page("Input.dispatchTouchEvent", {type, touchPoints: points.map((p, i) => ({...p, id: p.id ?? i}))}),
               "a touch");
}

async function tap(x, y, why) {
  note(`tap ${Math.round(x)},${Math.round(y)} (${why})`);
  const p = css(x, y);
  await touch("touchStart", [p]);
  await sleep(80);
  await touch("touchEnd", []);
  await sleep(250);
}

// Taps the button called `name` (closing adverts that cover it) until the
// game shows what it leads to.
async function pressUntil(name, what, test, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    let state = await probe();
    if (state.advert) state = await closeAdverts(state);
    const b = state.buttons.find((b) => b.name === name);
    if (b) await tap(b.rect[0] + b.rect[2] / 2, b.rect[1] + b.rect[3] / 2, name);
    try {
      return await waitFor(what, test, 3);
    } catch (err) {
      if (Date.now() > until) throw err;
    }
  }
}

async function screenshot(file) {
  const r = await page("Page.captureScreenshot", {format: "png", captureBeyondViewport: false});
  fs.writeFileSync(path.join(outDir, file), Buffer.from(r.data, "base64"));
  note(`screenshot ${file}`);
}

// Adverts cover the screen; their close (or skip) control sits at a fixed
// place of the canvas (src/platform/gfx/ad_screen.cpp): try both until it goes.
async function closeAdverts(state) {
  for (let tries = 0; state.advert && tries < 40; ++tries) {
    const w = phone.width * phone.scale, h = phone.height * phone.scale;
    const s = h / 720;  // the interface is laid out on a 720-unit-high canvas
    await tap(w - 64 * s, h - 64 * s, "advert close");
    state = await probe();
    if (!state.advert) break;
    await tap(w - 160 * s, 78 * s, "advert skip");
    await sleep(500);
    state = await probe();
  }
  return state;
}

async function loadPage(url) {
  const start = Date.now();
  await page("Page.navigate", {url});
  const state = await waitFor("the game's first scene", (s) => s.scene === "MainMenu", 120);
  return {state, seconds: (Date.now() - start) / 1000};
}

// Animation frames the page gets in `seconds` (the game plays one frame in each).
async function framesPerSecond(seconds) {
  const r = await page("Runtime.evaluate", {expression: `new Promise((done) => { let n = 0;
    const end = performance.now() + ${seconds * 1000};
    const count = (t) => { ++n; if (t < end) requestAnimationFrame(count); else done(n / ${seconds}); };
    requestAnimationFrame(count); })`, awaitPromise: true, returnByValue: true});
  return r.result.value;
}

// Steers the on-screen stick with one finger held on it, toward where the
// autoplay would go, until the level is won.
async function winLevel() {
  const until = Date.now() + kLevelSeconds * 1000;
  let finger = null;
  let state = await probe();
  while (Date.now() < until) {
    state = await probe();
    if (state.scene !== "GamePlay") throw new Error(`left the level: ${JSON.stringify(state)}`);
    if (state.level && state.level.won) break;
    if (state.advert) {
      if (finger) await touch("touchEnd", []), (finger = null);
      state = await closeAdverts(state);
      continue;
    }
    const lvl = state.level;
    if (!lvl || !lvl.hunting || !state.stick.shown) {
      if (finger) await touch("touchEnd", []), (finger = null);
      await sleep(100);
      continue;
    }
    const [cx, cy] = state.stick.centre;
    const r = state.stick.radius * 0.95;
    const at = css(cx + lvl.stick[0] * r, cy - lvl.stick[1] * r);
    if (!finger) {
      await touch("touchStart", [css(cx, cy)]);
      finger = true;
    }
    await touch("touchMove", [at]);
    await sleep(60);
  }
  if (finger) await touch("touchEnd", []);
  if (!(state.level && state.level.won)) throw new Error(`level 1 not won in ${kLevelSeconds} s: ${JSON.stringify(state)}`);
  return state;
}

// The built page copied to where it is served from (so that it can change).
function copyPage() {
  fs.rmSync(pageDir, {recursive: true, force: true});
  fs.mkdirSync(path.join(pageDir, "icons"), {recursive: true});
  for (const name of fs.readdirSync(builtDir)) {
    if (/^(index\.|manifest\.|service-worker\.)/.test(name)) fs.copyFileSync(path.join(builtDir, name), path.join(pageDir, name));
  }
  for (const name of fs.readdirSync(path.join(builtDir, "icons")))
    fs.copyFileSync(path.join(builtDir, "icons", name), path.join(pageDir, "icons", name));
}

let server = null;
async function serve(port) {
  const url = await startProcess(process.execPath, [path.join(repo, "scripts/web-serve.js"), pageDir, String(port)],
                                 /serving the game at (http:\/\/\S+)/, "stdout");
  server = children[children.length - 1];
  return url;
}
function stopServing() {
  server.removeAllListeners("exit");
  server.kill("SIGKILL");
  server = null;
}

// The manifest as the browser read it, and the service worker's state.
async function installable() {
  const manifest = await page("Page.getAppManifest", {});
  await waitForPage("the service worker", `navigator.serviceWorker.ready.then((r) => r.active.state === "activated")`, 60);
  return {manifestErrors: manifest.errors.map((e) => e.message), manifest: JSON.parse(manifest.data || "{}"),
          worker: await evaluateAwait(`navigator.serviceWorker.ready.then((r) => r.active.state)`)};
}

async function evaluateAwait(expression) {
  const r = await within(60, page("Runtime.evaluate", {expression, awaitPromise: true, returnByValue: true}),
                         "an evaluation");
  if (r.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(r.exceptionDetails)}`);
  return r.result.value;
}

// The game's frame count (Emscripten's main loop).
const frameNumber = () => evaluate("Browser.mainLoop.currentFrameNumber");

// Turns the phone upright: the cover shows, the game draws nothing and a
// running level pauses; turned back, the level waits on its pause panel.
async function turnUpright() {
  await page("Emulation.setDeviceMetricsOverride", {width: phone.height, height: phone.width,
    deviceScaleFactor: phone.scale, mobile: true, screenOrientation: {type: "portraitPrimary", angle: 0}});
  await sleep(1000);
  const turn = await evaluate(`getComputedStyle(document.getElementById("turn")).display`);
  const before = await frameNumber();
  await sleep(1000);
  const drawn = (await frameNumber()) - before;
  await page("Emulation.setDeviceMetricsOverride", {width: phone.width, height: phone.height,
    deviceScaleFactor: phone.scale, mobile: true, screenOrientation: {type: "landscapePrimary", angle: 90}});
  await sleep(500);
  const state = await waitFor("the game after turning back", (s) => s.buttons, 10);
  return {turn, drawn, paused: state.buttons.some((b) => b.name === "Resume")};
}

async function main() {
  copyPage();
  let url = await serve(0);
  const port = Number(new URL(url).port);
  // The browser's profile lives in the test's folder and goes with it.
  const profile = fs.mkdtempSync(path.join(outDir, "chromium-"));
  profileDir = profile;
  const flags = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
    // WebGL2 on the CPU: without a GPU Chromium offers WebGL only through SwiftShader.
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    // A phone's rule: sound only after the player has touched the page.
    "--autoplay-policy=user-gesture-required",
    "--remote-debugging-port=0", "--remote-allow-origins=*", "about:blank",
  ];
  if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
  const browserUrl = await startProcess(process.env.CHROMIUM || "chromium", flags, /DevTools listening on (ws:\/\/\S+)/,
                                        "stderr");
  browser = children[children.length - 1];
  cdp = new DevTools(browserUrl);
  await cdp.open();
  cdp.listeners.add((m) => {
    if (!tabs.has(m.sessionId)) return;
    const from = tabs.get(m.sessionId);
    if (m.method === "Runtime.consoleAPICalled") {
      const line = from + ": " + m.params.args.map((a) => a.value ?? a.description).join(" ");
      log.push(line);
      if (process.env.PREDATOR_BROWSER_VERBOSE) note(`page: ${line}`);
    }
    if (m.method === "Runtime.exceptionThrown") log.push(from + ": exception: " + JSON.stringify(m.params.exceptionDetails));
  });
  const main = await openTab("tab 1");
  session = main.sessionId;

  const first = await loadPage(url);
  const canvas = await evaluate("[Module.canvas.width, Module.canvas.height]");
  note(`loaded in ${first.seconds.toFixed(1)} s, canvas ${canvas[0]}x${canvas[1]}`);
  if (canvas[0] !== phone.width * phone.scale || canvas[1] !== phone.height * phone.scale)
    throw new Error(`the canvas is ${canvas}, not the phone's screen`);
  const wasmBytes = fs.statSync(path.join(pageDir, "index.wasm")).size;
  const install = await installable();
  note(`install: manifest ${install.manifest.name} (${install.manifest.display}, ${install.manifest.orientation}, ` +
       `${(install.manifest.icons || []).length} icons), errors ${JSON.stringify(install.manifestErrors)}, worker ${install.worker}`);

  // A second tab while this one plays: it does not start the game, it offers to take over.
  const second = await openTab("tab 2", url);
  const [secondCover, secondStarted] = await inTab(second, async () => {
    await sleep(3000);
    return [await coverText(), !!((await probe()) || {}).scene];
  });
  note(`a second tab: cover "${secondCover}", game started ${secondStarted}`);
  if (!/another tab/.test(secondCover) || secondStarted) throw new Error("a second tab started the game beside the first");
  await cdp.send("Target.closeTarget", {targetId: second.targetId});

  // The first flow by taps, each on the middle of the button the probe names.
  await sleep(2000);
  // Sound waits for the first touch, as phone browsers ask.
  const audioState = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'no sound'";
  const soundBefore = await evaluate(audioState);
  const consentFirst = (await probe()).buttons.some((b) => b.name === "Agree");
  await measure("consent");
  await pressUntil("Agree", "the consent answered", (s) => !s.buttons.some((b) => b.name === "Agree"));
  const soundAfter = await evaluate(audioState);
  note(`sound before the first touch: ${soundBefore}, after: ${soundAfter}`);
  await waitFor("the consent to reach storage", (s) => !s.saving, 30);

  // A tab opened now, on a browser without Web Locks, holds a copy older
  // than the win to come; it waits in the background (no frames) meanwhile.
  const stale = await openTab("old tab", url, {noLocks: true});
  await inTab(stale, async () => {
    await sleep(1000);
    await waitFor("the old tab's main menu", (s) => s.scene === "MainMenu", 120);
    await evaluate("Module.pauseMainLoop(), true");
  });

  await measure("main menu");
  await pressUntil("Play", "the character store", (s) => s.scene === "CharacterStore");
  await sleep(300);
  await measure("character store");
  await pressUntil("PlayButton", "the level list", (s) => s.scene === "LevelSelection");
  await sleep(300);
  await measure("level list");
  await pressUntil("1", "level 1", (s) => s.scene !== "LevelSelection");
  await waitFor("level 1", (s) => s.scene === "GamePlay" && s.level, 60);
  const fps = await framesPerSecond(3);
  note(`level 1: ${fps.toFixed(1)} frames per second`);
  await sleep(1500);
  await measure("level 1");
  await screenshot("level.png");

  const upright = await turnUpright();
  note(`held upright: cover ${upright.turn}, ${upright.drawn} frames drawn behind it, level paused ${upright.paused}`);
  if (upright.turn !== "flex" || upright.drawn > 1 || !upright.paused)
    throw new Error(`held upright: ${JSON.stringify(upright)}`);
  await pressUntil("Resume", "the level playing again", (s) => !s.buttons.some((b) => b.name === "Resume"));

  const won = await winLevel();
  note(`level 1 won: ${JSON.stringify(won.level)}`);
  await sleep(500);
  await screenshot("won.png");
  await measure("level won");
  let state = await pressUntil("Next", "the level list after the win", (s) => s.scene === "LevelSelect" && s.stars);
  const starsBefore = state.stars;
  note(`stars after the win: ${JSON.stringify(starsBefore)}`);
  // The game plays on only once its saves are in the browser's storage.
  await waitFor("the save to reach storage", (s) => !s.saving, 30);
  const stored = await evaluate(`Array.from(FS.readFile("/data/LevelData.dat"))`).catch(() => undefined);

  // The old tab goes on: its level list saves, which must not undo the win.
  // Its first save shows the cover, which stops it there.
  const staleCover = await inTab(stale, async () => {
    await evaluate("Module.resumeMainLoop(), true");
    for (const [button, scene] of [["Play", "CharacterStore"], ["PlayButton", "LevelSelection"]]) {
      await pressUntil(button, `the old tab's ${scene}`, (s) => s.scene === scene, 20).catch(() => null);
      await sleep(1500);
      if (await coverText()) break;
    }
    return coverText();
  });
  note(`the old tab after the win: cover "${staleCover}"`);
  if (!/another tab/.test(staleCover)) throw new Error("the old tab went on with its older copy");
  await cdp.send("Target.closeTarget", {targetId: stale.targetId});

  const again = await loadPage(url);
  note(`reloaded in ${again.seconds.toFixed(1)} s`);
  await sleep(1500);
  // The consent is a setting: answered once, it is not asked again.
  const consentAgain = (await probe()).buttons.some((b) => b.name === "Agree");
  // One tap is one press, the first after a reload too: Sound switches once
  // per tap (once the hunts' loading screen, two seconds at each start, is gone).
  await sleep(2500);
  const switches = () => log.filter((l) => /^tab 1: (log: )?(On|Off)$/.test(l)).length;
  const soundSwitches = [];
  for (let i = 0; i < 2; ++i) {
    const before = switches();
    const sound = (await probe()).buttons.find((b) => b.name === "Sound");
    await tap(sound.rect[0] + sound.rect[2] / 2, sound.rect[1] + sound.rect[3] / 2, "Sound");
    await sleep(1000);
    soundSwitches.push(switches() - before);
  }
  note(`Sound switched ${JSON.stringify(soundSwitches)} times by two taps after the reload`);
  if (soundSwitches.some((n) => n !== 1)) throw new Error(`a tap pressed Sound ${JSON.stringify(soundSwitches)} times`);
  // "More games" opens its link in a new tab through the browser.
  await evaluate(`window.predatorOpened = []; window.open = function(url, target, features) {
    window.predatorOpened.push({url: url, target: target, features: features}); return null; }; true`);
  let opened = [];
  for (let tries = 0; tries < 5 && !opened.length; ++tries) {
    await pressUntil("MoreGames", "the link", () => true, 5);
    await sleep(500);
    opened = await evaluate("window.predatorOpened");
  }
  note(`links opened: ${JSON.stringify(opened)}`);
  await pressUntil("Play", "the character store", (s) => s.scene === "CharacterStore");
  await sleep(300);
  state = await pressUntil("PlayButton", "the level list after the reload",
                           (s) => s.scene === "LevelSelection" && s.stars);
  const starsAfter = state.stars;
  await sleep(1000);
  await screenshot("reloaded.png");
  const fileAfter = await evaluate(`Array.from(FS.readFile("/data/LevelData.dat"))`);
  if (fileAfter) fs.writeFileSync(path.join(outDir, "LevelData.dat"), Buffer.from(fileAfter));
  if (!consentFirst || consentAgain) throw new Error(`the consent panel: first ${consentFirst}, after the reload ${consentAgain}`);

  // A reload while a save is on its way: the page reloads the moment its
  // next save starts for storage (opening the level list saves the progress
  // file); what was stored before stays whole and the game starts with it.
  await loadPage(url);
  await sleep(1000);
  await evaluate(`(() => { const save = predatorSaves.save; window.predatorReloadsOnSave = true;
    predatorSaves.save = function(done) { save.call(predatorSaves, done); location.reload(); }; return true; })()`);
  const reloadedAt = Date.now();
  const fresh = "typeof predatorSaves === 'object' && !window.predatorReloadsOnSave";
  for (let until = Date.now() + 120000; !(await evaluate(fresh)) || !((await probe()) || {}).scene;) {
    if (Date.now() > until) throw new Error("the page did not come back after the reload in the middle of a save");
    // Taps toward the level list until the page goes (its save starts the reload).
    const shown = await evaluate(fresh) ? [] : ((await probe()) || {buttons: []}).buttons;
    const next = shown.find((b) => b.name === "Play" || b.name === "PlayButton");
    if (next) await tap(next.rect[0] + next.rect[2] / 2, next.rect[1] + next.rect[3] / 2, `${next.name}, toward a save`);
    await sleep(500);
  }
  await sleep(1000);
  state = await probe();
  const fileMidSave = await evaluate(`Array.from(FS.readFile("/data/LevelData.dat"))`);
  const afterMidSave = {consentAsked: state.buttons.some((b) => b.name === "Agree"),
                        progressKept: !!fileMidSave && !!fileAfter && Buffer.from(fileMidSave).equals(Buffer.from(fileAfter))};
  note(`reloaded in the middle of a save: ${JSON.stringify(afterMidSave)}, ` +
       `back in ${((Date.now() - reloadedAt) / 1000).toFixed(1)} s`);
  if (afterMidSave.consentAsked || !afterMidSave.progressKept)
    throw new Error(`the saves after a reload in the middle of a save: ${JSON.stringify(afterMidSave)}`);

  // With the server gone the game starts from the worker's copy and plays.
  stopServing();
  const offline = await loadPage(url);
  await pressUntil("Play", "the character store with no network", (s) => s.scene === "CharacterStore");
  note(`started with no network in ${offline.seconds.toFixed(1)} s`);

  // A new build served: the worker picks it up, and the page after starts it.
  const built = fs.readFileSync(path.join(pageDir, "service-worker.js"), "utf8");
  fs.writeFileSync(path.join(pageDir, "service-worker.js"), built.replace(/const build = "[^"]*"/, 'const build = "next"'));
  fs.writeFileSync(path.join(pageDir, "index.html"),
                   fs.readFileSync(path.join(pageDir, "index.html"), "utf8").replace("<title>", "<!-- the next build --><title>"));
  for (const suffix of [".gz", ".br"]) {
    fs.rmSync(path.join(pageDir, "index.html" + suffix));
    fs.rmSync(path.join(pageDir, "service-worker.js" + suffix));
  }
  url = await serve(port);
  await evaluateAwait(`navigator.serviceWorker.getRegistration().then((r) => r.update())`);
  // Active once it has let go of the old build's copy.
  await waitForPage("the new worker", `caches.keys().then((k) => k.length === 1 && k[0] === "predator-next")`, 60);
  await loadPage(url);
  const newBuild = await evaluate(`document.documentElement.innerHTML.includes("the next build")`);
  note(`a new build picked up: ${newBuild}`);
  if (!newBuild) throw new Error("the page did not pick up the new build");

  // The wider phones: the page fills their screen and plays by touch there.
  const shapes = [];
  for (const shape of widerPhones) {
    phone = shape;
    await page("Emulation.setDeviceMetricsOverride", {width: phone.width, height: phone.height,
      deviceScaleFactor: phone.scale, mobile: true, screenOrientation: {type: "landscapePrimary", angle: 90}});
    const loaded = await loadPage(url);
    const size = await evaluate("[Module.canvas.width, Module.canvas.height]");
    await sleep(2500);
    await measure("main menu");
    const menu = await probe();
    const smallest = Math.min(...menu.buttons.map((b) => Math.min(b.rect[2], b.rect[3]) / phone.scale));
    await pressUntil("Play", `the character store at ${phone.width}x${phone.height}`, (s) => s.scene === "CharacterStore");
    await sleep(300);
    await measure("character store");
    await pressUntil("PlayButton", `the level list at ${phone.width}x${phone.height}`, (s) => s.scene === "LevelSelection");
    await sleep(300);
    await measure("level list");
    shapes.push({css: [phone.width, phone.height], canvas: size, smallestButtonCss: Math.round(smallest),
                 loadSeconds: loaded.seconds});
    if (size[0] !== phone.width * phone.scale || size[1] !== phone.height * phone.scale)
      throw new Error(`at ${phone.width}x${phone.height} the canvas is ${size}`);
  }
  note(`wider phones: ${JSON.stringify(shapes)}`);
  for (const m of sizes) note(`sizes at ${m.phone}, ${m.screen}: smallest control ${m.button}, smallest text ${m.text}`);
  if (shortfalls.length) throw new Error(`short of a thumb's ${kThumb} px or an eye's ${kEye} px:\n  ${shortfalls.join("\n  ")}`);

  const result = {loadSeconds: first.seconds, reloadSeconds: again.seconds, fps, wasmBytes,
                  starsBefore, starsAfter, storedBeforeReload: !!stored, opened,
                  soundBefore, soundAfter, consentFirst, consentAgain, install, secondCover, staleCover,
                  upright, afterMidSave, offlineSeconds: offline.seconds, newBuild, shapes, sizes};
  fs.writeFileSync(path.join(outDir, "result.json"), JSON.stringify(result, null, 2));
  note(`browser: wasm ${(wasmBytes / 1048576).toFixed(1)} MiB, load ${first.seconds.toFixed(1)} s, ` +
       `${fps.toFixed(1)} fps in level 1, stars after reload ${JSON.stringify(starsAfter.slice(0, 3))}, ` +
       `sound ${soundBefore} before the first touch and ${soundAfter} after, ` +
       `link ${opened.length ? opened[0].url + " to " + opened[0].target : "none"}, ` +
       `offline start ${offline.seconds.toFixed(1)} s`);
}

// The thumb and text sizes of the screen shown, in CSS pixels, from the
// game's own layout: played by touch, every control is at least a thumb's
// 48 x 48 and no text is under an eye's 12 px (src/platform/interface/touch_fit.h).
const kThumb = 48, kEye = 12, kSlack = 0.5;
const sizes = [];
const shortfalls = [];
async function measure(screen) {
  const s = await probe();
  if (!s || !s.buttons) return;
  const shown = s.buttons.filter((b) => b.rect[2] > 0 && b.rect[3] > 0);
  const smallest = shown.length ? shown.reduce((a, b) => (Math.min(b.rect[2], b.rect[3]) < Math.min(a.rect[2], a.rect[3]) ? b : a)) : null;
  const where = `${phone.width}x${phone.height}`;
  sizes.push({screen, phone: where,
              button: smallest ? `${smallest.name} ${Math.round(smallest.rect[2] / phone.scale)}x${Math.round(smallest.rect[3] / phone.scale)}` : "none",
              text: s.smallestText ? `${(s.smallestText.size / phone.scale).toFixed(1)} px (${s.smallestText.of})` : "none"});
  for (const b of shown) {
    const w = b.rect[2] / phone.scale, h = b.rect[3] / phone.scale;
    if (w < kThumb - kSlack || h < kThumb - kSlack) shortfalls.push(`${where}, ${screen}: ${b.name} ${w.toFixed(1)}x${h.toFixed(1)}`);
  }
  if (s.smallestText && s.smallestText.of && s.smallestText.size / phone.scale < kEye - 0.01)
    shortfalls.push(`${where}, ${screen}: text ${s.smallestText.of} ${(s.smallestText.size / phone.scale).toFixed(1)} px`);
}

// Waits until `expression` (a promise in the page) comes true.
async function waitForPage(what, expression, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await evaluateAwait(expression).catch(() => false)) return;
    await sleep(250);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// Stopped from outside (ctest's timeout, Ctrl-C): the browser, the server
// and their folders go all the same.
for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"]) process.once(signal, () => finish(1));

main().then(() => finish(0), (err) => {
  console.error(`browser test failed: ${err.stack || err}`);
  finish(1);
});

let profileDir = null;
let browser = null;
function finish(code) {
  fs.writeFileSync(path.join(outDir, "console.log"), log.join("\n") + "\n");
  if (code) console.error("page console (last lines):\n" + log.slice(-30).join("\n"));
  const exited = (c) => new Promise((done) => (c.exitCode !== null || c.signalCode ? done() : c.once("exit", done)));
  // The browser closes itself (and its helper processes) before its profile goes.
  const closed = browser && cdp ? Promise.race([cdp.send("Browser.close").catch(() => null).then(() => exited(browser)), sleep(5000)])
                                : Promise.resolve();
  closed.then(async () => {
    for (const c of children) {
      c.removeAllListeners("exit");
      c.kill("SIGKILL");
    }
    await Promise.race([Promise.all(children.map(exited)), sleep(5000)]);
    for (const dir of [profileDir, pageDir]) {
      for (let tries = 0; dir && tries < 20; ++tries) {
        try {
          fs.rmSync(dir, {recursive: true, force: true});
          break;
        } catch (err) {
          await sleep(250);  // a helper process still writing there
        }
      }
    }
    process.exit(code);
  });
}
