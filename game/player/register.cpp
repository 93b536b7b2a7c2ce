#include "game/player/register.h"

#include "engine/scene/scene.h"
#include "game/bots/base/register.h"
#include "game/player/appearance.h"
#include "game/player/buttob_jump.h"
#include "game/player/camera_shake_tilt.h"
#include "game/player/canvas_blood.h"
#include "game/player/canvas_controll.h"
#include "game/player/fall_veil.h"
#include "game/player/flashlight_switch.h"
#include "game/player/fps.h"
#include "game/player/fps_controller.h"
#include "game/player/fx_black_white.h"
#include "game/player/hurt_flash.h"
#include "game/player/ladder_controller.h"
#include "game/player/model_sounds.h"
#include "game/player/look_blocker.h"
#include "game/player/outline.h"
#include "game/player/pause_window.h"
#include "game/player/player_dump.h"
#include "game/player/player_upgrades.h"
#include "game/player/skin_data.h"
#include "game/player/water_movement.h"

namespace game::player {

namespace {

// The game's own layers that the player's templates and rays name
// ("FirstPerson": the parts of the body model that the player's own view
// draws as well; "Skins" holds the rest, which only other cameras draw). Each is
// named only where no module named it before, on a slot still free.
void nameLayers() {
  struct Named {
    int index;
    const char* name;
  };
  for (const Named& l : {Named{8, "Player"}, Named{9, "Skins"}, Named{10, "BotEnemy"}, Named{11, "FX"},
                        Named{12, "FirstPerson"}})
    if (engine::layers::fromName(l.name) < 0 && engine::layers::name(l.index).empty())
      engine::layers::setName(l.index, l.name);
}

}  // namespace

void registerTypes() {
  nameLayers();
  bots::registerBaseTypes();
  engine::registerClass<FPSController>();
  engine::registerClass<FPS>();
  engine::registerClass<CanvasControll>();
  engine::registerClass<ButtobJump>();
  engine::registerClass<LadderController>();
  engine::registerClass<PlayerUpgrades>();
  engine::registerClass<SkinData>();
  engine::registerClass<MySkin>();
  engine::registerClass<HatData>();
  engine::registerClass<CameraSkin>();
  engine::registerClass<CameraHat>();
  engine::registerClass<CameraSkinClass>();
  engine::registerClass<CaptureCameraToImage>();
  engine::registerClass<FxBlackWhite>();
  engine::registerClass<HurtFlash>();
  engine::registerClass<FallVeil>();
  engine::registerClass<FlashlightSwitch>();
  engine::registerClass<Outline>();
  engine::registerClass<PauseWindow>();
  engine::registerClass<CanvasBlood>();
  engine::registerClass<CameraShakeTilt>();
  engine::registerClass<ModelSounds>();
  engine::registerClass<DetectModelsSteps>();
  engine::registerClass<WaterMovement>();
  Vostrel::provideStartUpService<DetectModelsSteps>(Vostrel::StartUpService::DetectModelsSteps);
  engine::addDumpSection("player", playerDump);
}

void resetProcessState() { clearLookBlockers(); }

}  // namespace game::player
