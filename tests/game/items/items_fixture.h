#pragma once
// The sandbox with its player (player_fixture.h), plus what the item tests
// need: items made from their templates, a message service that records
// what it shows (each message lives its seconds), and the backpack.
#include <string>
#include <vector>

#include "game/core/destroy_object.h"
#include "game/core/ui_service.h"
#include "game/core/vostrel.h"
#include "game/items/objects.h"
#include "player_fixture.h"

namespace test {

/// Messages as objects that remove themselves after their seconds.
class RecordingMessages : public game::UiService {
 public:
  std::vector<std::string> shown;
  engine::GameObject* message(const std::string& text, float seconds, const std::string&) override {
    shown.push_back(text);
    engine::GameObject* o = engine::World::current()->createObject("Message");
    o->addComponent<game::DestroyObject>()->_TimeLeft = seconds;
    return o;
  }
  engine::GameObject* messageGiftReward(const std::string&, const std::string&) override { return nullptr; }
  void messageDialogLeft(const std::string&, float) override {}
  void messageDialogRight(const std::string&, float) override {}
  engine::GameObject* createLoading() override { return nullptr; }
};

struct Items : Sandbox {
  RecordingMessages messages;

  void SetUp() override {
    Sandbox::SetUp();
    game::provideUiService(&messages);
    game::Vostrel::_BackPack.clear();
  }
  void TearDown() override {
    game::provideUiService(nullptr);
    Sandbox::TearDown();
  }

  /// An instance of "Objects/<name>" at `at` (none when there is no template).
  game::Objects* spawn(const std::string& name, engine::Vec3 at = {0, -50, 0}) {
    auto t = world.resources().load<engine::Template>("Objects/" + name);
    if (!t) return nullptr;
    return world.instantiate(*t, at, engine::Quat(1, 0, 0, 0))->getComponent<game::Objects>();
  }
  /// Replaces the backpack with these entries.
  void carry(const std::vector<std::pair<std::string, int>>& entries) {
    game::Vostrel::_BackPack.clear();
    for (const auto& [name, count] : entries)
      game::Vostrel::_BackPack.push_back(std::make_shared<game::BackPacks>(game::BackPacks{name, count}));
  }
  /// The backpack as (name, count) pairs, in list order.
  std::vector<std::pair<std::string, int>> carried() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : game::Vostrel::_BackPack) out.emplace_back(e->_NameItem, e->_Count);
    return out;
  }
  /// Count of the entry, -1 without one.
  int count(const std::string& name) const {
    auto e = game::findBackPackEntry(name);
    return e ? e->_Count : -1;
  }
};

using Carried = std::vector<std::pair<std::string, int>>;

}  // namespace test
