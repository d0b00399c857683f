// The type registry: a type registered again under its name changes nothing
// (records already handed out stay valid); a name taken by another type, or
// a type under a second name, is refused with a log line and the first
// registration stays.
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/component.h"
#include "platform/reflection.h"

namespace {

class RegistryFirst : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<RegistryFirst>& t) { t.field("value", &RegistryFirst::value); }
  int value = 0;
};

class RegistrySecond : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<RegistrySecond>&) {}
};

TEST(TypeRegistry, RegisteringAgainChangesNothingAndAClashIsRefusedByName) {
  engine::TypeRegistry& types = engine::TypeRegistry::instance();
  ASSERT_TRUE(types.add<RegistryFirst>("RegistryFirst"));
  const engine::TypeInfo* first = types.find("RegistryFirst");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, &engine::typeInfoOf<RegistryFirst>());

  struct Case {
    bool (*add)(engine::TypeRegistry&);
    bool accepted;
    const char* why;  // part of the log line, "" when accepted
  };
  const Case cases[] = {
      {[](engine::TypeRegistry& r) { return r.add<RegistryFirst>("RegistryFirst"); }, true, ""},
      {[](engine::TypeRegistry& r) { return r.add<RegistrySecond>("RegistryFirst"); }, false,
       "component type \"RegistryFirst\" not registered: the name belongs to another type"},
      {[](engine::TypeRegistry& r) { return r.add<RegistryFirst>("RegistryAlias"); }, false,
       "component type \"RegistryAlias\" not registered: its type is registered already as \"RegistryFirst\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    engine::LogCapture log;
    EXPECT_EQ(c.add(types), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(log.lines.empty());
    } else {
      EXPECT_TRUE(log.contains(c.why));
    }
    EXPECT_EQ(types.find("RegistryFirst"), first) << "the first record stays, so components made from it stay valid";
    EXPECT_EQ(types.find("RegistryAlias"), nullptr);
    EXPECT_NE(types.find("RegistryFirst")->field("value"), nullptr);
  }
  EXPECT_EQ(engine::detail::TypeSlot<RegistrySecond>::info, nullptr) << "a refused type stays unregistered";
}

}  // namespace
