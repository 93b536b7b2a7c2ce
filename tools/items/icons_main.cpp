// hollow_icons ROOT FOLDER OUT.png [SIZE]: paints the icon of every model in
// ROOT/FOLDER (for example assets Objects) and lays them out on one contact
// sheet, names in file order, so a person can see how the items read at the
// size the backpack shows them.
// hollow_icons ROOT FOLDER --bounds: prints each model's box as JSON lines
// {"name", "min", "max"} (for sizing colliders to the models).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/icon_painter.h"
#include "engine/render/render_scene.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: hollow_icons ROOT FOLDER OUT.png [SIZE]\n  e.g. hollow_icons assets Objects sheet.png 96\n";
    return 2;
  }
  const int size = argc == 5 ? std::max(16, std::atoi(argv[4])) : 96;
  engine::registerRenderTypes();
  engine::Resources resources({argv[1]});
  auto models = resources.loadAll<engine::ModelAsset>(argv[2]);
  if (models.empty()) {
    std::cerr << "no models in " << argv[1] << "/" << argv[2] << "\n";
    return 1;
  }
  if (std::string(argv[3]) == "--bounds") {
    for (const auto& [name, model] : models) {
      const engine::Aabb b = engine::meshBounds(model->mesh);
      std::cout << nlohmann::json{{"name", name}, {"min", {b.min.x, b.min.y, b.min.z}}, {"max", {b.max.x, b.max.y, b.max.z}}}.dump()
                << "\n";
    }
    return 0;
  }
  const int columns = int(std::ceil(std::sqrt(double(models.size()))));
  const int rows = (int(models.size()) + columns - 1) / columns;
  engine::Picture sheet(columns * size, rows * size, {0.16f, 0.18f, 0.22f, 1});
  int failed = 0;
  for (size_t i = 0; i < models.size(); ++i) {
    const auto& [name, model] = models[i];
    if (!model) {
      ++failed;
      continue;
    }
    const engine::Picture icon = engine::paintIcon(*model, size);
    const int ox = int(i) % columns * size, oy = int(i) / columns * size;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const engine::Color c = icon.at(x, y), b = sheet.at(ox + x, oy + y);
        sheet.set(ox + x, oy + y, {b.r + (c.r - b.r) * c.a, b.g + (c.g - b.g) * c.a, b.b + (c.b - b.b) * c.a, 1});
      }
    std::cout << i << " " << name << " " << model->mesh.indices.size() / 3 << " triangles\n";
  }
  if (!engine::savePng(sheet, argv[3])) return 1;
  return failed ? 1 : 0;
}
