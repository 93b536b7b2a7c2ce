// The save store front and the persistence of the global state.
#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>

#include "core_fixture.h"
#include "tests/engine/store/reporting_child.h"
#include "engine/audio/audio_system.h"
#include "game/core/identity.h"
#include "game/core/load_save_class.h"
#include "game/core/s_player_prefs.h"
#include "game/core/setup_achivments.h"
#include "game/core/setup_main.h"
#include "game/core/shared_statics.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"

using game::LoadSaveClass;
using game::SPlayerPrefs;
using game::Vostrel;

namespace {

// Checks how the global game state is written to the store and read back. A typical test boots the
// services, changes the statics, saves, drops the process state and boots again to see what
// returns from disk. The statics belong to the process and not to the world, so that reset is what
// turns a second boot into a new run. Values planted in the store must go in after the restart and
// before the boot, because the boot loads them.
struct Save : test::Core {
  /// Runs the start-up of a first scene: tables, achievements, lists, load.
  void boot() { world.createObject("Services")->addComponent<Vostrel>()->startUp(); }

  // Matching with rfind at position 0 accepts the prefix only at the start of a name, so the live
  // store.bin is not counted. The save folder must exist, or the directory iterator throws.
  std::vector<std::filesystem::path> keptAside() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(saveDir))
      if (e.path().filename().string().rfind("store.bin.damaged-", 0) == 0) out.push_back(e.path());
    return out;
  }
};

TEST_F(Save, FirstRunDefaults) {
  struct Case {
    const char* device;
    bool autoShootInMobile;
    bool autoShoot;
  };
  // The device and the flag are set between restart and boot, because the boot derives the default
  // from them. Only a mobile device with the flag on starts with auto shoot; a desktop ignores the
  // flag.
  for (const Case& c : {Case{"mobile", false, false}, Case{"mobile", true, true}, Case{"desktop", true, false}}) {
    restartProcess();
    Vostrel::_Device = c.device;
    game::SetupMain::_AutoShootInMobile = c.autoShootInMobile;
    boot();
    // The flag is static, so it is put back here and does not leak into whatever runs next.
    game::SetupMain::_AutoShootInMobile = false;
    EXPECT_EQ(Vostrel::_AutoShoot, c.autoShoot) << c.device << " " << c.autoShootInMobile;
  }
  EXPECT_EQ(Vostrel::_LevelPlayer, 0);
  EXPECT_EQ(Vostrel::_Money, 0);
  EXPECT_EQ(Vostrel::_Food, 100);
  EXPECT_EQ(Vostrel::_Water, 100);
  EXPECT_FLOAT_EQ(Vostrel::_Setup_Sensitivity, 1);
  EXPECT_FLOAT_EQ(Vostrel::_Volume, 1);
  // The volume has to reach the audio system too, not only the static that mirrors it.
  EXPECT_FLOAT_EQ(engine::audio::globalVolume(), 1);
  EXPECT_EQ(Vostrel::_NamePlayer, "Player Name");
  EXPECT_EQ(game::MySkinStatics::_PrefabPlayer, "Skins/Players/0");
  EXPECT_EQ(game::MySkinStatics::_PrefabPlayerHat, "");
  // With nothing stored, the list still holds one unlocked skin, the same one that _PrefabPlayer
  // names.
  ASSERT_EQ(Vostrel::_SkinDictionary.size(), 1u);
  EXPECT_EQ(Vostrel::_SkinDictionary[0]->_PrefabMaterialPath, "Skins/Players/0");
  EXPECT_TRUE(Vostrel::_SkinDictionary[0]->stateUnlock);
  EXPECT_TRUE(Vostrel::_HatDictionary.empty());
  EXPECT_TRUE(Vostrel::_BackPack.empty());
  EXPECT_TRUE(Vostrel::_weaponsUpgrade.empty());
  for (const auto& a : Vostrel::_Achivments) EXPECT_FALSE(a->_Completed);
  EXPECT_FALSE(std::filesystem::exists(saveDir / "store.bin"));  // reading writes nothing
}

TEST_F(Save, TheDefaultNameIsTheInterfaceTextOfTheCurrentLanguage) {
  game::setDeviceLanguage("German");
  boot();
  // Comparing with the table entry keeps the test independent of the German wording, while the
  // next check proves that the table did not stay in English.
  EXPECT_EQ(Vostrel::_NamePlayer, game::VostrelTranslateConts::_Translate[115]);
  EXPECT_NE(Vostrel::_NamePlayer, "Player Name");
}

TEST_F(Save, EveryKeyAndListSurvivesASaveAndARestart) {
  boot();
  // The scalars below all get values that differ from their first-run defaults, so a key that is
  // not saved or not loaded shows up as its default after the restart.
  Vostrel::_LevelPlayer = 7;
  Vostrel::_Money = -12;
  Vostrel::_Water = 35;
  Vostrel::_Food = 0;
  Vostrel::_NamePlayer = "Ана: \"ночная\"; смена";  // scalar texts may hold anything
  game::MySkinStatics::_PrefabPlayer = "_HollowLanterns/Skins/Players/Man0";
  game::MySkinStatics::_PrefabPlayerHat = "Skins/Hats/2";
  Vostrel::_Setup_Sensitivity = 2.75f;
  Vostrel::_Volume = 0.4f;
  Vostrel::_AutoShoot = true;
  Vostrel::_SkinDictionary.push_back(std::make_shared<game::SkinClasses>(game::SkinClasses{"Skins/Players/3", false}));
  Vostrel::_HatDictionary.push_back(std::make_shared<game::HatClasses>(game::HatClasses{"Skins/Hats/2", true}));
  Vostrel::_HatDictionary.push_back(std::make_shared<game::HatClasses>(game::HatClasses{"Skins/Hats/5", false}));
  for (auto [name, count] : std::initializer_list<std::pair<const char*, int>>{{"apple", 3}, {"key_blue", 0}, {"axe", 1}})
    Vostrel::_BackPack.push_back(std::make_shared<game::BackPacks>(game::BackPacks{name, count}));
  Vostrel::_Achivments[0]->_Completed = true;
  Vostrel::_Achivments[3]->_Stars = 2;
  Vostrel::_Achivments[3]->_Count = -4;
  Vostrel::_Pets.push_back(std::make_shared<game::PetClass>(game::PetClass{"cat", 1, 2, 3, 4, 5}));
  Vostrel::_weaponsUpgrade.push_back(
      std::make_shared<game::weaponUpgrade>(game::weaponUpgrade{"glock_17", 3, 2, 1, 0, 3}));
  LoadSaveClass::_SaveData();

  // The fallback "?" is a text no list is saved as, so a key that was never written cannot pass
  // for a saved one.
  EXPECT_EQ(SPlayerPrefs::GetString("_BackPack", "?"), "apple:3;axe:1;");  // the empty entry is dropped
  // A record holds the task number, stars, completed flag and count. Task 3 with two stars and a
  // count of -4 becomes "3:2:False:-4;". Tasks without progress are written as well.
  EXPECT_EQ(SPlayerPrefs::GetString("_Achivments", "?"), "0:0:True:0;1:0:False:0;2:0:False:0;3:2:False:-4;4:0:False:0;");
  EXPECT_EQ(SPlayerPrefs::GetString("_SkinDictionary", "?"), "Skins/Players/0:True;Skins/Players/3:False;");
  EXPECT_EQ(SPlayerPrefs::GetInt("_AutoShoot", -1), 1);

  // Without this reset the checks below would see the values assigned above rather than those read
  // from the store.
  restartProcess();
  boot();
  EXPECT_EQ(Vostrel::_LevelPlayer, 7);
  EXPECT_EQ(Vostrel::_Money, -12);
  EXPECT_EQ(Vostrel::_Water, 35);
  EXPECT_EQ(Vostrel::_Food, 0);
  EXPECT_EQ(Vostrel::_NamePlayer, "Ана: \"ночная\"; смена");
  EXPECT_EQ(game::MySkinStatics::_PrefabPlayer, "_HollowLanterns/Skins/Players/Man0");
  EXPECT_EQ(game::MySkinStatics::_PrefabPlayerHat, "Skins/Hats/2");
  EXPECT_FLOAT_EQ(Vostrel::_Setup_Sensitivity, 2.75f);
  EXPECT_FLOAT_EQ(Vostrel::_Volume, 0.4f);
  EXPECT_FLOAT_EQ(engine::audio::globalVolume(), 0.4f);
  EXPECT_TRUE(Vostrel::_AutoShoot);
  // The default skin appears once, although the boot supplies it when it is absent: the stored
  // list already contains it.
  const nlohmann::json expectedSkins = R"([{"_PrefabMaterialPath": "Skins/Players/0", "stateUnlock": true},
                                           {"_PrefabMaterialPath": "Skins/Players/3", "stateUnlock": false}])"_json;
  nlohmann::json skins = nlohmann::json::array(), hats = nlohmann::json::array(), pack = nlohmann::json::array(),
                 pets = nlohmann::json::array(), upgrades = nlohmann::json::array(), achievements = nlohmann::json::array();
  for (auto& s : Vostrel::_SkinDictionary) skins.push_back(*s);
  for (auto& h : Vostrel::_HatDictionary) hats.push_back(*h);
  for (auto& b : Vostrel::_BackPack) pack.push_back(*b);
  for (auto& p : Vostrel::_Pets) pets.push_back(*p);
  for (auto& w : Vostrel::_weaponsUpgrade) upgrades.push_back(*w);
  for (auto& a : Vostrel::_Achivments) achievements.push_back(*a);
  // Comparing the dumps checks the order of the elements and each of their fields together.
  EXPECT_EQ(skins, expectedSkins);
  EXPECT_EQ(hats, R"([{"_PrefabPath": "Skins/Hats/2", "stateUnlock": true},
                      {"_PrefabPath": "Skins/Hats/5", "stateUnlock": false}])"_json);
  EXPECT_EQ(pack, R"([{"_NameItem": "apple", "_Count": 3}, {"_NameItem": "axe", "_Count": 1}])"_json);
  EXPECT_EQ(pets, R"([{"_Class": "cat", "_Skill": 1, "_Age": 2, "_Wash": 3, "_Eat": 4, "_Happy": 5}])"_json);
  EXPECT_EQ(upgrades, R"([{"_Name": "glock_17", "_Damage": 3, "_magazinCount": 2, "_timeReload": 1,
                           "_speedShoot": 0, "_critical": 3}])"_json);
  // Achievements are read by index, because the boot builds the table of five and the load only
  // fills in progress.
  EXPECT_TRUE(achievements[0]["_Completed"]);
  EXPECT_EQ(achievements[3]["_Stars"], 2);
  EXPECT_EQ(achievements[3]["_Count"], -4);
  EXPECT_EQ(achievements.size(), 5u);
}

// One stored list text, and what the loader makes of it.
struct ListCase {
  // Also selects the list to dump in listAfterLoad, so a new key needs a branch there.
  const char* key;
  const char* stored;
  const char* loaded;   ///< the list afterwards, as the dump shows it
  bool logs;            ///< a damaged element or text is reported
};

// Dumps the list that a store key fills, in list order. The upgrades are stored under
// "_weaponUpgrade", while their static is called _weaponsUpgrade. A key without a branch gives an
// empty array, which would let a case expecting [] pass without checking anything.
nlohmann::json listAfterLoad(const std::string& key) {
  nlohmann::json out = nlohmann::json::array();
  auto add = [&](const auto& list) {
    for (const auto& e : list) out.push_back(*e);
  };
  if (key == "_BackPack") add(Vostrel::_BackPack);
  if (key == "_SkinDictionary") add(Vostrel::_SkinDictionary);
  if (key == "_HatDictionary") add(Vostrel::_HatDictionary);
  if (key == "_Pets") add(Vostrel::_Pets);
  if (key == "_weaponUpgrade") add(Vostrel::_weaponsUpgrade);
  // The table is never empty after a boot, so only entries with some progress are dumped and an
  // untouched table compares equal to [].
  if (key == "_Achivments")
    for (const auto& a : Vostrel::_Achivments)
      if (a->_Completed || a->_Stars || a->_Count) out.push_back(*a);
  return out;
}

// Each record ends with a semicolon and its fields are split at colons. A text without the final
// semicolon is refused whole, so "apple:3" loads nothing. Otherwise a bad record is dropped alone:
// "apple:x;axe:1;" keeps the axe. Empty records are passed over silently and duplicates are kept
// as separate entries. A number that is too large, or has a space before it, makes its record bad.
TEST_F(Save, ListTextsLoadByTheRecordRules) {
  // Some rules belong to one kind of list. Flags ignore case, so "tRuE" loads, but "yes" is
  // refused. The default skin is appended when the stored list lacks it, yet a stored False for it
  // stands. Task number 7 has no entry in the table and is skipped without a report.
  const ListCase cases[] = {
      {"_BackPack", "", "[]", false},
      {"_BackPack", "apple:3", "[]", true},
      {"_BackPack", "apple:3;", R"([{"_NameItem": "apple", "_Count": 3}])", false},
      {"_BackPack", "apple:3;;axe:1;", R"([{"_NameItem": "apple", "_Count": 3}, {"_NameItem": "axe", "_Count": 1}])", false},
      {"_BackPack", "apple:3;apple:2;", R"([{"_NameItem": "apple", "_Count": 3}, {"_NameItem": "apple", "_Count": 2}])", false},
      {"_BackPack", "apple:x;axe:1;", R"([{"_NameItem": "axe", "_Count": 1}])", true},
      {"_BackPack", "apple:99999999999;axe:-1;", R"([{"_NameItem": "axe", "_Count": -1}])", true},
      {"_BackPack", "apple;axe:1;", R"([{"_NameItem": "axe", "_Count": 1}])", true},
      {"_BackPack", "apple: 3;", "[]", true},
      {"_Pets", "cat:1:2:3:4:5;dog:1:2;", R"([{"_Class": "cat", "_Skill": 1, "_Age": 2, "_Wash": 3, "_Eat": 4, "_Happy": 5}])", true},
      {"_weaponUpgrade", "ak47:1:1:1:1:1;", R"([{"_Name": "ak47", "_Damage": 1, "_magazinCount": 1, "_timeReload": 1, "_speedShoot": 1, "_critical": 1}])", false},
      {"_HatDictionary", "Skins/Hats/1:tRuE;Skins/Hats/2:yes;", R"([{"_PrefabPath": "Skins/Hats/1", "stateUnlock": true}])", true},
      {"_SkinDictionary", "Skins/Players/2:True;", R"([{"_PrefabMaterialPath": "Skins/Players/2", "stateUnlock": true},
                                                     {"_PrefabMaterialPath": "Skins/Players/0", "stateUnlock": true}])", false},
      {"_SkinDictionary", "Skins/Players/0:False;", R"([{"_PrefabMaterialPath": "Skins/Players/0", "stateUnlock": false}])", false},
      {"_Achivments", "7:1:True:1;", "[]", false},
      {"_Achivments", "0:0:True:0;", R"([{"_IDtask": 0, "_IDtranslate": 14, "_Completed": true, "_Stars": 0, "_Count": 0, "_CountMax": 1}])", false},
      {"_Achivments", "1:2:maybe:1;2:1:False;", "[]", true},
  };
  for (const ListCase& c : cases) {
    // The folder goes before the restart reopens the store, so no key from the previous case
    // remains.
    std::filesystem::remove_all(saveDir);
    restartProcess();
    // Cleared after the restart, so that only lines caused by this case's text decide the logging
    // check below.
    problems.clear();
    SPlayerPrefs::SetString(c.key, c.stored);
    boot();
    EXPECT_EQ(listAfterLoad(c.key), nlohmann::json::parse(c.loaded)) << c.key << " = \"" << c.stored << "\"";
    // Works in both directions: a damaged text must be reported, and a good one must produce no
    // warning at all.
    EXPECT_EQ(!problems.empty(), c.logs) << c.key << " = \"" << c.stored << "\"";
    if (c.logs) {
      EXPECT_TRUE(logged("save " + std::string(c.key))) << c.stored;
    }
  }
}

// A colon or semicolon inside a name would be read back as the end of a field or record. The save
// therefore leaves such an entry out and reports it by name, while its neighbours are still
// written.
TEST_F(Save, ANameWithASeparatorIsRefusedAtSave) {
  boot();
  for (const char* name : {"ap:ple", "axe", "key;blue"})
    Vostrel::_BackPack.push_back(std::make_shared<game::BackPacks>(game::BackPacks{name, 1}));
  Vostrel::_HatDictionary.push_back(std::make_shared<game::HatClasses>(game::HatClasses{"Hats/a:b", true}));
  LoadSaveClass::_SaveData();
  EXPECT_EQ(SPlayerPrefs::GetString("_BackPack", "?"), "axe:1;");
  EXPECT_EQ(SPlayerPrefs::GetString("_HatDictionary", "?"), "");
  EXPECT_TRUE(logged("\"ap:ple\""));
  EXPECT_TRUE(logged("\"key;blue\""));
  EXPECT_TRUE(logged("\"Hats/a:b\""));
}

TEST_F(Save, AutoShootAndValuesOfAnotherType) {
  struct Case {
    int stored;  ///< INT32_MIN: absent
    bool before;
    bool after;
  };
  // Only 0 and 1 change the flag. Any other number tried here, and an absent key, leaves the value
  // set before the boot: 5 keeps true as true and false as false.
  for (const Case& c : {Case{1, false, true}, Case{0, true, false}, Case{5, true, true}, Case{5, false, false},
                        Case{INT32_MIN, true, true}}) {
    std::filesystem::remove_all(saveDir);
    restartProcess();
    if (c.stored != INT32_MIN) SPlayerPrefs::SetInt("_AutoShoot", c.stored);
    // Assigned after the restart, which drops the process state, and before the boot, which reads
    // the stored number.
    Vostrel::_AutoShoot = c.before;
    boot();
    EXPECT_EQ(Vostrel::_AutoShoot, c.after) << c.stored;
  }
  restartProcess();
  // These four keys get a value of a type other than their own, and the load treats each as
  // absent. The text "500" is not converted to money, and the integer 0 does not silence the
  // volume.
  SPlayerPrefs::SetString("_Money", "500");
  SPlayerPrefs::SetInt("_Volume", 0);
  SPlayerPrefs::SetFloat("_NamePlayer", 1.5f);
  SPlayerPrefs::SetInt("_BackPack", 3);
  boot();
  EXPECT_EQ(Vostrel::_Money, 0);
  EXPECT_FLOAT_EQ(Vostrel::_Volume, 1);
  EXPECT_EQ(Vostrel::_NamePlayer, "Player Name");
  EXPECT_TRUE(Vostrel::_BackPack.empty());
}

TEST_F(Save, ATamperedStoreReadsAsDefaultsAndIsKeptAside) {
  boot();
  Vostrel::_Money = 900;
  LoadSaveClass::_SaveData();
  const auto file = saveDir / "store.bin";
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Keeps the index below in range, and shows that the save wrote a store of real size.
  ASSERT_GT(bytes.size(), 60u);
  // Flipping one bit leaves the length unchanged, so the store has to notice the damage from the
  // content.
  bytes[bytes.size() - 20] ^= 0x40;
  // The temporary stream closes at the end of this statement, so the altered bytes are in the file
  // before the restart opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  restartProcess();
  boot();
  EXPECT_EQ(Vostrel::_Money, 0);
  EXPECT_TRUE(keptAside().empty());  // reading alone moves nothing
  Vostrel::_Money = 5;
  // The first save after the damage is what moves the old file aside, before a new store takes its
  // name.
  LoadSaveClass::_SaveData();
  const auto aside = keptAside();
  ASSERT_EQ(aside.size(), 1u);
  // The equal size indicates that the altered file itself was kept, not the new store.
  EXPECT_EQ(std::filesystem::file_size(aside[0]), bytes.size());

  // A further run shows that the replacement store opens normally and holds the new value.
  restartProcess();
  boot();
  EXPECT_EQ(Vostrel::_Money, 5);
}

TEST_F(Save, AStoreUnderAnotherPasswordReadsAsDefaults) {
  boot();
  Vostrel::_Money = 900;
  LoadSaveClass::_SaveData();
  // The two halves of restartProcess() are done by hand here, because that helper would reopen the
  // store with the matching password.
  game::core::resetProcessState();
  SPlayerPrefs::configure(saveDir, "another password");
  boot();
  EXPECT_EQ(Vostrel::_Money, 0);
  EXPECT_TRUE(logged("unreadable save store"));
}

// A process killed at any moment of a loop of saves leaves a store that
// opens, with one whole save in it (every key from the same save).
TEST_F(Save, AKilledProcessLeavesALoadableStore) {
  boot();
  LoadSaveClass::_SaveData();  // the key of this store is derived once, before the loop
  std::int32_t mostSaves = 0;
  for (int round = 0; round < 4; ++round) {
    // Waiting for 3, 10, 17 and 24 reports makes the kill land at a different point of the loop in
    // each round.
    const int saves = 3 + round * 7;
    engine::testing::ReportingChild child([](const std::function<void()>& report) {
      // Bounded so that a lost parent cannot leave it running for ever.
      for (std::int32_t i = 1; i < 100000; ++i) {
        // Money, level and the backpack count carry the same number, so a store mixing two saves
        // would show as values that disagree.
        Vostrel::_Money = i;
        Vostrel::_LevelPlayer = i;
        Vostrel::_BackPack.assign(1, std::make_shared<game::BackPacks>(game::BackPacks{"apple", i}));
        LoadSaveClass::_SaveData();
        // Reported only once the save has returned, so the parent may expect any reported save to
        // be on disk.
        report();
      }
    });
    ASSERT_TRUE(child.waitForReports(saves)) << "the saving child ended early";
    ASSERT_TRUE(child.kill());

    // Opened directly through the engine's store, so the checks see what is in the file and not
    // the parent's own statics, which the child's loop does not change.
    engine::SaveStore store(saveDir, "test password");
    ASSERT_FALSE(store.damaged()) << "round " << round;
    // The fallbacks -1 and -2 differ, so two missing keys cannot pass as equal.
    const std::int32_t money = store.getInt("_Money", -1);
    EXPECT_EQ(store.getInt("_LevelPlayer", -2), money);
    // The child may save again between its last awaited report and the kill, so the number can
    // exceed the awaited count but must not fall below it.
    EXPECT_GE(money, saves) << "a reported save is not on disk";
    mostSaves = std::max(mostSaves, money);
    // Money 0 is the save before the loop (its backpack was empty).
    EXPECT_EQ(store.getText("_BackPack", "?"), money == 0 ? "" : "apple:" + std::to_string(money) + ";");
  }
  EXPECT_GT(mostSaves, 0);  // the kills did land inside the loop
}

}  // namespace

namespace {

// Stores written by earlier builds open only under the same folder and
// password: the game's names for its store must never drift.
TEST(StoreIdentity, KeepsTheNamesThatEarlierStoresWereWrittenUnder) {
  // The expected names are spelled out as literals, so changing one in the game fails here instead
  // of silently leaving existing saves unopened.
  const engine::StoreIdentity& id = game::storeIdentity();
  EXPECT_EQ(id.folderName, "hollow-lanterns");
  EXPECT_EQ(id.passwordVariable, "HOLLOW_SAVE_PASSWORD");
  EXPECT_EQ(id.defaultPassword, "Kelpmaw947");
}

}  // namespace
