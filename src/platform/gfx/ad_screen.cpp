#include "platform/gfx/ad_screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ads.h"
#include "platform/gfx/ui_painter.h"

namespace engine::gfx {

void AdScreen::install() {
  auto overlay = std::make_unique<AdOverlay>();
  overlay_ = overlay.get();
  ads().setPresenter(std::move(overlay));
}

void AdScreen::uninstall() {
  if (!overlay_) return;
  ads().setPresenter(nullptr);
  overlay_ = nullptr;
}

bool AdScreen::showing() const { return overlay_ && overlay_->current(); }

bool AdScreen::covering() const {
  return showing() || (shownUntil_ >= 0 && last_ - shownUntil_ < kAfterAdSeconds);
}

void AdScreen::update(double now) {
  if (!overlay_) return;
  bool wasShowing = showing();
  if (last_ >= 0 && now > last_) overlay_->update(float(now - last_));
  last_ = now;
  if (wasShowing) shownUntil_ = now;  // also when it ran out just now
}

bool AdScreen::close() {
  if (!overlay_->close()) return false;
  shownUntil_ = last_;
  return true;
}

UiRect AdScreen::buttonRect(const UiScaler& s) const {
  Vec2 c = s.canvasSize;
  const AdPresentation* ad = overlay_ ? overlay_->current() : nullptr;
  if (ad && ad->kind == AdKind::Video) return {c.x - 280, 40, 240, 76};
  return {c.x - 100, c.y - 100, 72, 72};
}

bool AdScreen::press(Vec2 p, const UiScaler& scaler) {
  if (!covering()) return false;
  if (showing() && overlay_->canClose() && buttonRect(scaler).contains(p.x, p.y)) close();
  return true;
}

bool AdScreen::back() {
  if (!covering()) return false;
  if (showing()) close();
  return true;
}

void AdScreen::draw(UiPainter& painter, const UiScaler& s, ImDrawList* list) const {
  if (!showing()) return;
  const AdPresentation& ad = *overlay_->current();
  Vec2 c = s.canvasSize;
  bool video = ad.kind == AdKind::Video;
  painter.box(list, s, {0, 0, c.x, c.y}, {0.04f, 0.05f, 0.08f, 1});
  UiRect card{c.x * 0.12f, c.y * 0.16f, c.x * 0.76f, c.y * 0.68f};
  painter.box(list, s, card, video ? Color{0.85f, 0.3f, 0.18f, 1} : Color{0.18f, 0.42f, 0.78f, 1}, 24);
  UiRect banner{card.x + 24, card.y + card.h * 0.5f, card.w - 48, card.h * 0.5f - 24};
  painter.box(list, s, banner, {1, 1, 1, 0.12f}, 18);
  painter.text(list, s, banner, "Hunt the shore. Rule the town.", 44, {1, 1, 1, 0.95f}, 1, true);
  painter.text(list, s, {card.x, card.y + card.h * 0.22f, card.w, card.h * 0.24f}, video ? "Video advert" : "Sponsored", 60,
               {1, 1, 1, 1}, 1, true);
  painter.text(list, s, {card.x, card.y + 16, card.w, card.h * 0.18f}, ad.subject, 28, {1, 1, 1, 0.8f}, 1);

  float total = std::max(ad.seconds, 0.01f), t = std::clamp(overlay_->elapsed() / total, 0.0f, 1.0f);
  painter.box(list, s, {0, 0, c.x, 10}, {1, 1, 1, 0.2f});
  painter.box(list, s, {0, 0, c.x * t, 10}, {1, 0.85f, 0.2f, 1});
  int left = int(std::ceil(std::max(0.0f, total - overlay_->elapsed())));
  painter.text(list, s, {40, 30, 400, 60}, "Ad  " + std::to_string(left) + " s", 28, {1, 1, 1, 0.8f}, 0);

  if (!overlay_->canClose()) return;
  UiRect r = buttonRect(s);
  painter.box(list, s, r, {0, 0, 0, 0.65f}, video ? 14 : r.h / 2);
  painter.text(list, s, r, video ? "Skip  >" : "X", video ? 34 : 40, {1, 1, 1, 1}, 1, true);
}

}  // namespace engine::gfx
