#pragma once
// Key bindings: which keyboard keys perform the player's actions. Each action
// has two slots; the defaults are WASD and the arrows for moving, K attack,
// R run/walk, Space jump and Escape back.
//
//   File        bindings.json in the data directory:
//                 { "version": 1,
//                   "bindings": { "attack": ["K"], "jump": ["Space"], ... } }
//               Actions left out keep their defaults. A file that is not
//               valid JSON, names an unknown action or key, has more than two
//               keys for an action or binds one key to two actions is
//               rejected whole: one log line, and the defaults are used.
//   Rebinding   rebind() refuses a key another action holds (and says which),
//               or swaps the two slots when asked; resetToDefaults().
//   Key names   the game's names: letters "A".."Z", digits "0".."9",
//               "Space", "Escape", "Return", "Tab", "Backspace", arrows
//               "Up" "Down" "Left" "Right", "LeftShift", "RightShift",
//               "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1".."F10"
//               (F11 is the fullscreen toggle and cannot be bound).
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace engine {

enum class Action { MoveUp, MoveDown, MoveLeft, MoveRight, Attack, Run, Jump, Back };

inline constexpr int kActionCount = 8;
inline constexpr int kSlotsPerAction = 2;
inline constexpr std::string_view kBindingsFileName = "bindings.json";

/// One row of the action table.
struct ActionInfo {
  Action action;
  std::string_view id;     // name in bindings.json
  std::string_view label;  // shown to the player
  std::array<std::string_view, kSlotsPerAction> defaults;
};

/// Every action, in display order.
std::span<const ActionInfo> actionTable();
/// Table row of an action.
const ActionInfo& actionInfo(Action action);
/// True for a key name that may be bound.
bool isBindableKey(std::string_view key);

/// What became of a rebind request.
enum class RebindOutcome { Bound, Conflict, InvalidKey };

struct RebindResult {
  RebindOutcome outcome;
  /// The action that holds the key (Conflict, or the one swapped with).
  std::optional<Action> other;
};

/// Two actions that share a key.
struct BindingConflict {
  std::string key;
  Action first, second;
};

class KeyBindings {
 public:
  /// The default bindings.
  static KeyBindings defaults();

  /// Keys of an action's slots ("" = empty slot).
  const std::array<std::string, kSlotsPerAction>& keys(Action action) const { return keys_[int(action)]; }
  /// The action a key performs, if any.
  std::optional<Action> actionOf(std::string_view key) const;

  /// Binds `key` to a slot of `action`. When another action holds it, nothing
  /// changes (Conflict) unless `swap`, which gives that action this slot's old key.
  RebindResult rebind(Action action, int slot, std::string_view key, bool swap = false);
  /// Empties a slot.
  void clear(Action action, int slot);
  /// Puts every action back to its defaults.
  void resetToDefaults() { *this = defaults(); }
  /// Keys bound to more than one action (none for bindings that came through rebind or parse).
  std::vector<BindingConflict> conflicts() const;

  /// The bindings as bindings.json text.
  std::string toJson() const;
  /// Bindings from bindings.json text; a one-line error when the text is not
  /// valid (see the file rules above).
  static Result<KeyBindings> parse(std::string_view text);

  friend bool operator==(const KeyBindings&, const KeyBindings&) = default;

 private:
  // Strings start empty anyway; a braced initializer here crashes clang 14.
  std::array<std::array<std::string, kSlotsPerAction>, kActionCount> keys_;
};

/// Reads a bindings file. A missing file gives the defaults silently; a bad
/// one gives the defaults and one log line naming the file and the fault.
KeyBindings loadBindings(const std::filesystem::path& file);
/// Writes a bindings file atomically.
Status saveBindings(const std::filesystem::path& file, const KeyBindings& bindings);

}  // namespace engine
