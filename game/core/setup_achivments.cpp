/*
 * Builds the shared achievement list and looks entries up by number; find relies on Initializate
 * having filled the list.
 */
#include "game/core/setup_achivments.h"

#include "game/core/start_values.h"
#include "game/core/vostrel.h"

namespace game {

bool SetupAchivments::initialization = startValue(SetupAchivments::initialization, false);

void SetupAchivments::Initializate() {
  if (initialization) return;
  initialization = true;
  // Achievement number and the story line that names it.
  constexpr std::int32_t kAchievements[][2] = {{0, 14}, {1, 22}, {2, 31}, {3, 38}, {4, 45}};
  // Entries already in the list would otherwise stand beside the new ones and be found first.
  Vostrel::_Achivments.clear();
  for (const auto& [task, line] : kAchievements) {
    auto a = std::make_shared<Achivments>();
    a->_IDtask = task;
    a->_IDtranslate = line;
    Vostrel::_Achivments.push_back(std::move(a));
  }
}

std::shared_ptr<Achivments> SetupAchivments::find(int idTask) {
  // The result shares the list's own object, so a change made through it is seen by later lookups.
  for (const auto& a : Vostrel::_Achivments)
    if (a && a->_IDtask == idTask) return a;
  return nullptr;
}

}  // namespace game
