#pragma once
// Static fields of classes that later subsystems define, which the global
// state and the scene boot read or write. Each of those classes derives from
// its holder here (`class MySkin : public engine::Behaviour, public
// MySkinStatics`), so that `MySkin::_PrefabPlayer` names this very variable
// and the core needs no header of the subsystem above it.
#include <cstdint>
#include <string>

namespace game {

/// The chosen skin and hat (the appearance subsystem's MySkin); persisted.
struct MySkinStatics {
  static std::string _PrefabPlayer;     ///< resource path of the character skin
  static std::string _PrefabPlayerHat;  ///< resource path of the hat, "" for none
};

/// The chosen character (the selection screen's SelectCharacterC).
struct SelectCharacterCStatics {
  static std::int32_t _SelectIdCharacter;  ///< 0 or 1, -1 for none
};

/// The dialog system's flag (Dialogs), cleared at every scene boot.
struct DialogsStatics {
  static bool _isShowDialog;  ///< a staged dialog runs
};

}  // namespace game
