/*
 * Holds one copy of the settings and bindings, loaded on first use, and passes changes on to the
 * audio, the render scale and the files. Calls that use or change the copy run read() first, since
 * a later load would overwrite their work; offerKey can skip it because only listenFor starts a
 * wait, and that has read already. revision_ rises before a save is tried, so a failed save still
 * counts as a change.
 */
#include "platform/controls/player_settings_service.h"

#include <utility>

#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/components/render_scale.h"
#include "platform/services/services.h"
#include "platform/world.h"

namespace engine {

void applyVolumes(const PlayerSettings& settings, AudioSystem& audio) {
  audio.setGroupVolumes(settings.musicVolume, settings.effectsVolume);
}

void applyPictureQuality(const PlayerSettings& settings, RenderScale& scale) {
  if (settings.pictureQuality == PictureQuality::Automatic)
    scale.setAutomatic();
  else
    scale.setFixed(renderScaleOf(settings.pictureQuality));
}

void PlayerSettingsService::read() {
  if (read_) return;
  // Set before loading, so the files are read at most once and a nested call returns at once.
  read_ = true;
  const std::filesystem::path& dir = services_.app().dataDir();
  if (dir.empty()) return;
  settings_ = loadPlayerSettings(dir / kPlayerSettingsFileName);
  bindings_ = loadBindings(dir / kBindingsFileName);
  // Only the picture quality is applied here; volumes need a world's audio and go through
  // applyVolumes.
  applyPictureQuality(settings_, services_.get<RenderScale>());
}

const PlayerSettings& PlayerSettingsService::settings() {
  read();
  return settings_;
}

void PlayerSettingsService::change(const PlayerSettings& changed) {
  read();
  // Equal settings raise no revision and write nothing, so a rejected file is not overwritten by a
  // change that alters nothing.
  if (changed == settings_) return;
  // Setting the quality again would restart the automatic scale's measuring.
  bool newQuality = changed.pictureQuality != settings_.pictureQuality;
  settings_ = changed;
  ++revision_;
  if (World* world = services_.world()) applyVolumes(settings_, world->audio());
  if (newQuality) applyPictureQuality(settings_, services_.get<RenderScale>());
  const std::filesystem::path& dir = services_.app().dataDir();
  if (dir.empty()) return;
  if (Status saved = savePlayerSettings(dir / kPlayerSettingsFileName, settings_); !saved)
    log("settings not saved: " + saved.error());
}

const KeyBindings& PlayerSettingsService::bindings() {
  read();
  return bindings_;
}

Status PlayerSettingsService::saveBindings() {
  ++revision_;
  const std::filesystem::path& dir = services_.app().dataDir();
  if (dir.empty()) return {};
  // The engine:: is needed because this member hides the free function of the same name.
  Status saved = engine::saveBindings(dir / kBindingsFileName, bindings_);
  if (!saved) log("key bindings not saved: " + saved.error());
  return saved;
}

Status PlayerSettingsService::replaceBindings(const KeyBindings& bindings) {
  read();
  // Ends any wait, so the next key pressed is not taken and bound into the new set.
  listening_.reset();
  bindings_ = bindings;
  return saveBindings();
}

void PlayerSettingsService::resetBindings() {
  read();
  listening_.reset();
  bindings_.resetToDefaults();
  message_ = "Every key is back to its default";
  // saveBindings logs a failed save; the keys hold for this session either way.
  (void)saveBindings();
}

void PlayerSettingsService::listenFor(Slot slot) {
  read();
  listening_ = slot;
  message_ = "Press a key for " + std::string(actionInfo(slot.action).label) + " (Escape: keep it)";
}

bool PlayerSettingsService::offerKey(std::string_view key) {
  if (!listening_) return false;
  // A copy, because listening_ is reset below while the slot's action is still needed for the
  // message.
  Slot slot = *listening_;
  // Escape is itself a bindable name, so it must be caught before rebind, which would swap it into
  // the slot.
  if (key == "Escape") {
    listening_.reset();
    message_.clear();
    return true;
  }
  // A key the bindings cannot hold (F11, a media key): keep waiting.
  RebindResult r = bindings_.rebind(slot.action, slot.slot, key, /*swap=*/true);
  if (r.outcome == RebindOutcome::InvalidKey) {
    message_ = std::string(key.empty() ? "That key" : key) + " cannot be bound; press another";
    return true;
  }
  listening_.reset();
  std::string label(actionInfo(slot.action).label);
  // From the defaults, Space pressed for Attack's first slot gives "Space is now Attack; Jump took
  // the old key", and Jump now holds K.
  message_ = r.other && *r.other != slot.action ? std::string(key) + " is now " + label + "; " +
                                                      std::string(actionInfo(*r.other).label) + " took the old key"
                                                : std::string(key) + " is now " + label;
  // saveBindings logs a failed save; the new key holds for this session either way.
  (void)saveBindings();
  return true;
}

}  // namespace engine
