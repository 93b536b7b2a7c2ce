/*
 * Builds the state dump from three values of the world plus one process-wide map of section
 * builders, which run afresh at each buildDump call.
 */
#include "engine/scene/dump.h"

#include <map>

#include "engine/scene/world.h"

namespace engine {
namespace {
std::map<std::string, std::function<nlohmann::json(World&)>>& sections() {
  static std::map<std::string, std::function<nlohmann::json(World&)>> s;
  return s;
}
}  // namespace

void addDumpSection(std::string name, std::function<nlohmann::json(World&)> build) {
  sections()[std::move(name)] = std::move(build);
}

void removeDumpSection(const std::string& name) { sections().erase(name); }

nlohmann::json buildDump(World& world) {
  nlohmann::json d = nlohmann::json::object();
  d["frame"] = world.time().frameCount;
  d["time"] = world.time().time;
  d["scene"] = world.sceneName();
  // The map is sorted, so sections run in name order; one named "time" would replace the value set
  // above.
  for (auto& [name, build] : sections()) d[name] = build(world);
  return d;
}

}  // namespace engine
