/*
 * Adds a Recorder to an object and checks through the journal that awake and enable run within
 * addComponent, start and update in the first frame.
 */
#include <gtest/gtest.h>

#include "contract_test_support.h"

using namespace engine;
using test::journal;
using test::Recorder;

TEST(Smoke, HooksRunInOrder) {
  journal().clear();
  World w;
  GameObject& o = w.createObject("a");
  auto* r = o.addComponent<Recorder>();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r:awake", "r:enable"}));
  w.runFrame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update"}));
  EXPECT_EQ(r->typeName(), "Recorder");
}
