#pragma once
// Which language the text tables are filled in.
#include <string>

namespace game {

/// The device's language as one English word ("English", "Russian",
/// "ChineseTraditional", ... or "Unknown"): the --language option when it
/// was given, else from the environment (LC_ALL, LC_MESSAGES, LANG).
const std::string& deviceLanguage();
/// Sets the device language (empty: from the environment again).
void setDeviceLanguage(const std::string& language);

/// The effective language of the text tables: Vostrel::_Language when the
/// player chose one, else the device language, with every Chinese variant
/// read as "Chinese".
std::string effectiveLanguage();

}  // namespace game
