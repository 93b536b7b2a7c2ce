/*
 * Loads resources by kind and path from a list of root folders and caches the results. A request
 * goes through the cache, then the checks on the stack of loads in progress, then the file search
 * and read, and finally the kind's loader, which may call back in for nested resources. The table
 * of kinds is shared by all Resources instances, while the cache and the stack belong to each one,
 * so a kind must be registered before its first load.
 */
#include "engine/scene/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Built on first call, so a kind registered during static initialisation of another source file
// still finds the map ready.
std::map<std::string, ResourceKind, std::less<>>& kinds() {
  static std::map<std::string, ResourceKind, std::less<>> k;
  return k;
}

// Resource paths are relative and stay inside the store.
bool safeRelative(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // Checks one segment at a time: "a/.." yields "a", then "..", and is refused, while a name such
  // as "a..b" passes.
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    if (p.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// Far above any asset of ours (fonts are the largest, a few MiB).
constexpr std::size_t kMaxResourceSize = std::size_t(256) << 20;

}  // namespace

// Keys look like "kind:path"; the part up to the first colon is cut, so the log shows only paths,
// outermost first.
std::string Resources::loadChain() const {
  std::string chain;
  for (const std::string& k : loading_) chain += (chain.empty() ? "" : " > ") + k.substr(k.find(':') + 1);
  return chain;
}

Resources::Resources(std::vector<std::string> roots) : roots_(std::move(roots)) {}

// Registering a name again overwrites its entry in place, so a pointer from kind() stays valid but
// shows the new contents.
void Resources::registerKind(ResourceKind k) {
  std::string name = k.name;
  kinds()[name] = std::move(k);
}

const ResourceKind* Resources::kind(std::string_view name) {
  auto it = kinds().find(name);
  return it == kinds().end() ? nullptr : &it->second;
}

// Earlier roots win over later ones, and within a root the order of the kind's extensions decides.
// The result is relative to the root, which readFile searches for again.
std::optional<std::string> Resources::findFile(std::string_view kindName, std::string_view path) const {
  const ResourceKind* k = kind(kindName);
  if (!k || !safeRelative(path)) return std::nullopt;
  const std::string base = kindName == "scene" ? "Scenes/" + std::string(path) : std::string(path);
  for (auto& root : roots_)
    for (auto& ext : k->extensions) {
      std::error_code ec;
      if (fs::is_regular_file(fs::path(root) / (base + ext), ec)) return base + ext;
    }
  return std::nullopt;
}

std::optional<std::string> Resources::readFile(std::string_view rel) const {
  if (!safeRelative(rel)) return std::nullopt;
  for (auto& root : roots_) {
    const fs::path file = fs::path(root) / std::string(rel);
    FileRead read = readRegularFile(file, kMaxResourceSize);
    if (read.status == FileReadStatus::Ok) return std::move(read.bytes);
    // A special file or a giant in the store is somebody's mistake: say so
    // and read on as if it were absent.
    if (read.status != FileReadStatus::Missing) log::error(file.string(), "not read: " + read.problem);
  }
  return std::nullopt;
}

// A null result may come straight from the cache without a new log line, so a file added after a
// miss goes unseen until clearCache.
std::shared_ptr<const void> Resources::loadKind(std::string_view kindName, std::string_view path) {
  std::string key = std::string(kindName) + ":" + std::string(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // A resource that loads others (a template nesting templates, a controller
  // its clips) must not reach itself, or the load would never end.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    // If A loads B and B asks for A, the stack holds both and the message shows "A > B".
    log::error(std::string(path), std::string(kindName) + " includes itself (through " + loadChain() + ")");
    return nullptr;
  }
  // Also bounds long chains without a loop. This refusal is not cached, so the same resource can
  // still load later from a shallower chain.
  if (loading_.size() >= kMaxLoadNesting) {
    log::error(std::string(path), std::string(kindName) + " nested deeper than " +
                                      std::to_string(kMaxLoadNesting) + " resources (through " + loadChain() + ")");
    return nullptr;
  }
  std::shared_ptr<const void> result;
  const ResourceKind* k = kind(kindName);
  if (!k || !k->load) {
    log::error(std::string(path), "no loader for resource kind " + std::string(kindName));
  } else if (auto file = findFile(kindName, path)) {
    if (auto bytes = readFile(*file)) {
      // Pushed only around the loader call, so the stack lists exactly the resources whose loaders
      // are running.
      loading_.push_back(key);
      result = k->load(*bytes, std::string(path), *this);
      loading_.pop_back();
    }
  } else {
    log::warn(std::string(path), "missing " + std::string(kindName));
  }
  cache_[key] = result;  // misses too: logged once
  return result;
}

std::vector<std::pair<std::string, std::shared_ptr<const void>>> Resources::loadAllKind(std::string_view kindName,
                                                                                       std::string_view folder) {
  std::vector<std::pair<std::string, std::shared_ptr<const void>>> out;
  const ResourceKind* k = kind(kindName);
  if (!k || (!folder.empty() && !safeRelative(folder))) return out;
  std::vector<std::string> names;
  std::string dir(folder);
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  for (auto& root : roots_) {
    std::error_code ec;
    // With the error code, a root lacking this folder yields no entries instead of throwing.
    // Subfolders are not entered.
    for (auto& entry : fs::directory_iterator(fs::path(root) / dir, ec)) {
      if (!entry.is_regular_file()) continue;
      const std::string file = entry.path().filename().string();
      for (auto& ext : k->extensions)
        if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
          names.push_back(file.substr(0, file.size() - ext.size()));
          break;
        }
    }
  }
  // The same name can turn up in several roots or with several extensions; sorting brings
  // duplicates together for unique and makes the order independent of the file system.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (auto& n : names)
    if (auto r = loadKind(kindName, dir.empty() ? n : dir + "/" + n)) out.emplace_back(n, r);
  return out;
}

void Resources::poll() {
  std::vector<std::function<void()>> now;
  // Swapping first means a callback that queues another one does not disturb this loop; the new
  // one waits for the next poll.
  now.swap(pending_);
  for (auto& f : now) f();
}

// Drops the cache's shares only: resources still held elsewhere live on, and the next request
// loads a separate instance.
void Resources::clearCache() { cache_.clear(); }

// Needs a current world, since the pointer is used directly.
Resources& resources() { return World::current()->resources(); }

}  // namespace engine
