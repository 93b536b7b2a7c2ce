// The first screens as a player sees them: where texts stand over the
// lantern-lit room (the main menu; the privacy notice has no room behind
// it), they sit over empty room, never over the props that stand in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/render/render.h"
#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/all/game.h"

namespace {

struct Box {
  engine::Vec2 lo{1e9f}, hi{-1e9f};
  void add(engine::Vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

// Where a text's letters are drawn: its laid-out block, placed in its
// rectangle by its alignment, in pixels.
Box drawnText(const engine::Text& text) {
  const auto* rt = text.getComponent<engine::RectTransform>();
  Box rect;
  for (engine::Vec2 c : rt->screenCorners()) rect.add(c);
  const engine::Vec2 box = rect.hi - rect.lo;
  const float scale = box.x / std::max(rt->rect().size().x, 1e-3f);
  const engine::Vec2 block = glm::min(text.preferredSize() * scale, box);
  const int a = int(text.alignment);
  const engine::Vec2 along{float(a % 3) * 0.5f, float(a / 3) * 0.5f};  // 0 left/top .. 1 right/bottom
  Box drawn;
  drawn.add(rect.lo + (box - block) * along);
  drawn.add(rect.lo + (box - block) * along + block);
  return drawn;
}

void expectTextsOverEmptyRoom(const char* scene, float seconds) {
  SCOPED_TRACE(scene);
  game::registerAll();
  game::resetAll();
  engine::render::RenderWorld renderWorld;  // before the world: its cameras let go of it as the world ends
  engine::World world;
  world.setResources(std::make_shared<engine::Resources>(std::vector<std::string>{HL_SOURCE_DIR "/assets"}));
  world.setService(&renderWorld);
  world.addSubsystem(std::make_unique<engine::ui::UiSystem>())->setScreenSize({1280, 720});
  world.addSubsystem(std::make_unique<engine::RenderSystem>(renderWorld, nullptr))->setScreenSize({1280, 720});
  ASSERT_TRUE(world.loadSceneNow(scene));
  for (int i = 0; i < int(seconds * 60) + 3; ++i) world.step(1 / 60.f);

  engine::Camera* camera = world.findObjectOfType<engine::Camera>();
  std::vector<const engine::Text*> texts;
  for (const engine::Text* t : world.findObjectsOfType<engine::Text>())
    if (t->enabled() && !t->text.empty()) texts.push_back(t);
  ASSERT_TRUE(camera && !texts.empty()) << "no text over a 3D view";

  // Props: what stands in the room. The floor and the walls are the room
  // itself: they are large in at least two directions.
  int props = 0;
  for (const engine::MeshRenderer* r : world.findObjectsOfType<engine::MeshRenderer>()) {
    const auto bounds = r->bounds();
    if (!bounds) continue;
    std::array<float, 3> size{bounds->size().x, bounds->size().y, bounds->size().z};
    std::sort(size.begin(), size.end());
    if (size[1] >= 3.f) continue;
    Box onScreen;
    bool visible = true;
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 p{corner & 1 ? bounds->max.x : bounds->min.x, corner & 2 ? bounds->max.y : bounds->min.y,
                           corner & 4 ? bounds->max.z : bounds->min.z};
      const auto s = camera->worldToScreenPoint(p);
      if (!s || !s->inFront) visible = false;
      else onScreen.add(s->position);
    }
    if (!visible) continue;
    ++props;
    for (const engine::Text* t : texts)
      EXPECT_FALSE(drawnText(*t).overlaps(onScreen))
          << "\"" << t->text << "\" is drawn over " << r->gameObject().path();
  }
  EXPECT_GT(props, 0) << "the check saw the props";
}

TEST(FirstScene, TextsSitOverEmptyRoomNotOverTheProps) {
  // The main menu comes 5 s after the first start of the process.
  expectTextsOverEmptyRoom("Main", 5.2f);
}

}  // namespace
