// The built-in models keep the sizes and origins the catalogue promises
// scene authors, and every scene names only models that exist.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/scene_view/model_builders.h"
#include "platform/scene_view/model_library.h"
#include "support/shipped_scene_files.h"

namespace engine {
namespace {

// Checks the model catalogue from several sides: measured bounds against a table, the bones and
// parent links of each skeleton, the soundness of every mesh, and the rules for adding models. It
// then walks the scene files to see that they name known meshes and put no creature on a Rotator,
// and last checks the tints and patterns derived from texture names. The catalogue is reached
// through free functions, so a model added by one test stays there for those that run after it.
struct Shape {
  const char* name;
  float minHeight, maxHeight;  // y extent
  float bottom;                // boundsMin.y
  float tolerance;
};

TEST(ModelLibrary, ModelsHaveTheirCataloguedSizeAndOrigin) {
  const Shape shapes[] = {
      {"box", 1, 1, -0.5f, 1e-4f},    {"sphere", 1, 1, -0.5f, 0.02f},     {"capsule", 2, 2, -1, 0.02f},
      {"cylinder", 2, 2, -1, 1e-4f},  {"ground", 0, 0, 0, 1e-4f},         {"beach", 0, 0, 0, 1e-4f},
      {"water", 0, 0, 0, 1e-4f},      {"building", 12, 12.4f, 0, 0.01f},  {"fence", 1, 1, 0, 0.01f},
      {"prop", 1, 1.1f, 0, 0.01f},    {"tree", 4.8f, 5.2f, 0, 0.01f},     {"person", 1.7f, 1.9f, 0, 0.01f},
      {"wolf", 0.8f, 1.1f, 0, 0.01f}, {"predator", 1.4f, 2.0f, 0, 0.01f}, {"jetski", 1.3f, 1.6f, 0, 0.01f},
      {"bike", 1.4f, 1.8f, 0, 0.01f},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    const Model& m = builtInModel(s.name);
    // An unknown name yields the box, so the name is checked before any size; otherwise a missing
    // model would be measured as a box.
    ASSERT_EQ(m.name, s.name);
    float height = m.boundsMax.y - m.boundsMin.y;
    // The tolerance widens both ends of the range: the building's 12 to 12.4 with 0.01 accepts
    // 11.99 to 12.41.
    EXPECT_GE(height, s.minHeight - s.tolerance);
    EXPECT_LE(height, s.maxHeight + s.tolerance);
    EXPECT_NEAR(m.boundsMin.y, s.bottom, s.tolerance);
  }
  // Tiles span 1 x 1 so that their scale is their size in metres.
  for (const char* tile : {"ground", "beach", "water", "road"}) {
    const Model& m = builtInModel(tile);
    EXPECT_NEAR(m.boundsMax.x - m.boundsMin.x, 1, 1e-4) << tile;
    EXPECT_NEAR(m.boundsMax.z - m.boundsMin.z, 1, 1e-4) << tile;
  }
  // Characters and vehicles face +Z: the head, or the jet-ski's nose, is in front.
  for (const char* animal : {"wolf", "predator", "person"})
    for (const ModelPart& p : builtInModel(animal).parts)
      if (p.role == PartRole::Head) {
        // The pivot is where the head joins the body, so zero, directly above the origin, still
        // passes.
        EXPECT_GE(p.pivot.z, 0) << animal;
      }
  const Model& jetski = builtInModel("jetski");
  // The front must reach further from the origin than the back. A hull symmetric about the origin,
  // say -0.5 to 0.5, would fail.
  EXPECT_GT(jetski.boundsMax.z, -jetski.boundsMin.z);
}

TEST(ModelLibrary, AnimatedModelsHaveTheBonesTheirMotionMoves) {
  // Collects the distinct roles, so several parts sharing one role count once.
  auto roles = [](const char* name) {
    std::set<PartRole> out;
    for (const ModelPart& p : builtInModel(name).parts) out.insert(p.role);
    return out;
  };
  const std::set<PartRole> quadruped = {PartRole::Body,
                                        PartRole::Head,
                                        PartRole::Tail,
                                        PartRole::TailTip,
                                        PartRole::LegFrontLeft,
                                        PartRole::LegFrontRight,
                                        PartRole::LegBackLeft,
                                        PartRole::LegBackRight,
                                        PartRole::LegFrontLeftLower,
                                        PartRole::LegFrontRightLower,
                                        PartRole::LegBackLeftLower,
                                        PartRole::LegBackRightLower};
  // Whole sets are compared: an extra role fails just as a missing one does. A new bone therefore
  // has to be added to the list here too.
  EXPECT_EQ(roles("wolf"), quadruped);
  EXPECT_EQ(roles("predator"), quadruped);
  // A person's legs use the back leg roles; there are no front legs and no tail.
  EXPECT_EQ(roles("person"),
            (std::set<PartRole>{PartRole::Body, PartRole::Head, PartRole::ArmLeft, PartRole::ArmRight,
                                PartRole::ArmLeftLower, PartRole::ArmRightLower, PartRole::LegBackLeft,
                                PartRole::LegBackRight, PartRole::LegBackLeftLower, PartRole::LegBackRightLower}));
  // Only the wheels are required of the bike; its other parts are free to change.
  EXPECT_TRUE(roles("bike").contains(PartRole::WheelFront) && roles("bike").contains(PartRole::WheelBack));
}

TEST(ModelLibrary, SkeletonsHangEachLowerBoneFromTheOneAboveIt) {
  // Lower bone -> the bone it must hang from; the head and tail hang from the body.
  const std::pair<PartRole, PartRole> hangs[] = {
      {PartRole::LegFrontLeftLower, PartRole::LegFrontLeft},
      {PartRole::LegFrontRightLower, PartRole::LegFrontRight},
      {PartRole::LegBackLeftLower, PartRole::LegBackLeft},
      {PartRole::LegBackRightLower, PartRole::LegBackRight},
      {PartRole::ArmLeftLower, PartRole::ArmLeft},
      {PartRole::ArmRightLower, PartRole::ArmRight},
      {PartRole::TailTip, PartRole::Tail},
      {PartRole::Head, PartRole::Body},
      {PartRole::Tail, PartRole::Body},
  };
  // Runs over the whole catalogue, so a newly listed model is held to these links without being
  // named here. Models without the listed roles pass untouched.
  for (const ModelInfo& info : modelCatalog()) {
    const Model& m = builtInModel(info.name);
    for (size_t i = 0; i < m.parts.size(); ++i) {
      const ModelPart& p = m.parts[i];
      // Each parent comes earlier in the list, so a single pass in order can place every part
      // after the one it hangs from. For part 0 this forces a negative parent, which marks a root.
      ASSERT_LT(p.parent, int(i)) << info.name << ": a part hangs from a later one";
      for (auto [child, parent] : hangs)
        if (p.role == child) {
          // Must stop the test: a negative parent cast to size_t below would index far outside the
          // list.
          ASSERT_GE(p.parent, 0) << info.name;
          EXPECT_EQ(m.parts[size_t(p.parent)].role, parent) << info.name;
        }
    }
  }
}

TEST(ModelLibrary, EveryCatalogueNameBuildsAndUnknownNamesFallBackToTheBox) {
  for (const ModelInfo& info : modelCatalog()) {
    const Model& m = builtInModel(info.name);
    EXPECT_EQ(m.rig, info.rig) << info.name;
    size_t vertices = 0;
    for (const ModelPart& p : m.parts) {
      vertices += p.vertices.size();
      // Vertices come in threes, one triangle each, with no index list, so a remainder would mean
      // a broken triangle.
      EXPECT_EQ(p.vertices.size() % 3, 0u) << info.name;
      for (const ModelVertex& v : p.vertices) {
        // One sum covers all three coordinates, since a NaN or an infinity in any of them keeps
        // the sum from being finite.
        EXPECT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z)) << info.name;
        // Lighting normally expects normals of unit length.
        EXPECT_NEAR(length(v.normal), 1, 1e-3) << info.name;
      }
    }
    // Only the sky may have no geometry of its own.
    if (info.rig != ModelRig::Sky) {
      EXPECT_GT(vertices, 0u) << info.name;
    }
  }
  // The two lookups differ on an unknown name: findModel returns null so a caller can notice,
  // while builtInModel always gives something to draw.
  EXPECT_EQ(findModel("dragon"), nullptr);
  EXPECT_EQ(builtInModel("dragon").name, "box");
}

// A name is bound to its first rig and builder. Offering the same three again is accepted without
// adding an entry; a different rig or builder under that name is refused.
TEST(ModelLibrary, AnAddedModelJoinsTheCatalogueOnceAndATakenNameIsRefused) {
  const size_t before = modelCatalog().size();
  struct Case {
    ModelDefinition model;
    bool accepted;
  };
  const Case cases[] = {
      {{{"test-box", ModelRig::Static}, &models::buildBox}, true},
      {{{"test-box", ModelRig::Static}, &models::buildBox}, true},      // again: nothing changes
      {{{"test-box", ModelRig::Static}, &models::buildSphere}, false},  // another model, same name
      {{{"test-box", ModelRig::Biped}, &models::buildBox}, false},
      {{{"box", ModelRig::Static}, &models::buildSphere}, false},  // the engine's own
  };
  // The order of the cases matters: the first adds the name that the next three meet as already
  // taken.
  for (const Case& c : cases) EXPECT_EQ(addModel(c.model), c.accepted) << c.model.info.name;
  // Five offers, three of them refused and one a repeat, leave exactly one new entry, which the
  // next line expects at the end.
  ASSERT_EQ(modelCatalog().size(), before + 1);
  EXPECT_EQ(modelCatalog().back().name, "test-box");
  ASSERT_NE(findModel("test-box"), nullptr);
  EXPECT_EQ(builtInModel("test-box").parts.size(), builtInModel("box").parts.size());
  // The refused sphere must leave the engine's box as it was, in its rig here and in its bounds
  // below.
  EXPECT_EQ(findModel("box")->rig, ModelRig::Static);
  EXPECT_EQ(builtInModel("box").boundsMax.y, 0.5f) << "the box stays the box";
}

TEST(ModelLibrary, EveryMeshTheScenesNameIsInTheCatalogue) {
  std::vector<std::string> unknown;
  forEachSceneObject([&](const nlohmann::json& j, const std::string& file) {
    // The key is tested before it is indexed because a const json object must not be indexed by a
    // missing key. Renderers that name no mesh are passed over.
    if (j.value("type", "") == "MeshRenderer" && j.contains("mesh") && j["mesh"].is_string() &&
        !findModel(j["mesh"].get<std::string>()))
      unknown.push_back(file + ": " + j["mesh"].get<std::string>());
  });
  // Offenders are gathered first and reported together, so one run lists every bad name with its
  // file.
  EXPECT_TRUE(unknown.empty()) << testing::PrintToString(unknown);
}

TEST(ModelLibrary, NoCreatureInTheScenesTumbles) {
  // A Rotator spins its object about its own X axis: fine for a rolling
  // ball, but an animal or a person on one turns head over heels.
  std::vector<std::string> tumbling;
  forEachSceneObject([&](const nlohmann::json& j, const std::string& file) {
    if (!j.contains("components") || !j["components"].is_array()) return;
    // Both flags gather over the whole component list, so the order of renderer and Rotator does
    // not matter.
    bool creature = false, rotator = false;
    for (const auto& c : j["components"]) {
      // `value` throws on anything that is not an object, so such entries are skipped.
      if (!c.is_object()) continue;
      // A renderer without a mesh counts as a box, which is no creature. The pointer stays null
      // for other components and for unknown meshes, hence the test on the next line.
      const ModelInfo* model = c.value("type", "") == "MeshRenderer" ? findModel(c.value("mesh", "box")) : nullptr;
      creature |= model && (model->rig == ModelRig::Biped || model->rig == ModelRig::Quadruped);
      rotator |= c.value("type", "") == "Rotator";
    }
    if (creature && rotator) tumbling.push_back(file + ": " + j.value("name", "?"));
  });
  EXPECT_TRUE(tumbling.empty()) << testing::PrintToString(tumbling);
}

// The tint depends on the name alone: the same name gives the same tint each time, while two
// unfamiliar names that differ only in their last letter must still differ.
TEST(Coats, TextureNamesPickPatternsAndSteadyTints) {
  EXPECT_EQ(coatFor("TigerSkin").pattern, Coat::Pattern::Stripes);
  EXPECT_EQ(coatFor("snow_leopard").pattern, Coat::Pattern::Spots);
  EXPECT_EQ(coatFor("Brown").pattern, Coat::Pattern::Plain);
  // Letter case and the rest of the name do not matter once a known colour word is found in it.
  EXPECT_EQ(coatFor("Black_Fur").tint, coatFor("black").tint);
  EXPECT_EQ(coatFor("Marrowjaw_A").tint, coatFor("Marrowjaw_A").tint);
  EXPECT_NE(coatFor("Marrowjaw_A").tint, coatFor("Marrowjaw_B").tint);
  EXPECT_EQ(coatFor("").tint, (Color{1, 1, 1, 1}));
  // The shipped coats read as their names say: a sand coat is light, a night coat dark.
  auto brightness = [](const char* name) {
    Color c = coatFor(name).tint;
    return c.r + c.g + c.b;
  };
  EXPECT_EQ(coatFor("predator_sand").tint, coatFor("sand").tint);
  // Brightness is the sum of three channels, so white scores 3; the sand coat must stay above 2
  // and the night coat below 1.
  EXPECT_GT(brightness("predator_sand"), 2.0f);
  EXPECT_LT(brightness("predator_night"), 1.0f);
}

}  // namespace
}  // namespace engine
