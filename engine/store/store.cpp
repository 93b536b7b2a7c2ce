/*
 * Keeps a store's typed values in a sorted map and mirrors the whole map into one encrypted file.
 * The constructor fills the map, salt and round count from that file; getters then read memory
 * alone, and an accepted change goes through set() to persist(), which seals and replaces the file
 * or, inside a batch, marks the batch dirty. Two flags carry trouble forward: damaged_ makes the
 * next write move an unreadable file aside first, and unsaved_ makes even an unchanged set write
 * again after a failure.
 */
#include "engine/store/store.h"

#include <sys/stat.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/store/internal/atomic_file.h"
#include "engine/store/internal/store_file.h"

namespace engine {
namespace {

// Far above any real store (a few kilobytes); a bigger file is not ours.
constexpr std::size_t kMaxFileSize = std::size_t(64) << 20;

// Floats compare by their bits so that NaN equals itself and -0 differs from 0.
bool sameValue(const SaveValue& a, const SaveValue& b) {
  const auto* fa = std::get_if<float>(&a);
  const auto* fb = std::get_if<float>(&b);
  if (fa && fb) return std::memcmp(fa, fb, sizeof(float)) == 0;
  // Different alternatives compare unequal, so replacing int 1 with float 1.0 counts as a change.
  return a == b;
}

template <class T>
const T* lookup(const std::map<std::string, SaveValue, std::less<>>& values,
                std::string_view key) {
  // std::less<> lets find() take the string_view without building a string. get_if gives null for
  // another type, so the getters treat a wrong type like an absent key and convert nothing.
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // Fixed-width fields from year down to second make text order equal time order, which
  // mentionKeptStore() uses to pick the newest kept file.
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

SaveType saveTypeOf(const SaveValue& value) {
  if (std::holds_alternative<std::int32_t>(value)) return SaveType::Int;
  if (std::holds_alternative<float>(value)) return SaveType::Float;
  return SaveType::Text;
}

std::string_view saveTypeName(SaveType type) {
  switch (type) {
    case SaveType::Int: return "int";
    case SaveType::Float: return "float";
    case SaveType::Text: return "text";
  }
  return "?";
}

SaveStore::SaveStore(std::filesystem::path folder, std::string password)
    : folder_(std::move(folder)), file_(folder_ / "store.bin"), password_(std::move(password)) {
  atomic_file::removeStaleTemporaries(file_);
  FileRead read = readRegularFile(file_, kMaxFileSize);
  std::string problem = read.problem;
  // A missing file is a new store, not damage: damaged_ stays false and salt_ empty, so the first
  // write makes a salt.
  if (read.status == FileReadStatus::Missing) {
    mentionKeptStore();
    return;
  }
  if (read.status == FileReadStatus::Ok) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    store_file::Opened opened = store_file::open({data, read.bytes.size()}, password_);
    if (opened.ok) {
      if (opened.repairedTexts > 0)
        log::warn(file_.string(), std::to_string(opened.repairedTexts) +
                                      " keys or texts were not valid UTF-8; their bad bytes read as U+FFFD");
      values_ = std::move(opened.values);
      // Later writes reuse the file's salt and rounds, so they stay under the key already derived
      // for this password.
      salt_ = std::move(opened.salt);
      iterations_ = opened.iterations;
      return;
    }
    problem = opened.problem;
  }
  damaged_ = true;
  log::warn(file_.string(), "unreadable save store: " + problem +
                                "; reading defaults, the file is kept aside at the next write");
}

void SaveStore::mentionKeptStore() const {
  // A damaged store is moved aside before the first new write; when that write
  // then failed (a full disk), the player starts empty and must learn where
  // the old one went.
  const std::string prefix = file_.filename().string() + ".damaged-";
  std::filesystem::path newest;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder_, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    if (p.filename().string().compare(0, prefix.size(), prefix) == 0 && p.filename() > newest.filename())
      newest = p;
  }
  if (!newest.empty())
    log::warn(file_.string(), "no save store; an unreadable earlier one is kept as " + newest.string());
}

SaveStore::~SaveStore() {
  // A batch left open would otherwise drop its sets without a word.
  if (batchDepth_ > 0) {
    // Collapses nested batches: at depth 3 a single commit would go down to 2 and write nothing.
    batchDepth_ = 1;
    commitBatch();
  }
}

std::int32_t SaveStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* v = lookup<std::int32_t>(values_, key);
  return v ? *v : defaultValue;
}

float SaveStore::getFloat(std::string_view key, float defaultValue) const {
  const auto* v = lookup<float>(values_, key);
  return v ? *v : defaultValue;
}

std::string SaveStore::getText(std::string_view key, std::string_view defaultValue) const {
  const auto* v = lookup<std::string>(values_, key);
  return v ? *v : std::string(defaultValue);
}

std::optional<SaveValue> SaveStore::find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool SaveStore::setInt(std::string_view key, std::int32_t value) { return set(key, value); }
bool SaveStore::setFloat(std::string_view key, float value) { return set(key, value); }
bool SaveStore::setText(std::string_view key, std::string_view value) {
  return set(key, std::string(value));
}

std::vector<SaveEntry> SaveStore::entries() const {
  std::vector<SaveEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

void SaveStore::beginBatch() { ++batchDepth_; }

bool SaveStore::commitBatch() {
  assert(batchDepth_ > 0 && "commitBatch without beginBatch");
  if (batchDepth_ == 0) return true;
  // Inner commits return true before anything is on disk, so a failed write is reported by the
  // outermost one. A batch without changes writes nothing.
  if (--batchDepth_ > 0 || !batchDirty_) return true;
  batchDirty_ = false;
  return persist();
}

bool SaveStore::set(std::string_view key, SaveValue value) {
  const auto* text = std::get_if<std::string>(&value);
  // Checked before the map is touched. Opening a file replaces malformed UTF-8, so such a key or
  // text would not read back as it was set.
  if (!utf8::isValid(key) || (text && !utf8::isValid(*text))) {
    log::error(file_.string(), "refused a key or text that is not valid UTF-8");
    return false;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (!sameValue(it->second, value)) {
    it->second = std::move(value);
  } else if (!unsaved_) {
    // The file already holds exactly this; a save routine that rewrites
    // every key costs only the keys that changed.
    return true;
  }
  return persist();
}

bool SaveStore::persist() {
  if (batchDepth_ > 0) {
    batchDirty_ = true;
    return true;
  }
  // Set before the first step that can fail, so each early return below leaves it true and the
  // next set() tries again, even with an equal value.
  unsaved_ = true;
  if (damaged_ && !keepDamagedAside()) return false;
  if (salt_.empty()) {
    // A new store gets its own salt; the key for it is derived at this write.
    std::vector<std::uint8_t> salt(store_file::kSaltSize);
    if (!store_file::randomBytes(salt)) {
      log::error(file_.string(), "no random bytes for the store's salt; not written");
      return false;
    }
    // Assigned after the random source succeeded; after a failure salt_ stays empty and the next
    // write asks for a salt again.
    salt_ = std::move(salt);
    iterations_ = store_file::kDefaultIterations;
  }
  // The leaf folder is private to the player (XDG asks for 0700).
  std::error_code ec;
  // The parents are made separately with default permissions, so that mkdir below gives 0700 to
  // the leaf alone. An existing leaf keeps its mode.
  if (const auto parent = folder_.parent_path(); !parent.empty()) {
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      log::error(parent.string(), "cannot create the folder of the save folder: " + ec.message());
      return false;
    }
  }
  if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
    log::error(folder_.string(), std::string("cannot create the save folder: ") +
                                     std::strerror(errno));
    return false;
  }
  store_file::Bytes file = store_file::seal(values_, password_, salt_, iterations_);
  if (file.empty()) {
    log::error(file_.string(), "encryption failed; not written");
    return false;
  }
  unsaved_ = !atomic_file::replace(file_, file);
  return !unsaved_;
}

bool SaveStore::keepDamagedAside() {
  std::string base = file_.filename().string() + ".damaged-" + utcStamp();
  std::filesystem::path aside = folder_ / base;
  std::error_code ec;
  // rename() would silently replace an existing file, so a second one kept within the same second
  // gets the suffix -2, the next -3.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = folder_ / (base + "-" + std::to_string(n));
  }
  if (std::rename(file_.c_str(), aside.c_str()) != 0) {
    // ENOENT means the unreadable file is already gone, so writing goes on. Any other error stops
    // the write, which would replace the file that could not be moved.
    if (errno != ENOENT) {
      log::error(file_.string(), std::string("cannot keep the unreadable store aside: ") +
                                     std::strerror(errno) + "; not written");
      return false;
    }
  } else {
    log::warn(file_.string(), "kept the unreadable store aside as " + aside.string());
  }
  // Cleared so that later writes do not move the new store aside. If the write after this fails,
  // the next start finds no store file and mentionKeptStore() names the kept one.
  damaged_ = false;
  return true;
}

}  // namespace engine
