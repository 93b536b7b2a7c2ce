// The game's own sounds: the committed files are what the sound book
// renders, every sound the game names is there, and every template plays its
// clip and (one-shots) goes away when it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/audio_scene.h"
#include "engine/core/log.h"
#include "tools/sounds/sound_book.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
// HL_SOURCE_DIR has to be a string literal, because it is joined to "/assets" by literal
// concatenation.
const fs::path kAssets = HL_SOURCE_DIR "/assets";

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparisons need. A
// file that can't be opened reads as an empty string, so it shows up as a mismatch and not as an
// exception.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Parsed and rendered once, on the first call, then shared by the tests. Parsing runs with
// exceptions off, and a book that readBook refuses becomes an empty list.
const std::vector<sounds::BookEntry>& book() {
  static const std::vector<sounds::BookEntry> entries = [] {
    const auto doc = nlohmann::json::parse(readAll(kAssets / "Sounds/sounds.json"), nullptr, false);
    auto read = sounds::readBook(doc, "sounds.json");
    return read ? *read : std::vector<sounds::BookEntry>{};
  }();
  return entries;
}

TEST(SoundAssets, CommittedFilesAreWhatTheBookRenders) {
  // An empty book would let the loop below pass without comparing anything.
  ASSERT_FALSE(book().empty());
  std::set<std::string> named;
  for (const auto& e : book()) {
    named.insert(e.path + ".wav");
    EXPECT_EQ(readAll(kAssets / (e.path + ".wav")), std::string(e.wav.begin(), e.wav.end()))
        << e.path << ": run hollow_sounds assets/Sounds/sounds.json assets";
    if (!e.templateText.empty()) {
      named.insert(e.path + ".tpl.json");
      EXPECT_EQ(readAll(kAssets / (e.path + ".tpl.json")), e.templateText) << e.path;
    }
    EXPECT_LT(e.seconds, 5.0) << e.path << ": sounds stay short";
  }
  // The reverse check: a file left behind after its entry was renamed or removed fails here.
  // generic_string gives forward slashes on each platform, so the paths match those built from the
  // book.
  for (const auto& f : fs::recursive_directory_iterator(kAssets / "Sounds")) {
    const std::string rel = fs::relative(f.path(), kAssets).generic_string();
    if (f.is_regular_file() && rel != "Sounds/sounds.json") {
      EXPECT_TRUE(named.count(rel)) << rel << " is not in the book";
    }
  }
}

TEST(SoundAssets, EverySoundTheGameNamesIsThere) {
  std::vector<std::string> paths = {"click", "clickObject", "coin", "item", "punch", "Eating", "Driking", "Door",
                                    "Weapons/pistols", "Weapons/shotguns", "Weapons/smgs", "Weapons/assaults",
                                    "Weapons/snipers", "Weapons/gun-reload", "Willem/m", "Willem/n", "Willem/o",
                                    "Willem/p"};
  // Two floors with steps 0 to 3 add eight names to the list.
  for (const char* floor : {"Grass", "Cement"})
    for (int n = 0; n < 4; ++n) paths.push_back(std::string("Steps/") + floor + "/step" + std::to_string(n));
  Resources store({kAssets.string()});
  registerAudioTypes();
  for (const auto& p : paths) {
    // Templates and clips share one name, so each path must resolve as both types.
    EXPECT_TRUE(store.exists<Template>("Sounds/Standart/" + p)) << p;
    EXPECT_TRUE(store.exists<SoundClip>("Sounds/Standart/" + p)) << p;
  }
}

TEST(SoundAssets, EveryTemplatePlaysItsClipAndOneShotsGoWhenItEnds) {
  registerAudioTypes();
  World world;
  world.setResources(std::make_shared<Resources>(std::vector<std::string>{kAssets.string()}));
  auto* system = world.addSubsystem(
      std::make_unique<AudioSystem>(audio::AudioServer::Options{.backend = audio::AudioServer::Backend::Null}));
  // Taken before the templates load, so problems logged while loading, instantiating or playing
  // all count.
  const int problems = log::problemCount();
  struct Live {
    Ref<GameObject> object;
    int lastFrame;  // a one-shot is gone by the end of this frame
    bool loop;
  };
  std::map<std::string, Live> live;
  int frames = 0;
  for (const auto& e : book()) {
    if (e.templateText.empty()) continue;
    auto t = world.resources().load<Template>(e.path);
    ASSERT_TRUE(t) << e.path;
    GameObject* o = world.instantiate(*t);
    AudioSource* s = o->getComponent<AudioSource>();
    ASSERT_TRUE(s) << e.path;
    // Rounds up to whole 60 Hz frames: 0.51 s is 30.6, so 31 frames. The small subtraction keeps a
    // 0.5 s clip at 30 when the product lands a hair above it.
    const int clipFrames = static_cast<int>(std::ceil(e.seconds * 60 - 1e-6));
    // A one-shot gets one frame of grace: with 30 clip frames it must be alive through frame 30
    // and gone at 31.
    live[e.path] = {o, clipFrames + 1, s->loop};
    // Runs one frame past the longest clip's limit.
    frames = std::max(frames, clipFrames + 2);
  }
  std::set<std::string> heard;
  for (int f = 1; f <= frames; ++f) {
    world.step(1.0f / 60.0f);
    // Gathered after each step, so the final check doesn't depend on how long the history keeps an
    // entry.
    for (const auto& r : system->history()) heard.insert(r.clip);
    for (auto& [path, l] : live) {
      if (l.loop || f < l.lastFrame) {
        EXPECT_TRUE(l.object) << path << " gone early at frame " << f;
      } else {
        EXPECT_FALSE(l.object) << path << " still there at frame " << f;
      }
    }
  }
  for (auto& [path, l] : live) EXPECT_TRUE(heard.count(path)) << path;
  EXPECT_EQ(log::problemCount(), problems);
}

}  // namespace
}  // namespace engine
