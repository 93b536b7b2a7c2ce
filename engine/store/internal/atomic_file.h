#pragma once
// Whole-file reads and crash-safe replacement of a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine::atomic_file {

/// Replaces `target` by `bytes` so that a crash at any moment leaves the old or
/// the new contents: a temporary file beside it (named "<target>.tmp-<pid>"),
/// write, fsync, rename over the target, fsync of the folder. Logs and
/// returns false on failure, leaving the target untouched.
bool replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

/// Removes temporaries of `target` left by processes that are no longer
/// running (a crash between write and rename).
void removeStaleTemporaries(const std::filesystem::path& target);

}  // namespace engine::atomic_file
