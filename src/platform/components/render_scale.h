#pragma once
// RenderScale: the share of the window's width and height the 3D scene is
// drawn at. The windowed client draws the scene into a target of that size
// and stretches it over the window; the interface and its text are always
// drawn at the window's full size, so they stay sharp.
//
//   Where      one per world's services: world.services().get<RenderScale>()
//              (a settings screen's picture quality, the browser page's
//              cap on device pixels); the client reads it every frame.
//   Fixed      setFixed(s): every frame at s, clamped to [kMin, kMax].
//   Automatic  the default: starts at full size; when more than half the
//              frames of half a second miss the frame budget (the frame-rate cap's interval)
//              by a fifth, the scale steps down by kStep (not below kMin);
//              after two calm seconds at a lowered scale it steps back up.
//              A step up that made frames slow again within a second makes
//              the next try wait twice as long (up to 32 s). A step down
//              after which the next half second's frames are not at least
//              5% shorter is taken back, and the next step down waits 4 s
//              (twice as long after each such step, up to 32 s): where the
//              scene's size hardly changes the frame time, it stays sharp.
//              Frames over a quarter of a second (a scene load) are not counted.
//   Density    setDensityCap(d): on a screen of more than d device pixels
//              per point (a CSS pixel in the browser) the scene is drawn at
//              d per point, times the scale (0: no cap); a phone of three
//              device pixels per CSS pixel gets a scene of two, its
//              interface at all three. The browser build sets it.
//   Pixel cap  setPixelCap(n): the scene never has more than n pixels
//              (0: no cap), whatever the scale; for screens with many
//              device pixels (a phone's browser).
//   Pictures   only frames shown in a window are measured, so offscreen
//              pictures (screenshots, render_bench) in automatic mode are
//              drawn at full size.

namespace engine {

/// A scene target's size in pixels.
struct SceneSize {
  int width = 0, height = 0;
  bool operator==(const SceneSize&) const = default;
};

class RenderScale {
 public:
  static constexpr float kMin = 0.5f, kMax = 1.0f, kStep = 0.1f;

  /// Every frame at `scale` (clamped to [kMin, kMax]; not a number: kMax).
  void setFixed(float scale);
  /// The scale follows the measured frame time (the default); starts at kMax.
  void setAutomatic();
  bool automatic() const { return automatic_; }
  /// The scale frames are drawn at now.
  float scale() const;

  /// At most `pixels` scene pixels (0 or less: no cap).
  void setPixelCap(long pixels) { pixelCap_ = pixels > 0 ? pixels : 0; }
  long pixelCap() const { return pixelCap_; }

  /// At most `pixelsPerPoint` scene pixels per point each way (0 or less: no cap).
  void setDensityCap(float pixelsPerPoint);
  float densityCap() const { return densityCap_; }

  /// The scene's size for a frame of `width` x `height` device pixels, of
  /// `pixelsPerPoint` device pixels per point: scaled, then capped (aspect
  /// kept), at least one pixel each way.
  SceneSize sceneSize(int width, int height, float pixelsPerPoint = 1) const;

  /// A shown frame took `seconds` against a budget of `budgetSeconds`;
  /// automatic mode adapts, a fixed scale ignores it.
  void frameTook(double seconds, double budgetSeconds);

 private:
  bool automatic_ = true;
  long pixelCap_ = 0;
  float densityCap_ = 0;
  float fixed_ = kMax;
  int steps_ = 0;  // automatic: kStep steps below kMax
  double windowSeconds_ = 0;
  int windowFrames_ = 0, slowFrames_ = 0;
  double calmSeconds_ = 0, sinceStepUp_ = 1e9, upWait_ = 2;
  bool judging_ = false;  // the window after a step down: did it pay?
  double meanBeforeStep_ = 0, downBlocked_ = 0, downWait_ = 4;
};

}  // namespace engine
