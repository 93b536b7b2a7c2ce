// The settings window: the game's own settings with their limits, the
// player's options beyond them, key rebinding, and all of it saved and
// restored; damaged values read as their defaults.
#include "engine/audio/audio_system.h"
#include "game/core/load_save_class.h"
#include "game/core/player_options.h"
#include "game/core/s_player_prefs.h"
#include "game/core/setup_achivments.h"
#include "game/ui/canvas_setup.h"
#include "menus_fixture.h"

namespace test {
namespace {

using game::BindSlot;
using game::CanvasSetup;
using game::PlayerOptions;

// Opens the settings window from the main menu, calls its handlers directly, and checks the live
// values, the labels and what a later run reads back. The handlers change statics of Vostrel and
// PlayerOptions, the global volume and the input bindings at once; closing the window saves them,
// and reload() restarts and loads as the next run would. Rebinding takes two steps, _Rebind for a
// slot and then a key press that typeKey supplies. Damaged values are written straight to the
// store, past the window's own limits.
struct Settings : Menus {
  CanvasSetup* window = nullptr;

  void SetUp() override {
    Menus::SetUp();
    open("Main");
    press("Settings");
    frames(1);
    window = CanvasSetup::instance.get();
    ASSERT_NE(window, nullptr);
  }

  int barsShown() {
    int n = 0;
    for (auto& b : window->_imgVols) n += b->activeSelf() ? 1 : 0;
    return n;
  }

  // Holds the key for one frame and releases it for another, so the same key can be pressed afresh
  // next time.
  void typeKey(const char* key) {
    input.setKey(key, true);
    frames(1);
    input.setKey(key, false);
    frames(1);
  }

  void reload() {
    restartProcess();
    game::SetupAchivments::Initializate();
    game::LoadSaveClass::_LoadData();
  }
};

TEST_F(Settings, VolumeSensitivityAndTheirLimits) {
  struct Case {
    float start;
    int presses;  ///< < 0: minus
    float volume;
    int bars;
  };
  // One press is 0.2, held within 0 and 1: 0.1 - 0.2 stops at 0, and 0.9 + 0.2 stops at 1. Each of
  // the five bars stands for 0.2, and half a step still lights one, so 0.5 shows 3.
  for (const Case& c : {Case{1.f, -2, 0.6f, 3}, Case{0.1f, -1, 0.f, 0}, Case{0.9f, 1, 1.f, 5}, Case{0.3f, 1, 0.5f, 3}}) {
    engine::audio::setGlobalVolume(c.start);
    for (int i = 0; i < std::abs(c.presses); ++i) c.presses < 0 ? window->_volMinus() : window->_volPlus();
    EXPECT_NEAR(engine::audio::globalVolume(), c.volume, 1e-6f) << c.start;
    EXPECT_EQ(barsShown(), c.bars) << c.start;
  }
  game::Vostrel::_Setup_Sensitivity = 0.1f;
  // 0.1 is both the step and the lowest value, so minus changes nothing here. The 25 presses below
  // then give 0.1 + 25 * 0.1 = 2.6.
  window->_SensMinus();
  EXPECT_FLOAT_EQ(game::Vostrel::_Setup_Sensitivity, 0.1f);
  for (int i = 0; i < 25; ++i) window->_SensPlus();
  EXPECT_FLOAT_EQ(game::Vostrel::_Setup_Sensitivity, 2.6f);
  EXPECT_EQ(window->_SensValue->text, "2.6");
  EXPECT_TRUE(game::Vostrel::_GamePause) << "the window pauses the game while open";
}

TEST_F(Settings, ANameIsCutToTwentyCharacters) {
  window->inputFieldName->setText("ABCDEFGHIJKLMNOPQRSTUVWXY");
  window->inputFieldName->focus();
  // The 25 letters are cut in the stored name and in the field alike, so the player sees the name
  // that is kept.
  window->inputFieldName->endEdit();
  EXPECT_EQ(game::Vostrel::_NamePlayer, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(window->inputFieldName->text(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(Settings, EverySettingIsSavedOnCloseAndRestoredInTheNextRun) {
  engine::audio::setGlobalVolume(1);
  window->_volMinus();
  window->_SensPlus();
  window->_ChangeAutoShoot();
  window->_FovPlus();
  window->_FovPlus();
  window->_ChangeInvert();
  window->_PadSensPlus();
  window->_ChangeFullscreen();
  window->_Rebind(int(BindSlot::Forward));
  typeKey("Up");
  window->_Rebind(int(BindSlot::Jump));
  typeKey("Right Shift");
  EXPECT_EQ(window->_KeyTexts[size_t(BindSlot::Forward)]->text, "Up");
  EXPECT_EQ(input.bindings().walkForward, "up") << "a new key works at once";
  // Closing is what saves, so it has to come before the reload.
  window->_Close();
  EXPECT_FALSE(game::Vostrel::_GamePause);
  EXPECT_TRUE(input.cursorLocked()) << "a desktop game takes the cursor back";
  frames(1);

  reload();
  EXPECT_NEAR(game::Vostrel::_Volume, 0.8f, 1e-6f);
  EXPECT_FLOAT_EQ(game::Vostrel::_Setup_Sensitivity, 1.1f);
  EXPECT_TRUE(game::Vostrel::_AutoShoot);
  EXPECT_FLOAT_EQ(PlayerOptions::fieldOfView, 72);
  EXPECT_TRUE(PlayerOptions::invertLook);
  EXPECT_FLOAT_EQ(PlayerOptions::padSensitivity, 1.1f);
  EXPECT_TRUE(PlayerOptions::fullscreen);
  EXPECT_EQ(PlayerOptions::keys[size_t(BindSlot::Forward)], "up");
  EXPECT_EQ(PlayerOptions::keys[size_t(BindSlot::Jump)], "right shift");
  EXPECT_EQ(input.bindings().walkForward, "up");
  // Exactly one key: the new one replaces the default instead of joining it.
  ASSERT_EQ(input.bindings().actions[size_t(engine::Action::Jump)].keys.size(), 1u);
  EXPECT_EQ(input.bindings().actions[size_t(engine::Action::Jump)].keys[0], "right shift");
}

TEST_F(Settings, AKeyBoundTwiceIsRefusedWithAMessageAndEscapeCancels) {
  window->_Rebind(int(BindSlot::Back));
  typeKey("W");  // the forward key
  // A refused key leaves the old binding in place, and the message names the action that holds the
  // key.
  EXPECT_EQ(PlayerOptions::keys[size_t(BindSlot::Back)], "S");
  EXPECT_EQ(window->_KeyMessage->text, "This key is already in use: Move forward");
  window->_Rebind(int(BindSlot::Back));
  EXPECT_EQ(window->_KeyTexts[size_t(BindSlot::Back)]->text, "...");
  typeKey("Escape");
  EXPECT_EQ(PlayerOptions::keys[size_t(BindSlot::Back)], "S");
  EXPECT_NE(CanvasSetup::instance.get(), nullptr) << "Escape while waiting for a key does not close the window";
  window->_ResetKeys();
  EXPECT_EQ(PlayerOptions::keys[size_t(BindSlot::Forward)], "W");
}

TEST_F(Settings, DamagedOrMissingOptionsReadAsTheirDefaults) {
  struct Case {
    const char* key;
    const char* value;  ///< saved as a text, or a number
  };
  // Out-of-range numbers fall back to the default and are not pulled to the nearest limit: 1000
  // gives kDefaultFieldOfView and -3 gives 1.
  game::SPlayerPrefs::SetFloat("_FieldOfView", 1000);
  game::SPlayerPrefs::SetFloat("_PadSensitivity", -3);
  game::SPlayerPrefs::SetString("_InvertLook", "yes");
  game::SPlayerPrefs::SetString("_Key_Jump", "W");  // the forward key again
  reload();
  EXPECT_FLOAT_EQ(PlayerOptions::fieldOfView, PlayerOptions::kDefaultFieldOfView);
  EXPECT_FLOAT_EQ(PlayerOptions::padSensitivity, 1);
  EXPECT_FALSE(PlayerOptions::invertLook);
  // Of two actions saved with the same key, Forward keeps "W" and Jump returns to its own default.
  EXPECT_EQ(PlayerOptions::keys[size_t(BindSlot::Jump)], "Space");
  EXPECT_EQ(PlayerOptions::keys[size_t(BindSlot::Forward)], "W");
  EXPECT_TRUE(logged("saved for two actions"));
}

TEST_F(Settings, TheTabsShowOnePageEach) {
  const char* pages[] = {"Common", "Weapon", "Others", "Controls"};
  const char* buttons[] = {"ButtonTabCommon", "ButtonTabWeapon", "ButtonTabOthers", "ButtonTabControls"};
  for (int i = 0; i < 4; ++i) {
    press(buttons[i]);
    for (int j = 0; j < 4; ++j) {
      engine::Transform* page = window->transform().find(std::string("Panel/") + pages[j]);
      ASSERT_NE(page, nullptr);
      // Checks all four pages after every press, so a page left open by an earlier tab would show
      // up.
      EXPECT_EQ(page->gameObject().activeSelf(), i == j) << buttons[i] << " " << pages[j];
    }
  }
}

}  // namespace
}  // namespace test
