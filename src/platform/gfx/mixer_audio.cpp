/*
 * Plays the world's audio through SDL2_mixer. The device may open on a worker thread; until poll()
 * sees it done, play() and playOneShot() queue their requests, and poll() then replays them. Once
 * open, a clip is converted to the mixer's format and cached, and owners_ records which source
 * holds which channel so that stop() and volume changes find it. Without a device, calls do
 * nothing.
 */
#include "platform/gfx/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/base/log.h"
#include "platform/world.h"

namespace engine::gfx {

namespace {
constexpr int kMixerChannels = 32;
}

// Leaves the audio system first so that no new calls arrive, then waits for the worker, which
// writes to this object. Channels are halted before the chunks they read are freed, and the device
// closes last.
MixerAudio::~MixerAudio() {
  if (audio_ && audio_->backend() == this) audio_->setBackend(nullptr);
  if (opener_.joinable()) opener_.join();
  if (opening_.started && opening_.opened) open_ = true;  // opened but never polled: closed below all the same
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Status MixerAudio::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return Error{std::string("sound: no audio device (") + SDL_GetError() + "); playing silent"};
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // The message is built before SDL_QuitSubSystem() can disturb the error text.
    Error failed{std::string("sound: the mixer did not open (") + Mix_GetError() + "); playing silent"};
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failed;
  }
  // Reads back what the mixer really runs with; chunkFor() converts clips to these values.
  Mix_QuerySpec(&rate_, &format_, &channels_);
  return {};
}

void MixerAudio::finishOpening() {
  Mix_AllocateChannels(kMixerChannels);
  owners_.assign(kMixerChannels, nullptr);
  open_ = true;
}

bool MixerAudio::open() {
  if (Status opened = openDevice(); !opened) {
    log(opened.error());
    return false;
  }
  finishOpening();
  return true;
}

void MixerAudio::openInBackground() {
  opening_.started = true;
  const auto work = [this] {
    opening_.opened = openDevice();
    // The release store pairs with the acquire load in poll(): once `done` reads true, the
    // worker's result and the queried format are visible too.
    opening_.done.store(true, std::memory_order_release);
  };
#ifdef __EMSCRIPTEN__
  work();  // the browser build has no threads (and its device opens at once); poll() finishes
#else
  opener_ = std::thread(work);
#endif
}

// Returns true only while the device is still opening. The call that finds it finished joins the
// worker, logs a failure or replays the waiting sounds, and later calls return at once.
bool MixerAudio::poll(World& world) {
  if (!opening_.started) return false;
  if (!opening_.done.load(std::memory_order_acquire)) return true;
  if (opener_.joinable()) opener_.join();
  opening_.started = false;
  if (!opening_.opened) {
    log(opening_.opened.error());
    waitingSources_.clear();
    waitingOneShots_.clear();
    return false;
  }
  // Has to come before the replay, since play() drops a request when the device is neither open
  // nor opening. A source found both here and in the waiting list still gets one channel, because
  // play() stops it first.
  finishOpening();
  // The looping sources already playing in the model (the first scene's
  // music), then whatever was asked for meanwhile, in order.
  for (AudioSource* source : world.findObjectsOfType<AudioSource>())
    if (source->loop && source->isPlaying()) play(*source);
  for (const Ref<AudioSource>& ref : waitingSources_)
    if (AudioSource* source = ref.get()) play(*source);
  for (const auto& [name, volume] : waitingOneShots_)
    if (const AudioClip* clip = audio_ ? audio_->sampledClip(name) : nullptr) playOneShot(*clip, volume);
  waitingSources_.clear();
  waitingOneShots_.clear();
  return false;
}

void MixerAudio::attach(AudioSystem& audio) {
  audio_ = &audio;
  // Volume changes made before attaching never reached this object, so the current value is
  // copied.
  listener_ = audio.listenerVolume();
  audio.setBackend(this);
}

// Returns null for an empty or unconvertible clip. The cache goes by name, but a chunk is reused
// only if the sample pointer and count still match, so a clip whose samples were replaced is
// converted anew.
Mix_Chunk* MixerAudio::chunkFor(const AudioClip& clip) {
  if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
  Converted& c = chunks_[clip.name];
  if (c.chunk && c.sampleCount == clip.samples.size() && c.samples == clip.samples.data()) return c.chunk;
  if (c.chunk) Mix_FreeChunk(c.chunk), c.chunk = nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format_, Uint8(channels_), rate_) < 0) {
    log("sound: clip \"" + clip.name + "\" cannot be converted (" + SDL_GetError() + ")");
    return nullptr;
  }
  size_t bytes = clip.samples.size() * sizeof(float);
  // SDL converts in place, so the buffer needs room for the larger result: 1000 mono floats at
  // 22050 Hz are 4000 bytes, but about 8000 as 16-bit stereo at 44100 Hz.
  c.bytes.assign(bytes * size_t(std::max(cvt.len_mult, 1)), 0);
  std::memcpy(c.bytes.data(), clip.samples.data(), bytes);
  cvt.buf = c.bytes.data();
  cvt.len = int(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  c.bytes.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len));
  // The mixer does not copy this memory, so c.bytes must stay unchanged as long as the chunk is in
  // use.
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), Uint32(c.bytes.size()));
  c.sampleCount = clip.samples.size();
  c.samples = clip.samples.data();
  return c.chunk;
}

int MixerAudio::volumeOf(const AudioSource& s) const {
  float v = (audio_ ? audio_->heardVolume(s) : s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f)) * listener_;
  // Adding 0.5 rounds to the nearest step: a heard volume of 0.7 at listener volume 0.5 gives 0.35
  // * 128 = 44.8, so 45.
  return int(v * MIX_MAX_VOLUME + 0.5f);
}

// A null owner marks a one-shot. It must overwrite the channel's previous owner, or stopping that
// older source would cut off the new sound.
void MixerAudio::claim(int channel, const AudioSource* owner) {
  if (channel < 0 || channel >= int(owners_.size())) return;
  owners_[size_t(channel)] = owner;
}

void MixerAudio::play(const AudioSource& source) {
  if (!open_) {
    // Held as a Ref so that a source destroyed before the device opens is skipped in poll().
    if (opening_.started) waitingSources_.push_back(Ref<AudioSource>(const_cast<AudioSource*>(&source)));
    return;
  }
  // Restarting a source replaces its sound instead of layering a second one.
  stop(source);
  const AudioClip* clip = source.world().audio().sampledClip(source.clip.name);
  Mix_Chunk* chunk = clip ? chunkFor(*clip) : nullptr;
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this sound is dropped
  Mix_Volume(channel, volumeOf(source));
  claim(channel, &source);
}

void MixerAudio::stop(const AudioSource& source) {
  if (!open_) {
    std::erase_if(waitingSources_, [&](const Ref<AudioSource>& r) { return r.get() == &source; });
    return;
  }
  for (size_t ch = 0; ch < owners_.size(); ++ch)
    if (owners_[ch] == &source) {
      Mix_HaltChannel(int(ch));
      owners_[ch] = nullptr;
    }
}

void MixerAudio::playOneShot(const AudioClip& clip, float volume) {
  if (!open_) {
    // Keeps the name rather than the clip, which is looked up again when the device is ready.
    if (opening_.started) waitingOneShots_.push_back({clip.name, volume});
    return;
  }
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;
  Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * listener_ * MIX_MAX_VOLUME + 0.5f));
  claim(channel, nullptr);
}

void MixerAudio::refresh(const AudioSource& source) {
  if (!open_) return;
  for (size_t ch = 0; ch < owners_.size(); ++ch)
    if (owners_[ch] == &source) Mix_Volume(int(ch), volumeOf(source));
}

// One-shots have no owner, so those already playing keep the volume they started with.
void MixerAudio::setListenerVolume(float volume) {
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  for (size_t ch = 0; ch < owners_.size(); ++ch)
    if (owners_[ch] && Mix_Playing(int(ch))) Mix_Volume(int(ch), volumeOf(*owners_[ch]));
}

}  // namespace engine::gfx
