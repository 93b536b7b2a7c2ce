/*
 * Fills a text widget once, on start, with the version and device kind; without a Device service,
 * a default-constructed Device supplies the version.
 */
#include "game/core/device_info.h"

#include "engine/platform/device.h"
#include "game/core/vostrel.h"

namespace game {

void DeviceInfo::onStart() {
  if (!_Text) return;
  const engine::Device* device = world().service<engine::Device>();
  const std::string version = device ? device->appVersion() : engine::Device().appVersion();
  _Text->text = version + " " + Vostrel::_Device + " ";
}

void DeviceInfo::registerType(engine::ClassBuilder<DeviceInfo>& c) { c.field("_Text", &DeviceInfo::_Text); }

}  // namespace game
