#pragma once
// MixerAudio: the audio model made audible through SDL2_mixer.
//
//   Sources    each playing AudioSource holds a mixer channel (looping ones,
//              such as the sound manager's music, loop there too); volume is
//              source volume x music or effects volume x listener volume,
//              0 when muted
//   One-shots  a free channel each, at their volume x effects volume x
//              listener volume
//   Clips      the model's float samples are converted once to the device's
//              format and kept; clips without samples stay silent
//   No device  open() fails with one log line and the game plays silent
//   Opening    openInBackground() opens the device on a worker thread (ALSA's
//              device scan alone sleeps 100 ms), so the window shows its first
//              frame meanwhile; sounds asked for before it is open wait and
//              start once poll() sees it open (none is lost), with the looping
//              sources that were already playing (the music). The browser
//              build has no threads: there it opens at once, and poll()
//              finishes it all the same
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/base/status.h"
#include "platform/handle.h"

struct Mix_Chunk;

namespace engine::gfx {

class MixerAudio : public AudioBackend {
 public:
  MixerAudio() = default;
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// Opens the audio device; false (and a log line) when there is none.
  bool open();
  /// Starts opening the audio device on a worker thread; poll() finishes it.
  void openInBackground();
  /// On the main thread, each frame: once the worker is done, the device is
  /// open (or its failure logged) and the sounds that waited for it start.
  /// True while the device is still being opened.
  bool poll(World& world);
  /// True once the device is open and playing.
  bool isOpen() const { return open_; }
  /// Becomes the backend of `audio` (and leaves it again when destroyed).
  void attach(AudioSystem& audio);

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void playOneShot(const AudioClip& clip, float volume) override;
  void refresh(const AudioSource& source) override;
  void setListenerVolume(float volume) override;

 private:
  struct Converted {
    size_t sampleCount = 0;
    const float* samples = nullptr;
    std::vector<unsigned char> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* chunkFor(const AudioClip& clip);
  int volumeOf(const AudioSource& source) const;
  void claim(int channel, const AudioSource* owner);

  // What the worker found; read by the main thread once it is done.
  struct Opening {
    bool started = false;  // asked for and not yet finished by poll()
    std::atomic<bool> done{false};
    Status opened;  // the worker's outcome, read once `done`
  };
  Status openDevice();
  void finishOpening();

  std::thread opener_;
  Opening opening_;
  // Asked for while the device was being opened.
  std::vector<Ref<AudioSource>> waitingSources_;
  std::vector<std::pair<std::string, float>> waitingOneShots_;  // clip name, volume

  bool open_ = false;
  AudioSystem* audio_ = nullptr;
  float listener_ = 1;
  int rate_ = 0, channels_ = 0;
  unsigned short format_ = 0;
  std::map<std::string, Converted> chunks_;
  std::vector<const AudioSource*> owners_;  // per mixer channel
};

}  // namespace engine::gfx
