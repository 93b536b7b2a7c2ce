// The desktop's pause window: Escape opens and closes it, it holds the game
// paused with the cursor free, and its buttons reach the settings, the main
// menu and the end of the game.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/ui/controls.h"
#include "game/core/vostrel.h"
#include "game/player/pause_window.h"
#include "player_fixture.h"

namespace {

using game::PauseWindow;
using game::Vostrel;
using test::Sandbox;

struct PauseSandbox : Sandbox {
  engine::Application application;
  void SetUp() override {
    Sandbox::SetUp();
    world.setService(&application);
  }
  void tapKey(const char* name) {
    key(name, true);
    frames(1);
    key(name, false);
    frames(1);
  }
  void click(const char* button) {
    engine::GameObject* o = world.find(std::string("CanvasPause/Panel/") + button);
    ASSERT_NE(o, nullptr) << button;
    o->getComponent<engine::Button>()->click();
    frames(1);
  }
};

TEST_F(PauseSandbox, EscapeOpensAndClosesItWhileOtherWindowsAndPausesKeepItShut) {
  tapKey("Escape");
  ASSERT_TRUE(PauseWindow::instance);
  EXPECT_TRUE(Vostrel::_GamePause);
  EXPECT_FALSE(input.cursorLocked());
  tapKey("Escape");
  EXPECT_FALSE(PauseWindow::instance);
  EXPECT_FALSE(Vostrel::_GamePause);
  EXPECT_TRUE(input.cursorLocked());

  // Another window open, a pause of someone else's (the lost-life window),
  // a scene change under way, or a touch device: Escape opens nothing.
  struct Case {
    const char* what;
    bool window, paused, changing;
    const char* device;
  };
  for (const Case& c : {Case{"a window open", true, false, false, "desktop"},
                        Case{"paused", false, true, false, "desktop"},
                        Case{"changing scene", false, false, true, "desktop"},
                        Case{"a touch device", false, false, false, "mobile"}}) {
    engine::GameObject* other = world.createObject("OtherWindow");
    if (c.window) Vostrel::_openedWindows.emplace_back(other);
    Vostrel::_GamePause = c.paused;
    Vostrel::_ChangingScene = c.changing;
    Vostrel::_Device = c.device;
    tapKey("Escape");
    EXPECT_FALSE(PauseWindow::instance) << c.what;
    Vostrel::_openedWindows.clear();
    Vostrel::_GamePause = Vostrel::_ChangingScene = false;
    Vostrel::_Device = "desktop";
    other->destroy();
    frames(1);
  }
}

TEST_F(PauseSandbox, ButtonsReachTheSettingsTheMainMenuAndQuit) {
  tapKey("Escape");
  ASSERT_TRUE(PauseWindow::instance);
  // The settings open over the window; Escape then leaves both alone.
  click("ButtonSettings");
  engine::GameObject* settings = world.find("SettingsWindow");
  ASSERT_NE(settings, nullptr);
  Vostrel::_openedWindows.emplace_back(settings);  // as the settings window does
  tapKey("Escape");
  EXPECT_TRUE(PauseWindow::instance) << "Escape does not close the window under the settings";
  Vostrel::_openedWindows.pop_back();
  settings->destroy();
  frames(1);

  click("ButtonQuit");
  EXPECT_TRUE(application.quitRequested());

  click("ButtonMainMenu");
  EXPECT_TRUE(Vostrel::_ChangingScene);
  seconds(1.9f);
  EXPECT_EQ(world.sceneName(), "Sandbox");
  seconds(0.2f);
  EXPECT_EQ(world.sceneName(), "Main");
  EXPECT_FALSE(PauseWindow::instance);
  EXPECT_TRUE(Vostrel::_openedWindows.empty());
}

}  // namespace
