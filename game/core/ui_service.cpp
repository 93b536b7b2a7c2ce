#include "game/core/ui_service.h"

#include "engine/core/log.h"

namespace game {

namespace {

// Until the interface module is in the build, nothing is shown and each
// call says so in the log.
class NoUi final : public UiService {
 public:
  engine::GameObject* message(const std::string&, float, const std::string&) override { return missing("_Message"); }
  engine::GameObject* messageGiftReward(const std::string&, const std::string&) override {
    return missing("_MessageGiftReward");
  }
  void messageDialogLeft(const std::string&, float) override { missing("_MessageDialogLeft"); }
  void messageDialogRight(const std::string&, float) override { missing("_MessageDialogRight"); }
  engine::GameObject* createLoading() override { return missing("_CreateLoading"); }

 private:
  static engine::GameObject* missing(const char* operation) {
    engine::log::warn("Vostrel", std::string(operation) + ": no interface in this build; nothing shown");
    return nullptr;
  }
};

NoUi noUi;
UiService* installed = nullptr;

}  // namespace

UiService& uiService() { return installed ? *installed : noUi; }

void provideUiService(UiService* service) { installed = service; }

}  // namespace game
