/*
 * Starts SDL video, opens one window with an OpenGL context current on it, and answers size,
 * sampling and refresh questions about it. open() goes through subsystem, GL attributes, window,
 * context and swap interval in that order, and the members it fills record how far it came. The
 * destructor reads the same members to undo that much. Sizes are asked of SDL on every call, so
 * they follow a resize without any event handling here.
 */
#include "platform/gfx/window.h"

#include <SDL2/SDL.h>

#include "platform/base/log.h"
#include "platform/gfx/gl.h"

namespace engine::gfx {

// Undoes open() backwards: the context goes before its window, and the video subsystem last. Each
// test skips a step that open() never completed.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

Status Window::open(const WindowConfig& config) {
  // Touches are handled as fingers; letting SDL turn them into mouse clicks
  // as well would press the interface under the on-screen stick.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    return Error{std::string("no display (") + SDL_GetError() + ")"};
  }
  // Set before anything further can fail, so the destructor quits the subsystem even when open()
  // returns an error below.
  videoStarted_ = true;
#ifdef __EMSCRIPTEN__
  // WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // SDL reads the GL attributes while it creates the window and the context, so they have to be
  // set before both.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const int samples = config.hidden ? 0 : config.antialiasing;
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (config.fullscreen && !config.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (!window_ && samples > 0) {
    // A display without multisampled visuals still gets a window, with plain edges.
    log(std::string("window: no ") + std::to_string(samples) + "x anti-aliasing here (" + SDL_GetError() +
        "); without");
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
  }
  if (!window_) {
    return Error{std::string("the window did not open (") + SDL_GetError() + ")"};
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    return Error{std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")"};
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Adaptive vsync first, plain vsync next; without either the loop is capped by the caller.
  if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  SDL_SetWindowMinimumSize(window_, 320, 180);
  // A hidden window with fullscreen configured starts as false here, matching the flags above, so
  // toggleFullscreen() flips from the real state.
  fullscreen_ = config.fullscreen && !config.hidden;
  return {};
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

float Window::pixelDensity() const {
  int points = 0, ignored = 0;
  SDL_GetWindowSize(window_, &points, &ignored);
  // With 1280 points across 2560 drawable pixels this gives 2; a width of 0 gives 1 instead of a
  // division by zero.
  return points > 0 ? float(width()) / float(points) : 1.0f;
}

int Window::antialiasing() const {
  int buffers = 0, samples = 0;
  // Asks the current context rather than the config, since open() may have fallen back to no
  // multisampling.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  return buffers > 0 ? samples : 0;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

std::string Window::rendererName() const {
  // glGetString returns null without a current context, hence the fallback text.
  const GLubyte* r = glGetString(GL_RENDERER);
  return r ? reinterpret_cast<const char*>(r) : "unknown";
}

}  // namespace engine::gfx
