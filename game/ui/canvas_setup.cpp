/*
 * Runs the settings window and the HUD icon that opens it. The buttons change the settings held in
 * Vostrel, PlayerOptions and the audio engine, then redraw the labels from those stores, so the
 * window keeps no copy of its own. Key binding spans several frames: _Rebind picks a slot and
 * switches the navigator off, onUpdate takes the next key, and the navigator returns one frame
 * later. While open the window holds the pause and stands in the open windows; closing it or
 * leaving for the main menu saves.
 */
#include "game/ui/canvas_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_scene.h"
#include "engine/platform/input.h"
#include "engine/text/utf.h"
#include "game/core/load_save_class.h"
#include "game/core/scene_helpers.h"
#include "game/core/setup_main.h"
#include "game/core/start_values.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/ui/ui_common.h"

namespace game {

engine::Ref<CanvasSetup> CanvasSetup::instance = startValue(CanvasSetup::instance);

namespace {

// The interface texts that name each bindable slot.
constexpr int kSlotLabels[] = {208, 209, 210, 211, 5, 212, 30, 213, 214};
// The labels are looked up by BindSlot, so a new slot needs its text at the same position. This
// catches a wrong count but not a wrong order.
static_assert(std::size(kSlotLabels) == size_t(BindSlot::Count));
constexpr int kKeyInUse = 206, kPressAKey = 205;

std::string decimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", double(v));
  return buf;
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.get()) text->text = s;
}

}  // namespace

// --- the HUD icon ----------------------------------------------------------------

void SetupIco::_CLick() {
  // The reference empties when the window is destroyed, so repeated clicks open one window and a
  // click after closing opens a new one.
  if (!_Setup) _Setup = ui::instantiatePath(world(), "UI/CanvasSetup");
  ui::playClick();
}

void SetupIco::registerType(engine::ClassBuilder<SetupIco>& c) {
  c.field("_Setup", &SetupIco::_Setup).method("_CLick", &SetupIco::_CLick);
}

// --- helpers -----------------------------------------------------------------------

float CanvasSetup::roundTenth(float v) { return float(std::nearbyint(double(v) * 10.0) / 10.0); }

int CanvasSetup::volumeBars(float volume) {
  // Rounding to whole tenths first absorbs float error. 0.5 becomes 5 and lights (5 + 1) / 2 = 3
  // bars, while 0.04 becomes 0 and lights none.
  const int r = int(std::nearbyint(double(volume) * 10.0));
  if (r < 1 || r > 10) return 0;
  return (r + 1) / 2;  // 1-2: one bar, 3-4: two, ... 9-10: five
}

// Raises a letter a to z at the start or after a space, so "left shift" becomes "Left Shift";
// other characters stay as they are. An empty key, a slot with nothing bound, shows as "-".
std::string CanvasSetup::keyLabel(const std::string& key) {
  std::string out = key;
  bool start = true;
  for (char& ch : out) {
    if (start && ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    start = ch == ' ';
  }
  return out.empty() ? "-" : out;
}

// --- the window ----------------------------------------------------------------------

void CanvasSetup::onStart() {
  instance = this;
  Vostrel::_openedWindows.emplace_back(&gameObject());
  showValues();
  _OldName = Vostrel::_NamePlayer;
  if (engine::InputField* field = inputFieldName.get()) {
    field->characterLimit = 0;  // the cut to 20 happens when the edit ends
    field->setText(Vostrel::_NamePlayer);
    // The listener holds a Ref rather than a bare this, so an edit that ends after the window is
    // gone does nothing.
    engine::Ref<CanvasSetup> self(this);
    field->addEndEditListener([self](const std::string& text) {
      if (CanvasSetup* s = self.get()) s->HandleInput(text);
    });
  }
  // Switches the other tabs off, whichever the template left active. It goes through showTab, so
  // the click sounds on opening too.
  _TabCommonChange();
  _setVolumeImgs();
  if (!SetupMain::_SetupTabWeapon) ui::setActive(_ButtonWeaponTab, false);
}

// Redraws every setting except the volume bars, which _setVolumeImgs handles. It only reads the
// stores, so a button handler can call it after any change.
void CanvasSetup::showValues() {
  setText(_SensValue, decimal(Vostrel::_Setup_Sensitivity));
  ui::setActive(_CheckFpsShow, Vostrel::_Setup_FPS_show != 0);
  ui::setActive(_CheckAutoShoot, Vostrel::_AutoShoot);
  setText(_FovValue, std::to_string(int(std::lround(PlayerOptions::fieldOfView))));
  setText(_PadSensValue, decimal(PlayerOptions::padSensitivity));
  ui::setActive(_CheckInvert, PlayerOptions::invertLook);
  ui::setActive(_CheckFullscreen, PlayerOptions::fullscreen);
  showKeys();
}

void CanvasSetup::showKeys() {
  // Bounded by both lists, as the template may carry fewer labels than there are keys. The slot
  // being bound shows "..." in place of its key.
  for (size_t i = 0; i < _KeyTexts.size() && i < PlayerOptions::keys.size(); ++i)
    setText(_KeyTexts[i], int(i) == waitingSlot_ ? "..." : keyLabel(PlayerOptions::keys[i]));
}

// Repeated every frame, so the pause and the free cursor hold even if something else changes them
// while the window is open.
void CanvasSetup::onUpdate() {
  ui::freeCursor(world());
  Vostrel::_GamePause = true;
  Vostrel::_ClickUiTime = float(world().time().time);
  if (resumeNavigator_) {
    // A frame after the key was taken, so that the same key is not also a
    // press on the window (Escape would close it).
    resumeNavigator_ = false;
    pauseNavigator(false);
  }
  if (waitingSlot_ < 0) return;
  auto* input = world().service<engine::InputState>();
  if (!input) return;
  // One key settles the wait, whatever the outcome: Escape cancels, a key held by another slot
  // names that slot, and a free key is applied. If slot 4 holds the key, the message ends with
  // interface text 5.
  for (const std::string& key : input->keysDown()) {
    if (key == "escape") {
      setText(_KeyMessage, "");
    } else if (auto holder = PlayerOptions::rebind(BindSlot(waitingSlot_), key)) {
      setText(_KeyMessage, VostrelTranslateConts::text(kKeyInUse) + ": " +
                               VostrelTranslateConts::text(kSlotLabels[size_t(*holder)]));
    } else {
      setText(_KeyMessage, "");
      PlayerOptions::apply(world());
    }
    // Cleared before showKeys, which would otherwise still draw "..." for this slot.
    waitingSlot_ = -1;
    resumeNavigator_ = true;
    showKeys();
    return;
  }
}

void CanvasSetup::pauseNavigator(bool paused) {
  // With the navigator off, the key pressed for a binding does not also move the selection or
  // close the window.
  if (auto* nav = gameObject().getComponent<engine::ui::Navigator>()) nav->setEnabled(!paused);
}

void CanvasSetup::onDestroy() {
  // Only its own entry is cleared; a newer window may already have put itself there.
  if (instance == this) instance.reset();
  auto& open = Vostrel::_openedWindows;
  // Entries whose window no longer exists are dropped along the way.
  open.erase(std::remove_if(open.begin(), open.end(),
                            [this](const engine::Ref<engine::GameObject>& w) { return !w || w.get() == &gameObject(); }),
             open.end());
  // The press that closed the window thus still counts as interface input and does not act on the
  // world behind it.
  Vostrel::_ClickUiTime = float(world().time().time);
}

void CanvasSetup::_setVolumeImgs() {
  // Read back from the audio engine, so the stored value and the bars show the volume really in
  // force.
  Vostrel::_Volume = engine::audio::globalVolume();
  const int shown = volumeBars(Vostrel::_Volume);
  for (size_t i = 0; i < _imgVols.size(); ++i) ui::setActive(_imgVols[i], int(i) < shown);
}

void CanvasSetup::_volMinus() {
  // A step of 0.2 is one bar. The limit comes before the rounding: from 0.1 the result is -0.1,
  // which is raised to 0.
  engine::audio::setGlobalVolume(roundTenth(std::max(engine::audio::globalVolume() - 0.2f, 0.f)));
  _setVolumeImgs();
}

void CanvasSetup::_volPlus() {
  engine::audio::setGlobalVolume(roundTenth(std::min(engine::audio::globalVolume() + 0.2f, 1.f)));
  _setVolumeImgs();
}

void CanvasSetup::_SensMinus() {
  // In float 0.7 - 0.1 gives 0.59999996; roundTenth brings it back to 0.6, so errors do not pile
  // up over many clicks. The floor of 0.1 keeps the sensitivity above zero.
  Vostrel::_Setup_Sensitivity = roundTenth(std::max(Vostrel::_Setup_Sensitivity - 0.1f, 0.1f));
  showValues();
  ui::playClick();
}

void CanvasSetup::_SensPlus() {
  Vostrel::_Setup_Sensitivity = roundTenth(Vostrel::_Setup_Sensitivity + 0.1f);
  showValues();
  ui::playClick();
}

void CanvasSetup::_ChangeAutoShoot() {
  Vostrel::_AutoShoot = !Vostrel::_AutoShoot;
  showValues();
  ui::playClick();
}

void CanvasSetup::_ChangeFPS() {
  // Kept as a number, not a bool: any non-zero value counts as on and turns to 0.
  Vostrel::_Setup_FPS_show = Vostrel::_Setup_FPS_show == 0 ? 1 : 0;
  showValues();
  ui::playClick();
}

void CanvasSetup::showTab(const engine::Ref<engine::GameObject>& tab) {
  for (auto* t : {&_TabCommon, &_TabWeapon, &_TabOthers, &_TabControls}) ui::setActive(*t, false);
  ui::setActive(tab, true);
  // Changing tabs gives up a pending binding. The navigator was paused for it, so it has to be
  // handed back, on the next update as after a key.
  if (waitingSlot_ >= 0) resumeNavigator_ = true;
  waitingSlot_ = -1;
  showKeys();
  ui::playClick();
}

void CanvasSetup::_TabCommonChange() { showTab(_TabCommon); }
void CanvasSetup::_TabWeaponChange() { showTab(_TabWeapon); }
void CanvasSetup::_TabOthersChange() { showTab(_TabOthers); }
void CanvasSetup::_TabControlsChange() { showTab(_TabControls); }

void CanvasSetup::HandleInput(const std::string& input) {
  std::string name = input;
  // Length is counted in UTF-16 units, so a character outside the basic plane counts as two. The
  // cut name is written back to the field so that the player sees what is kept.
  if (engine::text::utf16Length(name) > size_t(kNameLimit)) {
    name = engine::text::utf16Substring(name, 0, size_t(kNameLimit));
    if (engine::InputField* field = inputFieldName.get()) field->setText(name);
  }
  Vostrel::_NamePlayer = name;
}

void CanvasSetup::_Close() {
  Vostrel::_GamePause = false;
  // Play on a desktop needs the cursor captured again after onUpdate kept it free; mobile has none
  // to capture.
  if (Vostrel::_Device != "mobile")
    if (auto* input = world().service<engine::InputState>()) {
      input->setCursorLocked(true);
      input->setCursorVisible(false);
    }
  LoadSaveClass::_SaveData();
  removeObject(gameObject());
  ui::playClick();
}

void CanvasSetup::_MainMenu() {
  // Saved before the scene switch begins, since this way out does not pass through _Close.
  LoadSaveClass::_SaveData();
  ui::switchScene(*this, "Main", kWait);
  ui::playClick();
}

void CanvasSetup::_FovMinus() {
  // Moves in steps of 5 and stops at the limit, even when the last step is shorter.
  PlayerOptions::fieldOfView = std::max(PlayerOptions::fieldOfView - 5, PlayerOptions::kMinFieldOfView);
  showValues();
  ui::playClick();
}

void CanvasSetup::_FovPlus() {
  PlayerOptions::fieldOfView = std::min(PlayerOptions::fieldOfView + 5, PlayerOptions::kMaxFieldOfView);
  showValues();
  ui::playClick();
}

void CanvasSetup::_PadSensMinus() {
  PlayerOptions::padSensitivity =
      roundTenth(std::max(PlayerOptions::padSensitivity - 0.1f, PlayerOptions::kMinPadSensitivity));
  // Pad sensitivity, fullscreen and key changes go through apply after being stored; the field of
  // view and the inverted look are only stored.
  PlayerOptions::apply(world());
  showValues();
  ui::playClick();
}

void CanvasSetup::_PadSensPlus() {
  PlayerOptions::padSensitivity =
      roundTenth(std::min(PlayerOptions::padSensitivity + 0.1f, PlayerOptions::kMaxPadSensitivity));
  PlayerOptions::apply(world());
  showValues();
  ui::playClick();
}

void CanvasSetup::_ChangeInvert() {
  PlayerOptions::invertLook = !PlayerOptions::invertLook;
  showValues();
  ui::playClick();
}

void CanvasSetup::_ChangeFullscreen() {
  PlayerOptions::fullscreen = !PlayerOptions::fullscreen;
  PlayerOptions::apply(world());
  showValues();
  ui::playClick();
}

void CanvasSetup::_Rebind(int slot) {
  // The number comes from the button that calls this. Anything outside the slots is ignored, as it
  // later serves as a BindSlot and an index.
  if (slot < 0 || slot >= int(BindSlot::Count)) return;
  waitingSlot_ = slot;
  // Switched off until onUpdate has taken a key, or a tab change or reset has ended the wait.
  pauseNavigator(true);
  setText(_KeyMessage, VostrelTranslateConts::text(kPressAKey));
  showKeys();
  ui::playClick();
}

void CanvasSetup::_ResetKeys() {
  PlayerOptions::resetKeys();
  PlayerOptions::apply(world());
  // The navigator is off only while a slot waits, so only then is there anything to resume.
  if (waitingSlot_ >= 0) resumeNavigator_ = true;
  waitingSlot_ = -1;
  setText(_KeyMessage, "");
  showKeys();
  ui::playClick();
}

void CanvasSetup::registerType(engine::ClassBuilder<CanvasSetup>& c) {
  c.field("_SensValue", &CanvasSetup::_SensValue)
      .field("_Check", &CanvasSetup::_Check)
      .field("_CheckFpsShow", &CanvasSetup::_CheckFpsShow)
      .field("_CheckAutoShoot", &CanvasSetup::_CheckAutoShoot)
      .field("_TabCommon", &CanvasSetup::_TabCommon)
      .field("_TabWeapon", &CanvasSetup::_TabWeapon)
      .field("_TabOthers", &CanvasSetup::_TabOthers)
      .field("_TabControls", &CanvasSetup::_TabControls)
      .field("_ButtonWeaponTab", &CanvasSetup::_ButtonWeaponTab)
      .field("_imgVols", &CanvasSetup::_imgVols)
      .field("inputFieldName", &CanvasSetup::inputFieldName)
      .field("_FovValue", &CanvasSetup::_FovValue)
      .field("_PadSensValue", &CanvasSetup::_PadSensValue)
      .field("_CheckInvert", &CanvasSetup::_CheckInvert)
      .field("_CheckFullscreen", &CanvasSetup::_CheckFullscreen)
      .field("_KeyTexts", &CanvasSetup::_KeyTexts)
      .field("_KeyMessage", &CanvasSetup::_KeyMessage)
      .method("_volMinus", &CanvasSetup::_volMinus)
      .method("_volPlus", &CanvasSetup::_volPlus)
      .method("_SensMinus", &CanvasSetup::_SensMinus)
      .method("_SensPlus", &CanvasSetup::_SensPlus)
      .method("_ChangeAutoShoot", &CanvasSetup::_ChangeAutoShoot)
      .method("_ChangeFPS", &CanvasSetup::_ChangeFPS)
      .method("_TabCommonChange", &CanvasSetup::_TabCommonChange)
      .method("_TabWeaponChange", &CanvasSetup::_TabWeaponChange)
      .method("_TabOthersChange", &CanvasSetup::_TabOthersChange)
      .method("_TabControlsChange", &CanvasSetup::_TabControlsChange)
      .method("_MainMenu", &CanvasSetup::_MainMenu)
      .method("_Close", &CanvasSetup::_Close)
      .method("HandleInput", &CanvasSetup::HandleInput)
      .method("_FovMinus", &CanvasSetup::_FovMinus)
      .method("_FovPlus", &CanvasSetup::_FovPlus)
      .method("_PadSensMinus", &CanvasSetup::_PadSensMinus)
      .method("_PadSensPlus", &CanvasSetup::_PadSensPlus)
      .method("_ChangeInvert", &CanvasSetup::_ChangeInvert)
      .method("_ChangeFullscreen", &CanvasSetup::_ChangeFullscreen)
      .method("_Rebind", &CanvasSetup::_Rebind)
      .method("_ResetKeys", &CanvasSetup::_ResetKeys);
}

}  // namespace game
