#pragma once
// The state dump of the headless runner is one JSON object: "frame", "time",
// "scene", then the sections that modules add here ("state", "player", ...).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class World;

/// Adds (or replaces) a named section; the function builds it at dump time.
void addDumpSection(std::string name, std::function<nlohmann::json(World&)> build);
void removeDumpSection(const std::string& name);
/// The whole dump of the world as it stands.
nlohmann::json buildDump(World& world);

}  // namespace engine
