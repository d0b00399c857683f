#pragma once
// The controls panel (F1 in a scene without a settings screen): every action with its two keys. Clicking a slot
// waits for a key; a key another action holds is refused with its name and a
// choice to swap; Escape cancels the wait, or closes the panel; "Reset to defaults" restores the
// default keys. Every change is saved to bindings.json at once.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/controls/input_mapper.h"
#include "platform/controls/player_settings_service.h"

namespace engine::gfx {

class ControlsPanel {
 public:
  ControlsPanel(PlayerSettingsService& settings, InputMapper& mapper) : settings_(settings), mapper_(mapper) {}

  void toggle() { open_ = !open_, listening_.reset(), conflict_.reset(); }
  bool isOpen() const { return open_; }
  /// Offers a pressed key; true when the panel took it: the key it was
  /// waiting for, or Escape, which closes the panel when it waits for none.
  bool takeKey(const std::string& key);
  /// Draws the panel as an ImGui window, if open.
  void draw();

 private:
  struct Slot {
    Action action;
    int slot;
  };
  struct Conflict {
    Slot slot;
    std::string key;
    Action holder;
  };
  void apply(KeyBindings bindings);

  PlayerSettingsService& settings_;
  InputMapper& mapper_;
  bool open_ = false;
  std::optional<Slot> listening_;
  std::optional<Conflict> conflict_;
  std::string message_;
};

}  // namespace engine::gfx
