#pragma once
// The encrypted key-value save store: one file ("store.bin") in a folder,
// AES-256-GCM under a key derived from a password, typed values (32-bit int,
// 32-bit float, text). The file format is described in docs/save-store.md.
//
// Reads never fail: an absent key, a value of another type, or a file that
// cannot be read (damaged, truncated, foreign, another password) gives the
// caller's default. Every set writes the whole store through at once
// (temporary file, fsync, rename, fsync of the folder), so a crash at any
// moment leaves either the old or the new store. An unreadable file is kept
// aside as "store.bin.damaged-<UTC time>" before the first new write.
//
// Main thread only: one SaveStore per folder and process.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A stored value; the alternative is its type.
using SaveValue = std::variant<std::int32_t, float, std::string>;

enum class SaveType : std::uint8_t { Int = 1, Float = 2, Text = 3 };

SaveType saveTypeOf(const SaveValue& value);
/// "int", "float" or "text".
std::string_view saveTypeName(SaveType type);

struct SaveEntry {
  std::string key;
  SaveValue value;
};

/// The application's own names for its store; the engine only uses them.
struct StoreIdentity {
  std::string folderName;        ///< folder under the data and config folders
  std::string passwordVariable;  ///< environment variable that sets the password
  std::string defaultPassword;   ///< the password setting's value when nothing else sets it
};

/// The save password: $<passwordVariable> when set and not empty, else the
/// text "savePassword" of <config dir>/<folderName>/settings.json (config
/// dir: $XDG_CONFIG_HOME, or ~/.config), else the identity's default.
std::string savePasswordSetting(const StoreIdentity& app);

/// The player's store folder: $XDG_DATA_HOME/<folderName>, or
/// ~/.local/share/<folderName>.
std::filesystem::path defaultSaveFolder(const StoreIdentity& app);

class SaveStore {
 public:
  /// Reads "store.bin" in `folder` if it exists. The folder is created at the
  /// first write. An unreadable file is logged (naming it) and reads as empty.
  SaveStore(std::filesystem::path folder, std::string password);
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  /// The value under `key`, or `defaultValue` when absent or of another type.
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const;
  float getFloat(std::string_view key, float defaultValue) const;
  std::string getText(std::string_view key, std::string_view defaultValue) const;
  /// The value under `key` whatever its type; none when absent.
  std::optional<SaveValue> find(std::string_view key) const;

  /// Replaces the value under `key` and writes the store through (or, inside
  /// a batch, at its commit). Setting the value the file already holds
  /// writes nothing. Returns false when the write failed (logged); the value
  /// is kept in memory and goes out with the next write.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setText(std::string_view key, std::string_view value);
  /// The same for a value of any type.
  bool set(std::string_view key, SaveValue value);

  /// Every key with its value, sorted by key.
  std::vector<SaveEntry> entries() const;

  /// Starts a batch: sets until the matching commitBatch() change memory only,
  /// and the commit writes them in one atomic write (all or none survive a
  /// crash). Batches nest; the outermost commit writes. A batch still open
  /// when the store is destroyed is committed then.
  void beginBatch();
  /// Ends a batch; returns false when its write failed (logged).
  bool commitBatch();

  /// The store file ("store.bin" in the folder).
  const std::filesystem::path& filePath() const { return file_; }
  /// The file on disk existed but could not be read; it will be kept aside
  /// at the next write.
  bool damaged() const { return damaged_; }

 private:
  bool persist();
  bool keepDamagedAside();
  void mentionKeptStore() const;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::string password_;
  std::map<std::string, SaveValue, std::less<>> values_;
  std::vector<std::uint8_t> salt_;
  std::uint32_t iterations_ = 0;
  bool damaged_ = false;
  int batchDepth_ = 0;
  bool batchDirty_ = false;
  bool unsaved_ = false;  ///< memory holds changes the last write did not get out
};

/// Scoped batch: begins on construction, commits on destruction, so a save
/// routine can keep writing one set per key and still land as one write.
class [[nodiscard]] SaveBatch {
 public:
  explicit SaveBatch(SaveStore& store) : store_(store) { store_.beginBatch(); }
  ~SaveBatch() { store_.commitBatch(); }
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

 private:
  SaveStore& store_;
};

}  // namespace engine
