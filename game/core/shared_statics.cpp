#include "game/core/shared_statics.h"

namespace game {

std::string MySkinStatics::_PrefabPlayer;
std::string MySkinStatics::_PrefabPlayerHat;
std::int32_t SelectCharacterCStatics::_SelectIdCharacter = -1;
bool DialogsStatics::_isShowDialog = false;

}  // namespace game
