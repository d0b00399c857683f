/*
 * Completes a gauge task once its image is filled far enough. One operation raises the gauge,
 * another arms the task, and callingFillAmount starts a watch that reads both and restarts itself.
 * Arm the task before starting the watch, since a pass that finds it unarmed ends without polling
 * again.
 */
#include "scripted/simple_fill_amount_handler.h"

#include "platform/base/log.h"
#include "platform/reflection.h"

namespace {
constexpr float kFillStep = 0.01f;    // given
// From an empty gauge this takes about 96 steps of 0.01.
constexpr float kDoneAbove = 0.95f;   // given
constexpr float kPollSeconds = 0.1f;  // given
}  // namespace

void SimpleFillAmount_Handler::reflect(engine::TypeBuilder<SimpleFillAmount_Handler>& t) {
  t.field("parkingImage", &SimpleFillAmount_Handler::parkingImage)
      .field("disableFillAmount", &SimpleFillAmount_Handler::disableFillAmount)
      .field("parkingComplete", &SimpleFillAmount_Handler::parkingComplete)
      .operation("simpleParkingAdder", &SimpleFillAmount_Handler::simpleParkingAdder)
      .operation("disableFillAmountVar", &SimpleFillAmount_Handler::disableFillAmountVar)
      .operation("callingFillAmount", &SimpleFillAmount_Handler::callingFillAmount)
      .sequence("fillAmountFullyDone", &SimpleFillAmount_Handler::fillAmountFullyDone);
}

void SimpleFillAmount_Handler::simpleParkingAdder() {
  if (parkingImage) parkingImage->setFillAmount(parkingImage->fillAmount() + kFillStep);
}

void SimpleFillAmount_Handler::disableFillAmountVar(bool temp) { disableFillAmount = temp; }

void SimpleFillAmount_Handler::callingFillAmount() { startSequence(fillAmountFullyDone()); }

engine::Sequence SimpleFillAmount_Handler::fillAmountFullyDone() {
  if (!parkingImage) {
    engine::log("SimpleFillAmount_Handler on \"" + gameObject().name() + "\": parkingImage is not set");
    co_return;
  }
  if (parkingImage->fillAmount() > kDoneAbove && disableFillAmount) {
    // Disarmed before the event is invoked, so a second watch or a listener that starts one cannot
    // complete the task again.
    disableFillAmount = false;
    parkingImage->gameObject().setActive(false);
    parkingComplete.invoke();
    gameObject().setActive(false);  // ends this watch and any other
    co_return;
  }
  // Both tests are strict: exactly 0.95 neither completes nor polls again.
  if (parkingImage->fillAmount() < kDoneAbove && disableFillAmount) {
    co_await engine::wait(kPollSeconds);
    // A fresh pass reads gauge and flag anew, so disarming during the wait ends the watch.
    startSequence(fillAmountFullyDone());
  }
}
