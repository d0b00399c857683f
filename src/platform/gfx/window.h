#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, resizable, with a
// fullscreen toggle (desktop fullscreen) and vsync when the driver offers it.
#include <string>

#include "platform/base/status.h"

struct SDL_Window;

namespace engine::gfx {

struct WindowConfig {
  std::string title = "Predator";
  int width = 1280, height = 720;
  bool hidden = false;  // offscreen runs (screenshots) never show a window
  bool vsync = true;
  bool fullscreen = false;
  int antialiasing = 0;  // multisample count of the window's frames (0 = off); never offscreen
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and its GL context; an error of one line otherwise.
  Status open(const WindowConfig& config);
  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  /// Size of the drawable area in pixels.
  int width() const;
  int height() const;
  /// Drawable pixels per point of the window's size (a CSS pixel in the
  /// browser, where SDL draws at the device's pixel ratio); 1 when unknown.
  float pixelDensity() const;
  /// Shows the frame drawn into the default framebuffer.
  void swap();
  /// Between windowed and desktop fullscreen.
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  /// Multisample count the frames really got (0 = none).
  int antialiasing() const;
  /// The refresh rate of the display the window is on, Hz; 0 when unknown.
  int refreshRate() const;
  /// The GL renderer string (e.g. "llvmpipe ..."), for logs and the benchmark.
  std::string rendererName() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine::gfx
