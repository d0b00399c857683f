// The page's side of the browser build: the canvas, the game's arguments, the
// data directory (kept by app/web/saves.js) and the cover asking a phone held
// upright to turn, behind which the game draws nothing.

var predatorPage = {
  dataDir: "/data",
  // Phones and tablets play with the on-screen controls from the start.
  touch: (navigator.maxTouchPoints || 0) > 0 || "ontouchstart" in window,
  status: function(text) {
    var s = document.getElementById("status");
    if (s) s.textContent = text;
    if (!text && s) s.remove();
  },

  // Reasons the game is held still (a cover over it); it plays when none is left.
  holds: {},
  paused: false,
  hold: function(reason, on) {
    if (on) this.holds[reason] = true;
    else delete this.holds[reason];
    this.applyHolds();
  },
  held: function() { return Object.keys(this.holds).length > 0; },
  applyHolds: function() {
    var self = this;
    var loop = typeof Browser !== "undefined" ? Browser.mainLoop : null;
    if (!loop || !loop.func) {
      // The game's loop has not started yet: hold it once it has.
      if (self.held() && !self.waiting) {
        self.waiting = true;
        setTimeout(function() { self.waiting = false; self.applyHolds(); }, 200);
      }
      return;
    }
    if (self.held() && !self.paused) {
      // As a lost focus first, so that a running level pauses with its panel;
      // then no more frames.
      window.dispatchEvent(new Event("blur"));
      requestAnimationFrame(function() {
        requestAnimationFrame(function() {
          if (self.held() && !self.paused) {
            Module.pauseMainLoop();
            self.paused = true;
          }
        });
      });
    } else if (!self.held() && self.paused) {
      self.paused = false;
      Module.resumeMainLoop();
    }
  },

  // The screen's safe area (notch, rounded corners) in CSS pixels, [top,
  // right, bottom, left]: the game keeps its controls inside it.
  safeArea: function() {
    if (predatorPage.insets) return predatorPage.insets;
    var probe = predatorPage.insetProbe;
    if (!probe) {
      probe = predatorPage.insetProbe = document.createElement("div");
      probe.style.cssText = "position: fixed; visibility: hidden; pointer-events: none; " +
        "padding: env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left);";
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    return predatorPage.insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(function(v) {
      return parseFloat(v) || 0;
    });
  },

  // The game is played in landscape: a phone held upright is asked to turn.
  checkOrientation: function() {
    predatorPage.insets = null;  // measured again for the new shape
    var upright = predatorPage.touch && window.innerHeight > window.innerWidth;
    var turn = document.getElementById("turn");
    if (turn) turn.style.display = upright ? "flex" : "none";
    predatorPage.hold("upright", upright);
  },
};

Module.canvas = document.getElementById("canvas");
// Options from the address, one per "arg" (?arg=--scene&arg=GamePlay&arg=--autoplay:
// bench/browser_fps.js plays a level straight away); the page's own come last and win.
Module.arguments = new URLSearchParams(location.search).getAll("arg")
  .concat(["--data-dir", predatorPage.dataDir], predatorPage.touch ? ["--touch"] : []);
Module.setStatus = function(text) { predatorPage.status(text ? text : ""); };
Module.print = function(line) { console.log(line); };
Module.printErr = function(line) { console.log(line); };

Module.preRun = (Module.preRun || []).concat(function() {
  // This tab takes the game (or waits for the player to take it over), then
  // progress and settings from earlier visits are read back before it starts.
  FS.mkdir(predatorPage.dataDir);
  FS.mount(IDBFS, {}, predatorPage.dataDir);
  addRunDependency("predator-data-dir");
  predatorSaves.holdGame(function() {
    predatorSaves.load(predatorPage.dataDir, function() { removeRunDependency("predator-data-dir"); });
  });
});

Module.onRuntimeInitialized = function() {
  predatorPage.status("");
  Module.predatorStarted = performance.now();
};

window.addEventListener("resize", predatorPage.checkOrientation);
window.addEventListener("orientationchange", predatorPage.checkOrientation);
predatorPage.checkOrientation();

// After the first visit the game starts with no network (app/web/service-worker.js).
// Browsers offer workers only to secure pages and localhost.
if ("serviceWorker" in navigator) {
  window.addEventListener("load", function() {
    navigator.serviceWorker.register("service-worker.js").catch(function(err) {
      console.log("offline: the service worker was not registered (" + err + ")");
    });
  });
}

// A tap reaches the game once, as a touch: the mouse events a browser makes
// up after a touch would press the button under it a second time (a switch
// turned and turned back, as if the tap were lost).
["touchstart", "touchend"].forEach(function(type) {
  Module.canvas.addEventListener(type, function(e) { if (e.cancelable) e.preventDefault(); }, {passive: false});
});

// Sound starts with the player's first touch, click or key: some browsers
// (iOS Safari) count only a touch's end as the gesture that may start it.
["touchend", "click", "keydown"].forEach(function(type) {
  window.addEventListener(type, function resume() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio || audio.state === "running") return;
    if (audio.resume) audio.resume().catch(function() {});
  }, true);
});

// Landscape is locked where the browser allows it (installed or full-screen pages).
window.addEventListener("touchend", function lock() {
  window.removeEventListener("touchend", lock);
  if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function() {});
});

// The test's window into the game (app/web_probe.h): a JSON snapshot.
Module.predatorProbe = function() {
  var canvas = Module.canvas;
  return JSON.parse(UTF8ToString(Module._predatorProbe(canvas.width, canvas.height)));
};
