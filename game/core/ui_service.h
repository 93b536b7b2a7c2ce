#pragma once
// How the game shows a message, a dialog bubble or the loading screen.
// The interface module (game/ui) provides the service and installs it from
// its register function; until one is installed, a stand-in logs each call
// and shows nothing. Game code calls it through Vostrel._Message and the
// other Vostrel operations.
#include <string>

#include "engine/scene/scene.h"

namespace game {

class UiService {
 public:
  virtual ~UiService() = default;
  /// Message popup for `seconds` with an optional icon; the popup's object.
  virtual engine::GameObject* message(const std::string& text, float seconds, const std::string& iconPath) = 0;
  /// Reward notice; its object.
  virtual engine::GameObject* messageGiftReward(const std::string& text, const std::string& iconPath) = 0;
  virtual void messageDialogLeft(const std::string& text, float seconds) = 0;
  virtual void messageDialogRight(const std::string& text, float seconds) = 0;
  /// The loading screen; its object.
  virtual engine::GameObject* createLoading() = 0;
};

/// The installed service, or the logging stand-in.
UiService& uiService();
/// Installs `service` (it must outlive its use); none puts the stand-in back.
void provideUiService(UiService* service);

}  // namespace game
