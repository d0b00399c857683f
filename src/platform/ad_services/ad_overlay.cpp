#include "platform/ad_services/ad_overlay.h"

#include <algorithm>

namespace engine {

void AdOverlay::present(const AdPresentation& ad, AdPresentationDone done) {
  // The services show one ad at a time; should a second arrive anyway, the
  // first is ended as closed so its caller still hears back.
  if (ad_) end(VideoOutcome::Skipped);
  ad_ = ad;
  done_ = std::move(done);
  elapsed_ = 0;
}

bool AdOverlay::canClose() const {
  if (!ad_) return false;
  if (ad_->kind != AdKind::Video) return true;
  return elapsed_ >= std::min(skipAfterSeconds, ad_->seconds);
}

void AdOverlay::update(float realSeconds) {
  if (!ad_) return;
  elapsed_ += std::max(0.0f, realSeconds);
  if (elapsed_ >= ad_->seconds) end(ad_->unattendedOutcome);
}

bool AdOverlay::close() {
  if (!canClose()) return false;
  bool sawItAll = elapsed_ >= ad_->seconds;
  end(ad_->kind == AdKind::Video && !sawItAll ? VideoOutcome::Skipped : VideoOutcome::Finished);
  return true;
}

void AdOverlay::end(VideoOutcome outcome) {
  AdPresentationDone done = std::move(done_);
  ad_.reset();
  done_ = nullptr;
  elapsed_ = 0;
  if (done) done(outcome);
}

}  // namespace engine
