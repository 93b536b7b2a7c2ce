#pragma once
// The player's appearance: the chosen skin (body, head and hand materials,
// the male or female head, an optional hair model) and hat on the body
// model, rebuilt whenever "changeMySkin" is raised; the hat data record;
// and the preview cameras and snapshot behaviour the shops use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"
#include "game/core/event_manager.h"
#include "game/core/shared_statics.h"

namespace game {

class RotateObject;

class MySkin : public engine::Behaviour, public MySkinStatics {
  HL_COMPONENT(MySkin, engine::Behaviour)
 public:
  static constexpr const char* kDefaultSkin = "Skins/Players/0";

  // --- designer-set ---------------------------------------------------------
  engine::Ref<engine::MeshRenderer> _SkinnedMeshHeadMan;
  engine::Ref<engine::MeshRenderer> _SkinnedMeshHeadWoo;
  engine::Ref<engine::MeshRenderer> _SkinnedMeshBody;
  engine::Ref<engine::GameObject> _pointHat;
  engine::Ref<engine::GameObject> _pointHair;
  /// The first-person hands and the body's arms: they wear the body material.
  std::vector<engine::Ref<engine::MeshRenderer>> _Hands;
  /// Bare skin (hands, fingers): it wears the head material.
  std::vector<engine::Ref<engine::MeshRenderer>> _SkinParts;

  // --- run time ---------------------------------------------------------------
  engine::Ref<engine::GameObject> _Hat;
  engine::Ref<engine::GameObject> _Hair;

  /// Re-dresses the body from _PrefabPlayer and _PrefabPlayerHat.
  void ChangeMySkin(const EventPayload& data);
  /// The material at `_name`, or the default skin's when there is none.
  static std::shared_ptr<const engine::MaterialAsset> LoadMaterial(const std::string& _name);
  /// Sets the layer on `obj` and everything below it, depth first.
  static void SetLayerRecursively(engine::GameObject* obj, int newLayer);
  /// Every renderer of the player's body model only casts shadows / is drawn again.
  static void _ShadowsOnly();
  static void _ShadowsNormal();

  static void registerType(engine::ClassBuilder<MySkin>& c);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  /// The mode asked for the player's body (the weapon views ask for shadows only).
  static void setBodyShadows(engine::render::ShadowMode mode);
  /// Puts the mode on every renderer of the body: the one asked for, or no
  /// shadow while the screen shows a view that leaves the body out.
  void applyShadows();
  engine::render::ShadowMode shadows_ = engine::render::ShadowMode::On;  // as last asked for
  bool outOfView_ = false;  // the screen shows a camera that does not draw the body
};

/// Dresses a figure's renderers in a skin: the body material on `body`, the
/// head material (path + "_") on `skin`. Shared by the player and the previews.
void dressInSkin(const std::string& skinPath, const std::vector<engine::MeshRenderer*>& body,
                 const std::vector<engine::MeshRenderer*>& skin);
/// Puts an instance of the hat template at `path` under `point` (local
/// origin, the point's layer); none, logged once, when there is no such template.
engine::GameObject* wearHat(engine::World& world, const std::string& path, engine::GameObject& point);

/// The data record of a hat ("Hats/Players/<N>_data").
class HatData : public engine::Behaviour {
  HL_COMPONENT(HatData, engine::Behaviour)
 public:
  std::string nameSkin;
  std::string description;
  std::int32_t moneyToUnlock = 0;
  bool stateUnlock = false;

  /// The record on the template at `path` as plain values; none when absent.
  static std::shared_ptr<const HatData> load(const std::string& path);
  static void registerType(engine::ClassBuilder<HatData>& c);
};

/// The skin shop's preview stage ("Skins/UI/CameraSkin"): a camera and three
/// figures (upper body, legs, the whole figure); one is shown, in the
/// previewed skin, and turns while its entry is selected.
class CameraSkin : public engine::Behaviour {
  HL_COMPONENT(CameraSkin, engine::Behaviour)
 public:
  engine::Ref<engine::Camera> _Camera;
  engine::Ref<engine::GameObject> _pointBody, _pointLegs, _pointFull;
  engine::Ref<engine::MeshRenderer> _MeshRendererBody, _MeshRendererLegs, _MeshRendererFull;
  /// The figures' other parts: body-material parts and bare-skin parts of the whole figure.
  std::vector<engine::Ref<engine::MeshRenderer>> _FullBody, _FullSkin;
  engine::Ref<engine::GameObject> _pointHatFull;  ///< the whole figure wears the player's hat here
  engine::Ref<engine::GameObject> _pointSelect;
  engine::Ref<RotateObject> _RotateObject;
  bool _SetupBody = false, _SetupLegs = false, _SetupFull = false, _SetupHut = false;
  engine::Quat _restRotation{1, 0, 0, 0};

  void _SetData();
  /// Dresses the three figures in the skin at `path` (body material and head material).
  void _SetMaterial(const std::string& path);
  void _SetDefaultPos();
  void _SetRotateObject();

  static void registerType(engine::ClassBuilder<CameraSkin>& c);
};

/// The hat shop's preview stage ("Skins/UI/CameraHat").
class CameraHat : public engine::Behaviour {
  HL_COMPONENT(CameraHat, engine::Behaviour)
 public:
  engine::Ref<engine::Camera> _Camera;
  engine::Ref<engine::GameObject> _pointHat;
  std::string _path;
  static void registerType(engine::ClassBuilder<CameraHat>& c);
};

/// A marker on preview stages.
class CameraSkinClass : public engine::Behaviour {
  HL_COMPONENT(CameraSkinClass, engine::Behaviour)
 public:
  static void registerType(engine::ClassBuilder<CameraSkinClass>&) {}
};

/// Takes one still picture of what `captureCamera` sees into `targetImage`.
class CaptureCameraToImage : public engine::Behaviour {
  HL_COMPONENT(CaptureCameraToImage, engine::Behaviour)
 public:
  engine::Ref<engine::Camera> captureCamera;
  engine::Ref<engine::RawImage> targetImage;
  engine::render::TargetId _renderTexture;
  engine::render::TextureId _picture;
  static void registerType(engine::ClassBuilder<CaptureCameraToImage>& c);

 protected:
  void onStart() override;
};

}  // namespace game
