/*
 * Defines the process-wide skin, hat, character and dialog values, recording a start value for
 * each so that restoreStartValues can put it back.
 */
#include "game/core/shared_statics.h"

#include "game/core/start_values.h"

namespace game {

std::string MySkinStatics::_PrefabPlayer = startValue(MySkinStatics::_PrefabPlayer);
std::string MySkinStatics::_PrefabPlayerHat = startValue(MySkinStatics::_PrefabPlayerHat);
std::int32_t SelectCharacterCStatics::_SelectIdCharacter = startValue(SelectCharacterCStatics::_SelectIdCharacter, -1);
bool DialogsStatics::_isShowDialog = startValue(DialogsStatics::_isShowDialog, false);

}  // namespace game
