/*
 * Keeps two key names per action in memory and converts them to and from JSON text. An action's
 * number indexes both the static table of ids, labels and defaults and the keys_ array. rebind
 * keeps a key from landing in two slots, while parse lays the file's lists over the defaults and
 * checks the result as a whole before returning it.
 */
#include "platform/controls/key_bindings.h"

#include <nlohmann/json.hpp>

#include "platform/storage/json_text.h"
#include "platform/storage/settings_file.h"

namespace engine {

namespace {

// Rows must follow the order of the Action enum, because actionInfo indexes by the action's
// number. The assertion below checks only the row count, so two swapped rows would still compile.
constexpr ActionInfo kActions[] = {
    {Action::MoveUp, "moveUp", "Move forward", {"W", "Up"}},
    {Action::MoveDown, "moveDown", "Move back", {"S", "Down"}},
    {Action::MoveLeft, "moveLeft", "Move left", {"A", "Left"}},
    {Action::MoveRight, "moveRight", "Move right", {"D", "Right"}},
    {Action::Attack, "attack", "Attack", {"K", ""}},
    {Action::Run, "run", "Run / walk", {"R", ""}},
    {Action::Jump, "jump", "Jump", {"Space", ""}},
    {Action::Back, "back", "Back / pause", {"Escape", ""}},
};
static_assert(std::size(kActions) == kActionCount);

constexpr std::string_view kNamedKeys[] = {
    "Space",     "Escape",     "Return",   "Tab",       "Backspace", "Up",       "Down", "Left", "Right",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt",   "RightAlt", "F1",   "F2",   "F3",
    "F4",        "F5",         "F6",       "F7",        "F8",        "F9",       "F10",
};

constexpr size_t kMaxFileBytes = 64 * 1024;

}  // namespace

std::span<const ActionInfo> actionTable() { return kActions; }

const ActionInfo& actionInfo(Action action) { return kActions[int(action)]; }

// One-character names are settled by range, so "K" passes and "k" does not. The empty string
// matches nothing here, which keeps rebind and parse from taking it as a key.
bool isBindableKey(std::string_view key) {
  if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
  for (std::string_view k : kNamedKeys)
    if (k == key) return true;
  return false;
}

KeyBindings KeyBindings::defaults() {
  KeyBindings b;
  for (const ActionInfo& a : kActions)
    for (int s = 0; s < kSlotsPerAction; ++s) b.keys_[int(a.action)][s] = std::string(a.defaults[s]);
  return b;
}

std::optional<Action> KeyBindings::actionOf(std::string_view key) const {
  // Free slots hold an empty string, so an empty key would otherwise match one: Attack's second
  // slot under the defaults.
  if (key.empty()) return std::nullopt;
  for (int a = 0; a < kActionCount; ++a)
    for (const std::string& k : keys_[a])
      if (k == key) return Action(a);
  return std::nullopt;
}

// Looks for another holder before writing, so a refusal changes nothing. From the defaults,
// "Space" for Attack slot 0 gives Conflict with Jump; with swap, Jump's slot 0 gets "K". A key in
// the same action's other slot trades places even without swap.
RebindResult KeyBindings::rebind(Action action, int slot, std::string_view key, bool swap) {
  if (!isBindableKey(key) || slot < 0 || slot >= kSlotsPerAction) return {RebindOutcome::InvalidKey, std::nullopt};
  std::string& target = keys_[int(action)][slot];
  for (int a = 0; a < kActionCount; ++a)
    for (int s = 0; s < kSlotsPerAction; ++s) {
      std::string& held = keys_[a][s];
      if (held != key || (a == int(action) && s == slot)) continue;
      if (a != int(action) && !swap) return {RebindOutcome::Conflict, Action(a)};
      held = target;  // the other slot takes over what this one had (maybe nothing)
      target = std::string(key);
      return {RebindOutcome::Bound, a == int(action) ? std::nullopt : std::optional(Action(a))};
    }
  target = std::string(key);
  return {RebindOutcome::Bound, std::nullopt};
}

void KeyBindings::clear(Action action, int slot) {
  if (slot >= 0 && slot < kSlotsPerAction) keys_[int(action)][slot].clear();
}

// Pairs each action only with later ones, so a shared key is listed once per pair, lower action
// first.
std::vector<BindingConflict> KeyBindings::conflicts() const {
  std::vector<BindingConflict> out;
  for (int a = 0; a < kActionCount; ++a)
    for (const std::string& k : keys_[a]) {
      if (k.empty()) continue;
      for (int b = a + 1; b < kActionCount; ++b)
        for (const std::string& other : keys_[b])
          if (other == k) out.push_back({k, Action(a), Action(b)});
    }
  return out;
}

std::string KeyBindings::toJson() const {
  nlohmann::ordered_json bindings = nlohmann::ordered_json::object();
  for (const ActionInfo& a : kActions) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Free slots are skipped, so a key alone in slot 1 reads back into slot 0. An action without
    // keys still gets an empty list, since parse would give a missing one its defaults.
    for (const std::string& k : keys_[int(a.action)])
      if (!k.empty()) list.push_back(k);
    bindings[std::string(a.id)] = list;
  }
  nlohmann::ordered_json doc;
  doc["version"] = 1;
  doc["bindings"] = bindings;
  return doc.dump(2) + "\n";
}

Result<KeyBindings> KeyBindings::parse(std::string_view text) {
  Result<nlohmann::json> parsed = parseJsonText(text);
  if (!parsed) return Error{parsed.error()};
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) return Error{"expected an object at the top"};
  if (doc.contains("version") && doc["version"] != 1) return Error{"version must be 1"};
  for (auto& [key, value] : doc.items())
    if (key != "version" && key != "bindings") return Error{"unknown entry " + quotedExcerpt(key)};
  // Defaults that stay also count as conflicts: a file that only sets attack to ["Space"] is
  // refused, because Jump still holds Space.
  KeyBindings b = defaults();
  if (!doc.contains("bindings")) return b;
  const nlohmann::json& bindings = doc["bindings"];
  if (!bindings.is_object()) return Error{"\"bindings\" must be an object"};
  for (auto& [id, list] : bindings.items()) {
    const ActionInfo* info = nullptr;
    for (const ActionInfo& a : kActions)
      if (a.id == id) info = &a;
    if (!info) return Error{"unknown action " + quotedExcerpt(id)};
    std::string where = "bindings." + id;
    if (!list.is_array()) return Error{where + " must be a list of key names"};
    if (list.size() > size_t(kSlotsPerAction)) return Error{where + " has more than 2 keys"};
    auto& slots = b.keys_[int(info->action)];
    // Drops the defaults first, so "moveUp": ["W"] leaves the second slot free instead of keeping
    // "Up".
    slots = {};
    for (size_t i = 0; i < list.size(); ++i) {
      // The type test must come first, as get<std::string>() throws on a value that is not a
      // string.
      if (!list[i].is_string() || !isBindableKey(list[i].get<std::string>()))
        return Error{where + "[" + std::to_string(i) + "] is not a key name"};
      slots[i] = list[i].get<std::string>();
    }
  }
  // conflicts() compares different actions only, so ["K", "K"] is caught here. Two free slots are
  // equal too and must pass.
  for (int a = 0; a < kActionCount; ++a)
    if (b.keys_[a][0] == b.keys_[a][1] && !b.keys_[a][0].empty())
      return Error{"bindings." + std::string(kActions[a].id) + " lists \"" + b.keys_[a][0] + "\" twice"};
  if (auto c = b.conflicts(); !c.empty())
    return Error{"\"" + c.front().key + "\" is bound to both " + std::string(actionInfo(c.front().first).id) + " and " +
                 std::string(actionInfo(c.front().second).id)};
  return b;
}

KeyBindings loadBindings(const std::filesystem::path& file) {
  return loadSettingsFile(file, "key bindings", kMaxFileBytes, KeyBindings::defaults());
}

Status saveBindings(const std::filesystem::path& file, const KeyBindings& bindings) {
  return saveSettingsText(file, bindings.toJson());
}

}  // namespace engine
