// Clip samples made when first needed: a run without a sound device renders
// none, a backend gets them made in the background, and however many ask,
// each clip is rendered once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/game_clips.h"
#include "platform/audio.h"

namespace {

// Counts how often the samples are rendered. The callback holds this object's address, so the
// object must stay in place while the samples can still be made. The count is atomic because a
// background thread may do the rendering.
struct CountedSamples {
  std::atomic<int> made{0};
  std::shared_ptr<engine::ClipSamples> samples = std::make_shared<engine::ClipSamples>([this] {
    ++made;
    // A tenth of a second at 22050 samples per second, matching the length the clip is listed
    // with.
    return std::vector<float>(2205, 0.25f);
  });
};

class RecordingBackend : public engine::AudioBackend {
 public:
  void play(const engine::AudioSource&) override {}
  void stop(const engine::AudioSource&) override {}
  // Records how many samples the clip had on arrival, so an unrendered clip would show up as 0.
  void playOneShot(const engine::AudioClip& clip, float) override { heard.push_back(clip.samples.size()); }
  void refresh(const engine::AudioSource&) override {}
  void setListenerVolume(float) override {}
  std::vector<size_t> heard;
};

TEST(ClipSamples, NoneAreMadeUntilAClipIsHeardAndABackendHasThemMadeInTheBackground) {
  CountedSamples tick;
  {
    engine::AudioSystem audio;
    audio.addClip({"tick", 0.1f, 22050, {}}, tick.samples);
    ASSERT_NE(audio.clip("tick"), nullptr);
    EXPECT_FLOAT_EQ(audio.clip("tick")->lengthSeconds, 0.1f) << "its length is known at once";
    audio.recordOneShot(*audio.clip("tick"), 1);
    EXPECT_EQ(tick.made, 0) << "no backend, nothing to hear: nothing rendered";

    RecordingBackend backend;
    audio.setBackend(&backend);
    audio.recordOneShot(*audio.clip("tick"), 1);
    ASSERT_EQ(backend.heard.size(), 1u);
    EXPECT_EQ(backend.heard[0], 2205u) << "the backend hears the samples";
    // The backend is declared after the audio system and so is destroyed before it; detaching it
    // first keeps the system from holding a dead pointer.
    audio.setBackend(nullptr);
  }
  EXPECT_EQ(tick.made, 1) << "made once, by whichever thread came first";

  // Another world holding the same clip uses the samples already made.
  engine::AudioSystem again;
  again.addClip({"tick", 0.1f, 22050, {}}, tick.samples);
  ASSERT_NE(again.sampledClip("tick"), nullptr);
  EXPECT_EQ(again.sampledClip("tick")->samples.size(), 2205u);
  EXPECT_EQ(tick.made, 1);
}

TEST(ClipSamples, ThreadsAskingAtOnceGetOneRendering) {
  CountedSamples tick;
  std::vector<std::thread> askers;
  // The threads use tick by reference, so they must be joined before the count is read and before
  // tick goes away.
  for (int i = 0; i < 4; ++i) askers.emplace_back([&] { EXPECT_EQ(tick.samples->get().size(), 2205u); });
  for (std::thread& t : askers) t.join();
  EXPECT_EQ(tick.made, 1);
}

TEST(ClipSamples, GameClipsAreInTheLibraryAtTheirLengthAndSoundAsSynthesized) {
  engine::AudioSystem audio;
  game::audio::addGameClips(audio);
  for (std::string_view name : game::audio::clipNames()) {
    SCOPED_TRACE(std::string(name));
    const engine::AudioClip made = game::audio::synthesizeClip(name);
    const engine::AudioClip* listed = audio.clip(name);
    ASSERT_NE(listed, nullptr);
    EXPECT_FLOAT_EQ(listed->lengthSeconds, made.lengthSeconds);
    // The samples are compared exactly, which works because rendering the same clip twice gives
    // identical values.
    EXPECT_EQ(audio.sampledClip(name)->samples, made.samples);
  }
}

}  // namespace
