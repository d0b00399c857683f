/*
 * Registers the recording component under string names for its fields, operations and tick
 * sequence, and defines that sequence, which writes to the shared journal.
 */
#include "contract_test_support.h"

#include "platform/reflection.h"
#include "support/test_main.h"

namespace test {

void Recorder::reflect(engine::TypeBuilder<Recorder>& t) {
  t.field("label", &Recorder::label)
      .field("value", &Recorder::value)
      .field("other", &Recorder::other)
      .field("onPoke", &Recorder::onPoke)
      .operation("Poke", &Recorder::poke)
      .operation("SetValue", &Recorder::setValue)
      .sequence("Tick", &Recorder::tick);
}

engine::Sequence Recorder::tick() {
  for (;;) {
    // The wait comes first, so no entry appears before a second has passed.
    co_await engine::wait(1.0f);
    note("tick");
  }
}

}  // namespace test

void registerTestTypes(engine::TypeRegistry& types) { types.add<test::Recorder>("Recorder"); }
