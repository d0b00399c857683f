/*
 * Runs Dear ImGui for the window: fonts are baked into an atlas on a worker thread, init() waits
 * for them and builds the context around that atlas, and each frame's draw data goes to the
 * UiRenderer. The worker fills the atlas, the font list and haveDejaVu_ without a lock, so nothing
 * else may read them until init() has joined it. Each beginFrame() is paired with an endFrame().
 */
#include "platform/gfx/imgui_layer.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <cmath>
#include <filesystem>

#include "platform/base/log.h"
#include "platform/gfx/ui_renderer.h"

namespace engine::gfx {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kSizes[] = {16, 28, 48, 80};

}  // namespace

ImGuiLayer::ImGuiLayer() = default;

// The join comes first because the worker writes to members, and destroying a joinable std::thread
// ends the program. The atlas is freed after this body, once the context using it is gone.
ImGuiLayer::~ImGuiLayer() {
  if (baker_.joinable()) baker_.join();
  renderer_.reset();
  if (!ready_) return;
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::startFonts() {
  // An existing atlas means baking has begun, so init() can call this again without harm.
  if (atlas_) return;
  atlas_ = std::make_unique<ImFontAtlas>();
#ifdef __EMSCRIPTEN__
  bakeFonts();  // the browser build has no threads
#else
  baker_ = std::thread([this] { bakeFonts(); });
#endif
}

void ImGuiLayer::bakeFonts() {
  // An atlas needs no ImGui context: this thread alone touches it until joined.
  std::error_code ec;
  haveDejaVu_ = std::filesystem::exists(kRegular, ec) && std::filesystem::exists(kBold, ec);
  // Regular sizes are added first, which makes the smallest regular font the front entry that
  // init() and font() fall back on.
  for (bool bold : {false, true})
    for (float size : kSizes) {
      ImFont* f = nullptr;
      if (haveDejaVu_) {
        f = atlas_->AddFontFromFileTTF(bold ? kBold : kRegular, size);
      } else {
        ImFontConfig config;
        config.SizePixels = size;
        f = atlas_->AddFontDefault(&config);
      }
      if (f) fonts_.push_back({size, bold, f});
    }
  // Building here keeps the slow rasterizing on the worker.
  if (!fonts_.empty()) atlas_->Build();
}

Status ImGuiLayer::init(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  startFonts();
  if (baker_.joinable()) baker_.join();
  if (!haveDejaVu_) log("fonts: DejaVu Sans not found (package fonts-dejavu-core); using the built-in font");
  if (fonts_.empty()) return Error{"no font could be loaded"};
  ImGui::CreateContext(atlas_.get());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // panel placement is not worth a file in the player's home
  io.LogFilename = nullptr;
  io.FontDefault = fonts_.front().font;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) return Error{"the ImGui backend did not start"};
  // Set before the renderer starts, so that if it fails the destructor still shuts down the
  // backend and the context.
  ready_ = true;
  renderer_ = std::make_unique<UiRenderer>();
  if (Status done = renderer_->init(); !done) return done;
  return {};
}

void ImGuiLayer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiLayer::beginFrame(int width, int height) {
  // The SDL backend writes the window's own size into the IO, so the target's size has to be set
  // after this call and before ImGui::NewFrame().
  ImGui_ImplSDL2_NewFrame();
  width_ = width, height_ = height;
  ImGuiIO& io = ImGui::GetIO();
  // Offscreen targets need not match the window, so the size is ours to say.
  io.DisplaySize = ImVec2(float(width), float(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
}

void ImGuiLayer::endFrame() {
  ImGui::Render();
  renderer_->draw(*ImGui::GetDrawData(), width_, height_);
}

// With sizes 16, 28, 48 and 80, a request for 30 steps through 16 and 28 to 48 and stays there,
// while 100 ends at 80. If no font of the wanted weight loaded, the front one is used.
ImFont* ImGuiLayer::font(float pixels, bool bold) const {
  ImFont* best = nullptr;
  float bestSize = 0;
  // The smallest font at least as large scales down cleanly; beyond the
  // largest, the largest scales up.
  for (const SizedFont& f : fonts_) {
    if (f.bold != bold) continue;
    bool better = !best || (bestSize < pixels ? f.pixels > bestSize : (f.pixels >= pixels && f.pixels < bestSize));
    if (better) best = f.font, bestSize = f.pixels;
  }
  return best ? best : fonts_.front().font;
}

// ImGui::GetIO() needs a context, hence the check of ready_ first.
bool ImGuiLayer::wantsPointer() const { return ready_ && ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::wantsKeyboard() const { return ready_ && ImGui::GetIO().WantCaptureKeyboard; }

}  // namespace engine::gfx
