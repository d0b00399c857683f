/*
 * Keeps the named models, builds their geometry on demand and turns texture names into coats. A
 * name is looked up by a linear scan of one program-wide library; a model is built on its first
 * request, gets its bounds, and then stays in a cache. Additions go to that library without a
 * lock, so they must be finished before other threads look names up. The coat code is separate and
 * keeps no state: the same texture name gives the same coat each time.
 */
#include "platform/scene_view/model_library.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/scene_view/model_builders.h"

namespace engine {

namespace {

// The engine's own models, one row each; the order is the catalogue's
// order, and the models a game adds follow.
constexpr std::array kEngineModels = {
    ModelDefinition{{"box", ModelRig::Static}, models::buildBox},
    ModelDefinition{{"sphere", ModelRig::Static}, models::buildSphere},
    ModelDefinition{{"capsule", ModelRig::Static}, models::buildCapsule},
    ModelDefinition{{"cylinder", ModelRig::Static}, models::buildCylinder},
    ModelDefinition{{"plane", ModelRig::Ground}, models::buildPlane},
    ModelDefinition{{"ground", ModelRig::Ground}, models::buildGround},
    ModelDefinition{{"beach", ModelRig::Ground}, models::buildBeach},
    ModelDefinition{{"road", ModelRig::Ground}, models::buildRoad},
    ModelDefinition{{"water", ModelRig::Water}, models::buildWater},
    ModelDefinition{{"sky", ModelRig::Sky}, models::buildSky},
    ModelDefinition{{"building", ModelRig::Static}, models::buildBuilding},
    ModelDefinition{{"house", ModelRig::Static}, models::buildHouse},
    ModelDefinition{{"hut", ModelRig::Static}, models::buildHut},
    ModelDefinition{{"fence", ModelRig::Static}, models::buildFence},
    ModelDefinition{{"wall", ModelRig::Static}, models::buildWall},
    ModelDefinition{{"ball", ModelRig::Static}, models::buildBall},
    ModelDefinition{{"prop", ModelRig::Static}, models::buildCrate},
    ModelDefinition{{"crate", ModelRig::Static}, models::buildCrate},
    ModelDefinition{{"barrel", ModelRig::Static}, models::buildBarrel},
    ModelDefinition{{"rock", ModelRig::Static}, models::buildRock},
    ModelDefinition{{"tree", ModelRig::Static}, models::buildTree},
    ModelDefinition{{"palm", ModelRig::Static}, models::buildPalm},
    ModelDefinition{{"umbrella", ModelRig::Static}, models::buildUmbrella},
    ModelDefinition{{"lamp", ModelRig::Static}, models::buildLamp},
    ModelDefinition{{"target", ModelRig::Static}, models::buildTarget},
    ModelDefinition{{"hill", ModelRig::Static}, models::buildHill},
    ModelDefinition{{"pier", ModelRig::Static}, models::buildPier},
    ModelDefinition{{"person", ModelRig::Biped}, models::buildPerson},
};

// The library: the engine's models, then those added. Models are added
// while a program installs its game, before anything is drawn.
struct Library {
  // Must stay declared before `catalog`: members are initialised in this order, and the catalogue
  // is copied from these rows.
  std::vector<ModelDefinition> definitions{kEngineModels.begin(), kEngineModels.end()};
  // The infos again in a vector of their own, because modelCatalog() hands out a contiguous span
  // of ModelInfo. Entry i belongs to definitions[i], so both vectors must grow together.
  std::vector<ModelInfo> catalog = [this] {
    std::vector<ModelInfo> out;
    for (const ModelDefinition& d : definitions) out.push_back(d.info);
    return out;
  }();
};

// Created on the first call, so a model can be added even while another file's globals are being
// initialised.
Library& library() {
  static Library l;
  return l;
}

// The pointer goes into the vector of definitions, so a later addModel may leave it dangling. Case
// counts in the comparison.
const ModelDefinition* findDefinition(std::string_view name) {
  for (const ModelDefinition& d : library().definitions)
    if (d.info.name == name) return &d;
  return nullptr;
}

// Needs the vertices in place, so it runs after the builder. A model without vertices keeps its
// zero bounds.
void computeBounds(Model& m) {
  bool any = false;
  for (const ModelPart& p : m.parts)
    for (const ModelVertex& v : p.vertices) {
      // The first vertex seeds both corners; starting from the zero defaults would pull the origin
      // into the box of a model that lies away from it.
      if (!any) m.boundsMin = m.boundsMax = v.position, any = true;
      m.boundsMin = {std::min(m.boundsMin.x, v.position.x), std::min(m.boundsMin.y, v.position.y),
                     std::min(m.boundsMin.z, v.position.z)};
      m.boundsMax = {std::max(m.boundsMax.x, v.position.x), std::max(m.boundsMax.y, v.position.y),
                     std::max(m.boundsMax.z, v.position.z)};
    }
}

}  // namespace

// The span covers the vector as it is now; take it again after adding a model.
std::span<const ModelInfo> modelCatalog() { return library().catalog; }

const ModelInfo* findModel(std::string_view name) {
  const ModelDefinition* d = findDefinition(name);
  return d ? &d->info : nullptr;
}

// Adding "crate" again with the same builder and rig returns true and stores nothing; with another
// builder or rig it returns false and the first entry stays. Two names may share a builder, as
// "prop" and "crate" do.
bool addModel(const ModelDefinition& model) {
  if (const ModelDefinition* known = findDefinition(model.info.name))
    return known->build == model.build && known->info.rig == model.info.rig;
  library().definitions.push_back(model);
  library().catalog.push_back(model.info);
  return true;
}

// The lock is held while the builder runs, so a builder must not call this function itself. The
// returned reference stays good while the program runs: map nodes do not move on insertion, and
// nothing is erased.
const Model& builtInModel(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, Model, std::less<>> cache;
  std::lock_guard lock(mutex);
  const ModelDefinition* e = findDefinition(name);
  if (!e) e = findDefinition("box");
  // Keyed by the name of the definition found, so unknown names share the "box" entry instead of
  // adding their own.
  auto it = cache.find(e->info.name);
  if (it != cache.end()) return it->second;
  Model m;
  m.name = e->info.name;
  m.rig = e->info.rig;
  e->build(m);
  computeBounds(m);
  return cache.emplace(std::string(e->info.name), std::move(m)).first->second;
}

// ---- coats ------------------------------------------------------------------

namespace {

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct TintWord {
  std::string_view word;
  Color tint;
};

// Row order is priority: the first row that begins a word of the name wins, wherever that word
// stands.
constexpr TintWord kTintWords[] = {
    {"black", models::rgb(0x3a3a40)},   {"dark", models::rgb(0x4a4248)},    {"white", models::rgb(0xf4f1ea)},
    {"snow", models::rgb(0xeef3f8)},    {"grey", models::rgb(0x9a9a9a)},    {"gray", models::rgb(0x9a9a9a)},
    {"brown", models::rgb(0x8a5a34)},   {"gold", models::rgb(0xe0b040)},    {"yellow", models::rgb(0xf0d040)},
    {"red", models::rgb(0xd04a3a)},     {"blue", models::rgb(0x4a70d0)},    {"green", models::rgb(0x5aa050)},
    {"purple", models::rgb(0x8a5ac0)},  {"orange", models::rgb(0xf08a30)},  {"tiger", models::rgb(0xf09030)},
    {"leopard", models::rgb(0xe8b860)}, {"cheetah", models::rgb(0xe8c070)}, {"jaguar", models::rgb(0xd8a050)},
    {"zebra", models::rgb(0xf0f0f0)},   {"sand", models::rgb(0xe6c690)},    {"tawny", models::rgb(0xe8b070)},
    {"night", models::rgb(0x4a5062)},   {"stripe", models::rgb(0xf0a040)},
};

constexpr std::string_view kStripeWords[] = {"tiger", "zebra", "stripe"};
constexpr std::string_view kSpotWords[] = {"leopard", "cheetah", "jaguar", "spot", "dalmatian"};

/// The words of a name, lower case: split at anything but letters and where
/// a capital follows a small letter ("Black_Fur", "snowLeopard").
std::vector<std::string> wordsOf(std::string_view name) {
  // One empty word to start with, so that words.back() is valid. A name ending in a separator
  // leaves an empty last word, which matches no tint word.
  std::vector<std::string> words(1);
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool split =
        !std::isalpha(c) || (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1])));
    if (split && !words.back().empty()) words.emplace_back();
    if (std::isalpha(c)) words.back() += char(std::tolower(c));
  }
  return words;
}

}  // namespace

// For "snowLeopard" the row "snow" comes before "leopard" and sets the tint, while "leopard" sets
// the pattern: a snow-coloured coat with spots. An empty name gets the plain white default.
Coat coatFor(std::string_view textureName) {
  Coat coat;
  if (textureName.empty()) return coat;
  std::string name = lowered(textureName);
  // Colour words count at the start of a word only: "predator" is not red.
  bool tinted = false;
  std::vector<std::string> words = wordsOf(textureName);
  for (const TintWord& w : kTintWords) {
    for (const std::string& word : words)
      if (word.starts_with(w.word)) {
        coat.tint = w.tint;
        tinted = true;
        break;
      }
    if (tinted) break;
  }
  if (!tinted) {
    // A steady colour from the name's letters, kept light enough to read the body.
    uint32_t h = 2166136261u;
    // FNV-1a over the lower-cased name, so "Fur1" and "fur1" share a colour.
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    // The hue runs from 0 to just under 6, one unit per sector of the colour wheel. Hue 1.5 gives
    // x = 0.5 and sector 1, so pick is (0.5, 1, 0) and the tint (0.7, 0.95, 0.45).
    float hue = float(h % 360) / 60.0f;
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    Color c[6] = {{1, x, 0, 1}, {x, 1, 0, 1}, {0, 1, x, 1}, {0, x, 1, 1}, {x, 0, 1, 1}, {1, 0, x, 1}};
    Color pick = c[int(hue) % 6];
    coat.tint = {0.45f + 0.5f * pick.r, 0.45f + 0.5f * pick.g, 0.45f + 0.5f * pick.b, 1};
  }
  // Pattern words count anywhere in the name, unlike tint words. Spots are tested second and so
  // win over stripes when a name has both.
  for (std::string_view w : kStripeWords)
    if (name.find(w) != std::string::npos) coat.pattern = Coat::Pattern::Stripes;
  for (std::string_view w : kSpotWords)
    if (name.find(w) != std::string::npos) coat.pattern = Coat::Pattern::Spots;
  return coat;
}

}  // namespace engine
