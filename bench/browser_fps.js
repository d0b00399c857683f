// The browser build's frame rate against the native window's, on the same
// cores at the same picture size. Each case plays level 1 with the autoplay
// for the same number of frames in both builds, in turns, and reads the
// line both windows print at the end ("window: closed after N frames in S
// s"); the native one in a window under Xvfb (llvmpipe), the browser one in
// headless Chromium (SwiftShader), a phone with touch at the same device
// pixels. Pinning to cores is the caller's (bench/browser_fps.sh runs it
// under taskset), so Chromium, the server and the native game share them.
//
//   node bench/browser_fps.js PAGE_DIR PREDATOR [--frames N] [--rounds R] [--case NAME]...
//                             [--page DIR]... [--scale S|auto]
//
// More --page folders (other builds of the page, such as one made with other
// compiler options) are played in the same turns, each against the same
// native runs; --scale draws every case's scene at S (or automatic) instead.
//
// Cases: "full" (1280x720, the scene at full size in both: the figure
// compared), "auto" (1280x720, the render scale each build picks from its
// frame time, as a player gets it) and "phone3x" (2532x1170, an 844x390 phone
// at three device pixels, automatic). Prints one line per run and one
// "browser vs native" line per case with the medians and their ratio.
"use strict";
const {spawn} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {DevTools} = require("../tests/web/devtools");

const cases = {
  full: {width: 1280, height: 720, dpr: 2, scale: "1"},
  auto: {width: 1280, height: 720, dpr: 2, scale: null},
  phone3x: {width: 2532, height: 1170, dpr: 3, scale: null},
};

function usage(why) {
  console.error(`browser_fps: ${why}\nusage: node bench/browser_fps.js PAGE_DIR PREDATOR [--frames N] [--rounds R] ` +
                `[--case ${Object.keys(cases).join("|")}]... [--page DIR]... [--scale S|auto]`);
  process.exit(2);
}

const args = process.argv.slice(2);
const [pageDir, predator] = args;
if (!pageDir || !predator) usage("expected the page's folder and the predator program");
let frames = 600, rounds = 1, scale;
const chosen = [], pages = [pageDir];
for (let i = 2; i < args.length; i += 2) {
  const [name, value] = [args[i], args[i + 1]];
  if (value === undefined) usage(`${name}: expected a value`);
  if (name === "--frames" && /^[1-9][0-9]*$/.test(value)) frames = Number(value);
  else if (name === "--rounds" && /^[1-9][0-9]*$/.test(value)) rounds = Number(value);
  else if (name === "--case" && cases[value]) chosen.push(value);
  else if (name === "--page") pages.push(value);
  else if (name === "--scale" && (value === "auto" || (Number(value) >= 0.5 && Number(value) <= 1))) scale = value;
  else usage(`unknown option or value: ${name} ${value}`);
}
for (const dir of pages)
  if (!fs.existsSync(path.join(dir, "index.html"))) usage(`no page at ${dir} (bash scripts/web.sh --build)`);
if (scale) for (const c of Object.values(cases)) c.scale = scale === "auto" ? null : scale;
if (!fs.existsSync(predator)) usage(`no program at ${predator}`);

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "predator-browser-fps-"));
const children = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const closedLine = /window: closed after (\d+) frames in ([0-9.]+) s/;

// Every program it starts keeps its home, caches and temporary files in the
// scratch folder (Chromium's shared memory, xvfb-run's server folder, Mesa's
// shader cache), which goes at the end.
const home = path.join(scratch, "home"), runtime = path.join(scratch, "runtime"), temp = path.join(scratch, "tmp");
for (const dir of [home, runtime, temp]) fs.mkdirSync(dir, {mode: 0o700});
const childEnv = {...process.env, HOME: home, XDG_CACHE_HOME: path.join(home, ".cache"),
                  XDG_CONFIG_HOME: path.join(home, ".config"), XDG_DATA_HOME: path.join(home, ".local", "share"),
                  XDG_RUNTIME_DIR: runtime, TMPDIR: temp};

function start(command, argv, options = {}) {
  const child = spawn(command, argv, {stdio: ["ignore", "pipe", "pipe"], env: childEnv, ...options});
  children.push(child);
  return child;
}

// Resolves with the first match of `pattern` in the child's output.
function waitForOutput(child, pattern, seconds, what) {
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`${what}: nothing in ${seconds} s: ${seen.slice(-1500)}`)),
                             seconds * 1000);
    const look = (chunk) => {
      seen += chunk;
      const m = seen.match(pattern);
      if (m) clearTimeout(timer), resolve(m);
    };
    child.stdout.on("data", look);
    child.stderr.on("data", look);
    child.on("exit", (code) => {
      clearTimeout(timer);
      if (!seen.match(pattern)) reject(new Error(`${what} ended (${code}): ${seen.slice(-1500)}`));
    });
  });
}

// The cores this process (and so every program it starts) may run on.
const cores = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
const figure = (m) => ({frames: Number(m[1]), seconds: Number(m[2]), fps: Number(m[1]) / Number(m[2])});

// The native window at the case's size, under an Xvfb screen of that size.
async function native(c) {
  const data = fs.mkdtempSync(path.join(scratch, "native-"));
  fs.writeFileSync(path.join(data, "window.json"), JSON.stringify({version: 1, width: c.width, height: c.height}));
  const game = ["--data-dir", data, "--scene", "GamePlay", "--autoplay", "--touch", "--frames", String(frames)];
  if (c.scale) game.push("--render-scale", c.scale);
  const child = start("xvfb-run", ["-a", "-s", `-screen 0 ${c.width}x${c.height}x24`, predator, ...game]);
  return figure(await waitForOutput(child, closedLine, 600, "the native window"));
}

let cdp = null;
const urls = [];  // where each page is served

async function startBrowser() {
  for (const dir of pages) {
    const server = start(process.execPath, [path.join(__dirname, "../scripts/web-serve.js"), dir, "0"]);
    urls.push((await waitForOutput(server, /serving the game at (http:\/\/\S+)/, 30, "the server"))[1]);
  }
  const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", `--user-data-dir=${path.join(scratch, "chromium")}`,
                 "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--remote-debugging-port=0",
                 "--remote-allow-origins=*", "about:blank"];
  if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
  const browser = start(process.env.CHROMIUM || "chromium", flags);
  cdp = new DevTools((await waitForOutput(browser, /DevTools listening on (ws:\/\/\S+)/, 60, "chromium"))[1]);
  await cdp.open();
}

// The page in a tab of its own at the case's device pixels, by touch, as a phone.
async function browser(c, url) {
  const {targetId} = await cdp.send("Target.createTarget", {url: "about:blank"});
  const {sessionId} = await cdp.send("Target.attachToTarget", {targetId, flatten: true});
  const send = (method, params) => cdp.send(method, params, sessionId);
  let listen = null;
  try {
    const closed = new Promise((resolve) => {
      listen = (m) => {
        if (m.sessionId !== sessionId || m.method !== "Runtime.consoleAPICalled") return;
        const line = m.params.args.map((a) => a.value).join(" ");
        const found = line.match(closedLine);
        if (found) resolve(found);
      };
      cdp.listeners.add(listen);
    });
    await send("Runtime.enable");
    await send("Page.enable");
    await send("Emulation.setDeviceMetricsOverride", {width: c.width / c.dpr, height: c.height / c.dpr,
      deviceScaleFactor: c.dpr, mobile: true, screenOrientation: {type: "landscapePrimary", angle: 90}});
    await send("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
    const game = ["--scene", "GamePlay", "--autoplay", "--frames", String(frames)];
    if (c.scale) game.push("--render-scale", c.scale);
    // The time each frame spends in the game's own code (WebAssembly and the
    // WebGL calls it makes), which is what compiler options change: timed
    // around Emscripten's main loop step from the first frame on.
    await send("Page.addScriptToEvaluateOnNewDocument", {source: `window.predatorStepTime = {ms: 0, frames: 0};
      const timeSteps = () => {
        if (typeof Browser === "undefined" || !Browser.mainLoop || !Browser.mainLoop.func) return setTimeout(timeSteps, 5);
        const run = Browser.mainLoop.runIter;
        Browser.mainLoop.runIter = function(step) {
          const t = performance.now();
          run.call(this, step);
          predatorStepTime.ms += performance.now() - t;
          ++predatorStepTime.frames;
        };
      };
      timeSteps();`});
    await send("Page.navigate", {url: `${url}?${game.map((a) => "arg=" + encodeURIComponent(a)).join("&")}`});
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error("the page did not finish its frames in 600 s")), 600000);
    });
    const result = figure(await Promise.race([closed, late]).finally(() => clearTimeout(timer)));
    const r = await send("Runtime.evaluate", {expression: "JSON.stringify([Module.canvas.width, Module.canvas.height, " +
      "Module.predatorProbe().renderScale, predatorStepTime.ms / Math.max(predatorStepTime.frames, 1)])",
      returnByValue: true});
    const [width, height, scene, stepMs] = JSON.parse(r.result.value);
    return {...result, canvas: `${width}x${height}`, scene, stepMs};
  } finally {
    cdp.listeners.delete(listen);
    await cdp.send("Target.closeTarget", {targetId}).catch(() => null);
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function main() {
  await startBrowser();
  const names = chosen.length ? chosen : Object.keys(cases);
  const summary = [];
  for (const name of names) {
    const c = cases[name];
    const runs = {native: [], browser: pages.map(() => []), step: pages.map(() => [])};
    for (let round = 0; round < rounds; ++round) {
      // Side by side, in turns: the machine's load falls on both alike.
      const n = await native(c);
      runs.native.push(n.fps);
      console.log(`${name} native: ${n.frames} frames in ${n.seconds} s, ${n.fps.toFixed(1)} fps`);
      for (let p = 0; p < pages.length; ++p) {
        const b = await browser(c, urls[p]);
        runs.browser[p].push(b.fps);
        runs.step[p].push(b.stepMs);
        console.log(`${name} browser ${pages[p]}: ${b.frames} frames in ${b.seconds} s, ${b.fps.toFixed(1)} fps, ` +
                    `${b.stepMs.toFixed(2)} ms a frame in the game's code (canvas ${b.canvas}` +
                    `${b.scene ? `, scene ${b.scene.width}x${b.scene.height} at the end` : ""})`);
      }
    }
    const nf = median(runs.native);
    for (let p = 0; p < pages.length; ++p) {
      const bf = median(runs.browser[p]);
      summary.push(`browser vs native, ${name}${pages.length > 1 ? " " + pages[p] : ""} (${c.width}x${c.height}, ` +
                   `${c.scale ? "scene at " + c.scale : "automatic"}, ${cores} cores): browser ${bf.toFixed(1)} fps, ` +
                   `native ${nf.toFixed(1)} fps, ratio ${(bf / nf).toFixed(2)}; the game's code ${median(runs.step[p]).toFixed(2)} ` +
                   `ms a frame in the browser`);
    }
  }
  for (const line of summary) console.log(line);
}

async function finish(code) {
  if (cdp) await Promise.race([cdp.send("Browser.close").catch(() => null), sleep(3000)]);
  for (const child of children) child.removeAllListeners("exit"), child.kill("SIGKILL");
  await sleep(500);
  fs.rmSync(scratch, {recursive: true, force: true});
  process.exit(code);
}

for (const signal of ["SIGTERM", "SIGINT", "SIGHUP"]) process.once(signal, () => finish(1));
main().then(() => finish(0), (err) => {
  console.error(`browser_fps: ${err.stack || err}`);
  finish(1);
});
