// The audio server on both backends: what plays, when it ends, and how the
// listener hears it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace engine::audio {
namespace {

// Drives AudioServer directly, without a world: clips are rendered in memory, sources are handled
// by id, and time moves only as far as update() is told. The AudioTest cases run once for each
// backend and judge timing and lifetime by the records in history(). Panning and DistanceFade need
// no clock at all, since mix() answers from the current source and listener settings. The
// AudioDevice cases cover what needs a device or the lack of one: the mixed output, the fallback
// to the null backend, and who holds the device.
constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::uint8_t> toneWav(float seconds) {
  synth::Sound s;
  s.voices.push_back(synth::Voice{.wave = synth::Wave::Sine, .duration = seconds, .frequency = 440, .volume = 0.7f});
  return synth::renderWav(s);
}

void run(AudioServer& a, float seconds) {
  for (float t = 0; t < seconds - 1e-6f; t += kFrame) a.update(kFrame);
}

const char* name(AudioServer::Backend b) { return b == AudioServer::Backend::Null ? "Null" : "Device"; }

class AudioTest : public ::testing::TestWithParam<AudioServer::Backend> {
 protected:
  void SetUp() override {
    // Must come before the server is built, since SDL reads the variable when it opens audio. The
    // final 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // tests never make a sound
    AudioServer::Options o;
    o.backend = GetParam();
    server = std::make_unique<AudioServer>(o);
    // A skip or a failed ASSERT in SetUp also keeps the test body from running, so the cases can
    // use server and tone unchecked.
    if (GetParam() == AudioServer::Backend::Device && !server->usingDevice()) GTEST_SKIP() << "no audio driver";
    tone = server->loadClip("Sounds/test/tone", toneWav(0.25f));
    ASSERT_TRUE(tone);
  }

  // Overwrites the clip and playOnCreate in its own copy of p; the caller's p stays without them.
  // The sound starts inside createSource, with no update needed, unlike a play through a scene
  // component.
  SourceId playing(SourceParams p = {}) {
    p.clip = tone;
    p.playOnCreate = true;
    return server->createSource(p);
  }

  std::unique_ptr<AudioServer> server;
  ClipId tone;
};

TEST_P(AudioTest, SoundPlaysAndEndsAfterItsLength) {
  EXPECT_NEAR(*server->clipDuration(tone), 0.25, 1e-3);
  // Moves the clock first, so that the start and end times are told apart from plain durations:
  // the play runs from 0.1 to 0.35.
  run(*server, 0.1f);
  const SourceId s = playing();
  ASSERT_EQ(server->history().size(), 1u);
  EXPECT_EQ(server->history()[0].clip, "Sounds/test/tone");
  EXPECT_EQ(server->history()[0].state, PlayState::Playing);
  EXPECT_NEAR(server->history()[0].start, 0.1, 1e-3);
  // At 0.2 s into the play the 0.25 s tone still sounds; the next 0.1 s takes it past its end.
  run(*server, 0.2f);
  EXPECT_TRUE(server->isPlaying(s));
  run(*server, 0.1f);
  EXPECT_FALSE(server->isPlaying(s));
  const PlayRecord& r = server->history()[0];
  EXPECT_EQ(r.state, PlayState::Ended);
  EXPECT_NEAR(r.end, 0.35, 1e-3) << "ends at start + length, not at the frame that noticed";
  EXPECT_EQ(r.source, s);
}

TEST_P(AudioTest, LoopingSoundDoesNotEndUntilStopped) {
  SourceParams p;
  p.loop = true;
  const SourceId s = playing(p);
  // Twenty times the clip's length.
  run(*server, 5.0f);
  EXPECT_TRUE(server->isPlaying(s));
  EXPECT_EQ(server->history()[0].state, PlayState::Playing);
  // Reads the settings back because the local p never received the clip; configuring from it would
  // take the clip away from the source.
  p = *server->params(s);
  p.loop = false;  // waits for the next play
  server->configure(s, p);
  // Had the change applied to the running sound, it would have ended within 0.25 s.
  run(*server, 1.0f);
  EXPECT_TRUE(server->isPlaying(s));
  server->stop(s);
  EXPECT_EQ(server->history()[0].state, PlayState::Stopped);
  // The tolerance is a little more than one frame (0.0167 s), since adding up hundreds of float
  // steps in run() may come out a frame off.
  EXPECT_NEAR(server->history()[0].end, 6.0, 0.02);
}

TEST_P(AudioTest, PlayingAgainRestartsAndDestroyingStops) {
  const SourceId s = playing();
  run(*server, 0.1f);
  server->play(s);
  ASSERT_EQ(server->history().size(), 2u);
  EXPECT_EQ(server->history()[0].state, PlayState::Stopped);
  // The clock now stands at 0.3: past 0.25, where the first play would have ended, and before
  // 0.35, where the restart ends.
  run(*server, 0.2f);
  EXPECT_TRUE(server->isPlaying(s)) << "the restart runs its full length";
  server->destroySource(s);
  EXPECT_EQ(server->history()[1].state, PlayState::Stopped);
  EXPECT_FALSE(server->exists(s));
  server->play(s);  // a destroyed source does nothing
  server->setVolume(s, 0.5f);
  EXPECT_EQ(server->history().size(), 2u);
  // For a destroyed source mix() returns an empty optional, so callers must check before
  // dereferencing.
  EXPECT_FALSE(server->mix(s));
}

TEST_P(AudioTest, PitchChangesTheLength) {
  SourceParams p;
  p.pitch = 2;
  const SourceId fast = playing(p);
  // A pitch of 2 halves the 0.25 s tone to 0.125 s, and the limit of 4 makes this one 0.0625 s
  // long.
  p.pitch = 100;  // clamped to 4
  const SourceId fastest = playing(p);
  // Five frames, 0.083 s, lie between the two ends; five more bring the clock to 0.167 s, past
  // both.
  run(*server, 0.07f);
  EXPECT_FALSE(server->isPlaying(fastest));
  EXPECT_TRUE(server->isPlaying(fast));
  run(*server, 0.07f);
  EXPECT_FALSE(server->isPlaying(fast));
  // Records follow the order of the plays, so index 0 is fast and index 1 is fastest.
  EXPECT_NEAR(server->history()[0].end - server->history()[0].start, 0.125, 1e-3);
  EXPECT_NEAR(server->history()[1].end - server->history()[1].start, 0.0625, 1e-3);
}

TEST_P(AudioTest, SilentListenerStillRunsTheSounds) {
  server->listener().volume = 0;
  const SourceId s = playing();
  // mix() reads the listener when it is called, so a change shows without an update. It also still
  // answers for a source whose sound has ended, as the checks further down use.
  EXPECT_EQ(server->mix(s)->gain, 0.0f);
  run(*server, 0.3f);
  EXPECT_EQ(server->history()[0].state, PlayState::Ended) << "muting never stalls a sound";
  server->listener().volume = 1.5f;
  EXPECT_EQ(server->mix(s)->gain, 1.0f) << "volume is clamped to 1";
  server->listener().enabled = false;
  EXPECT_EQ(server->mix(s)->gain, 0.0f);
}

TEST_P(AudioTest, UnloadingAClipStopsItsSources) {
  const SourceId s = playing();
  // The source itself survives, only without a clip: a later play logs a problem and adds no
  // record.
  server->unloadClip(tone);
  EXPECT_FALSE(server->isPlaying(s));
  EXPECT_EQ(server->history()[0].state, PlayState::Stopped);
  EXPECT_FALSE(server->findClip("Sounds/test/tone"));
  const int problems = log::problemCount();
  server->play(s);
  EXPECT_GT(log::problemCount(), problems) << "playing without a clip is reported";
  EXPECT_EQ(server->history().size(), 1u);
}

// Four ways to fail, each logged once: bytes of no known format, a WAV cut inside its header, an
// Ogg page mark with no stream behind it, and a path that does not exist.
TEST_P(AudioTest, BadClipsAreRefused) {
  const int problems = log::problemCount();
  const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  EXPECT_FALSE(server->loadClip("junk", junk));
  std::vector<std::uint8_t> broken = toneWav(0.1f);
  broken.resize(30);  // header cut short
  EXPECT_FALSE(server->loadClip("broken", broken));
  const std::vector<std::uint8_t> fakeOgg{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(server->loadClip("fake", fakeOgg));
  EXPECT_FALSE(server->loadClipFile("missing", "/nonexistent/sound.wav"));
  EXPECT_EQ(log::problemCount(), problems + 4);
  // These bytes were refused above, so getting the old id back shows that a known name returns
  // before its data is decoded.
  EXPECT_EQ(server->loadClip("Sounds/test/tone", junk), tone) << "a name loads once";
}

TEST_P(AudioTest, LoadsOggFiles) {
  const ClipId ogg = server->loadClipFile("Sounds/test/ogg", HL_SOURCE_DIR "/tests/engine/audio/data/tone_440hz_half_second.ogg");
  ASSERT_TRUE(ogg);
  EXPECT_NEAR(*server->clipDuration(ogg), 0.5, 0.01);
  const SourceId s = server->createSource({.clip = ogg, .playOnCreate = true});
  // 27 frames end just short of the half second; 6 more reach 0.55 s.
  run(*server, 0.45f);
  EXPECT_TRUE(server->isPlaying(s));
  run(*server, 0.1f);
  EXPECT_FALSE(server->isPlaying(s));
}

// Builds its own null server to set the limit, so the fixture's backend plays no part here.
TEST_P(AudioTest, HistoryKeepsTheNewestPlays) {
  AudioServer::Options o;
  o.backend = AudioServer::Backend::Null;
  o.historyLimit = 3;
  AudioServer small(o);
  const ClipId clip = small.loadClip("c", toneWav(0.1f));
  const SourceId s = small.createSource({.clip = clip});
  // The plays start at 0, 0.01, 0.02, 0.03 and 0.04 s. With room for three, the first two records
  // are dropped and the newest starts at 0.04.
  for (int i = 0; i < 5; ++i) {
    small.play(s);
    small.update(0.01f);
  }
  ASSERT_EQ(small.history().size(), 3u);
  EXPECT_NEAR(small.history().back().start, 0.04, 1e-6);
  // The last play ends at 0.14 s and the clock reaches 0.25. Its record has moved within the
  // history by then, so the server must still find it to mark the end.
  run(small, 0.2f);
  EXPECT_EQ(small.history().back().state, PlayState::Ended) << "the live record is still updated";
}

struct PanCase {
  const char* name;
  float listenerYaw;
  Vec3 source;
  float pan;
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }

class Panning : public ::testing::TestWithParam<PanCase> {};

TEST_P(Panning, FollowsTheSideOfTheListener) {
  const PanCase& c = GetParam();
  AudioServer a(AudioServer::Options{.backend = AudioServer::Backend::Null});
  const ClipId clip = a.loadClip("c", toneWav(0.1f));
  a.listener().position = {1, 0, 1};
  a.listener().orientation = fromEuler({0, c.listenerYaw, 0});
  // The case gives the source relative to the listener; adding the listener's position turns it
  // into a world position.
  const SourceId s = a.createSource({.clip = clip, .spatial = true, .position = c.source + Vec3(1, 0, 1)});
  const SourceMix m = *a.mix(s);
  EXPECT_NEAR(m.pan, c.pan, 1e-4f);
  // A sound fully to one side leaves the other channel silent, while a centred one keeps both
  // channels at 1 rather than sharing the gain between them.
  if (c.pan > 0.99f) {
    EXPECT_NEAR(m.left, 0, 1e-3f);
  }
  if (c.pan < -0.99f) {
    EXPECT_NEAR(m.right, 0, 1e-3f);
  }
  if (std::abs(c.pan) < 1e-3f) {
    EXPECT_NEAR(m.left, 1, 1e-3f);
    EXPECT_NEAR(m.right, 1, 1e-3f);
  }
  // Moving it changes the pan at once; a flat (not spatial) source ignores position.
  a.setPosition(s, a.listener().position + a.listener().orientation * Vec3(-2, 0, 0));
  // The move put the source 2 units to the listener's own left, turned by its orientation, so the
  // pan is -1 in every row whatever the yaw.
  EXPECT_NEAR(a.mix(s)->pan, -1, 1e-4f);
  const SourceId flat = a.createSource({.clip = clip, .position = c.source});
  EXPECT_EQ(a.mix(flat)->pan, 0.0f);
  EXPECT_EQ(a.mix(flat)->gain, 1.0f);
}

// Pan is the sideways part of the unit direction to the source: (2, 0, 2) gives 2 / sqrt(8) =
// 0.7071. In front and behind both give 0. At the listener itself there is no direction, and the
// pan must come out as 0 and not as NaN.
INSTANTIATE_TEST_SUITE_P(Table, Panning,
                         ::testing::Values(PanCase{"RightOfListener", 0, {3, 0, 0}, 1},
                                           PanCase{"LeftOfListener", 0, {-3, 0, 0}, -1},
                                           PanCase{"InFront", 0, {0, 0, 5}, 0},
                                           PanCase{"Behind", 0, {0, 0, -5}, 0},
                                           PanCase{"FrontRightDiagonal", 0, {2, 0, 2}, 0.70710678f},
                                           PanCase{"TurnedAround", 180, {3, 0, 0}, -1},
                                           PanCase{"FacingPlusX", 90, {0, 0, -4}, 1},
                                           PanCase{"AtTheListener", 0, {0, 0, 0}, 0}),
                         [](const ::testing::TestParamInfo<PanCase>& info) { return std::string(info.param.name); });

// The gain here is the distance factor alone, before the source and listener volumes.
struct FadeCase {
  Rolloff rolloff;
  float minDistance, maxDistance, distance, gain;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
  *os << (c.rolloff == Rolloff::Linear ? "linear" : "log") << " at " << c.distance;
}

class DistanceFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(DistanceFade, ScalesTheGain) {
  const FadeCase& c = GetParam();
  AudioServer a(AudioServer::Options{.backend = AudioServer::Backend::Null});
  const ClipId clip = a.loadClip("c", toneWav(0.1f));
  const SourceId s = a.createSource({.clip = clip, .volume = 0.5f, .spatial = true, .position = {0, 0, c.distance},
                                     .minDistance = c.minDistance, .maxDistance = c.maxDistance,
                                     .rolloff = c.rolloff});
  a.listener().volume = 0.8f;
  // The three factors multiply: a distance gain of 0.5 gives 0.5 * 0.8 * 0.5 = 0.2.
  EXPECT_NEAR(a.mix(s)->gain, 0.5f * 0.8f * c.gain, 1e-5f);
}

// Logarithmic gain is minDistance / distance: 2 / 10 = 0.2. It is 1 inside minDistance and stops
// falling at maxDistance, so 100 with a maximum of 20 gives 1 / 20 = 0.05. Linear gain falls from
// 1 to 0 between the two: (11 - 6) / (11 - 1) = 0.5. The last row has its maximum below its
// minimum and must still give 0 at distance 5.
INSTANTIATE_TEST_SUITE_P(Table, DistanceFade,
                         ::testing::Values(FadeCase{Rolloff::Logarithmic, 1, 500, 0.5f, 1},
                                           FadeCase{Rolloff::Logarithmic, 1, 500, 2, 0.5f},
                                           FadeCase{Rolloff::Logarithmic, 2, 500, 10, 0.2f},
                                           FadeCase{Rolloff::Logarithmic, 1, 20, 100, 0.05f},
                                           FadeCase{Rolloff::Linear, 1, 11, 1, 1},
                                           FadeCase{Rolloff::Linear, 1, 11, 6, 0.5f},
                                           FadeCase{Rolloff::Linear, 1, 11, 11, 0},
                                           FadeCase{Rolloff::Linear, 1, 11, 40, 0},
                                           FadeCase{Rolloff::Linear, 3, 2, 5, 0}));

TEST(AudioDevice, MixedOutputIsPannedAndMuted) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioServer a(AudioServer::Options{.backend = AudioServer::Backend::Device});
  if (!a.usingDevice()) GTEST_SKIP() << "no audio driver";
  const ClipId clip = a.loadClip("tone", toneWav(0.25f));
  // Loops so that the sound outlasts all the waiting below.
  const SourceId s = a.createSource({.clip = clip, .loop = true, .playOnCreate = true, .spatial = true,
                                     .position = {4, 0, 0}});
  // The dummy driver mixes in real time on its own thread; wait for it.
  auto listen = [&](Uint32 ms) {
    a.update(0);
    SDL_Delay(60);
    a.takeOutputLevels();  // whatever was queued before the change
    SDL_Delay(ms);
    return a.takeOutputLevels();
  };
  OutputLevels right = listen(150);
  // The first output may come late, so this listens up to 20 more times before the check decides.
  for (int tries = 0; right.right < 0.05f && tries < 20; ++tries) right = listen(100);
  EXPECT_GT(right.right, 0.05f);
  // Compares the channels with each other, so the check does not depend on how loud the output is.
  EXPECT_LT(right.left, right.right * 0.05f);
  a.setPosition(s, {-4, 0, 0});
  const OutputLevels left = listen(150);
  EXPECT_GT(left.left, 0.05f);
  EXPECT_LT(left.right, left.left * 0.05f);
  a.listener().volume = 0;
  const OutputLevels muted = listen(150);
  EXPECT_LT(muted.left, 0.002f);
  EXPECT_LT(muted.right, 0.002f);
}

TEST(AudioDevice, FallsBackToNullWhenNoDeviceOpens) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer from getenv; after that, previous only
  // tells whether the variable was set.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioServer a;
  // Restored right after the constructor and before the checks, so later tests in this process see
  // the old driver setting even when a check fails.
  if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(a.usingDevice());
  EXPECT_EQ(a.backendName(), "null");
  const ClipId clip = a.loadClip("tone", toneWav(0.25f));
  ASSERT_TRUE(clip);
  const SourceId s = a.createSource({.clip = clip, .playOnCreate = true});
  // The fallback must keep time as well: 0.2 s is inside the 0.25 s tone and 0.3 s is past it.
  run(a, 0.2f);
  EXPECT_TRUE(a.isPlaying(s));
  run(a, 0.1f);
  EXPECT_EQ(a.history().at(0).state, PlayState::Ended);
}

TEST(AudioDevice, OnlyOneServerHoldsTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioServer first;
  if (!first.usingDevice()) GTEST_SKIP() << "no audio driver";
  {
    // The inner scope ends this server while the first lives on; its destruction must not close
    // the device that the first one holds.
    AudioServer second;
    EXPECT_FALSE(second.usingDevice());
  }
  EXPECT_TRUE(first.usingDevice());
}

// Runs every AudioTest case on both backends, so an expectation added there has to hold for each
// of them.
INSTANTIATE_TEST_SUITE_P(Backends, AudioTest,
                         ::testing::Values(AudioServer::Backend::Device, AudioServer::Backend::Null),
                         [](const ::testing::TestParamInfo<AudioServer::Backend>& info) {
                           return std::string(name(info.param));
                         });

}  // namespace
}  // namespace engine::audio
