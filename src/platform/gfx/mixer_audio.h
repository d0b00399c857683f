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
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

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

  bool open_ = false;
  AudioSystem* audio_ = nullptr;
  float listener_ = 1;
  int rate_ = 0, channels_ = 0;
  unsigned short format_ = 0;
  std::map<std::string, Converted> chunks_;
  std::vector<const AudioSource*> owners_;  // per mixer channel
};

}  // namespace engine::gfx
