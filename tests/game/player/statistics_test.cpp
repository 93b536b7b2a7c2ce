/*
 * Checks that a skin change loads the matching record into the global lives and the player's speed
 * and jump, and that its announcement is delayed and merged. The skin path is written first and
 * the event triggered second, because the event carries no path.
 */
#include <gtest/gtest.h>

#include "game/core/event_manager.h"
#include "game/core/shared_statics.h"
#include "game/core/vostrel.h"
#include "game/player/player_upgrades.h"
#include "game/player/skin_data.h"
#include "player_fixture.h"

namespace {

using game::EventManager;
using game::MySkinStatics;
using game::Vostrel;
using test::Sandbox;

TEST_F(Sandbox, SkinChangesSetLivesAndAnnounceThemOnceHalfASecondLater) {
  game::PlayerUpgrades* stats = player()->_PlayerUpgrades.get();
  ASSERT_NE(stats, nullptr);
  int announced = 0;
  EventManager::StartListening("changeLifes", EventManager::listen(stats, [&](const game::EventPayload&) { ++announced; }));

  struct Case {
    std::string path;
    std::string remembered;
  };
  // The second character, then a path with no record (falls back to the first).
  for (const Case& c : {Case{"Skins/Players/1", "Skins/Players/1"}, Case{"Skins/Players/none", "Skins/Players/0"}}) {
    MySkinStatics::_PrefabPlayer = c.path;
    EventManager::TriggerEvent("changeMySkin");
    // The path itself is corrected: "Skins/Players/none" is replaced by "Skins/Players/0", so
    // later readers find a record that exists.
    EXPECT_EQ(MySkinStatics::_PrefabPlayer, c.remembered);
    const auto record = game::SkinData::load(c.remembered);
    ASSERT_TRUE(record);
    EXPECT_EQ(Vostrel::_Lifes, record->lifes);
    EXPECT_EQ(stats->_Speed, record->speed);
    EXPECT_EQ(stats->_Jump, record->jumpHeight);
  }
  // Two changes 0.25 s apart: one announcement, 0.5 s after the last.
  announced = 0;
  // The change after this wait restarts the delay: 0.375 s after it, 0.625 s since the loop's
  // changes, nothing has been announced; at 0.625 s one announcement has.
  seconds(0.25f);
  EventManager::TriggerEvent("changeMySkin");
  seconds(0.375f);
  EXPECT_EQ(announced, 0);
  seconds(0.25f);
  EXPECT_EQ(announced, 1);
}

}  // namespace
