#pragma once
// The resource store: typed loads by path without extension.
//   auto t = resources.load<Template>("Engine/LoadWorld/MyPlayer");
// One path may hold several kinds ("Skins/Players/0" is a material and a
// template); each kind has its file extensions:
//   template ".tpl.json"   scene "Scenes/<name>.scene.json"   material ".mat.json"
//   picture ".png"   sound ".wav" ".ogg"   text ".txt" ".tsv"   clip ".clip.json"
//   controller ".ctrl.json"   font ".ttf" ".otf" ".ttc"
// Loads are cached; a missing resource returns none and is logged once.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/registry.h"

namespace engine {

class Resources;

/// How one kind of resource is read from its file bytes.
struct ResourceKind {
  std::string name;
  std::vector<std::string> extensions;  ///< tried in order
  std::function<std::shared_ptr<void>(const std::string& bytes, const std::string& path, Resources&)> load;
};

/// A pending background load; done() turns true in a later frame's poll.
template <class T>
class AsyncLoad {
 public:
  struct State {
    bool done = false;
    std::shared_ptr<const T> result;
  };
  AsyncLoad() = default;
  explicit AsyncLoad(std::shared_ptr<State> s) : state_(std::move(s)) {}
  bool done() const { return state_ && state_->done; }
  std::shared_ptr<const T> result() const { return state_ ? state_->result : nullptr; }

 private:
  std::shared_ptr<State> state_;
};

class Resources {
 public:
  /// Folders searched in order (the first that has the file wins).
  explicit Resources(std::vector<std::string> roots);

  /// Registers a kind (once per process; later registrations replace it).
  static void registerKind(ResourceKind kind);
  static const ResourceKind* kind(std::string_view name);

  template <class T> std::shared_ptr<const T> load(std::string_view path) {
    return std::static_pointer_cast<const T>(loadKind(T::kResourceKind, path));
  }
  template <class T> bool exists(std::string_view path) { return bool(findFile(T::kResourceKind, path)); }
  /// Completes in the first frame poll after the call.
  template <class T> AsyncLoad<T> loadAsync(std::string_view path) {
    auto state = std::make_shared<typename AsyncLoad<T>::State>();
    std::string p(path);
    pending_.push_back([this, state, p] {
      state->result = load<T>(p);
      state->done = true;
    });
    return AsyncLoad<T>(state);
  }
  /// Every resource of the kind directly in a folder, with its name (the
  /// file name without extension), sorted by name.
  template <class T> std::vector<std::pair<std::string, std::shared_ptr<const T>>> loadAll(std::string_view folder) {
    std::vector<std::pair<std::string, std::shared_ptr<const T>>> out;
    for (auto& [name, p] : loadAllKind(T::kResourceKind, folder))
      out.emplace_back(name, std::static_pointer_cast<const T>(p));
    return out;
  }

  std::shared_ptr<const void> loadKind(std::string_view kind, std::string_view path);
  std::vector<std::pair<std::string, std::shared_ptr<const void>>> loadAllKind(std::string_view kind,
                                                                              std::string_view folder);
  /// The file that holds a resource of the kind, if any.
  std::optional<std::string> findFile(std::string_view kind, std::string_view path) const;
  /// Raw bytes of a file below a root ("Texts/ui.tsv"), none if absent.
  std::optional<std::string> readFile(std::string_view relativePath) const;
  /// Completes the background loads requested before this call.
  void poll();
  /// Drops the cache (tests; a language switch of text resources).
  void clearCache();
  const std::vector<std::string>& roots() const { return roots_; }

 private:
  /// Resources loading inside one another beyond this are refused.
  static constexpr std::size_t kMaxLoadNesting = 32;
  std::string loadChain() const;

  std::vector<std::string> roots_;
  std::vector<std::string> loading_;  ///< "kind:path" of the loads in progress, outermost first
  std::map<std::string, std::shared_ptr<const void>, std::less<>> cache_;  // "kind:path"; misses cached as none
  std::vector<std::function<void()>> pending_;
};

/// The store of the current world.
Resources& resources();

/// A resource reference field: a path, loaded (and cached) on first use.
template <class T>
struct Asset {
  std::string path;
  std::shared_ptr<const T> get() const {
    if (!loaded_) {
      loaded_ = true;
      if (!path.empty()) cache_ = resources().load<T>(path);
    }
    return cache_;
  }
  explicit operator bool() const { return bool(get()); }
  bool operator==(const Asset& o) const { return path == o.path; }

 private:
  mutable bool loaded_ = false;
  mutable std::shared_ptr<const T> cache_;
};

template <class T>
struct FieldCodec<Asset<T>> {
  static const char* kind() { return "resource"; }
  static bool read(const Json& j, Asset<T>& v, RefContext&) {
    if (j.is_null()) {
      v = Asset<T>{};
      return true;
    }
    if (!j.is_string()) return false;
    v = Asset<T>{};
    v.path = j.get<std::string>();
    return true;
  }
  static Json write(const Asset<T>& v) { return v.path; }
  static void copy(const Asset<T>& a, Asset<T>& b, RefContext&) { b = a; }
};

/// A text resource (".txt", ".tsv"): the file's bytes.
struct TextAsset {
  static constexpr const char* kResourceKind = "text";
  std::string text;
};

}  // namespace engine
