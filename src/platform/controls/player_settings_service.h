#pragma once
// PlayerSettingsService: the player's settings and key bindings as one
// world service (Services::get<PlayerSettingsService>()), shared by the
// settings screen that changes them and the window that plays with them.
//
//   Read       settings.json and bindings.json of the data directory, at the
//              first ask (player_settings.h, key_bindings.h); without a data
//              directory (tests) the defaults, and nothing is written
//   Change     change() and the rebinding calls save at once (a failed save
//              is logged and play goes on) and raise revision(); the volumes
//              are heard at once in the newest world's audio, and the
//              picture quality holds from the next frame (as from the
//              first read)
//   Listening  the keys page waits for a key (listenFor); the window offers
//              it the next key pressed (offerKey) before the game sees it.
//              A key another action holds is swapped with that action's
//              slot, and message() says so; Escape stops waiting
//   Keys page  the window's F1 asks for it (askForKeysPage); the settings
//              screen of the scene takes the ask (takeKeysPageAsk)
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/controls/key_bindings.h"
#include "platform/controls/player_settings.h"

namespace engine {

class AudioSystem;
class RenderScale;
class Services;

/// Makes `audio` play at the settings' music and effects volumes.
void applyVolumes(const PlayerSettings& settings, AudioSystem& audio);
/// Makes the scene drawn at the settings' picture quality (render_scale.h):
/// automatic follows the frame time, the others fix the scale.
void applyPictureQuality(const PlayerSettings& settings, RenderScale& scale);

class PlayerSettingsService {
 public:
  explicit PlayerSettingsService(Services& services) : services_(services) {}

  /// The settings (read at the first ask).
  const PlayerSettings& settings();
  /// Takes `changed` as the settings: saved, heard and counted at once.
  void change(const PlayerSettings& changed);

  /// The key bindings (read at the first ask).
  const KeyBindings& bindings();
  /// Puts every key back to its default, saved at once.
  void resetBindings();
  /// Takes `bindings` whole (the window's own controls panel), saved at once.
  Status replaceBindings(const KeyBindings& bindings);

  /// A slot of the keys page: action and slot number.
  struct Slot {
    Action action;
    int slot;
    bool operator==(const Slot&) const = default;
  };
  /// The next key offered goes to `slot`.
  void listenFor(Slot slot);
  void stopListening() { listening_.reset(); }
  const std::optional<Slot>& listening() const { return listening_; }
  /// A key pressed; true when it was taken (the keys page was waiting).
  bool offerKey(std::string_view key);
  /// What the last rebinding did, for the keys page ("" when nothing to say).
  const std::string& message() const { return message_; }

  void askForKeysPage() { keysPageAsked_ = true; }
  /// True once after askForKeysPage.
  bool takeKeysPageAsk() { return std::exchange(keysPageAsked_, false); }

  /// Grows with every change of settings or bindings.
  unsigned revision() const { return revision_; }

 private:
  void read();
  Status saveBindings();

  Services& services_;
  bool read_ = false;
  PlayerSettings settings_;
  KeyBindings bindings_ = KeyBindings::defaults();
  std::optional<Slot> listening_;
  std::string message_;
  bool keysPageAsked_ = false;
  unsigned revision_ = 0;
};

}  // namespace engine
