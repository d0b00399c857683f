/*
 * Brings up the window, renderer, interface and sound for a World, then draws that world's frames
 * into the window or an offscreen target. start() has to succeed before frames are fed or drawn;
 * after that a frame goes through feedInput(), the world's own step, and present() or
 * renderOffscreen(), which share draw(). draw() paints back to front: scene, interface, touch
 * controls, advert, and last the notices and the FPS readout. The interval taken by measureFrame()
 * feeds the FPS figure and, for window frames only, the automatic render scale. An advert or the
 * open controls panel keeps input from the game.
 */
#include "platform/ad_services/ads.h"
#include "platform/gfx/game_client.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/components/render_scale.h"
#include "platform/controls/player_settings_service.h"
#include "platform/gfx/ad_screen.h"
#include "platform/gfx/controls_panel.h"
#include "platform/gfx/imgui_layer.h"
#include "platform/gfx/mixer_audio.h"
#include "platform/gfx/notice_overlay.h"
#include "platform/gfx/offscreen_target.h"
#include "platform/gfx/scene_target.h"
#include "platform/gfx/texture_cache.h"
#include "platform/gfx/touch_painter.h"
#include "platform/gfx/ui_painter.h"
#include "platform/gfx/window.h"
#include "platform/input.h"
#include "platform/interface/screen_cover.h"
#include "platform/services/services.h"
#include "platform/world.h"

namespace engine::gfx {

GameClient::GameClient(World& world, ClientOptions options) : world_(world), options_(std::move(options)), mapper_() {}

// Also runs after a start() that failed halfway, so members that may still be null are tested or
// simply reset. Settings are stored while the window still exists. The world is only referenced
// and outlives the client, so the advert screen is taken out of it before being destroyed.
GameClient::~GameClient() {
  if (window_ && window_->sdl()) storeSettings();
  if (ads_) ads_->uninstall();
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  // GL objects go before the context that owns them.
  offscreen_.reset();
  scene_.reset();
  painter_.reset();
  textures_.reset();
  renderer_.reset();
  imgui_.reset();
  audio_.reset();
  window_.reset();
}

// Returns at the first step that fails and leaves what was already made to the destructor. The
// order matters: the renderer, scene target and offscreen target need the GL context that
// window_->open() makes, and the painter holds on to the ImGui layer and the textures.
Status GameClient::start() {
  // The fonts bake while the window and its GL context are made.
  imgui_ = std::make_unique<ImGuiLayer>();
  imgui_->startFonts();
  window_ = std::make_unique<Window>();
  WindowConfig config;
  if (options_.offscreen) {
    config.width = options_.width;
    config.height = options_.height;
    config.hidden = true;
    config.vsync = false;
  } else {
    // Both copies start equal, so storeSettings() writes nothing until settings_ has changed.
    settings_ = stored_ = loadWindowSettings(options_.dataDir / kWindowSettingsFileName);
    config.width = settings_.width;
    config.height = settings_.height;
    config.fullscreen = settings_.fullscreen;
    config.vsync = settings_.vsync;
    config.antialiasing = settings_.antialiasing;
  }
  if (Status done = window_->open(config); !done) return done;
  // init() waits for the font worker, so the atlas is complete from here on.
  if (Status done = imgui_->init(window_->sdl(), window_->glContext()); !done) return done;
  renderer_ = std::make_unique<WorldRenderer>();
  if (Status done = renderer_->init(); !done) return done;
  scene_ = std::make_unique<SceneTarget>();
  if (Status done = scene_->init(); !done) return done;
  textures_ = std::make_unique<TextureCache>(options_.assetDir);
  painter_ = std::make_unique<UiPainter>(*imgui_, *textures_);
  if (options_.offscreen) {
    offscreen_ = std::make_unique<OffscreenTarget>();
    if (Status done = offscreen_->create(options_.width, options_.height); !done) return done;
  }
  ads_ = std::make_unique<AdScreen>();
  notices_ = std::make_unique<NoticeOverlay>();
  ads_->install(world_.services().get<engine::AdServices>());
  // The window's data directory is the app's (the runtime set it already; a test may not have).
  if (world_.services().app().dataDir().empty()) world_.services().app().setDataDir(options_.dataDir);
  PlayerSettingsService& playerSettings = world_.services().get<PlayerSettingsService>();
  panel_ = std::make_unique<ControlsPanel>(playerSettings, mapper_);
  // Runs before the sound is attached below, because attach() copies the listener volume as it
  // stands at that moment.
  syncPlayerSettings();
  if (options_.sound) {
    // The device opens beside the first frames (mixer_audio.h): sounds wait for it.
    audio_ = std::make_unique<MixerAudio>();
    audio_->openInBackground();
    audio_->attach(world_.audio());
  }
  touchSeen_ = options_.touchControls;
  if (touchSeen_) world_.services().app().setPlaysByTouch(true);
  // Gives measureFrame() its first reference point; from zero, the first interval would be the
  // counter's whole running time.
  lastFrameSeconds_ = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
  log("window: " + window_->rendererName() + ", " + std::to_string(window_->width()) + "x" +
      std::to_string(window_->height()) + (window_->fullscreen() ? ", fullscreen" : "") +
      (window_->antialiasing() > 0 ? ", " + std::to_string(window_->antialiasing()) + "x anti-aliasing" : ""));
  return {};
}

// An offscreen client never loaded the player's settings, so it must not write its defaults over
// them. After a failed save stored_ keeps its old value, and the next call tries again.
void GameClient::storeSettings() {
  if (options_.offscreen || settings_ == stored_) return;
  if (Status saved = saveWindowSettings(options_.dataDir / kWindowSettingsFileName, settings_))
    stored_ = settings_;
  else
    log("window settings not saved: " + saved.error());
}

const RenderStats& GameClient::stats() const { return renderer_->stats(); }

std::string GameClient::rendererName() const { return window_->rendererName(); }

// The player's own limit wins, then the display's rate, then 60. With maxFps 30 on a 144 Hz
// display the result is 30; with maxFps 0 it is 144. The result is at least 1, which present()
// relies on when it divides by it.
int GameClient::frameRateCap() const {
  constexpr int kUnknownRefreshRate = 60;
  if (settings_.maxFps > 0) return settings_.maxFps;
  const int hz = window_ ? window_->refreshRate() : 0;
  return hz > 0 ? hz : kUnknownRefreshRate;
}

bool GameClient::inputBlocked() const { return ads_->showing() || panel_->isOpen(); }

// Compares revision numbers, so calling it every frame costs little when nothing has changed.
// playerRevision_ starts at the largest unsigned value so that the first call takes the settings
// up.
void GameClient::syncPlayerSettings() {
  PlayerSettingsService& service = world_.services().get<PlayerSettingsService>();
  if (service.revision() == playerRevision_) return;
  playerRevision_ = service.revision();
  mapper_.setBindings(service.bindings());
  player_ = service.settings();
  applyVolumes(player_, world_.audio());
}

// Sound and settings are polled before the overlay check, so a device that finishes opening or a
// changed volume takes effect even while an advert or the panel is up. inputReleased_ makes the
// release happen once for each blocked stretch rather than on every frame of it.
void GameClient::feedInput() {
  if (audio_) audio_->poll(world_);
  syncPlayerSettings();
  TouchInput& input = world_.input();
  if (inputBlocked()) {
    // The player is busy with an overlay: the game sees everything let go,
    // and a press begun before it came no longer clicks when let go.
    if (!inputReleased_) mapper_.releaseAll(input), touch_.releaseAll(), pressed_.clear(), inputReleased_ = true;
    return;
  }
  inputReleased_ = false;
  updatePadSticks();
  mapper_.setTouchStick(touch_.stick());
  mapper_.setTouchButtons(touch_.attackHeldOrTapped(), touch_.jumpHeldOrTapped(), touch_.runHeldOrTapped());
  // Cleared only after the mapper has been given them, so a touch that began and ended between two
  // frames still counts as held for one frame.
  touch_.clearTaps();
  mapper_.apply(input);
}

float GameClient::pixelDensity() const { return options_.offscreen ? 1.0f : window_->pixelDensity(); }

// Draws the world straight into the target when the scene size equals it, otherwise into the
// smaller scene target, which is then stretched over it. Expects `framebuffer` to be bound on
// entry.
void GameClient::drawScene(GLuint framebuffer, int width, int height) {
  const SceneSize size = world_.services().get<RenderScale>().sceneSize(width, height, pixelDensity());
  if (size == SceneSize{width, height} || sceneTargetFailed_) {
    renderer_->draw(world_, {0, 0, width, height});
    return;
  }
  if (Status bound = scene_->begin(size); !bound) {
    log("renderer: " + bound.error() + "; the scene is drawn at full size");
    // Later frames see the flag and draw at full size at once, instead of failing and logging
    // again each frame.
    sceneTargetFailed_ = true;
    // The failed begin() may have left another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    renderer_->draw(world_, {0, 0, width, height});
    return;
  }
  renderer_->draw(world_, {0, 0, size.width, size.height});
  scene_->stretchInto(framebuffer, width, height);
}

// The caller binds `framebuffer` first: the clear below goes to whatever is bound, and the
// argument is only passed on to drawScene(). Everything between beginFrame() and endFrame() that
// uses ImGui lists is only gathered; it reaches the screen in endFrame(), over the scene.
void GameClient::draw(GLuint framebuffer, int width, int height, bool showFps) {
  UiScaler scaler = UiScaler::forWindow(float(width), float(height));
  imgui_->beginFrame(width, height);
  // glClear obeys the scissor rectangle, so one left on from earlier drawing would leave part of
  // the target uncleared.
  glDisable(GL_SCISSOR_TEST);
  // An advert covers the whole screen (AdScreen draws an opaque backdrop),
  // and so may an opaque interface panel: what they hide is not drawn.
  ads_->update(world_.time().unscaledTime);
  bool advert = ads_->showing();
  const bool sceneShown = !advert && !interfaceCoversScreen(collectWindowUi(world_, scaler), scaler.canvasSize);
  // Shades straight over a scene drawn at full size go into its colours (and the clear's).
  const bool fullSize =
      world_.services().get<RenderScale>().sceneSize(width, height, pixelDensity()) == SceneSize{width, height};
  // A scene that will be stretched gets no tint here, so its shades are left to the interface
  // painter. That also fits the frame in which the scene target first fails, as that frame was
  // planned as a scaled one.
  const ShadeTint shade =
      sceneShown && (fullSize || sceneTargetFailed_) ? painter_->shadeOverScene(world_, scaler) : ShadeTint{};
  // Set on every frame, also when empty, so that a tint from an earlier frame does not linger.
  renderer_->setShade(shade);
  const Color background = shade.apply({0, 0, 0, 1});
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (sceneShown) drawScene(framebuffer, width, height);

  ImDrawList* list = ImGui::GetBackgroundDrawList();
  if (!advert) {
    // While an overlay blocks input the pointer is reported as absent, so nothing beneath it
    // reacts to hovering.
    PointerState pointer{scaler.toReference(pointer_), pointerPresent_ && !inputBlocked(), mouseDown_};
    // -1 is the mouse's pointer id; presses by fingers are not looked up here.
    auto pressed = pressed_.find(-1);
    painter_->drawInterface(world_, scaler, pointer, pressed == pressed_.end() ? nullptr : pressed->second.get(), list,
                            !shade.none());
    if (touchShown()) drawTouchControls(scaler, controlsLayout(scaler), touch_, list);
  }
  // Goes into the same list after the interface, so it lands on top of it. The notices and the FPS
  // readout use the foreground list, which ImGui draws above its own windows too.
  ads_->draw(*painter_, scaler, interfaceFit(world_, scaler), list);
  panel_->draw();
  notices_->update(world_.services().notices(), world_.time().unscaledTime);
  notices_->draw(ImGui::GetForegroundDrawList(), float(width));
  if (showFps) {
    char text[160];
    const RenderStats& s = renderer_->stats();
    const RenderScale& scale = world_.services().get<RenderScale>();
    // snprintf cuts the text to the buffer. A scale of 0.75 reads "scene 75%", with "(auto)" added
    // when the scale is automatic.
    std::snprintf(text, sizeof text, "%.0f fps  %d models  %d culled  %d draws  %d particles  scene %.0f%%%s", fps_,
                  s.models, s.culled, s.drawCalls, s.particles, scale.scale() * 100,
                  scale.automatic() ? " (auto)" : "");
    ImDrawList* top = ImGui::GetForegroundDrawList();
    top->AddRectFilled({4, 4}, {8 + ImGui::CalcTextSize(text).x, 10 + ImGui::GetFontSize()},
                       packColor({0, 0, 0, 0.55f}));
    top->AddText({6, 6}, packColor({1, 1, 0.6f, 1}), text);
  }
  imgui_->endFrame();
}

// Measures from one call to the next, so the interval covers the whole loop, including the world's
// step and any rest, not just the drawing.
void GameClient::measureFrame() {
  double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
  double dt = now - lastFrameSeconds_;
  lastFrameSeconds_ = now;
  lastFrameInterval_ = dt;
  // Each new frame weighs a tenth, which keeps the readout steady: at 60 fps, one frame of 50 ms
  // (20 fps) gives 60 * 0.9 + 20 * 0.1 = 56. The first frame sets the value outright, and a zero
  // interval is skipped to avoid dividing by it.
  if (dt > 0) fps_ = fps_ <= 0 ? 1 / dt : fps_ * 0.9 + (1 / dt) * 0.1;
}

void GameClient::present() {
  measureFrame();
  const bool first = !firstShown_;
  // Only frames the player sees pace the automatic render scale.
  world_.services().get<RenderScale>().frameTook(lastFrameInterval_, 1.0 / frameRateCap());
  // draw() clears and paints the bound framebuffer, so the window's own must be bound again first.
  OffscreenTarget::unbind();
  draw(0, window_->width(), window_->height(), options_.showFps);
  window_->swap();
  if (first) {
    firstShown_ = true;
    log("window: first frame shown");
  }
}

// Needs a client started with options_.offscreen, since only then does offscreen_ exist. The
// render scale is not told about these frames.
void GameClient::renderOffscreen() {
  measureFrame();
  offscreen_->bind();
  draw(offscreen_->framebuffer(), offscreen_->width(), offscreen_->height(), options_.showFps);
  OffscreenTarget::unbind();
  // No swap ends an offscreen frame, and a frame of light drawing (an advert
  // card) never fills the driver's queue: unflushed, each frame's buffers
  // stay held and the process grows by hundreds of megabytes a minute.
  glFlush();
}

void GameClient::finishDrawing() { glFinish(); }

Status GameClient::writeScreenshot(const std::string& file) {
  if (!offscreen_) return Error{"no offscreen target (the client was not started for pictures)"};
  // The pixels are read back only once the GPU has finished the frame.
  finishDrawing();
  return offscreen_->writePng(file);
}

}  // namespace engine::gfx
