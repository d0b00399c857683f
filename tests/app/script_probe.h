#pragma once
// A small component for the script tests: reflected fields of several kinds,
// operations of every argument kind, and a record of the input it saw.
#include <string>
#include <vector>

#include "platform/reflection_types.h"

class ScriptProbe : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<ScriptProbe>& t);
  int count = 0;
  float speed = 1;
  std::string label;
  bool flag = false;
  std::vector<int> list;
  engine::ObjectRef other;

  // Input seen by update(), one count per frame.
  int kDownFrames = 0, kHeldFrames = 0, jumpDownFrames = 0, jumpHeldFrames = 0;
  float lastHorizontal = 0;
  int updates = 0;

  void update() override;
  void add(int n) { count += n; }
  void setLabel(const std::string& s) { label = s; }
  void setFlag(bool b) { flag = b; }
  void scale(float f) { speed *= f; }
  void shout();
  void quitGame();
};
