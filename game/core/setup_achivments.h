#pragma once
// The five achievements, built once per process. They are looked up by
// `_IDtask`, never by position.
#include <memory>

#include "game/core/records.h"

namespace game {

struct SetupAchivments {
  static bool initialization;  ///< the list was built

  /// Replaces Vostrel::_Achivments with the five achievements, once per process.
  static void Initializate();
  /// The achievement with this number, or none.
  static std::shared_ptr<Achivments> find(int idTask);
};

}  // namespace game
