/*
 * Plays step and attack sounds for models and works out what each model stands on. Models join the
 * shared detector's list when they start; the detector casts a ray under one model per frame and
 * stores the floor's name and surface on it. _Step() later reads those stored values to choose a
 * sound folder, so a step costs no ray of its own but may use a floor found some frames earlier.
 */
#include "game/player/model_sounds.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/physics/physics_scene.h"
#include "engine/render/render_scene.h"
#include "game/core/prefab_s.h"
#include "game/core/start_values.h"

namespace game {

engine::Ref<DetectModelsSteps> DetectModelsSteps::instance = startValue(DetectModelsSteps::instance);

void ModelSounds::registerType(engine::ClassBuilder<ModelSounds>& c) {
  c.field("_NameFloor", &ModelSounds::_NameFloor)
      .field("_SoundAttack", &ModelSounds::_SoundAttack)
      .field("_nextStep", &ModelSounds::_nextStep)
      .method("_Step", &ModelSounds::_Step)
      .method("_Kick", &ModelSounds::_Kick)
      .method("_KickValue", &ModelSounds::_KickValue);
}

void DetectModelsSteps::registerType(engine::ClassBuilder<DetectModelsSteps>& c) {
  c.field("currentModelIndex", &DetectModelsSteps::currentModelIndex).implements<ISceneService>();
}

void ModelSounds::onStart() {
  // A model that starts while no detector is set is never listed, so its floor fields are not
  // refreshed by rays.
  if (DetectModelsSteps* d = DetectModelsSteps::instance.get()) d->modelsSounds.emplace_back(this);
  // Each model starts its steps on a sound of its own; drawn from a source
  // of its own, so that a walking model shifts no other random draw.
  engine::Random own(gameObject().serial() * 2654435761u + 1);
  _nextStep = own.rangeInclusive(0, 3);
}

void ModelSounds::onDestroy() {
  DetectModelsSteps* d = DetectModelsSteps::instance.get();
  if (!d) return;
  auto& list = d->modelsSounds;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const engine::Ref<ModelSounds>& m) { return !m || m.get() == this; }),
             list.end());
}

std::string ModelSounds::stepSet() const {
  if (!_Surface.empty()) return _Surface;
  // Used until a ray finds a floor with a material, and again whenever the floor has none: only
  // the object name "Wood" gives "Cement", any other name gives "Grass".
  return _NameFloor == "Wood" ? "Cement" : "Grass";
}

void ModelSounds::_Step() {
  if (!Vostrel::_openedWindows.empty()) return;
  // Advanced before playing, so a start value of 2 plays step3, step0, step1, step2 and so on.
  // Steps dropped for an open window do not advance it.
  _nextStep = _nextStep >= 3 ? 0 : _nextStep + 1;
  if (PrefabS::instance)
    PrefabS::instance->_LoadAsync("Sounds/Standart/Steps/" + stepSet() + "/step" + std::to_string(_nextStep),
                                  transform().position(), engine::Quat(1, 0, 0, 0));
}

namespace {
void playHere(engine::World& world, const std::string& path, engine::Vec3 at) {
  if (path.empty() || !PrefabS::instance) return;
  if (auto t = PrefabS::instance->_Load(path)) world.instantiate(*t, at, engine::Quat(1, 0, 0, 0));
}
}  // namespace

void ModelSounds::_Kick() { playHere(world(), "Sounds/Standart/punch", transform().position()); }
void ModelSounds::_KickValue() { playHere(world(), _SoundAttack, transform().position()); }

// Has to run before the models start: it empties the list, and a model adds itself only once, in
// onStart().
void DetectModelsSteps::_Initialization() {
  instance = engine::Ref<DetectModelsSteps>(this);
  layerMask = ~engine::layers::mask({"Player", "Ignore Raycast", "Skins", "BotEnemy", "FX"});
  modelsSounds.clear();
}

std::string DetectModelsSteps::surfaceOf(const engine::GameObject& floor) {
  const auto* renderer = floor.getComponent<engine::MeshRenderer>();
  const auto material = renderer ? renderer->sharedMaterial(0) : nullptr;
  // An empty result makes stepSet() fall back to the floor's name.
  if (!material) return {};
  std::string kind = material->surface;
  if (kind.empty()) kind = material->name;  // a material named after what it is ("…/sandbox_wood")
  auto has = [&kind](const char* word) { return kind.find(word) != std::string::npos; };
  // The first match wins and case counts: a kind holding both "wood" and "rust" is "Wood", and one
  // with none of these words ends as "Cement".
  if (has("plank") || has("floorboard") || has("wood")) return "Wood";
  if (has("metal") || has("rust") || has("iron") || has("steel")) return "Metal";
  if (has("grass") || has("dirt") || has("gravel")) return "Grass";
  return "Cement";
}

void DetectModelsSteps::onUpdate() {
  // Models that went are dropped on the way.
  modelsSounds.erase(std::remove_if(modelsSounds.begin(), modelsSounds.end(), [](const engine::Ref<ModelSounds>& m) { return !m; }),
                     modelsSounds.end());
  if (modelsSounds.empty()) return;
  // The index runs past the end after the last model, or when removals shrink the list. With three
  // models it goes 0, 1, 2, then 3 is reset to 0, so each floor is refreshed every third frame.
  if (currentModelIndex >= std::int32_t(modelsSounds.size()) || currentModelIndex < 0) currentModelIndex = 0;
  ModelSounds* model = modelsSounds[std::size_t(currentModelIndex)].get();
  // Raised above the model's position so that the ray does not begin level with the floor it has
  // to hit.
  const engine::Vec3 from = model->transform().position() + engine::Vec3(0, kRayRise, 0);
  // On a miss, as in a jump higher than the ray reaches, the model keeps its last floor.
  if (engine::GameObject* floor = engine::physicsRayObject(world(), from, -transform().up(), kRayLength, layerMask)) {
    model->_NameFloor = floor->name();
    model->_Surface = surfaceOf(*floor);
  }
  ++currentModelIndex;
}

}  // namespace game
