/*
 * Dresses the player's body in the chosen skin, hair and hat, decides how that body casts shadows,
 * and does the same dressing for the preview figures. The chosen paths sit in _PrefabPlayer and
 * _PrefabPlayerHat; a "changeMySkin" event makes the body read them again, and "changeMySkinOther"
 * goes out once it is dressed. The body and the previews share dressInSkin and wearHat, so both
 * follow the same rules for materials, layers and missing assets. The preview stages pick a point
 * first, then turn it and put it back, and a separate behaviour takes a still picture from a
 * camera.
 */
#include "game/player/appearance.h"

#include <set>

#include "engine/core/log.h"
#include "game/core/rooms.h"
#include "game/core/rotate_object.h"
#include "game/player/fps_controller.h"
#include "game/player/skin_data.h"
#include "game/core/vostrel.h"

namespace game {

namespace {

/// Says once per process that a path of the appearance is missing.
void tellMissingOnce(const std::string& what, const std::string& path) {
  // The set lives as long as the process. Its key joins the kind and the path, so the same path
  // missing as a skin and as a material is told once for each.
  static std::set<std::string> told;
  if (told.insert(what + "|" + path).second)
    engine::log::warn("MySkin", what + " \"" + path + "\" does not exist; the default is used");
}

// Drops references that are empty or whose renderer is gone, so callers can use the pointers
// without a test.
std::vector<engine::MeshRenderer*> live(const std::vector<engine::Ref<engine::MeshRenderer>>& refs) {
  std::vector<engine::MeshRenderer*> out;
  for (const auto& r : refs)
    if (r) out.push_back(r.get());
  return out;
}

void setModelShadows(engine::GameObject& model, engine::render::ShadowMode mode) {
  for (engine::MeshRenderer* r : model.getComponentsInChildren<engine::MeshRenderer>(true)) r->shadowCastingMode = mode;
}

/// The camera whose picture the screen ends with: the deepest live camera
/// that clears the whole screen before it draws.
const engine::Camera* screenCamera(engine::World& world) {
  const auto* system = world.subsystem<engine::RenderSystem>();
  if (!system) return nullptr;
  const engine::Camera* top = nullptr;
  // Cameras drawing into a texture do not count. With equal depth the later one in the list wins,
  // because the comparison is >=.
  for (const engine::Camera* c : system->cameras())
    if (!c->targetTexture && c->clearFlags == engine::render::ClearMode::Color && (!top || c->depth >= top->depth))
      top = c;
  return top;
}

}  // namespace

// Does nothing without a player or a model. With a MySkin on the model the mode is stored, so that
// later dressing and view changes apply it again; a model without one gets it set directly, once.
void MySkin::setBodyShadows(engine::render::ShadowMode mode) {
  FPSController* player = Vostrel::_FPSController.get();
  engine::GameObject* model = player ? player->_Model.get() : nullptr;
  if (!model) return;
  if (MySkin* skin = model->getComponent<MySkin>()) {
    skin->shadows_ = mode;
    skin->applyShadows();
  } else {
    setModelShadows(*model, mode);
  }
}

// --- the body ------------------------------------------------------------------------

void MySkin::registerType(engine::ClassBuilder<MySkin>& c) {
  c.field("_SkinnedMeshHeadMan", &MySkin::_SkinnedMeshHeadMan)
      .field("_SkinnedMeshHeadWoo", &MySkin::_SkinnedMeshHeadWoo)
      .field("_SkinnedMeshBody", &MySkin::_SkinnedMeshBody)
      .field("_pointHat", &MySkin::_pointHat)
      .field("_pointHair", &MySkin::_pointHair)
      .field("_Hands", &MySkin::_Hands)
      .field("_SkinParts", &MySkin::_SkinParts)
      .field("_Hat", &MySkin::_Hat)
      .field("_Hair", &MySkin::_Hair);
}

void MySkin::onStart() {
  // Dresses the body at once, as the event may have been sent before this behaviour was listening.
  // The payload is not used.
  ChangeMySkin({});
  EventManager::StartListening("changeMySkin", EventManager::listen(this, [this](const EventPayload& d) { ChangeMySkin(d); }));
}

// A staging's camera draws the player by a figure of its own and leaves the
// body out; while its picture is on screen the body's shadow goes too, or it
// would stand on the ground where nobody is.
void MySkin::onUpdate() {
  const FPSController* player = Vostrel::_FPSController.get();
  const engine::Camera* shown = screenCamera(world());
  // True only when the screen shows a camera other than the player's own two and that camera's
  // mask leaves out the body's layer. Without a player or a screen camera the body counts as in
  // view.
  const bool out = player && shown && shown != player->_cameraMain.get() && shown != player->_cameraShoot.get() &&
                   !shown->cullingMask.has(gameObject().layer());
  // The renderers are walked only when the answer changes, not every frame.
  if (out == outOfView_) return;
  outOfView_ = out;
  applyShadows();
}

// Being out of view overrides shadows_ without changing it, so the mode asked for, such as
// ShadowsOnly, returns when the body is in view again.
void MySkin::applyShadows() { setModelShadows(gameObject(), outOfView_ ? engine::render::ShadowMode::Off : shadows_); }

// Checks that the path exists before loading, so a missing material is reported and replaced by
// the one at kDefaultSkin.
std::shared_ptr<const engine::MaterialAsset> MySkin::LoadMaterial(const std::string& _name) {
  auto& store = engine::resources();
  if (store.exists<engine::MaterialAsset>(_name)) return store.load<engine::MaterialAsset>(_name);
  tellMissingOnce("the material", _name);
  return store.load<engine::MaterialAsset>(kDefaultSkin);
}

// One skin is two materials: for a path "A", "A" goes on the clothed renderers and "A_" on the
// bare skin. Only material slot 0 is replaced, so any further slots keep what they have.
void dressInSkin(const std::string& skinPath, const std::vector<engine::MeshRenderer*>& body,
                 const std::vector<engine::MeshRenderer*>& skin) {
  const auto bodyMaterial = MySkin::LoadMaterial(skinPath);
  const auto skinMaterial = MySkin::LoadMaterial(skinPath + "_");
  for (engine::MeshRenderer* r : body) r->setMaterial(0, bodyMaterial);
  for (engine::MeshRenderer* r : skin) r->setMaterial(0, skinMaterial);
}

// Hangs a new hat on the point and returns it, or nullptr when the template cannot be loaded. It
// does not remove a hat already there; both callers do that first.
engine::GameObject* wearHat(engine::World& world, const std::string& path, engine::GameObject& point) {
  auto t = engine::resources().load<engine::Template>(path);
  if (!t) {
    tellMissingOnce("the hat", path);
    return nullptr;
  }
  engine::GameObject* hat = world.instantiate(*t, &point);
  hat->transform().setLocalPosition(engine::Vec3(0));
  hat->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
  // The hat takes the point's layer, so cameras that choose by layer treat it like the figure
  // wearing it.
  MySkin::SetLayerRecursively(hat, point.layer());
  RoomsFollower::takeHoldersRooms(*hat);
  return hat;
}

void MySkin::ChangeMySkin(const EventPayload&) {
  std::shared_ptr<const SkinData> record = SkinData::load(_PrefabPlayer);
  std::string skin = _PrefabPlayer;
  // Without a record the whole look switches to the default: the materials, the head and the hair
  // path below all use the replaced name.
  if (!record) {
    tellMissingOnce("the skin", _PrefabPlayer);
    skin = kDefaultSkin;
    record = SkinData::load(skin);
  }
  std::vector<engine::MeshRenderer*> body = live(_Hands);
  if (_SkinnedMeshBody) body.push_back(_SkinnedMeshBody.get());
  // Both heads get the skin material, even though only one of them is shown afterwards.
  std::vector<engine::MeshRenderer*> bare = live(_SkinParts);
  if (_SkinnedMeshHeadMan) bare.push_back(_SkinnedMeshHeadMan.get());
  if (_SkinnedMeshHeadWoo) bare.push_back(_SkinnedMeshHeadWoo.get());
  dressInSkin(skin, body, bare);

  // If even the default record cannot be loaded, this is false and the other head is shown.
  const bool man = record && record->isMan;
  if (_SkinnedMeshHeadMan) _SkinnedMeshHeadMan->gameObject().setActive(man);
  if (_SkinnedMeshHeadWoo) _SkinnedMeshHeadWoo->gameObject().setActive(!man);

  if (record && record->hair && _pointHair) {
    if (engine::GameObject* old = _Hair.get()) old->destroy();
    // Cleared before the load, so a missing hair model leaves an empty reference and not one to
    // the destroyed hair.
    _Hair.reset();
    if (auto t = engine::resources().load<engine::Template>(skin + "_Hair")) {
      engine::GameObject* hair = world().instantiate(*t, _pointHair.get());
      hair->transform().setLocalPosition(engine::Vec3(0));
      // The hair must share the body's layer: onUpdate judges the whole body by the layer of this
      // object alone.
      SetLayerRecursively(hair, gameObject().layer());
      RoomsFollower::takeHoldersRooms(*hair);
      _Hair = engine::Ref<engine::GameObject>(hair);
    } else {
      tellMissingOnce("the hair model", skin + "_Hair");
    }
  }
  if (!_PrefabPlayerHat.empty() && _pointHat) {
    if (engine::GameObject* old = _Hat.get()) old->destroy();
    // wearHat may return nullptr, which leaves _Hat empty.
    _Hat = engine::Ref<engine::GameObject>(wearHat(world(), _PrefabPlayerHat, *_pointHat));
  }
  applyShadows();  // a new hair or hat casts as the rest of the body does
  // Sent last, when the materials, head, hair, hat and shadows are all in place.
  EventManager::TriggerEvent("changeMySkinOther");
}

// Sets the layer on the object and on everything below it, depth first; a null object is ignored.
void MySkin::SetLayerRecursively(engine::GameObject* obj, int newLayer) {
  if (!obj) return;
  obj->setLayer(newLayer);
  engine::Transform& t = obj->transform();
  for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(&t.child(i)->gameObject(), newLayer);
}

// ShadowsOnly hides the body from view while its shadow stays on the ground.
void MySkin::_ShadowsOnly() { setBodyShadows(engine::render::ShadowMode::ShadowsOnly); }
void MySkin::_ShadowsNormal() { setBodyShadows(engine::render::ShadowMode::On); }

// --- hats -----------------------------------------------------------------------------

void HatData::registerType(engine::ClassBuilder<HatData>& c) {
  c.field("nameSkin", &HatData::nameSkin)
      .field("description", &HatData::description)
      .field("moneyToUnlock", &HatData::moneyToUnlock)
      .field("stateUnlock", &HatData::stateUnlock);
}

std::shared_ptr<const HatData> HatData::load(const std::string& path) { return loadRecord<HatData>(path); }

// --- the preview stages ------------------------------------------------------------------

void CameraSkin::registerType(engine::ClassBuilder<CameraSkin>& c) {
  c.field("_Camera", &CameraSkin::_Camera)
      .field("_pointBody", &CameraSkin::_pointBody)
      .field("_pointLegs", &CameraSkin::_pointLegs)
      .field("_pointFull", &CameraSkin::_pointFull)
      .field("_MeshRendererBody", &CameraSkin::_MeshRendererBody)
      .field("_MeshRendererLegs", &CameraSkin::_MeshRendererLegs)
      .field("_MeshRendererFull", &CameraSkin::_MeshRendererFull)
      .field("_FullBody", &CameraSkin::_FullBody)
      .field("_FullSkin", &CameraSkin::_FullSkin)
      .field("_pointHatFull", &CameraSkin::_pointHatFull)
      .field("_SetupBody", &CameraSkin::_SetupBody)
      .field("_SetupLegs", &CameraSkin::_SetupLegs)
      .field("_SetupFull", &CameraSkin::_SetupFull)
      .field("_SetupHut", &CameraSkin::_SetupHut);
}

void CameraSkin::_SetData() {
  engine::GameObject* points[] = {_pointBody.get(), _pointLegs.get(), _pointFull.get()};
  for (engine::GameObject* p : points)
    if (p) p->setActive(false);
  _pointSelect.reset();
  // Later tests overwrite earlier ones, so with several flags set the body wins over the legs and
  // the legs over the full figure. With none set, all points stay off and the turning calls below
  // have nothing to act on.
  if (_SetupFull) _pointSelect = _pointFull;
  if (_SetupLegs) _pointSelect = _pointLegs;
  if (_SetupBody) _pointSelect = _pointBody;
  if (engine::GameObject* p = _pointSelect.get()) {
    p->setActive(true);
    // Saved for _SetDefaultPos, so this has to run before _SetRotateObject starts turning the
    // point; otherwise a half-turned pose would become the rest pose.
    _restRotation = p->transform().localRotation();
  }
}

void CameraSkin::_SetMaterial(const std::string& path) {
  std::vector<engine::MeshRenderer*> body = live(_FullBody);
  // The loop goes over pointers to the references, so none is copied, and skips those that are not
  // set.
  for (const auto* r : {&_MeshRendererBody, &_MeshRendererLegs, &_MeshRendererFull})
    if (*r) body.push_back(r->get());
  dressInSkin(path, body, live(_FullSkin));
  // The whole figure shows the hat the player wears.
  if (engine::GameObject* point = _pointHatFull.get(); point && !MySkin::_PrefabPlayerHat.empty()) {
    // Clears everything under the point, not just a hat. Counting down keeps the remaining indexes
    // valid even if destroying a child shortens the list.
    for (int i = point->transform().childCount() - 1; i >= 0; --i) point->transform().child(i)->gameObject().destroy();
    wearHat(world(), MySkin::_PrefabPlayerHat, *point);
  }
}

// The turning component goes first, then the saved rotation is put back. Calling it when nothing
// turns just resets the pose.
void CameraSkin::_SetDefaultPos() {
  if (RotateObject* r = _RotateObject.get()) r->gameObject().removeComponent(r);
  _RotateObject.reset();
  if (engine::GameObject* p = _pointSelect.get()) p->transform().setLocalRotation(_restRotation);
}

void CameraSkin::_SetRotateObject() {
  engine::GameObject* p = _pointSelect.get();
  // A second call while the point already turns is ignored, so no second RotateObject is added.
  if (!p || _RotateObject) return;
  RotateObject* r = p->addComponent<RotateObject>();
  r->rotateY = true;
  r->rotationSpeed = 30;
  _RotateObject = engine::Ref<RotateObject>(r);
}

void CameraHat::registerType(engine::ClassBuilder<CameraHat>& c) {
  c.field("_Camera", &CameraHat::_Camera).field("_pointHat", &CameraHat::_pointHat).field("_path", &CameraHat::_path);
}

void CaptureCameraToImage::registerType(engine::ClassBuilder<CaptureCameraToImage>& c) {
  c.field("captureCamera", &CaptureCameraToImage::captureCamera).field("targetImage", &CaptureCameraToImage::targetImage);
}

// Takes one picture at the start and does nothing without a camera or its render system. The
// camera draws into a temporary 512 by 512 target, which is read back and made into a texture of
// its own, so the image does not depend on the target.
void CaptureCameraToImage::onStart() {
  engine::Camera* camera = captureCamera.get();
  engine::RenderSystem* rs = camera ? engine::RenderSystem::of(*camera) : nullptr;
  if (!rs) return;
  _renderTexture = rs->createTarget(512, 512);
  camera->targetTexture = _renderTexture;
  camera->render();
  const engine::Picture still = rs->readTarget(_renderTexture);
  _picture = rs->renderWorld().createTexture(still);
  if (engine::RawImage* image = targetImage.get()) image->setTexture(_picture);
  // The camera must let go of the target before it is released, or it would go on pointing at a
  // freed one.
  camera->targetTexture = {};
  rs->releaseTarget(_renderTexture);
  _renderTexture = {};
}

}  // namespace game
