/*
 * Gives scripts a component to act on and tallies the input that reaches it. Scripts address its
 * fields and operations through the names registered in reflect, while update records the key,
 * button and axis state frame by frame for tests to compare.
 */
#include "script_probe.h"

#include "platform/base/log.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "support/test_main.h"

// These strings, not the C++ names, are what a script must write: Add calls add.
void ScriptProbe::reflect(engine::TypeBuilder<ScriptProbe>& t) {
  t.field("count", &ScriptProbe::count)
      .field("speed", &ScriptProbe::speed)
      .field("label", &ScriptProbe::label)
      .field("flag", &ScriptProbe::flag)
      .field("list", &ScriptProbe::list)
      .field("other", &ScriptProbe::other)
      .operation("Add", &ScriptProbe::add)
      .operation("SetLabel", &ScriptProbe::setLabel)
      .operation("SetFlag", &ScriptProbe::setFlag)
      .operation("Scale", &ScriptProbe::scale)
      .operation("Shout", &ScriptProbe::shout)
      .operation("QuitGame", &ScriptProbe::quitGame);
}

void registerTestTypes(engine::TypeRegistry& types) { types.add<ScriptProbe>("ScriptProbe"); }

void ScriptProbe::update() {
  engine::TouchInput& in = world().input();
  ++updates;
  // Each query adds 0 or 1, so the counters hold numbers of frames, not of presses.
  kDownFrames += in.keyDown("K");
  kHeldFrames += in.keyHeld("K");
  jumpDownFrames += in.buttonDown("Jump");
  jumpHeldFrames += in.button("Jump");
  lastHorizontal = in.axis("Horizontal");
  if (in.keyDown("K")) engine::log("probe: K down");
}

void ScriptProbe::shout() { engine::log("probe: shout " + label); }

void ScriptProbe::quitGame() { world().services().app().requestQuit(); }
