/*
 * Copies progress between the global statics and the key-value save store. Loading reads the
 * single values first, then the lists, then the player's options, and hands the volume and the
 * options on to the running engine. Saving opens one batch and writes the same keys back, each
 * list packed into a single text. The two directions share key names and field positions, so a
 * change to a record's layout has to be made on both sides at once.
 */
#include "game/core/load_save_class.h"

#include "engine/audio/audio_scene.h"
#include "engine/scene/scene.h"
#include "game/core/internal/save_lists.h"
#include "game/core/player_options.h"
#include "game/core/s_player_prefs.h"
#include "game/core/setup_achivments.h"
#include "game/core/setup_main.h"
#include "game/core/shared_statics.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"

namespace game {
namespace {

using internal::ElementReader;
using internal::appendElement;
using internal::boolField;
using internal::intField;

constexpr const char* kDefaultSkin = "Skins/Players/0";

// Calls `read` for every element of the list under `key`, each with a
// reader that needs `count` fields.
template <class Read>
void forEachElement(const char* key, size_t count, Read read) {
  const std::string text = SPlayerPrefs::GetString(key, "");
  const auto elements = internal::splitList(text, key);
  for (size_t i = 0; i < elements.size(); ++i) {
    ElementReader r(elements[i], count, key, i);
    read(r);
  }
}

// Appends to the global lists without clearing them, so a second run in one process would add the
// saved skins, hats, items, pets and upgrades again. The field positions read here must match the
// order in which _SaveData writes them.
void loadLists() {
  forEachElement("_SkinDictionary", 2, [](ElementReader& r) {
    SkinClasses s{r.text(0), r.boolean(1)};
    // ok() is asked only after every field has been read, so one bad field in any position drops
    // the whole element instead of storing a half-read record.
    if (r.ok()) Vostrel::_SkinDictionary.push_back(std::make_shared<SkinClasses>(std::move(s)));
  });
  bool hasDefaultSkin = false;
  for (const auto& s : Vostrel::_SkinDictionary)
    if (s && s->_PrefabMaterialPath == kDefaultSkin) hasDefaultSkin = true;
  // Covers the first run, when the saved list is empty: the player then owns exactly one skin,
  // unlocked. The test compares paths only, so a saved entry for this skin keeps its own unlock
  // flag.
  if (!hasDefaultSkin) Vostrel::_SkinDictionary.push_back(std::make_shared<SkinClasses>(SkinClasses{kDefaultSkin, true}));

  forEachElement("_HatDictionary", 2, [](ElementReader& r) {
    HatClasses h{r.text(0), r.boolean(1)};
    if (r.ok()) Vostrel::_HatDictionary.push_back(std::make_shared<HatClasses>(std::move(h)));
  });
  forEachElement("_BackPack", 2, [](ElementReader& r) {
    BackPacks b{r.text(0), r.integer(1)};
    if (r.ok()) Vostrel::_BackPack.push_back(std::make_shared<BackPacks>(std::move(b)));
  });
  forEachElement("_Pets", 6, [](ElementReader& r) {
    PetClass p{r.text(0), r.integer(1), r.integer(2), r.integer(3), r.integer(4), r.integer(5)};
    if (r.ok()) Vostrel::_Pets.push_back(std::make_shared<PetClass>(std::move(p)));
  });
  forEachElement("_weaponUpgrade", 6, [](ElementReader& r) {
    weaponUpgrade w{r.text(0), r.integer(1), r.integer(2), r.integer(3), r.integer(4), r.integer(5)};
    if (r.ok()) Vostrel::_weaponsUpgrade.push_back(std::make_shared<weaponUpgrade>(std::move(w)));
  });
  // Progress merges into the built-in achievements; unknown numbers are ignored.
  forEachElement("_Achivments", 4, [](ElementReader& r) {
    const std::int32_t task = r.integer(0), stars = r.integer(1), count = r.integer(3);
    const bool completed = r.boolean(2);
    if (!r.ok()) return;
    // Only the three progress values are overwritten; the story line and the maximum count stay as
    // the built-in record has them.
    if (auto a = SetupAchivments::find(task)) {
      a->_Stars = stars;
      a->_Completed = completed;
      a->_Count = count;
    }
  });
}

}  // namespace

void LoadSaveClass::_LoadData() {
  // This is only a starting value, since a saved choice further down overrides it.
  if (Vostrel::_Device == "mobile" && SetupMain::_AutoShootInMobile) Vostrel::_AutoShoot = true;

  Vostrel::_LevelPlayer = SPlayerPrefs::GetInt("_LevelPlayer", 0);
  Vostrel::_Money = SPlayerPrefs::GetInt("_Money", 0);
  Vostrel::_Setup_Sensitivity = SPlayerPrefs::GetFloat("_Setup_Sensitivity", 1.0f);
  Vostrel::_Water = SPlayerPrefs::GetInt("_Water", 100);
  Vostrel::_Food = SPlayerPrefs::GetInt("_Food", 100);
  Vostrel::_Volume = SPlayerPrefs::GetFloat("_Volume", 1.0f);
  Vostrel::_NamePlayer = SPlayerPrefs::GetString("_NamePlayer", VostrelTranslateConts::text(115));

  // Here -1 stands for "never saved" and leaves the flag alone. On a mobile device with
  // _AutoShootInMobile set, a first run therefore keeps true, while a saved 0 turns it off again.
  const std::int32_t autoShoot = SPlayerPrefs::GetInt("_AutoShoot", -1);
  if (autoShoot == 1) Vostrel::_AutoShoot = true;
  if (autoShoot == 0) Vostrel::_AutoShoot = false;

  MySkinStatics::_PrefabPlayer = SPlayerPrefs::GetString("_PrefabPlayer", kDefaultSkin);
  MySkinStatics::_PrefabPlayerHat = SPlayerPrefs::GetString("_PrefabPlayerHat", "");

  loadLists();
  engine::audio::setGlobalVolume(Vostrel::_Volume);
  PlayerOptions::load();
  // With no current world the options are still loaded into the statics; they just reach no input
  // or window until someone calls apply.
  if (engine::World* world = engine::World::current()) PlayerOptions::apply(*world);
}

void LoadSaveClass::_SaveData() {
  // The batch lives until the function returns, so every Set below, including those made inside
  // PlayerOptions::save, belongs to it. A write placed above this line would fall outside the
  // atomic save.
  engine::SaveBatch batch(SPlayerPrefs::store());
  SPlayerPrefs::SetInt("_LevelPlayer", Vostrel::_LevelPlayer);
  SPlayerPrefs::SetInt("_Money", Vostrel::_Money);
  SPlayerPrefs::SetInt("_Water", Vostrel::_Water);
  SPlayerPrefs::SetInt("_Food", Vostrel::_Food);
  SPlayerPrefs::SetString("_NamePlayer", Vostrel::_NamePlayer);
  SPlayerPrefs::SetString("_PrefabPlayer", MySkinStatics::_PrefabPlayer);
  SPlayerPrefs::SetString("_PrefabPlayerHat", MySkinStatics::_PrefabPlayerHat);
  SPlayerPrefs::SetFloat("_Setup_Sensitivity", Vostrel::_Setup_Sensitivity);
  SPlayerPrefs::SetFloat("_Volume", Vostrel::_Volume);
  SPlayerPrefs::SetInt("_AutoShoot", Vostrel::_AutoShoot ? 1 : 0);
  PlayerOptions::save();

  std::string list;
  for (const auto& s : Vostrel::_SkinDictionary)
    if (s) appendElement(list, "_SkinDictionary", {s->_PrefabMaterialPath, boolField(s->stateUnlock)});
  SPlayerPrefs::SetString("_SkinDictionary", list);

  // One string serves all the lists in turn; without the clear, the hats would be saved with the
  // skins in front of them.
  list.clear();
  for (const auto& h : Vostrel::_HatDictionary)
    if (h) appendElement(list, "_HatDictionary", {h->_PrefabPath, boolField(h->stateUnlock)});
  SPlayerPrefs::SetString("_HatDictionary", list);

  list.clear();
  // Used-up items are left out: counts of 3, 0 and 1 save two elements, and the entry with 0 is
  // gone after the next load.
  for (const auto& b : Vostrel::_BackPack)
    if (b && b->_Count > 0) appendElement(list, "_BackPack", {b->_NameItem, intField(b->_Count)});
  SPlayerPrefs::SetString("_BackPack", list);

  list.clear();
  for (const auto& a : Vostrel::_Achivments)
    if (a)
      appendElement(list, "_Achivments",
                    {intField(a->_IDtask), intField(a->_Stars), boolField(a->_Completed), intField(a->_Count)});
  SPlayerPrefs::SetString("_Achivments", list);

  list.clear();
  for (const auto& p : Vostrel::_Pets)
    if (p)
      appendElement(list, "_Pets",
                    {p->_Class, intField(p->_Skill), intField(p->_Age), intField(p->_Wash), intField(p->_Eat),
                     intField(p->_Happy)});
  SPlayerPrefs::SetString("_Pets", list);

  // The key is "_weaponUpgrade" although the list is _weaponsUpgrade; loadLists reads the same
  // key, so both spellings have to stay.
  list.clear();
  for (const auto& w : Vostrel::_weaponsUpgrade)
    if (w)
      appendElement(list, "_weaponUpgrade",
                    {w->_Name, intField(w->_Damage), intField(w->_magazinCount), intField(w->_timeReload),
                     intField(w->_speedShoot), intField(w->_critical)});
  SPlayerPrefs::SetString("_weaponUpgrade", list);
}

}  // namespace game
