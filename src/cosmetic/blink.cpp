/*
 * Runs a dimming cycle from a wrapped phase: update advances it, and apply turns it into an alpha
 * for whichever of Text and Image the object has.
 */
#include "cosmetic/blink.h"

#include <algorithm>
#include <cmath>

#include "platform/components/ui.h"
#include "platform/math/math.h"
#include "platform/reflection.h"
#include "platform/world.h"

void Blink::reflect(engine::TypeBuilder<Blink>& t) {
  t.field("rate", &Blink::rate).field("lowAlpha", &Blink::lowAlpha);
}

void Blink::onEnable() {
  // Each warning starts at full strength.
  phase_ = 0;
  apply();
}

void Blink::update() {
  // A negative rate counts as 0, which holds the phase still.
  phase_ = std::fmod(phase_ + world().time().unscaledDeltaTime * std::max(rate, 0.0f), 1.0f);
  apply();
}

void Blink::apply() {
  float low = std::clamp(lowAlpha, 0.0f, 1.0f);
  // The cosine gives 1 at phase 0 and 0 at phase 0.5, so with lowAlpha 0.25 the alpha falls from 1
  // to 0.25 and returns.
  float wave = 0.5f + 0.5f * std::cos(2 * engine::kPi * phase_);
  float alpha = low + (1 - low) * wave;
  if (auto* text = getComponent<engine::Text>()) text->color.a = alpha;
  if (auto* image = getComponent<engine::Image>()) image->color.a = alpha;
}
