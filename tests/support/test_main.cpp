#include "support/test_main.h"

#include <gtest/gtest.h>

#include "game_module.h"
#include "platform/reflection.h"
#include "support/private_run_folder.h"

// Weak: a program with test types of its own defines the real one.
[[gnu::weak]] void registerTestTypes(engine::TypeRegistry&) {}

int main(int argc, char** argv) {
  const PrivateRunFolder folder;
  game::installGameModule();
  registerTestTypes(engine::TypeRegistry::instance());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
