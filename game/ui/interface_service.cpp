#include "game/ui/interface_service.h"

#include "game/ui/message.h"
#include "game/ui/ui_common.h"

namespace game::ui {

namespace {

engine::World* world() { return engine::World::current(); }

engine::GameObject* popup(const char* path, const std::string& text, float seconds, const std::string& iconPath) {
  engine::World* w = world();
  return w ? createMessage(*w, path, text, seconds, iconPath) : nullptr;
}

}  // namespace

engine::GameObject* InterfaceService::message(const std::string& text, float seconds, const std::string& iconPath) {
  return popup(kMessageTemplate, text, seconds, iconPath);
}

// The reward window comes with the gifts; until then the reward is told as
// a notice of the usual length.
engine::GameObject* InterfaceService::messageGiftReward(const std::string& text, const std::string& iconPath) {
  return message(text, kRewardNoticeSeconds, iconPath);
}

void InterfaceService::messageDialogLeft(const std::string& text, float seconds) {
  popup(kDialogLeftTemplate, text, seconds, "");
}

void InterfaceService::messageDialogRight(const std::string& text, float seconds) {
  popup(kDialogRightTemplate, text, seconds, "");
}

engine::GameObject* InterfaceService::createLoading() {
  engine::World* w = world();
  return w ? createBlackOverlay(*w, "LoadingCanvas") : nullptr;
}

}  // namespace game::ui
