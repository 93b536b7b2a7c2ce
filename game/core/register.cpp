/*
 * Connects the game to the engine at process level: it registers the component classes and dump
 * sections, applies the launch options, and returns process-wide state to its beginning. The
 * launch options set the save directory, the device language and the device kind before the
 * configuration text is handed to SetupMain. LoadSaveClass reads the device kind and saved values,
 * so the options have to be applied before progress is loaded. The reset relies on the statics
 * that other files enter through startValue, and handles the translation state by hand.
 */
#include "game/core/register.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/core/activate_object.h"
#include "game/core/animation_starters.h"
#include "engine/audio/audio_scene.h"
#include "game/core/destroy_object.h"
#include "game/core/device_info.h"
#include "game/core/event_manager.h"
#include "game/core/held_items.h"
#include "game/core/language.h"
#include "game/core/load_game.h"
#include "game/core/object_id.h"
#include "game/core/prefab_s.h"
#include "game/core/rooms.h"
#include "game/core/rotate_object.h"
#include "game/core/s_player_prefs.h"
#include "game/core/scene_filters.h"
#include "game/core/setup_achivments.h"
#include "game/core/setup_main.h"
#include "game/core/shared_statics.h"
#include "game/core/size_by_distance.h"
#include "game/core/spawn_player.h"
#include "game/core/start_values.h"
#include "game/core/state_dump.h"
#include "game/core/translate.h"
#include "game/core/volume_mute.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"

namespace game::core {

void registerTypes() {
  engine::registerSceneTypes();
  engine::registerClass<Vostrel>();
  engine::registerClass<LoadGame>();
  engine::registerClass<LoadPromo>();
  engine::registerClass<EventManager>();
  engine::registerClass<PrefabS>();
  engine::registerClass<Translate>();
  engine::registerClass<VostrelTranslateConts>();
  engine::registerClass<ObjectId>();
  engine::registerClass<DestroyObject>();
  engine::registerClass<DestroyObjectDistance>();
  engine::registerClass<ActivateObject>();
  engine::registerClass<RotateObject>();
  engine::registerClass<Rooms>();
  engine::registerClass<RoomsVolume>();
  engine::registerClass<RoomsFollower>();
  engine::registerClass<SizeByDistance>();
  engine::registerClass<NIckName3D>();
  engine::registerClass<IfCharacterDelete>();
  engine::registerClass<IfAchivComplete>();
  engine::registerClass<LevelDestroy>();
  engine::registerClass<SpawnPlayer>();
  engine::registerClass<volumeMute>();
  engine::registerClass<DeviceInfo>();
  engine::registerClass<RandomAnimation>();
  engine::registerClass<SetAnimationProperties>();
  engine::registerClass<Weapons>();
  engine::registerClass<toolCanvas>();
  engine::registerClass<valueWeapon>();
  engine::registerClass<valueTool>();
  engine::addDumpSection("state", buildStateDump);
  // The windows open now, by object name, oldest first.
  engine::addDumpSection("windows", [](engine::World&) {
    nlohmann::json names = nlohmann::json::array();
    // Starts as an explicit array so that no open windows gives [] and not null. References that
    // have become empty are left out.
    for (const auto& w : Vostrel::_openedWindows)
      if (w) names.push_back(w->name());
    return names;
  });
}

void applyBootOptions(const std::string& saveDir, const std::string& language, const std::string& device) {
  SPlayerPrefs::configure(saveDir);
  // Replaces the remembered device language at once, even if it was read earlier. An empty text is
  // a valid input and means detection from the environment.
  setDeviceLanguage(language);
  // _LoadData compares this text with "mobile" exactly, so another spelling would not switch on
  // the automatic fire meant for mobile devices.
  Vostrel::_Device = device.empty() ? "desktop" : device;
  // A missing file does not stop the boot; it costs a warning and SetupMain keeps the values it
  // has.
  if (auto config = engine::resources().readFile(SetupMain::kConfigPath))
    SetupMain::applyConfig(*config, SetupMain::kConfigPath);
  else
    engine::log::warn(SetupMain::kConfigPath, "missing; the links and ad units stay empty");
}

void resetProcessState() {
  restoreStartValues();
  // Table, flag and language belong together for both classes: a flag left true over an emptied
  // table would claim that texts are loaded.
  for (auto* table : {&Translate::_Translate, &VostrelTranslateConts::_Translate}) table->clear();
  Translate::initialization = VostrelTranslateConts::initialization = false;
  Translate::_Language.clear();
  VostrelTranslateConts::_Language.clear();
  // The volume was pushed into the audio engine by _LoadData, so restoring the game's statics
  // alone would leave the last player's setting in force. The 1 equals the default that _LoadData
  // uses for "_Volume".
  engine::audio::setGlobalVolume(1);
}

}  // namespace game::core
