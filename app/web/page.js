// The page's side of the browser build: the canvas, the game's arguments and
// the data directory kept in the browser's storage (IndexedDB).

var predatorPage = {
  dataDir: "/data",
  // Phones and tablets play with the on-screen controls from the start.
  touch: (navigator.maxTouchPoints || 0) > 0 || "ontouchstart" in window,
  status: function(text) {
    var s = document.getElementById("status");
    if (s) s.textContent = text;
    if (!text && s) s.remove();
  },
};

Module.canvas = document.getElementById("canvas");
Module.arguments = ["--data-dir", predatorPage.dataDir].concat(predatorPage.touch ? ["--touch"] : []);
Module.setStatus = function(text) { predatorPage.status(text ? text : ""); };
Module.print = function(line) { console.log(line); };
Module.printErr = function(line) { console.log(line); };

Module.preRun = (Module.preRun || []).concat(function() {
  // Progress and settings from earlier visits are read back before the game starts.
  FS.mkdir(predatorPage.dataDir);
  FS.mount(IDBFS, {}, predatorPage.dataDir);
  addRunDependency("predator-data-dir");
  FS.syncfs(true, function(err) {
    if (err) console.log("saves: the browser's storage could not be read (" + err + "); starting afresh");
    removeRunDependency("predator-data-dir");
  });
});

Module.onRuntimeInitialized = function() {
  predatorPage.status("");
  Module.predatorStarted = performance.now();
};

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
