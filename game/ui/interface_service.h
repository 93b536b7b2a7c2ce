#pragma once
// The interface's side of the game's UI service: the loading screen, the
// message popups and the two speech bubbles of story lines.
#include "game/core/ui_service.h"

namespace game::ui {

class InterfaceService final : public UiService {
 public:
  engine::GameObject* message(const std::string& text, float seconds, const std::string& iconPath) override;
  engine::GameObject* messageGiftReward(const std::string& text, const std::string& iconPath) override;
  void messageDialogLeft(const std::string& text, float seconds) override;
  void messageDialogRight(const std::string& text, float seconds) override;
  engine::GameObject* createLoading() override;
};

inline constexpr const char* kMessageTemplate = "UI/Message";
inline constexpr const char* kDialogLeftTemplate = "Engine/UI/Dialogs/DialogLeft";
inline constexpr const char* kDialogRightTemplate = "Engine/UI/Dialogs/DialogRight";
inline constexpr float kRewardNoticeSeconds = 3;

}  // namespace game::ui
