#pragma once
// What the game asks of the web page around it in the browser build. On the
// desktop each of these is a no-op or says "no", so callers need no #ifdef.
//
//   Saves   persistDataDir, dataDirPersisting
//   Links   openInBrowserTab
//   Screen  pageScreen
#include <string>

namespace engine {

/// Hands the data directory's latest writes to the browser's persistent
/// storage (IndexedDB). Called after every save; on the desktop the save is on
/// disk already and this does nothing.
void persistDataDir();

/// True while writes handed over by persistDataDir are not yet stored; the
/// browser's frame loop plays no frame until they are.
bool dataDirPersisting();

/// Opens an http or https link in a new browser tab; false for any other link
/// and on the desktop, where links go to the system's launcher instead.
bool openInBrowserTab(const std::string& url);

/// The page's screen: device pixels per CSS pixel and the safe-area insets
/// (the notch and rounded corners, env(safe-area-inset-*)) in CSS pixels. On
/// the desktop a window pixel counts as a CSS pixel and nothing is inset.
struct PageScreen {
  float devicePixelRatio = 1;
  float insetTop = 0, insetRight = 0, insetBottom = 0, insetLeft = 0;
};
PageScreen pageScreen();

}  // namespace engine
