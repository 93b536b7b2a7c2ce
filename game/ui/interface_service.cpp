/*
 * Puts up the interface's popups in whichever world is current. The plain message and both speech
 * bubbles go through popup(), while the reward notice makes its own window and falls back to
 * message(). Without a current world nothing is made, and the calls that return an object give
 * null.
 */
#include "game/ui/interface_service.h"

#include "game/ui/message.h"
#include "game/ui/rewards.h"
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

// The reward notice: a window that pauses until OK; a notice of the usual
// length where the build has no such window.
engine::GameObject* InterfaceService::messageGiftReward(const std::string& text, const std::string& iconPath) {
  engine::World* w = world();
  // The fallback serves a null world too, because popup() checks the world again.
  if (!w || !w->resources().exists<engine::Template>(CanvasMessageReward::kTemplate))
    return message(text, kRewardNoticeSeconds, iconPath);
  // The text travels through a static slot, so it has to be there before the window is
  // instantiated.
  CanvasMessageReward::_SendText = text;
  engine::GameObject* notice = instantiatePath(*w, CanvasMessageReward::kTemplate);
  if (auto* n = notice ? notice->getComponent<CanvasMessageReward>() : nullptr; n && n->_Ico) {
    if (!iconPath.empty()) n->_Ico->setPicture(iconPath);
    // An empty path hides the icon, so the template's own picture does not show beside the text.
    n->_Ico->gameObject().setActive(!iconPath.empty());
  }
  return notice;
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
