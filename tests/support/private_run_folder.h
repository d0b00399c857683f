#pragma once
// A test program's own home, runtime and temporary folders. Everything the
// tests and the programs they start write outside their own temporary
// folders (browser profiles, shader, font and sound-server caches, a default
// data directory) lands here and is removed with it when the program ends,
// so a run leaves nothing in the user's home or the shared temporary folder
// and two runs side by side never meet.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class PrivateRunFolder {
 public:
  PrivateRunFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    std::string pattern = (fs::temp_directory_path(ignored) / "predator-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;  // the tests then run in the caller's environment
    root_ = pattern;
    // Other users may pass through to folders that are opened to them by
    // name (a test that plays as "nobody"), but may not list them.
    chmod(root_.c_str(), 0711);
    const fs::path home = root_ / "home", run = root_ / "run", tmp = root_ / "tmp";
    // Mesa makes its cache folder but not the folders above it.
    for (const fs::path& dir : {home / ".cache", home / ".config", run, tmp}) fs::create_directories(dir, ignored);
    chmod(home.c_str(), 0700);
    chmod(run.c_str(), 0700);
    chmod(tmp.c_str(), 0711);
    setenv("HOME", home.c_str(), 1);
    // The XDG folders follow HOME when unset.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) unsetenv(name);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    setenv("TEST_TMPDIR", tmp.c_str(), 1);
    // Mesa and the sound server have folders of their own besides the XDG ones.
    setenv("MESA_SHADER_CACHE_DIR", (home / ".cache" / "mesa_shader_cache").c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", (run / "pulse").c_str(), 1);
    setenv("PULSE_STATE_PATH", (home / ".config" / "pulse").c_str(), 1);
  }
  ~PrivateRunFolder() {
    if (root_.empty()) return;
    std::error_code ignored;
    // A test may leave a folder closed to its owner (a read-only data directory).
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      if (it->is_directory(ignored)) chmod(it->path().c_str(), 0700);
    std::filesystem::remove_all(root_, ignored);
  }
  PrivateRunFolder(const PrivateRunFolder&) = delete;
  PrivateRunFolder& operator=(const PrivateRunFolder&) = delete;

 private:
  std::filesystem::path root_;
};
