#pragma once
// The three screens between the main menu and a level: difficulty
// ("GameMode"), character ("SelectCharacter") and location ("SelectMap").
// Characters and locations unlock through the five achievements.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/core/records.h"
#include "game/core/shared_statics.h"

namespace game {

/// Boots "GameMode": a free cursor and the difficulty canvas.
class GameModeVostrel : public engine::Behaviour {
  HL_COMPONENT(GameModeVostrel, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<GameModeVostrel>&) {}

 protected:
  void onStart() override;
};

/// The difficulty choice (template "Engine/Scenes/GameMode/CanvasGameMode").
class CanvasGameMode : public engine::Behaviour {
  HL_COMPONENT(CanvasGameMode, engine::Behaviour)
 public:
  static constexpr float kWait = 2.f;
  engine::Ref<engine::GameObject> _checkImg;   ///< the tick
  engine::Ref<engine::GameObject> _buttonNorm;
  engine::Ref<engine::GameObject> checkEasy;   ///< where the tick sits for each mode
  engine::Ref<engine::GameObject> checkNormal;
  engine::Ref<engine::GameObject> checkHard;

  void _selectEasy(engine::GameObject* _button);
  void _selectNorm(engine::GameObject* _button);
  void _selectHard(engine::GameObject* _button);
  void _Play();
  /// Escape: back to the main menu.
  void _Back();
  static void registerType(engine::ClassBuilder<CanvasGameMode>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void select(std::string_view mode, engine::GameObject* mark);
};

/// The character number of the button it sits on.
class ScNeSelectIdChar : public engine::Behaviour {
  HL_COMPONENT(ScNeSelectIdChar, engine::Behaviour)
 public:
  std::int32_t _Id = 0;
  static void registerType(engine::ClassBuilder<ScNeSelectIdChar>& c) { c.field("_Id", &ScNeSelectIdChar::_Id); }
};

/// The character choice; character 1 unlocks with achievement 1.
class SelectCharacterC : public engine::Behaviour, public SelectCharacterCStatics {
  HL_COMPONENT(SelectCharacterC, engine::Behaviour)
 public:
  static constexpr float kWait = 2.f;
  static constexpr const char* kCharacter0 = "_HollowLanterns/Skins/Players/Wooman0";
  static constexpr const char* kCharacter1 = "_HollowLanterns/Skins/Players/Man0";
  engine::Ref<engine::GameObject> _CheckImg;
  std::shared_ptr<Achivments> _Achiv0;
  std::shared_ptr<Achivments> _Achiv1;
  engine::Ref<engine::GameObject> _LockChar1;

  void _selectCharacter(engine::GameObject* button);
  void _Play();
  /// Escape: back to the main menu.
  void _Back();
  /// The scene Play leads to for a character (-1: none).
  static std::string nextScene(std::int32_t character);
  static void registerType(engine::ClassBuilder<SelectCharacterC>& c);

 protected:
  void onStart() override;
  void onUpdate() override;
};

/// The location choice; location 1 unlocks with achievement 2, location 2
/// with achievement 0.
class ScNeSelectMapController : public engine::Behaviour {
  HL_COMPONENT(ScNeSelectMapController, engine::Behaviour)
 public:
  static constexpr float kWait = 2.f;
  engine::Ref<engine::GameObject> _Panel;
  engine::Ref<engine::GameObject> Game2Farm;
  engine::Ref<engine::GameObject> Game2FarmVopros;
  engine::Ref<engine::GameObject> Game1Vishka;
  engine::Ref<engine::GameObject> Game1Game1VishkaVopros;
  engine::Ref<engine::Text> _Location0;
  engine::Ref<engine::Text> _Location1;
  engine::Ref<engine::Text> _Location2;
  std::shared_ptr<Achivments> _Achiv0, _Achiv1, _Achiv2, _Achiv3, _Achiv4;
  float speed = 100;
  bool isMoving = false;

  void _Game0();
  void _Game1vishka();
  void _Game2farm();
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();
  void _MainMenu();
  /// The progress text of a location ("1/2").
  static std::string progressText(int location);
  static void registerType(engine::ClassBuilder<ScNeSelectMapController>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void slide(engine::Vec3 direction);
  engine::Routine slideRoutine(engine::Vec3 from, engine::Vec3 to);
};

/// Whether the achievement with this number is complete.
bool achievementComplete(std::int32_t task);

}  // namespace game
