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
const os = require("os");
const path = require("path");
const WebSocket = require("ws");

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error("usage: node play_in_browser.js PAGE_DIR OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const repo = path.resolve(__dirname, "../..");
// CSS pixels of the phone's screen; the canvas has twice as many.
const phone = {width: 640, height: 360, scale: 2};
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

class DevTools {
  constructor(url) {
    this.ws = new WebSocket(url, {perMessageDeflate: false});
    this.next = 1;
    this.pending = new Map();
    this.handlers = [];
    this.ws.on("message", (data) => {
      const m = JSON.parse(data);
      if (m.id && this.pending.has(m.id)) {
        const {resolve, reject, method} = this.pending.get(m.id);
        this.pending.delete(m.id);
        if (m.error) reject(new Error(`${method}: ${m.error.message}`));
        else resolve(m.result);
      } else if (m.method) {
        for (const h of this.handlers) h(m);
      }
    });
  }
  open() { return new Promise((resolve, reject) => { this.ws.once("open", resolve); this.ws.once("error", reject); }); }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.ws.send(JSON.stringify({id, method, params, sessionId}));
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject, method}));
  }
}

let cdp, session;
const page = (method, params) => cdp.send(method, params, session);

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
  await page("Input.dispatchTouchEvent", {type, touchPoints: points.map((p, i) => ({...p, id: p.id ?? i}))});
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

async function main() {
  const url = await startProcess(process.execPath, [path.join(repo, "scripts/web-serve.js"), pageDir, "0"],
                                 /serving the game at (http:\/\/\S+)/, "stdout");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "predator-chromium-"));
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
  cdp = new DevTools(browserUrl);
  await cdp.open();
  const {targetId} = await cdp.send("Target.createTarget", {url: "about:blank"});
  ({sessionId: session} = await cdp.send("Target.attachToTarget", {targetId, flatten: true}));
  cdp.handlers.push((m) => {
    if (m.sessionId !== session) return;
    if (m.method === "Runtime.consoleAPICalled") {
      const line = m.params.args.map((a) => a.value ?? a.description).join(" ");
      log.push(line);
      if (process.env.PREDATOR_BROWSER_VERBOSE) note(`page: ${line}`);
    }
    if (m.method === "Runtime.exceptionThrown") log.push("exception: " + JSON.stringify(m.params.exceptionDetails));
  });
  await page("Runtime.enable");
  await page("Page.enable");
  await page("Emulation.setDeviceMetricsOverride", {width: phone.width, height: phone.height,
    deviceScaleFactor: phone.scale, mobile: true, screenOrientation: {type: "landscapePrimary", angle: 90}});
  await page("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});

  const first = await loadPage(url);
  const canvas = await evaluate("[Module.canvas.width, Module.canvas.height]");
  note(`loaded in ${first.seconds.toFixed(1)} s, canvas ${canvas[0]}x${canvas[1]}`);
  if (canvas[0] !== phone.width * phone.scale || canvas[1] !== phone.height * phone.scale)
    throw new Error(`the canvas is ${canvas}, not the phone's screen`);
  const wasmBytes = fs.statSync(path.join(pageDir, "index.wasm")).size;

  // The first flow by taps, each on the middle of the button the probe names.
  await sleep(2000);
  // Sound waits for the first touch, as phone browsers ask.
  const audioState = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'no sound'";
  const soundBefore = await evaluate(audioState);
  const consentFirst = (await probe()).buttons.some((b) => b.name === "Agree");
  await pressUntil("Agree", "the consent answered", (s) => !s.buttons.some((b) => b.name === "Agree"));
  const soundAfter = await evaluate(audioState);
  note(`sound before the first touch: ${soundBefore}, after: ${soundAfter}`);
  await pressUntil("Play", "the character store", (s) => s.scene === "CharacterStore");
  await sleep(300);
  await pressUntil("PlayButton", "the level list", (s) => s.scene === "LevelSelection");
  await sleep(300);
  await pressUntil("1", "level 1", (s) => s.scene !== "LevelSelection");
  await waitFor("level 1", (s) => s.scene === "GamePlay" && s.level, 60);
  const fps = await framesPerSecond(3);
  note(`level 1: ${fps.toFixed(1)} frames per second`);
  await sleep(1500);
  await screenshot("level.png");

  const won = await winLevel();
  note(`level 1 won: ${JSON.stringify(won.level)}`);
  await sleep(500);
  await screenshot("won.png");
  let state = await pressUntil("Next", "the level list after the win", (s) => s.scene === "LevelSelect" && s.stars);
  const starsBefore = state.stars;
  note(`stars after the win: ${JSON.stringify(starsBefore)}`);
  // The game plays on only once its saves are in the browser's storage.
  await waitFor("the save to reach storage", (s) => !s.saving, 30);
  const stored = await evaluate(`Array.from(FS.readFile("/data/LevelData.dat"))`).catch(() => undefined);

  const again = await loadPage(url);
  note(`reloaded in ${again.seconds.toFixed(1)} s`);
  await sleep(1500);
  // The consent is a setting: answered once, it is not asked again.
  const consentAgain = (await probe()).buttons.some((b) => b.name === "Agree");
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
  await sleep(1000);
  await screenshot("reloaded.png");
  const fileAfter = await evaluate(`Array.from(FS.readFile("/data/LevelData.dat"))`);
  if (fileAfter) fs.writeFileSync(path.join(outDir, "LevelData.dat"), Buffer.from(fileAfter));
  if (!consentFirst || consentAgain) throw new Error(`the consent panel: first ${consentFirst}, after the reload ${consentAgain}`);
  const result = {loadSeconds: first.seconds, reloadSeconds: again.seconds, fps, wasmBytes,
                  starsBefore, starsAfter: state.stars, storedBeforeReload: !!stored, opened,
                  soundBefore, soundAfter, consentFirst, consentAgain};
  fs.writeFileSync(path.join(outDir, "result.json"), JSON.stringify(result, null, 2));
  note(`browser: wasm ${(wasmBytes / 1048576).toFixed(1)} MiB, load ${first.seconds.toFixed(1)} s, ` +
       `${fps.toFixed(1)} fps in level 1, stars after reload ${JSON.stringify(state.stars.slice(0, 3))}, ` +
       `sound ${soundBefore} before the first touch and ${soundAfter} after, ` +
       `link ${opened.length ? opened[0].url + " to " + opened[0].target : "none"}`);
}

main().then(() => finish(0), (err) => {
  console.error(`browser test failed: ${err.stack || err}`);
  finish(1);
});

function finish(code) {
  fs.writeFileSync(path.join(outDir, "console.log"), log.join("\n") + "\n");
  if (code) console.error("page console (last lines):\n" + log.slice(-30).join("\n"));
  for (const c of children) c.kill("SIGKILL");
  process.exit(code);
}
