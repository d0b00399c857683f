/*
 * Keeps the state of all sound in the model and passes changes on to a backend if one is set. A
 * clip can be added with its samples still to be made: they wait in unmade_, a background thread
 * makes them once there is a backend, and sampledClip() copies them into the clip on first need.
 * Sources measure playback against the world's clock, so isPlaying() answers the same with or
 * without a backend.
 */
#include "platform/audio.h"

#include <algorithm>
#include <system_error>

#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

const std::vector<float>& ClipSamples::get() {
  // Callers that arrive during the making wait for it. If the maker throws, the flag stays unset
  // and the next call tries again; after success the function is dropped to free what it captured.
  std::call_once(made_, [this] {
    samples_ = make_();
    make_ = nullptr;
  });
  return samples_;
}

AudioSystem::~AudioSystem() {
  // Destroying a thread that is still joinable would end the program.
  if (maker_.joinable()) maker_.join();
}

void AudioSystem::addClip(AudioClip clip) {
  // A length given by the caller wins. Otherwise it is derived: 44100 samples at a rate of 22050
  // make 2 seconds.
  if (clip.lengthSeconds <= 0 && !clip.samples.empty() && clip.sampleRate > 0)
    clip.lengthSeconds = float(clip.samples.size()) / float(clip.sampleRate);
  std::string name = clip.name;
  // Drops samples still waiting for an older clip of this name; otherwise sampledClip() would
  // later put them over the new ones.
  unmade_.erase(name);
  clips_[name] = std::move(clip);
}

void AudioSystem::addClip(AudioClip clip, std::shared_ptr<ClipSamples> samples) {
  std::string name = clip.name;
  // Must come before the samples are stored, since it erases the waiting entry of this name.
  addClip(std::move(clip));
  if (samples) unmade_[name] = std::move(samples);
  // Setting the same backend again starts a batch that includes the new clip. It joins a batch
  // still running first, so this call can wait.
  if (backend_) setBackend(backend_);
}

const AudioClip* AudioSystem::clip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

const AudioClip* AudioSystem::sampledClip(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  if (auto waiting = unmade_.find(name); waiting != unmade_.end()) {
    // Waits if the background thread is making these samples, or makes them here. They are copied
    // because the ClipSamples may be shared with other worlds.
    it->second.samples = waiting->second->get();
    unmade_.erase(waiting);
  }
  return &it->second;
}

void AudioSystem::setBackend(AudioBackend* backend) {
  backend_ = backend;
  if (!backend_ || unmade_.empty()) return;
  if (maker_.joinable()) maker_.join();
  // The thread gets its own list of shared pointers, so unmade_ can change while it runs. Entries
  // that are already made cost it almost nothing.
  std::vector<std::shared_ptr<ClipSamples>> batch;
  for (auto& [name, samples] : unmade_) batch.push_back(samples);
  try {
    maker_ = std::thread([batch = std::move(batch)] {
      for (const auto& samples : batch) samples->get();
    });
  } catch (const std::system_error&) {
    // No threads here (some browser builds): each clip is made when first played.
  }
}

std::vector<std::string> AudioSystem::clipNames() const {
  std::vector<std::string> out;
  for (auto& [n, c] : clips_) out.push_back(n);
  return out;
}

void AudioSystem::setListenerVolume(float v) {
  listenerVolume_ = std::clamp(v, 0.0f, 1.0f);
  if (backend_) backend_->setListenerVolume(listenerVolume_);
}

void AudioSystem::setGroupVolumes(float music, float effects) {
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
  if (backend_) backend_->setListenerVolume(listenerVolume_);  // the backend refreshes every channel
}

float AudioSystem::heardVolume(const AudioSource& source) const {
  if (source.mute) return 0;
  // A looping source at volume 0.5 with music at 0.4 is heard at 0.2.
  return std::clamp(source.volume, 0.0f, 1.0f) * (source.loop ? musicVolume_ : effectsVolume_);
}

void AudioSystem::recordOneShot(const AudioClip& clip, float volume) {
  volume *= effectsVolume_;
  oneShots_.push_back({clip.name, volume});
  // Drops the oldest 2048 records once there are 4097, so the list stays bounded and 2049 remain.
  if (oneShots_.size() > 4096) oneShots_.erase(oneShots_.begin(), oneShots_.begin() + 2048);
  if (!backend_) return;
  // A clip without samples may still be waiting for them, so the library is asked by name. If it
  // has no such clip, the one passed in is played as it is.
  const AudioClip* sampled = clip.samples.empty() ? sampledClip(clip.name) : nullptr;
  backend_->playOneShot(sampled ? *sampled : clip, volume);
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop);
}

void AudioSource::awake() {}

void AudioSource::onEnable() {
  // This runs on every enable, not just the first, so such a source starts again from the
  // beginning after being disabled.
  if (playOnAwake && !playing_) play();
}

void AudioSource::onDisable() {
  if (playing_) stop();
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;  // a disabled source stays silent
  playing_ = true;
  // Calling play() on a source that is already playing restarts its time.
  startedAt_ = world().time().time;
  if (auto* b = world().audio().backend()) b->play(*this);
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  if (auto* b = world().audio().backend()) b->stop(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  const AudioClip* c = world().audio().clip(clip.name);
  // playing_ stays true after a clip runs out, so the end is found by time: a 2 second clip
  // started at 10 counts as playing until 12. A clip missing from the library counts as not
  // playing.
  return c && world().time().time - startedAt_ < c->lengthSeconds;
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  const AudioClip* c = world().audio().clip(oneShot.name);
  if (!c) return;
  // A muted one-shot is still recorded, at volume 0.
  world().audio().recordOneShot(*c, mute ? 0.0f : volume * volumeScale);
}

void AudioSource::setVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  // A stopped source needs no refresh, because play() hands the whole source to the backend.
  if (playing_)
    if (auto* b = world().audio().backend()) b->refresh(*this);
}

void AudioSource::setMute(bool m) {
  mute = m;
  if (playing_)
    if (auto* b = world().audio().backend()) b->refresh(*this);
}

}  // namespace engine
