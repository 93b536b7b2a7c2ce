#pragma once
// The interface's side of the game's UI service: the loading screen, and
// until the dialog system comes, a plain notice for messages (a panel at the
// top of the screen that shows the text for its time and goes).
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

/// A notice with `text` (and the picture at `iconPath`, if any) for `seconds`.
engine::GameObject* showNotice(engine::World& world, const std::string& text, float seconds, const std::string& iconPath);

}  // namespace game::ui
