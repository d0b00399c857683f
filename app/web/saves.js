// Progress and settings kept across visits and tabs. The data directory
// lives in the browser's IndexedDB; the page holds a copy in memory and hands
// every save back (browser_page.cpp). Two guards keep a tab with an old copy
// from writing it over newer progress:
//  - one tab plays at a time (Web Locks, where the browser offers them: a
//    secure page or localhost); another tab says so and offers to take over;
//  - every write first checks a write count kept in localStorage: when some
//    other tab has written since this one read, this one refuses to write
//    and offers a reload.
// Storage the browser refuses or has cleared gets one line on the screen.

var predatorSaves = {
  lockName: "predator-game",
  stampKey: "predator-saves",        // localStorage: {"writes": count, "stored": true once a write landed}
  takeOverKey: "predator-take-over",  // sessionStorage: the reload after "Play here" takes the game over
  writes: 0,      // the write count this tab's copy was read at (and has written since)
  refused: "",    // why this tab no longer writes; empty while it may
  holding: false,
  askedToPersist: false,

  readStamp: function() {
    try {
      var s = JSON.parse(localStorage.getItem(this.stampKey) || "{}") || {};
      return {writes: Number(s.writes) || 0, stored: !!s.stored};
    } catch (e) {
      return null;  // no localStorage here: the lock alone guards
    }
  },
  writeStamp: function(stamp) {
    try { localStorage.setItem(this.stampKey, JSON.stringify(stamp)); } catch (e) {}
  },

  // One line at the top of the screen, over the game; a tap hides it.
  notice: function(text) {
    var n = document.getElementById("notice");
    if (!n) return;
    n.textContent = text;
    n.style.display = "block";
    n.onclick = function() { n.style.display = "none"; };
  },

  // The whole screen, with one button; the game draws nothing behind it.
  cover: function(text, label, action) {
    var c = document.getElementById("cover");
    if (!c) return;
    c.querySelector("p").textContent = text;
    var b = c.querySelector("button");
    b.textContent = label;
    b.onclick = function() { b.disabled = true; action(); };
    b.disabled = false;
    c.style.display = "flex";
    predatorPage.hold("cover", true);
  },
  uncover: function() {
    var c = document.getElementById("cover");
    if (c) c.style.display = "none";
    predatorPage.hold("cover", false);
  },

  reloadTakingOver: function() {
    try { sessionStorage.setItem(predatorSaves.takeOverKey, "1"); } catch (e) {}
    location.reload();
  },

  // Calls `then` once this tab holds the game (at once where there are no locks).
  holdGame: function(then) {
    var self = this;
    var takeOver = false;
    try {
      takeOver = sessionStorage.getItem(self.takeOverKey) === "1";
      sessionStorage.removeItem(self.takeOverKey);
    } catch (e) {}
    if (!navigator.locks || !navigator.locks.request) {
      then();
      return;
    }
    var ask = function(steal) {
      // A reload's old page lets go of the game only as it goes: wait a
      // moment before saying that another tab has it.
      var options = steal ? {steal: true} : {ifAvailable: true};
      var timer = null;
      if (!steal && typeof AbortController !== "undefined") {
        var abort = new AbortController();
        options = {signal: abort.signal};
        timer = setTimeout(function() { abort.abort(); }, 2500);
      }
      navigator.locks.request(self.lockName, options, function(lock) {
        clearTimeout(timer);
        if (!lock) {
          self.cover("The game is open in another tab.", "Play here", function() { ask(true); });
          return undefined;
        }
        self.holding = true;
        self.uncover();
        then();
        return new Promise(function() {});  // held while the page lives
      }).catch(function() {
        clearTimeout(timer);
        if (!self.holding) {
          // Still held elsewhere after the wait: another tab plays.
          self.cover("The game is open in another tab.", "Play here", function() { ask(true); });
          return;
        }
        // Another tab took the game over: this one stops writing and drawing.
        self.holding = false;
        self.refused = "another tab";
        self.cover("The game is now played in another tab.", "Play here", self.reloadTakingOver);
      });
    };
    ask(takeOver);
  },

  // Reads the data directory back from storage, then calls `done`.
  load: function(dir, done) {
    var self = this;
    // The count is read before the files: a write landing in between makes
    // this tab's count older than its files, which refuses a write, never
    // lets an old copy through.
    var stamp = self.readStamp();
    self.writes = stamp ? stamp.writes : 0;
    FS.syncfs(true, function(err) {
      if (err) {
        // What could not be read is never written over.
        self.refused = "unreadable";
        self.notice("The browser's storage could not be read: this visit's progress will not be kept.");
        console.log("saves: the browser's storage could not be read (" + err + ")");
      } else if (stamp && stamp.stored && FS.readdir(dir).length <= 2) {
        self.notice("The browser has cleared this game's saved progress: it starts afresh.");
        self.writeStamp({writes: self.writes, stored: false});
      }
      done();
    });
  },

  // Stores the data directory; done(0) when stored, done(1) when the browser
  // refused, done(2) when this tab may not write.
  save: function(done) {
    var self = this;
    var stamp = self.readStamp();
    if (!self.refused && stamp && stamp.writes !== self.writes) {
      self.refused = "stale";
      self.cover("The game was played in another tab after this one opened: this tab's copy is older.",
                 "Reload", function() { location.reload(); });
    }
    if (self.refused) {
      done(2);
      return;
    }
    FS.syncfs(false, function(err) {
      if (err) {
        self.notice("The browser refused to store the progress: it lasts only until this page closes.");
        done(1);
        return;
      }
      self.writes += 1;
      self.writeStamp({writes: self.writes, stored: true});
      // Asks the browser not to clear the saves when space runs short.
      if (!self.askedToPersist && navigator.storage && navigator.storage.persist) {
        self.askedToPersist = true;
        navigator.storage.persist().catch(function() {});
      }
      done(0);
    });
  },
};
