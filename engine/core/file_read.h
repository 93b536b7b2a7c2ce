#pragma once
// Whole-file reads of outside files (stores, settings, assets): only regular
// files, never blocking on a FIFO or a device, with a size limit, so a
// special file put in the place of one of ours is refused, not waited on.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class FileReadStatus {
  Ok,
  Missing,     ///< no such file
  NotRegular,  ///< a directory, FIFO, socket or device
  TooLarge,    ///< bigger than the limit
  Failed,      ///< open or read failed (errno kept in `error`)
};

struct FileRead {
  FileReadStatus status = FileReadStatus::Failed;
  std::string bytes;
  /// For the log: what went wrong ("a directory", "larger than 64 MiB",
  /// "Permission denied"); empty when Ok or Missing.
  std::string problem;
};

/// Reads the whole of `path` if it is a regular file of at most `maxSize` bytes.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxSize);

}  // namespace engine
