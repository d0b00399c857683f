#pragma once
// Dear ImGui in the window: its context, the game's fonts (DejaVu Sans at a
// few sizes, ImGui's own font when DejaVu is missing), ImGui's SDL backend
// and our own OpenGL drawing of its draw data (ui_renderer.h). The interface
// painters draw into its draw lists.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/status.h"

struct SDL_Window;
union SDL_Event;
struct ImFont;
struct ImFontAtlas;

namespace engine::gfx {

class UiRenderer;

class ImGuiLayer {
 public:
  ImGuiLayer();
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  /// Starts baking the fonts into their atlas on a worker thread (they take
  /// tens of milliseconds), so that the window can open meanwhile.
  void startFonts();
  /// Creates the context and backends for a window with a current GL
  /// context, once the fonts are baked (started here if they were not).
  Status init(SDL_Window* window, void* glContext);
  /// Gives ImGui a window event (mouse and keys for its own panels).
  void processEvent(const SDL_Event& event);
  /// Starts a frame for a target of `width` x `height` pixels.
  void beginFrame(int width, int height);
  /// Draws everything gathered this frame into the bound framebuffer.
  void endFrame();
  /// The loaded font best suited to text `pixels` high.
  ImFont* font(float pixels, bool bold = false) const;
  /// True while one of ImGui's own panels wants the pointer.
  bool wantsPointer() const;
  /// True while one of ImGui's own panels wants the keyboard.
  bool wantsKeyboard() const;

 private:
  struct SizedFont {
    float pixels;
    bool bold;
    ImFont* font;
  };
  void bakeFonts();

  std::unique_ptr<ImFontAtlas> atlas_;  // shared with the context, which does not own it
  std::thread baker_;
  bool haveDejaVu_ = false;
  std::vector<SizedFont> fonts_;
  std::unique_ptr<UiRenderer> renderer_;
  int width_ = 0, height_ = 0;
  bool ready_ = false;
};

}  // namespace engine::gfx
