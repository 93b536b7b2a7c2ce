#pragma once
// Pieces every screen of the interface shares: the click sound, the cursor
// of a menu, the black overlays (loading screen and the ad covers) and the
// timed scene switch.
#include <string>
#include <string_view>

#include "engine/scene/scene.h"

namespace game::ui {

/// Plays the one-shot click "Sounds/Standart/click" through the scene's
/// template cache (nothing in a scene without one).
void playClick();

/// Shows or hides the object if it is still there.
void setActive(const engine::Ref<engine::GameObject>& object, bool on);

/// Frees and shows the mouse cursor (every menu screen does it each frame).
void freeCursor(engine::World& world);

/// A new root object `name` that covers the screen in opaque black above
/// everything (sorting order 99), swallows every press, and shows the
/// picture "Textures/UI/loading" (100 x 100, centred) in a child
/// "LoadingImage".
engine::GameObject* createBlackOverlay(engine::World& world, const std::string& name);

/// An instance of the template at `path` (under `parent`), or none when the
/// store has no such template (the store logs the miss).
engine::GameObject* instantiatePath(engine::World& world, std::string_view path, engine::GameObject* parent = nullptr);

/// Whether the resource store has a scene of this name.
bool sceneExists(std::string_view name);

/// The timed switch every screen uses: puts up the loading screen, waits
/// `wait` seconds of game time and loads `scene`. The routine runs on
/// `owner`. A scene the store does not have is refused with a log line
/// before anything changes, and the screen stays as it is (false).
bool switchScene(engine::Behaviour& owner, std::string_view scene, float wait);

/// The routine behind it: loading screen, `wait` seconds, load.
engine::Routine loadingThenLoad(std::string scene, float wait);

/// Waits `before` seconds first, then switches as above; a missing scene
/// is logged under `where` at that moment and nothing changes.
engine::Routine switchSceneAfter(std::string where, float before, std::string scene, float wait);

}  // namespace game::ui
