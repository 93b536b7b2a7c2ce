// Sound on scene objects: sources that play on creation and follow their
// objects, one-shots that clean up after themselves, the listener switch and
// the global volume, and what a missing clip does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>

#include "engine/audio/audio_scene.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
// Steps a World with an AudioSystem on the null backend, using small WAV files and a template
// written to disk, and reads the outcome from the system's play history and the server's params
// and mix. A play asked for through a component reaches the server at the end of a frame, so cases
// step a frame before they look for a record or a mix. Stopping, by contrast, shows at once. The
// global volume and the log's problem count live outside the world: SetUp resets the first, and
// cases compare the second with an earlier reading.
constexpr float kFrame = 1.0f / 60.0f;
// At toneWav's 22050 Hz this is 4410 samples, and at 60 frames a second it is 12 frames.
constexpr float kToneSeconds = 0.2f;  // whole samples and whole frames

// The temporary stream closes at the end of its statement, so the bytes are on disk before a case
// loads the file.
void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Returns the bytes as a string so that SetUp can cut them with substr; the iterator constructor
// keeps the zero bytes inside a WAV.
std::string toneWav(float seconds) {
  synth::Sound s;
  s.sampleRate = 22050;
  s.voices.push_back(synth::Voice{.duration = seconds, .frequency = 220});
  const auto bytes = synth::renderWav(s);
  return std::string(bytes.begin(), bytes.end());
}

// The world owns the audio system; the system member only borrows it and is valid as long as the
// world is.
class AudioScene : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAudioTypes();
    // The volume outlives a world and one case leaves it at 0.3, so cases sharing a process would
    // otherwise affect each other.
    audio::setGlobalVolume(1);
    // One folder per case: ctest may run the cases side by side.
    root = fs::path(HL_BINARY_DIR) / "test_data" / "audio_scene" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run left. A parameterised case has a slash in its name, so its root
    // is one folder deeper; writeFile creates the whole path.
    fs::remove_all(root);
    writeFile(root / "Sounds/test/tone.wav", toneWav(kToneSeconds));
    writeFile(root / "Sounds/test/broken.wav", toneWav(kToneSeconds).substr(0, 30));  // header cut short
    writeFile(root / "Sounds/test/oneShot.tpl.json", R"({"name": "oneShot", "components": [
        {"type": "AudioSource", "fields": {"clip": "Sounds/test/tone", "volume": 0.5, "spatial": true, "minDistance": 3}},
        {"type": "PlayAndDestroy"}]})");
    // Clip names are relative to this root and carry no extension: "Sounds/test/tone" finds
    // Sounds/test/tone.wav.
    world.setResources(std::make_shared<Resources>(std::vector<std::string>{root.string()}));
    system = world.addSubsystem(std::make_unique<AudioSystem>(
        audio::AudioServer::Options{.backend = audio::AudioServer::Backend::Null}));
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }

  /// A source on a new object; set up in the same frame, it plays at its end.
  AudioSource* source(const std::string& clip, Vec3 at = Vec3(0), bool loop = true) {
    GameObject* o = world.createObject("Source");
    o->transform().setPosition(at);
    auto* s = o->addComponent<AudioSource>();
    s->clip.path = clip;
    // Looping is the default because the tone would otherwise end after 12 frames, in the middle
    // of the longer cases.
    s->loop = loop;
    s->spatial = true;
    return s;
  }

  // Yaw turns about the Y axis in degrees. At 0 the listener faces +Z with +X on its right; at 90
  // it faces +X with -Z on its right.
  GameObject* listener(Vec3 at = Vec3(0), float yaw = 0) {
    GameObject* o = world.createObject("Ears");
    o->transform().setPositionAndRotation(at, fromEuler({0, yaw, 0}));
    o->addComponent<AudioListener>();
    return o;
  }

  // The server has no mix for a source it does not know; such a source reads as a default
  // SourceMix.
  audio::SourceMix mixOf(const AudioSource& s) const { return system->server().mix(s.sourceId()).value_or(audio::SourceMix{}); }

  fs::path root;
  World world;
  AudioSystem* system = nullptr;
};

TEST_F(AudioScene, OneShotPlaysOnCreationAndIsGoneWhenItsClipEnds) {
  auto t = world.resources().load<Template>("Sounds/test/oneShot");
  ASSERT_TRUE(t);
  // The Ref turns false once the object is destroyed, which the last checks need. The plain
  // pointer s must not be used after that.
  Ref<GameObject> shot = world.instantiate(*t, {2, 0, 0}, Quat(1, 0, 0, 0));
  AudioSource* s = shot->getComponent<AudioSource>();
  // A play still waiting for the end of the frame already counts as playing, although no record
  // exists yet.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(system->history().empty()) << "the play starts at the end of the frame";
  frames(1);
  ASSERT_EQ(system->history().size(), 1u);
  const audio::PlayRecord& r = system->history()[0];
  EXPECT_EQ(r.clip, "Sounds/test/tone");
  EXPECT_NEAR(r.start, kFrame, 1e-6);
  const audio::SourceParams p = *system->server().params(s->sourceId());
  EXPECT_EQ(p.volume, 0.5f);
  EXPECT_TRUE(p.spatial);
  EXPECT_EQ(p.minDistance, 3.0f);
  EXPECT_EQ(p.position, Vec3(2, 0, 0));
  EXPECT_NEAR(*s->clipLength(), kToneSeconds, 1e-3);

  // The clip started at the end of frame 1 and lasts 12 frames.
  frames(11);
  EXPECT_TRUE(shot) << "still sounding";
  // The clip ends at 1/60 + 12/60 = 13/60 s, which is frame 13, and the object must go in that
  // same frame.
  frames(1);
  EXPECT_FALSE(shot);
  // The record outlives its source. Ended, not Stopped, shows that the clip ran out before the
  // object was destroyed.
  EXPECT_EQ(system->history()[0].state, audio::PlayState::Ended);
}

TEST_F(AudioScene, AnInstanceDestroyedInItsCreationFrameIsNeverHeard) {
  auto t = world.resources().load<Template>("Sounds/test/oneShot");
  world.instantiate(*t)->destroy();
  frames(2);
  EXPECT_TRUE(system->history().empty());
}

TEST_F(AudioScene, LoopingSourceStopsAndStartsWithItsObjectAndFadesWhilePlaying) {
  AudioSource* s = source("Sounds/test/tone");
  // 30 frames are 0.5 s, two and a half times the clip's length.
  frames(30);
  EXPECT_TRUE(s->isPlaying()) << "a loop outlasts its clip";
  // A changed field reaches the server with the next frame, hence the step before the gain is
  // read.
  s->volume = 0.25f;
  frames(1);
  EXPECT_FLOAT_EQ(mixOf(*s).gain, 0.25f);
  s->gameObject().setActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(system->history().back().state, audio::PlayState::Stopped);
  s->gameObject().setActive(true);
  frames(1);
  ASSERT_EQ(system->history().size(), 2u);
  EXPECT_EQ(system->history().back().state, audio::PlayState::Playing);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  s->play();
  s->stop();  // cancels the play that waits for the end of the frame
  frames(1);
  EXPECT_EQ(system->history().size(), 2u);
}

struct SideCase {
  const char* name;
  float listenerYaw;  // degrees; 90 faces +X
  Vec3 offset;        // source from the listener
  float pan;          // -1 left, 1 right
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class SourceSide : public AudioScene, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SourceSide, PanFollowsTheObjectAroundTheListener) {
  const SideCase& c = GetParam();
  // Away from the origin, so that the listener's position matters: in the Left case the source
  // sits at (2, 1, 5), left of the ears but right of the origin.
  const Vec3 ears(5, 1, 5);
  listener(ears, c.listenerYaw);
  AudioSource* s = source("Sounds/test/tone", ears + c.offset);
  frames(1);
  EXPECT_NEAR(mixOf(*s).pan, c.pan, 1e-3f);
  s->transform().setPosition(ears - c.offset);  // to the other side
  frames(1);
  EXPECT_NEAR(mixOf(*s).pan, -c.pan, 1e-3f);
}

// Yaw 180 faces -Z with -X on the right, so an offset of +3 in X is heard on the left. The names
// become part of the test names and folders, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Table, SourceSide,
                         ::testing::Values(SideCase{"Right", 0, {3, 0, 0}, 1}, SideCase{"Left", 0, {-3, 0, 0}, -1},
                                           SideCase{"Ahead", 0, {0, 0, 4}, 0},
                                           SideCase{"RightOfAListenerFacingPlusX", 90, {0, 0, -3}, 1},
                                           SideCase{"LeftOfAListenerFacingMinusZ", 180, {3, 0, 0}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioScene, ListenerSwitchSilencesAndGlobalVolumeScales) {
  AudioSource* s = source("Sounds/test/tone");
  // A flat source leaves only the volumes and the listener switch to decide the gain.
  s->spatial = false;
  frames(1);
  EXPECT_FLOAT_EQ(mixOf(*s).gain, 1) << "a scene without a listener hears from the origin";

  GameObject* ears = listener();
  audio::setGlobalVolume(0.5f);
  EXPECT_FLOAT_EQ(audio::globalVolume(), 0.5f);
  frames(1);
  EXPECT_FLOAT_EQ(mixOf(*s).gain, 0.5f);

  // A disabled listener silences the scene, unlike a scene that never had one, which is heard at
  // full gain above.
  ears->getComponent<AudioListener>()->setEnabled(false);
  frames(1);
  EXPECT_EQ(mixOf(*s).gain, 0.0f);
  EXPECT_TRUE(s->isPlaying()) << "sounds play on while nobody listens";
  ears->getComponent<AudioListener>()->setEnabled(true);
  ears->setActive(false);
  frames(1);
  EXPECT_EQ(mixOf(*s).gain, 0.0f) << "an inactive listener hears nothing either";
  ears->setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(mixOf(*s).gain, 0.5f);
  EXPECT_EQ(system->activeListener(), ears->getComponent<AudioListener>());

  // Set values are clamped to 0..1. The last row leaves 0.3 behind, which the checks after the
  // loop rely on.
  struct {
    float set, read;
  } const volumes[] = {{1.5f, 1}, {-0.2f, 0}, {0.3f, 0.3f}};
  for (auto v : volumes) {
    audio::setGlobalVolume(v.set);
    EXPECT_FLOAT_EQ(audio::globalVolume(), v.read) << v.set;
  }
  const int problems = log::problemCount();
  // NaN has no place in the range: it is refused with one logged problem and the old volume stays.
  audio::setGlobalVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(log::problemCount(), problems + 1);
  EXPECT_FLOAT_EQ(audio::globalVolume(), 0.3f);
  AudioSystem next(audio::AudioServer::Options{.backend = audio::AudioServer::Backend::Null});
  EXPECT_FLOAT_EQ(next.server().listener().volume, 0.3f) << "the volume outlives a world";
}

struct MissingCase {
  const char* name;
  const char* clip;
  int problems;  // the missing file and the bad file are reported once in all; an empty clip once per source
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingClip : public AudioScene, public ::testing::WithParamInterface<MissingCase> {};

// The source is asked to play on creation and by two calls, then a second object tries the same
// clip. With an empty clip that makes 2 problems, one for each source, however often it is asked.
TEST_P(MissingClip, LogsOnceAndDoesNothing) {
  const MissingCase& c = GetParam();
  const int problems = log::problemCount();
  AudioSource* s = source(c.clip, Vec3(0), false);
  s->play();
  frames(1);
  s->play();
  frames(1);
  EXPECT_FALSE(s->isPlaying());
  // A one-shot with the same clip goes away instead of waiting for a sound.
  Ref<GameObject> shot = world.createObject("Shot");
  shot->addComponent<AudioSource>()->clip.path = c.clip;
  shot->addComponent<PlayAndDestroy>();
  // No record will ever reach Ended here, so PlayAndDestroy has to remove the object without one.
  frames(3);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(system->history().empty());
  EXPECT_EQ(log::problemCount(), problems + c.problems);
}

INSTANTIATE_TEST_SUITE_P(Table, MissingClip,
                         ::testing::Values(MissingCase{"NoSuchFile", "Sounds/test/nothing", 1},
                                           MissingCase{"DoesNotDecode", "Sounds/test/broken", 1},
                                           MissingCase{"NoClipSet", "", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioScene, DumpNamesWhatPlays) {
  source("Sounds/test/tone");
  // Without this frame the play would still be waiting and both lists would lack the clip.
  frames(1);
  const nlohmann::json d = buildDump(world)["audio"];
  EXPECT_EQ(d["backend"], "null");
  EXPECT_EQ(d["playing"], nlohmann::json::array({"Sounds/test/tone"}));
  EXPECT_EQ(d["played"], nlohmann::json::array({"Sounds/test/tone"}));
}

}  // namespace
}  // namespace engine
