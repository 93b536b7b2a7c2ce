#include "game/core/f_func.h"

#include <cmath>
#include <cstdio>

#include "engine/core/random.h"
#include "engine/scene/scene.h"

namespace game {

std::string FFunc::__TimeFormatter(float seconds, bool forceHHMMSS) {
  // Play time is never negative; NaN and negatives read as 0, and the cap
  // keeps the integer conversion defined for absurd values.
  double s = seconds > 0 ? double(seconds) : 0.0;
  if (s > 1e12) s = 1e12;
  const long long total = static_cast<long long>(std::floor(s));
  const long long hours = total / 3600;
  const long long minutes = (total / 60) % 60;
  const long long secs = total % 60;
  char text[64];
  if (hours != 0 || forceHHMMSS)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, secs);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
  return text;
}

std::optional<std::string> FFunc::__LoadSprite(const std::string& _path) {
  if (_path.empty()) return std::nullopt;
  for (const char* extension : {".png", ".jpg"})
    if (engine::resources().readFile(_path + extension)) return _path;
  return std::nullopt;
}

int FFunc::__RandomPlusMinus() { return engine::gameRandom().rangeInclusive(0, 1) == 1 ? -1 : 1; }

}  // namespace game
