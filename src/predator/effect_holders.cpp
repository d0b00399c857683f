/*
 * Registers the fields of three component types under their member names; there is no behaviour
 * here, only values held for the scene.
 */
#include "predator/effect_holders.h"
#include "platform/reflection.h"

void FXBlock::reflect(engine::TypeBuilder<FXBlock>& t) { t.field("particleTemplates", &FXBlock::particleTemplates); }

void FirearmInteract::reflect(engine::TypeBuilder<FirearmInteract>& t) {
  t.field("FxShells", &FirearmInteract::FxShells).field("FxMuzzle", &FirearmInteract::FxMuzzle);
}

// The spin rate and spin-up time are plain stored numbers: no method here turns Barrels.
void MinigunInteract::reflect(engine::TypeBuilder<MinigunInteract>& t) {
  t.field("Barrels", &MinigunInteract::Barrels)
      .field("FxShells", &MinigunInteract::FxShells)
      .field("FxMuzzle", &MinigunInteract::FxMuzzle)
      .field("MaxSpinRate", &MinigunInteract::MaxSpinRate)
      .field("SpinUpTime", &MinigunInteract::SpinUpTime);
}
