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

/// The screen's notch and rounded corners: what the page calls its safe-area
/// insets, in CSS pixels.
struct SafeInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
};

/// The page's screen: device pixels per CSS pixel and the safe-area insets.
/// On the desktop a window pixel counts as a CSS pixel and nothing is inset.
struct PageScreen {
  float devicePixelRatio = 1;
  SafeInsets insets;
};
PageScreen pageScreen();

}  // namespace engine
