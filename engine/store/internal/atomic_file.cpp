/*
 * Replaces a file by writing a temporary beside it and renaming that over the target, and clears
 * away temporaries left by dead processes. Both sides build names with temporaryPrefix, and the
 * process id at the end tells the cleanup whose file it is.
 */
#include "engine/store/internal/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine::atomic_file {
namespace {

std::string temporaryPrefix(const std::filesystem::path& target) {
  return target.filename().string() + ".tmp-";
}

// Call it right after the failing operation, before another call can overwrite errno.
void logErrno(const std::filesystem::path& path, const char* operation) {
  log::error(path.string(), std::string(operation) + " failed: " + std::strerror(errno));
}

// write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the other
// 6. An interrupted call is repeated, and a result of zero counts as failure so the loop cannot
// spin.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes = bytes.subspan(std::size_t(n));
  }
  return true;
}

}  // namespace

bool replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // The temporary shares the target's folder because rename does not work across file systems.
  std::filesystem::path temp =
      folder / (temporaryPrefix(target) + std::to_string(long(::getpid())));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    logErrno(temp, "create");
    return false;
  }
  // Written with write(2), so there is no user-space buffer to flush before fsync.
  bool ok = writeAll(fd, bytes);
  if (!ok) logErrno(temp, "write");
  if (ok && ::fsync(fd) != 0) {
    logErrno(temp, "fsync");
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    logErrno(temp, "close");
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    logErrno(target, "rename");
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is durable only once the folder's entry is on disk.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new contents are already in place, so a failure here is logged but does not turn the
  // result into false.
  if (dir < 0 || ::fsync(dir) != 0) logErrno(folder, "fsync of the folder");
  if (dir >= 0) ::close(dir);
  return true;
}

void removeStaleTemporaries(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  std::string prefix = temporaryPrefix(target);
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    char* rest = nullptr;
    long pid = std::strtol(name.c_str() + prefix.size(), &rest, 10);
    // Only a positive number with nothing after it is accepted; kill would take zero or a negative
    // value as a process group.
    if (pid <= 0 || *rest != '\0') continue;
    // Signal 0 only tests for existence, and another error such as EPERM means the process is
    // there. A file with our own id counts as a leftover from an earlier process, so run this
    // before replace, not alongside it.
    bool gone = pid == long(::getpid()) || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
    std::error_code removeError;
    if (gone) std::filesystem::remove(it->path(), removeError);
  }
}

}  // namespace engine::atomic_file
