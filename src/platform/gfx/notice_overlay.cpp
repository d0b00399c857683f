/*
 * Queues posted notices with an expiry time and paints the live ones as centred boxes stacked
 * downwards, oldest on top. update() has to run for a notice to appear or expire, as draw() only
 * reads the queue.
 */
#include "platform/gfx/notice_overlay.h"

#include <imgui.h>

#include <algorithm>

#include "platform/base/player_notice.h"
#include "platform/gfx/ui_painter.h"

namespace engine::gfx {

void NoticeOverlay::update(PlayerNotices& notices, double now) {
  // Each entry gets the same lifetime, so while the clock never runs back the queue stays sorted
  // by expiry and checking its front is enough.
  for (std::string& text : notices.take()) shown_.push_back({std::move(text), now + kNoticeSeconds});
  while (!shown_.empty() && shown_.front().until <= now) shown_.pop_front();
}

void NoticeOverlay::draw(ImDrawList* list, float width) const {
  const float margin = 12, pad = 8;
  // A window 1000 wide wraps at 760, one 300 wide at 252, and a very narrow one still at 200.
  const float wrap = std::max(200.0f, std::min(width - 4 * margin, 760.0f));
  float y = margin;
  for (const Shown& notice : shown_) {
    const ImVec2 size = ImGui::CalcTextSize(notice.text.c_str(), nullptr, false, wrap);
    const float x = (width - size.x) / 2;
    list->AddRectFilled({x - pad, y}, {x + size.x + pad, y + size.y + 2 * pad}, packColor({0.1f, 0.05f, 0.02f, 0.85f}),
                        6);
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {x, y + pad}, packColor({1, 0.85f, 0.4f, 1}),
                  notice.text.c_str(), nullptr, wrap);
    y += size.y + 2 * pad + 6;
  }
}

}  // namespace engine::gfx
