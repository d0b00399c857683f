#pragma once
// Audio model: clips, sources, one-shots, the global listener volume and the
// player's two volumes: music (looping sources) and effects (the rest and
// every one-shot).
// The model keeps all state (what plays, how loud) so that headless runs and
// tests see the same as a player; a backend, when installed, makes it heard.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

/// Sound data: mono float samples at `sampleRate`, or only a length.
struct AudioClip {
  std::string name;
  float lengthSeconds = 0;
  int sampleRate = 22050;
  std::vector<float> samples;
};

class AudioSource;

/// A clip's samples, made on first need and then kept: synthesis costs start-up
/// time, and a run with no sound device never needs them. Made once however
/// many worlds (or threads) ask.
class ClipSamples {
 public:
  explicit ClipSamples(std::function<std::vector<float>()> make) : make_(std::move(make)) {}
  /// The samples, made now unless they were made before (waits while another thread makes them).
  const std::vector<float>& get();

 private:
  std::once_flag made_;
  std::function<std::vector<float>()> make_;
  std::vector<float> samples_;
};

/// What makes the model audible (SDL_mixer in the windowed client).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(const AudioSource& source) = 0;
  virtual void stop(const AudioSource& source) = 0;
  virtual void playOneShot(const AudioClip& clip, float volume) = 0;
  /// Called whenever a playing source's volume, mute or the listener volume changes.
  virtual void refresh(const AudioSource& source) = 0;
  virtual void setListenerVolume(float volume) = 0;
};

/// One-shot played, kept for tests.
struct OneShotRecord {
  std::string clip;
  float volume;
};

class AudioSystem {
 public:
  AudioSystem() = default;
  /// Waits for samples still being made in the background.
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Adds or replaces a clip in the library.
  void addClip(AudioClip clip);
  /// Adds or replaces a clip whose samples are made when first needed; the
  /// clip gives its name, length and rate now.
  void addClip(AudioClip clip, std::shared_ptr<ClipSamples> samples);
  /// Clip by name, or null. Its samples may still be unmade (see sampledClip).
  const AudioClip* clip(std::string_view name) const;
  /// Clip by name with its samples made (what a backend plays), or null.
  const AudioClip* sampledClip(std::string_view name);
  std::vector<std::string> clipNames() const;

  /// Global listener volume, 0..1.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float v);

  /// The player's volumes, 0..1 each: music is what looping sources play,
  /// effects everything else (one-shots included). They scale what is heard
  /// under the listener volume, which stays the menus' on-off switch.
  void setGroupVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  /// How loud `source` is heard, 0..1, before the listener volume: its own
  /// volume (0 muted) times its group's.
  float heardVolume(const AudioSource& source) const;

  /// A backend makes the clips heard: from then on, samples not made yet are
  /// made on a background thread, so that the first sound rarely waits.
  void setBackend(AudioBackend* backend);
  AudioBackend* backend() const { return backend_; }

  /// Every one-shot played since the last clear.
  const std::vector<OneShotRecord>& oneShots() const { return oneShots_; }
  void clearOneShots() { oneShots_.clear(); }
  void recordOneShot(const AudioClip& clip, float volume);

 private:
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<ClipSamples>, std::less<>> unmade_;  // clips whose samples wait
  std::thread maker_;  // makes the waiting samples once a backend is set
  float listenerVolume_ = 1;
  float musicVolume_ = 1, effectsVolume_ = 1;
  AudioBackend* backend_ = nullptr;
  std::vector<OneShotRecord> oneShots_;
};

/// A sound emitter on a scene object.
class AudioSource : public Component {
 public:
  static void reflect(TypeBuilder<AudioSource>& t);

  AudioClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void play();
  void stop();
  void pause() { stop(); }
  /// Plays a clip once over whatever this source plays.
  void playOneShot(const AudioClipRef& clip, float volumeScale = 1);
  bool isPlaying() const;
  void setVolume(float v);
  void setMute(bool m);

  void awake() override;
  void onDisable() override;
  void onEnable() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine
