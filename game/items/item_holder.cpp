/*
 * Keeps one process-wide pointer to the installed ItemHolder and hands out a do-nothing substitute
 * while it is null, so callers need no null check.
 */
#include "game/items/item_holder.h"

#include "engine/core/log.h"

namespace game {
namespace {

// Holds nothing; the first call of the run says why.
class NothingHeld final : public ItemHolder {
 public:
  void setTool(Objects&, std::int32_t) override { note(); }
  void setToolViewFirst(Objects&) override { note(); }
  void setWeapon(Objects&) override { note(); }
  void createShootCanvas(Objects&) override { note(); }
  void createShootCanvasSnipers(Objects&) override { note(); }
  // Clearing an empty hand is no failure, so the destroy calls stay silent and leave the one log
  // line unused.
  void destroyShootObject() override {}
  void destroyToolFirst() override {}
  void destroyToolObject() override {}

 private:
  void note() {
    if (noted_) return;
    noted_ = true;
    engine::log::info("items", "nothing can be taken in hand in this build: no item holder is installed");
  }
  bool noted_ = false;
};

NothingHeld standIn;
ItemHolder* installed = nullptr;

}  // namespace

// Chosen anew on each call, so a newly installed holder serves the next call.
ItemHolder& itemHolder() { return installed ? *installed : standIn; }

void provideItemHolder(ItemHolder* holder) { installed = holder; }

}  // namespace game
