#pragma once
// Small static helpers: time formatting, a random sign, pictures by path.
#include <optional>
#include <string>

namespace game {

struct FFunc {
  /// "m:ss"-style play time: "{0:00}:{1:00}" of minutes and seconds, or
  /// "{0}:{1:00}:{2:00}" with hours when there are any or when forced.
  /// Seconds are cut to whole seconds, so a field never reads "60".
  static std::string __TimeFormatter(float seconds, bool forceHHMMSS);
  /// -1 or 1 with equal chance, never 0 (the game's random source).
  static int __RandomPlusMinus();
  /// The picture at resource path `_path`, in the form the image widgets
  /// take (its path), or none when no PNG or JPEG lies there.
  static std::optional<std::string> __LoadSprite(const std::string& _path);
};

}  // namespace game
