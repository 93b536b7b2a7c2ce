#include "app/app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "engine/render/render_scene.h"
#include "engine/scene/scene.h"
#include "engine/systems/systems.h"
#include "engine/ui/ui.h"
#include "game/all/game.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The resource store: assets/ beside the build folder, else the source tree
// this binary was built from; $HOLLOW_EXTRA_ASSETS (folders separated by ':')
// come first, so tests can add scenes of their own.
std::vector<std::string> resourceRoots() {
  std::vector<std::string> roots;
  if (const char* extra = std::getenv("HOLLOW_EXTRA_ASSETS")) {
    std::stringstream ss(extra);
    for (std::string part; std::getline(ss, part, ':');)
      if (!part.empty()) roots.push_back(part);
  }
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    const fs::path exe(buf);
    for (const fs::path& p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
      if (fs::is_directory(p / "Scenes")) {
        roots.push_back(p.string());
        return roots;
      }
  }
  roots.push_back(HL_SOURCE_DIR "/assets");
  return roots;
}

}  // namespace

App::App(const Options& options) : options_(options) {
  world_.setResources(std::make_shared<engine::Resources>(resourceRoots()));
  world_.setService(&input_);
  world_.setService(&pacer_);
  world_.setService(&application_);
  world_.setService(&renderWorld_);
  world_.setService(&device_);
}

App::~App() = default;

bool App::start() {
  const bool wantPixels = !options_.headless || options_.render;
  if (wantPixels) {
    // Headless drawing needs no X server: SDL's offscreen driver renders through EGL.
    if (options_.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowConfig config;
    config.title = game::windowTitle();
    config.hidden = options_.headless;
    // A script's window positions assume the size it starts with.
    config.resizable = options_.script.empty();
    window_ = engine::Window::create(config);
    if (!window_) {
      std::fprintf(stderr, "hollow: cannot open a window with an OpenGL 3.3 context (see the line above)\n");
      return false;
    }
    renderer_ = engine::render::makeGlRenderer();
    world_.setService(window_.get());
  }
  if (!renderer_) renderer_ = engine::render::makeNullRenderer();
  draws_ = renderer_->drawsPixels();

  const engine::WorldSystems systems = engine::addWorldSystems(
      world_, {.audio = options_.headless ? engine::audio::AudioServer::Backend::Null
                                          : engine::audio::AudioServer::Backend::Auto,
               .renderWorld = &renderWorld_,
               .renderer = renderer_.get()});
  uiSystem_ = systems.ui;
  renderSystem_ = systems.render;
  renderSystem_->setQuality(engine::render::qualityFromName(options_.quality).value_or(engine::render::Quality::Medium));
  setScreenSize(window_ ? window_->drawableSize() : glm::ivec2(1280, 720));
  // What a player can read: the canvases' texts in drawing order, then the 3D texts.
  engine::addDumpSection("texts", [](engine::World& w) {
    nlohmann::json texts = nlohmann::json::array();
    for (auto& t : engine::ui::visibleTexts(w)) texts.push_back(t);
    for (auto& t : engine::ui::worldTexts(w)) texts.push_back(t);
    return texts;
  });
  return true;
}

void App::setScreenSize(glm::ivec2 size) {
  if (renderSystem_) renderSystem_->setScreenSize(size);
  if (uiSystem_) uiSystem_->setScreenSize(size);
}

int App::loadFirstScene() {
  const std::string scene = options_.scene.empty() ? game::firstScene() : options_.scene;
  if (!world_.resources().findFile("scene", scene)) {
    std::fprintf(stderr, "hollow: no scene \"%s\"\n", scene.c_str());
    return 2;
  }
  if (!world_.loadSceneNow(scene)) {
    std::fprintf(stderr, "hollow: scene \"%s\" could not be loaded (see the line above)\n", scene.c_str());
    return 2;
  }
  return 0;
}

void App::frame(double dt) {
  world_.step(float(dt));
  if (draws_) renderSystem_->drawFrame();
  if (window_ && !options_.headless) window_->present();
  input_.endFrame();
}

int App::runWindow() {
  double dt = 1.0 / 60.0;
  pacer_.wait();
  for (;;) {
    const engine::PumpResult r = window_->pump(input_);
    if (r.quit) break;
    if (r.resized) setScreenSize(window_->drawableSize());
    if (input_.keyDown("F11")) window_->toggleFullscreen();
    // A stall (a dragged window, a breakpoint) must not become one giant step.
    frame(std::min(dt, 0.1));
    if (application_.quitRequested()) break;
    dt = pacer_.wait();
  }
  return 0;
}

bool App::windowClosed() {
  engine::InputState ignored;
  return window_->pump(ignored).quit;
}

bool App::screenshot(const std::string& file, std::string& error) {
  if (!draws_) {
    error = "screenshots need --render (and an OpenGL context)";
    return false;
  }
  // A shown window's back buffer is undefined once presented: draw the same
  // frame again (nothing moves between) and read it before the next present.
  if (window_ && !options_.headless) renderSystem_->drawFrame();
  if (!engine::savePng(renderSystem_->readScreen(), file)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace app
