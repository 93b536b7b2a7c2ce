#pragma once
// Shared set-up of the fuzz harnesses: one world per process whose resource
// store is the game's assets (so nested templates and clips resolve), every
// class registered, and the log silenced (it would dominate the run time).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace fuzz {

/// The harness's world, made on first use. `extraRoot` (a scratch folder
/// searched before the assets) lets a harness hand the loader files.
engine::World& world();

/// Silences the log (harnesses that need no world).
void quietLog();

/// A private scratch folder for this process (under /dev/shm when it exists).
const std::filesystem::path& scratch();

/// Writes `bytes` to `path` (creating its folder), replacing what was there.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
