#pragma once
// Facilities of the device the game runs on: its language, network, safe
// area, the application's own identity, and opening links in the browser.
// Desktop values come from the environment; everything a test or the
// headless runner needs to pin down is configuration.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

/// A rectangle in pixels, top-left origin.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct DeviceConfig {
  std::string kind = "desktop";           ///< "mobile" or "desktop" (the game tests "mobile")
  std::string appVersion = "0.1";         ///< shown in menus
  std::string appIdentifier;              ///< store identifier; the application names it
  std::string language;                   ///< overrides the environment when not empty
  NetworkReachability reachability = NetworkReachability::ViaLocalArea;
  float dpi = 96;                         ///< pixels per inch of the screen
  float safeInsetLeft = 0, safeInsetRight = 0, safeInsetTop = 0, safeInsetBottom = 0;  ///< pixels
};

class Device {
 public:
  /// Opens a link; returns false when it could not be started.
  using LinkOpener = std::function<bool(std::string_view url)>;

  explicit Device(DeviceConfig config = {});

  const DeviceConfig& config() const { return config_; }
  void setConfig(DeviceConfig config) { config_ = std::move(config); }

  bool isMobile() const { return config_.kind == "mobile"; }
  /// The device language as one English word ("English", "Russian",
  /// "ChineseSimplified", ... or "Unknown"): the configured name if any,
  /// else from LC_ALL, LC_MESSAGES, LANG (the first one set and not empty).
  std::string languageName() const;
  NetworkReachability reachability() const { return config_.reachability; }
  /// The part of a screen of this size that no notch or rounded corner covers.
  PixelRect safeArea(glm::ivec2 screen) const;
  float dpi() const { return config_.dpi; }
  /// Density-independent units (1/160 inch) of a length in pixels.
  float pixelsToDp(float pixels) const { return pixels * 160.f / config_.dpi; }
  const std::string& appVersion() const { return config_.appVersion; }
  const std::string& appIdentifier() const { return config_.appIdentifier; }

  /// Opens `url` in the system browser (xdg-open, started directly, never
  /// through a shell, with the URL as its one argument). Returns false, with
  /// a log line, for anything but an http, https or mailto link. xdg-open is
  /// looked for in the absolute folders of PATH only.
  bool openLink(std::string_view url) const;
  /// Replaces how links open (tests and headless runs record instead);
  /// an empty function restores the system browser.
  void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

 private:
  DeviceConfig config_;
  LinkOpener opener_;
};

/// A locale string ("ru_RU.UTF-8", "zh_TW", "pt-BR", "C") as a language name.
std::string languageFromLocale(std::string_view locale);

/// Starts `program` with `args` (argv[1..]) in a detached process, looked up
/// on PATH, without a shell. False when the process could not be created.
bool spawnDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace engine
