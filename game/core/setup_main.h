#pragma once
// Fixed configuration of the game. The outside links and ad unit
// identifiers belong to the publisher and come from the configuration file
// "Config/SetupMain.json" of the resource store; the rest is fixed here.
#include <array>
#include <string>
#include <string_view>

namespace game {

struct SetupMain {
  static std::string _linkYotube;    ///< the maker's video channel (main menu)
  static std::string _linkDiscrod;   ///< the community chat (main menu)
  static std::string _linkTelegram;  ///< the messenger channel (main menu)
  static std::string _linkPolicy;    ///< the full privacy policy page
  static std::string _BannerUnit;    ///< ad unit of the banner format
  static std::string _InterUnit;     ///< ad unit of the interstitial format
  static std::string _RewardUnit;    ///< ad unit of the rewarded format

  static constexpr std::string_view _WebGL_namefilesave = "Vostrel8dusk8hollowers";
  static constexpr std::string_view _PathGame = "_HollowLanterns/";
  static constexpr std::array<std::string_view, 11> _Languages = {
      "English", "Russian", "Turkish", "Spanish", "Portuguese", "Arabic",
      "German",  "French",  "Italian", "Indonesian", "Polish"};
  static constexpr std::string_view _StartSceneMain = "GameMode";
  static constexpr std::string_view _StartSceneGameMode = "SelectCharacter";
  // Switches of the shipped build; plain statics so that a test can run
  // the other setting. The game itself never changes them.
  static inline bool _dontShootMyBots = true;    ///< player hits hurt only while set, never "Bot"
  static inline bool _AutoShootInMobile = false; ///< "mobile" starts with automatic fire on
  static inline bool _ShowMainLevels = false;    ///< the level counter is shown
  static inline bool _SetupTabWeapon = true;     ///< the settings show the weapon tab

  /// Where the configurable values live in the resource store.
  static constexpr std::string_view kConfigPath = "Config/SetupMain.json";
  /// Takes the links and ad units from a configuration document (a JSON
  /// object of texts named like the fields). Unknown keys and values that are
  /// not texts are logged and skipped; returns false when `json` is not an object.
  static bool applyConfig(std::string_view json, std::string_view where);
};

}  // namespace game
