// A frame of a busy interface: layout, presses and the overlay of 300 images
// and 40 texts in lists (after warm-up, so glyphs are in the atlas).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/input.h"
#include "engine/render/render_scene.h"
#include "engine/ui/ui.h"

namespace {

// Builds a canvas of ten lists with 30 cells each and times whole world steps over it. Cells 0, 8,
// 16 and 24 of a list carry a label, which makes 4 x 10 = 40 texts.
void BM_InterfaceFrame(benchmark::State& state) {
  engine::registerSceneTypes();
  engine::ui::registerUiTypes();
  engine::render::RenderWorld rw;
  {
    // The world holds rw as a service and its render system refers to it, so the world sits in an
    // inner block and is gone before rw is.
    engine::World world;
    engine::InputState input;
    world.setService(&input);
    world.setService(&rw);
    world.addSubsystem(std::make_unique<engine::ui::UiSystem>());
    world.addSubsystem(std::make_unique<engine::RenderSystem>(rw, nullptr))->setScreenSize({1280, 720});
    auto* root = world.createObject("Canvas");
    root->addComponent<engine::Canvas>()->referenceResolution = {1280, 720};
    root->addComponent<engine::RectTransform>();
    for (int l = 0; l < 10; ++l) {
      auto* list = world.createObject("List", root);
      list->addComponent<engine::RectTransform>()->setSizeDelta({120, 700});
      // 30 cells of 20 and 29 gaps of 2 come to 658, within the list's height of 700.
      list->addComponent<engine::VerticalLayout>()->spacing = 2;
      for (int i = 0; i < 30; ++i) {
        auto* cell = world.createObject("Cell", list);
        cell->addComponent<engine::RectTransform>()->setSizeDelta({120, 20});
        cell->addComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 0.8f};
        if (i % 8 == 0) {
          auto* label = world.createObject("Label", cell);
          auto* rt = label->addComponent<engine::RectTransform>();
          rt->setAnchors({0, 0}, {1, 1});
          rt->setSizeDelta({0, 0});
          // The number runs on across the lists, up to 294, so no two labels share a text.
          label->addComponent<engine::Text>()->text = "Item " + std::to_string(l * 30 + i);
        }
      }
    }
    for (int i = 0; i < 3; ++i) world.step(1 / 60.f);
    for (auto _ : state) {
      world.step(1 / 60.f);
      input.endFrame();
      // Keeps the compiler from discarding the vertex count as unused.
      benchmark::DoNotOptimize(rw.overlay().vertices().size());
    }
  }
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
