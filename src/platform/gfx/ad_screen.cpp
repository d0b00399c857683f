/*
 * Puts an ad over the game. The overlay is handed to the ad services as their presenter, and a
 * plain pointer to it stays here for timing, drawing and closing. update() moves the ad on and
 * stamps the time it was last up, from which covering() works out whether presses still belong to
 * it. Presses and the back key both end in close(), and drawing and hit testing share one button
 * rectangle, so the button answers exactly where it is seen.
 */
#include "platform/gfx/ad_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/ad_services/ad_overlay.h"
#include "platform/ad_services/ads.h"
#include "platform/gfx/ui_painter.h"

#include <imgui.h>

namespace engine::gfx {

void AdScreen::install(AdServices& ads) {
  auto overlay = std::make_unique<AdOverlay>();
  // Taken before the move below, which leaves the local pointer empty.
  overlay_ = overlay.get();
  ads_ = &ads;
  ads.setPresenter(std::move(overlay));
}

void AdScreen::uninstall() {
  if (!overlay_) return;
  // The services own the overlay, so once they are given another presenter the pointer kept here
  // must be dropped as well.
  ads_->setPresenter(nullptr);
  overlay_ = nullptr;
  ads_ = nullptr;
}

bool AdScreen::showing() const { return overlay_ && overlay_->current(); }

// Measured on the clock of the last update(): with an ad last seen at 10.0, presses are covered at
// 10.3 and free again at 10.5. A negative shownUntil_ means no ad has been up yet.
bool AdScreen::covering() const { return showing() || (shownUntil_ >= 0 && last_ - shownUntil_ < kAfterAdSeconds); }

void AdScreen::update(double now) {
  if (!overlay_) return;
  // Asked before the overlay moves on, since that step may end the ad.
  bool wasShowing = showing();
  // The first call has no earlier time to measure from, and a clock that stands still or runs back
  // gives no step.
  if (last_ >= 0 && now > last_) overlay_->update(float(now - last_));
  last_ = now;
  if (wasShowing) shownUntil_ = now;  // also when it ran out just now
}

// The overlay may refuse, and then nothing is stamped. Callers check showing() first, because
// overlay_ is used here without a test.
bool AdScreen::close() {
  if (!overlay_->close()) return false;
  shownUntil_ = last_;
  return true;
}

UiRect adButtonRect(AdKind kind, const UiScaler& s, const UiFit& fit) {
  const Vec2 c = s.canvasSize;
  const bool video = kind == AdKind::Video;
  UiRect r = video ? UiRect{c.x - 280, 40, 240, 76} : UiRect{c.x - 100, c.y - 100, 72, 72};
  if (!fit.active()) return r;
  // Grown away from its corner: the right edge stays, and the bottom (skip)
  // or the top (close).
  const float right = r.x + r.w, top = r.y + r.h;
  r.w = std::max(r.w, fit.minControl);
  r.h = std::max(r.h, fit.minControl);
  r.x = right - r.w;
  if (!video) r.y = top - r.h;
  const UiRect& safe = fit.safe;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. A button wider than the safe area starts at its left edge.
  r.x = std::clamp(r.x, safe.x, std::max(safe.x, safe.x + safe.w - r.w));
  r.y = std::clamp(r.y, safe.y, std::max(safe.y, safe.y + safe.h - r.h));
  return r;
}

UiRect AdScreen::buttonRect(const UiScaler& s, const UiFit& fit) const {
  const AdPresentation* ad = overlay_ ? overlay_->current() : nullptr;
  return adButtonRect(ad ? ad->kind : AdKind::Interstitial, s, fit);
}

bool AdScreen::press(Vec2 p, const UiScaler& scaler, const UiFit& fit) {
  if (!covering()) return false;
  // showing() has to come first: in the moment after an ad the cover is still up but there is no
  // ad to ask.
  if (showing() && overlay_->canClose() && buttonRect(scaler, fit).contains(p.x, p.y)) close();
  return true;
}

bool AdScreen::back() {
  if (!covering()) return false;
  if (showing()) close();
  return true;
}

void AdScreen::draw(UiPainter& painter, const UiScaler& s, const UiFit& fit, ImDrawList* list) const {
  if (!showing()) return;
  auto size = [&](float reference) { return std::max(reference, fit.minText); };
  const AdPresentation& ad = *overlay_->current();
  Vec2 c = s.canvasSize;
  bool video = ad.kind == AdKind::Video;
  // The game's own placeholder in the menus' colours: a beach card with the
  // title, a badge that says what this is, and a countdown ring. The ad's
  // id is the service's business, not the player's.
  painter.box(list, s, {0, 0, c.x, c.y}, {0.04f, 0.05f, 0.08f, 1});
  UiRect card{c.x * 0.12f, c.y * 0.16f, c.x * 0.76f, c.y * 0.68f};
  painter.box(list, s, card, {0.93f, 0.82f, 0.55f, 1}, 24);
  UiRect sky{card.x, card.y + card.h * 0.42f, card.w, card.h * 0.58f};
  painter.box(list, s, sky, {0.3f, 0.55f, 0.88f, 1}, 24);
  painter.box(list, s, {sky.x, sky.y, sky.w, 30}, {0.3f, 0.55f, 0.88f, 1});
  painter.box(list, s, {sky.x, sky.y, sky.w, 14}, {0.2f, 0.5f, 0.75f, 1});  // the sea line
  painter.text(list, s, {card.x, sky.y + sky.h * 0.35f, card.w, sky.h * 0.4f}, "PREDATOR", size(84),
               {1, 0.85f, 0.25f, 1}, 1, true);
  painter.text(list, s, {card.x, sky.y + sky.h * 0.12f, card.w, sky.h * 0.22f}, "Hunt the shore. Rule the town.",
               size(32), {1, 1, 1, 0.95f}, 1);
  painter.text(list, s, {card.x + 40, card.y + 30, card.w * 0.6f, card.h * 0.3f},
               video ? "A short video, then back to the hunt" : "Back to the hunt in a moment", size(30),
               {0.3f, 0.2f, 0.1f, 1}, 0);
  UiRect badge{card.x + 24, card.y + card.h - 58, 140, 40};
  painter.box(list, s, badge, {0.85f, 0.3f, 0.18f, 1}, 10);
  painter.text(list, s, badge, video ? "VIDEO AD" : "ADVERT", size(22), {1, 1, 1, 1}, 1, true);

  // The floor on the total avoids a division by zero. At 2 of 5 seconds t is 0.4 and the ring says
  // 3; rounding up keeps a 1 there until the time is out.
  float total = std::max(ad.seconds, 0.01f), t = std::clamp(overlay_->elapsed() / total, 0.0f, 1.0f);
  int left = int(std::ceil(std::max(0.0f, total - overlay_->elapsed())));
  // The ring goes straight into the draw list, which wants pixels, while the painter takes
  // reference units. The number's 108 unit box below has the same centre.
  Vec2 ring = s.toPixels(Vec2{card.x + card.w - 110, card.y + card.h * 0.21f});
  float radius = 54 * s.scale;
  list->AddCircleFilled({ring.x, ring.y}, radius, packColor({0.3f, 0.2f, 0.1f, 0.85f}), 48);
  // Starts at twelve o'clock and spans what is left: at t = 0.25, three quarters of the circle.
  list->PathArcTo({ring.x, ring.y}, radius - 5 * s.scale, -kPi / 2, -kPi / 2 + 2 * kPi * (1 - t), 48);
  list->PathStroke(packColor({1, 0.85f, 0.25f, 1}), 0, 8 * s.scale);
  painter.text(list, s, {card.x + card.w - 164, card.y + card.h * 0.21f - 54, 108, 108}, std::to_string(left), size(44),
               {1, 1, 1, 1}, 1, true);
  painter.box(list, s, {0, 0, c.x, 10}, {1, 1, 1, 0.2f});
  painter.box(list, s, {0, 0, c.x * t, 10}, {1, 0.85f, 0.2f, 1});

  // The same condition as in press(), so a button that would not answer is not drawn.
  if (!overlay_->canClose()) return;
  UiRect r = buttonRect(s, fit);
  painter.box(list, s, r, {0, 0, 0, 0.65f}, video ? 14 : r.h / 2);
  painter.text(list, s, r, video ? "Skip  >" : "X", size(video ? 34 : 40), {1, 1, 1, 1}, 1, true);
}

}  // namespace engine::gfx
