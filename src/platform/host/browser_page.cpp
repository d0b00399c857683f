#include "platform/host/browser_page.h"

#ifdef __EMSCRIPTEN__
// The EM_JS bodies are JavaScript, which the C++ formatter would break: each
// sits between clang-format off and on.
#include <emscripten.h>

#include "platform/base/log.h"

namespace {

int persistsPending = 0;
bool persistAgain = false;

}  // namespace

// The page mounts the data directory on IndexedDB and copies what changed
// there, unless another tab has written since (app/web/saves.js).
// clang-format off
EM_JS(void, startDataDirSync, (), {
  predatorSaves.save(function(outcome) { Module._predatorDataDirSynced(outcome); });
});
// clang-format on

/// 0: stored; 1: the browser refused; 2: this tab may no longer write (another
/// tab holds the game or has written newer saves; the page says so).
extern "C" EMSCRIPTEN_KEEPALIVE void predatorDataDirSynced(int outcome) {
  if (outcome == 1)
    engine::log("saves: the browser's storage refused the data directory; progress lasts until the page closes");
  if (outcome == 2) engine::log("saves: not stored: this tab may no longer write (the page says why)");
  if (persistAgain) {
    // A save made while a copy was on its way: one more copy carries it.
    persistAgain = false;
    startDataDirSync();
    return;
  }
  persistsPending = 0;
}

// clang-format off
EM_JS(int, openTab, (const char* url), {
  var link = UTF8ToString(url);
  var scheme = link.slice(0, link.indexOf(":") + 1).toLowerCase();
  if (scheme != "http:" && scheme != "https:") return 0;
  // With noopener the browser hands back no window, opened or not.
  window.open(link, "_blank", "noopener,noreferrer");
  return 1;
});
// clang-format on

// clang-format off
EM_JS(double, pageDevicePixelRatio, (), { return window.devicePixelRatio || 1; });
// clang-format on

/// 0 top, 1 right, 2 bottom, 3 left: the page measures env(safe-area-inset-*) (app/web/page.js).
// clang-format off
EM_JS(double, pageSafeInset, (int side), {
  var insets = typeof predatorPage === "object" && predatorPage.safeArea ? predatorPage.safeArea() : null;
  return insets ? insets[side] : 0;
});
// clang-format on

namespace engine {

void persistDataDir() {
  // IDBFS copies a whole tree at a time and allows one copy at once.
  if (persistsPending) {
    persistAgain = true;
    return;
  }
  persistsPending = 1;
  startDataDirSync();
}

bool dataDirPersisting() { return persistsPending != 0; }

bool openInBrowserTab(const std::string& url) { return openTab(url.c_str()) != 0; }

PageScreen pageScreen() {
  PageScreen s;
  s.devicePixelRatio = float(pageDevicePixelRatio());
  s.insetTop = float(pageSafeInset(0)), s.insetRight = float(pageSafeInset(1));
  s.insetBottom = float(pageSafeInset(2)), s.insetLeft = float(pageSafeInset(3));
  if (!(s.devicePixelRatio > 0)) s.devicePixelRatio = 1;
  return s;
}

}  // namespace engine

#else

namespace engine {

void persistDataDir() {}
bool dataDirPersisting() { return false; }
bool openInBrowserTab(const std::string&) { return false; }
PageScreen pageScreen() { return {}; }

}  // namespace engine

#endif
