#pragma once
// Small components that record the hooks they receive, for the contract tests.
#include <string>
#include <vector>

#include "platform/reflection_types.h"
#include "platform/world.h"

namespace test {

/// Journal shared by recorders: "name:hook" entries in call order.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Recorder>& t);
  std::string label = "r";
  int value = 0;
  engine::ObjectRef other;
  engine::EventList onPoke;
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override {
    if (logFixed) note("fixed");
  }
  bool logFixed = false;
  void onDestroy() override { note("destroy"); }
  void poke() { note("poke"); }
  void setValue(int v) { value = v; }
  engine::Sequence tick();
  void note(const std::string& hook) { journal().push_back(label + ":" + hook); }
};

}  // namespace test
