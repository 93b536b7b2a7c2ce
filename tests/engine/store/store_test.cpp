/*
 * Checks the encrypted save store through its public calls and through the files it leaves on
 * disk. Most tests prepare or damage store.bin in a temporary folder, open a SaveStore on it and
 * compare values, the damaged flag, files set aside and the log lines the fixture collects. A
 * second store opened on the same folder shows what really reached the file, since the first would
 * answer from memory. One test forks a writer and kills it between or during writes, and the last
 * reads a fixed file that pins the format.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "engine/store/internal/store_file.h"
#include "tests/engine/store/reporting_child.h"
#include "tests/engine/store/test_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kPassword = "test password";

// A file that cannot be opened reads as an empty vector, the same as an empty file.
Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so a store opened afterwards sees all the bytes.
void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A folder that cannot be opened gives an empty list through the error code instead of an
// exception.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// Plain == would call a NaN different from itself and -0.0 equal to 0.0, so two floats are
// compared by their bits. Otherwise the variant's == applies, which needs the same type and the
// same value.
bool sameBits(const SaveValue& a, const SaveValue& b) {
  if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b)) {
    return std::memcmp(&std::get<float>(a), &std::get<float>(b), sizeof(float)) == 0;
  }
  return a == b;
}

class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setSink([this](log::Level, std::string_view where, std::string_view message) {
      logLines_.push_back(std::string(where) + ": " + std::string(message));
    });
  }
  // The sink holds a pointer to this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { log::setSink({}); }

  bool loggedAbout(const fs::path& file) const {
    for (const auto& line : logLines_) {
      if (line.find(file.string()) != std::string::npos) return true;
    }
    return false;
  }

  testing::TempFolder folder_;
  std::vector<std::string> logLines_;
};

TEST_F(SaveStoreTest, EveryTypeRoundTripsThroughTheFile) {
  // The text with control bytes is given its length, 8, because without it the string would end at
  // the zero byte after "b". The last case shows that an empty key is allowed.
  const std::vector<SaveEntry> cases = {
      {"int zero", std::int32_t(0)},
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"float fraction", 0.1f},
      {"float negative zero", -0.0f},
      {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"text empty", std::string()},
      {"text path", std::string("Skins/Players/0")},
      {"text utf-8", std::string("Игрок 名前 لاعب")},
      {"text control bytes", std::string("a\nb\0c;d:", 8)},
      {"", std::string("empty key")},
  };
  {
    SaveStore store(folder_.path(), kPassword);
    for (const auto& c : cases) ASSERT_TRUE(store.set(c.key, c.value)) << c.key;
    // Replacing a value may change its type.
    ASSERT_TRUE(store.setInt("replaced", 5));
    ASSERT_TRUE(store.setText("replaced", "now text"));
  }
  SaveStore reread(folder_.path(), kPassword);
  EXPECT_FALSE(reread.damaged());
  for (const auto& c : cases) {
    std::optional<SaveValue> v = reread.find(c.key);
    ASSERT_TRUE(v) << c.key;
    EXPECT_TRUE(sameBits(*v, c.value)) << c.key;
  }
  EXPECT_EQ(reread.getText("replaced", "?"), "now text");
  // The text took the place of the int under this key, so reading it as an int gives the caller's
  // default.
  EXPECT_EQ(reread.getInt("replaced", -3), -3);

  std::vector<SaveEntry> listed = reread.entries();
  // One more than the cases, for "replaced". The strict comparison below checks the order and also
  // rules out duplicate keys.
  ASSERT_EQ(listed.size(), cases.size() + 1);
  for (std::size_t i = 1; i < listed.size(); ++i) EXPECT_LT(listed[i - 1].key, listed[i].key);
}

TEST_F(SaveStoreTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
  {
    SaveStore fresh(folder_.path() / "never written", kPassword);
    EXPECT_FALSE(fresh.damaged());
    EXPECT_EQ(fresh.getInt("_Money", 7), 7);
    EXPECT_FALSE(fs::exists(fresh.filePath().parent_path())) << "reading must not create the folder";
  }
  {
    SaveStore store(folder_.path(), kPassword);
    ASSERT_TRUE(store.setInt("int", 1));
    ASSERT_TRUE(store.setFloat("float", 2.5f));
    ASSERT_TRUE(store.setText("text", "three"));
  }
  SaveStore store(folder_.path(), kPassword);
  struct Case {
    const char* key;
    std::int32_t intRead;
    float floatRead;
    std::string textRead;
  };
  // Nothing is converted between types: the int 1 read as a float gives the default -1, not 1.0.
  const Case cases[] = {
      {"int", 1, -1.f, "default"},
      {"float", -1, 2.5f, "default"},
      {"text", -1, -1.f, "three"},
      {"absent", -1, -1.f, "default"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store.getInt(c.key, -1), c.intRead) << c.key;
    EXPECT_EQ(store.getFloat(c.key, -1.f), c.floatRead) << c.key;
    EXPECT_EQ(store.getText(c.key, "default"), c.textRead) << c.key;
  }
}

// Offsets into the file, as docs/save-store.md lays them out.
constexpr std::size_t kVersionAt = 4, kRoundsAt = 8, kSaltAt = 12, kNonceAt = 28, kBodyAt = 40;

TEST_F(SaveStoreTest, UnreadableFilesReadAsDefaultsAndAreKeptAsideBeforeTheNextWrite) {
  // One sound file is made here and each row damages its own copy, so key derivation for the
  // original is paid once.
  Bytes good;
  {
    testing::TempFolder source;
    SaveStore store(source.path(), kPassword);
    ASSERT_TRUE(store.setInt("_Money", 50));
    good = readBytes(store.filePath());
  }
  // XOR with 1 inverts the lowest bit, so the byte differs whatever it held.
  auto flip = [](std::size_t at) { return [at](Bytes& b) { b[at] ^= 0x01; }; };
  auto setRounds = [](std::uint32_t rounds) {
    // Copies the number in the machine's byte order, which matches the file's little-endian field
    // on a little-endian machine.
    return [rounds](Bytes& b) { std::memcpy(&b[kRoundsAt], &rounds, sizeof rounds); };
  };
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* password = kPassword;
  };
  // The rows reach each part of the file: header fields, salt, nonce, ciphertext and closing tag.
  // Twenty bytes end inside the salt, which runs from 12 to 28. The last row leaves the file
  // intact: a wrong password is treated like damage, so the file is kept aside and not
  // overwritten.
  const Case cases[] = {
      {"ciphertext byte flipped", flip(kBodyAt + 2)},
      {"tag byte flipped", [](Bytes& b) { b.back() ^= 0x80; }},
      {"salt byte flipped", flip(kSaltAt)},
      {"nonce byte flipped", flip(kNonceAt + 5)},
      {"rounds changed", setRounds(200001)},
      {"rounds absurd", setRounds(0xffffffffu)},
      {"newer version", [](Bytes& b) { b[kVersionAt] = 2; }},
      {"truncated by one byte", [](Bytes& b) { b.pop_back(); }},
      {"truncated inside the header", [](Bytes& b) { b.resize(20); }},
      {"empty", [](Bytes& b) { b.clear(); }},
      {"foreign", [](Bytes& b) { b.assign({'{', '"', 'a', '"', ':', '1', '}', '\n'}); }},
      {"another password", [](Bytes&) {}, "another password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = folder_.path() / c.name;
    fs::create_directory(folder);
    Bytes damaged = good;
    c.damage(damaged);
    writeBytes(folder / "store.bin", damaged);
    // Drops the lines of earlier rows, so that the check below can only match a line from this
    // opening.
    logLines_.clear();

    SaveStore store(folder, c.password);
    EXPECT_TRUE(store.damaged());
    EXPECT_EQ(store.getInt("_Money", -1), -1);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(loggedAbout(store.filePath()));
    // Opening only reports the damage. The file is moved when a write is about to take its place,
    // so a session that only reads changes nothing.
    EXPECT_TRUE(filesStartingWith(folder, "store.bin.damaged-").empty()) << "set aside too early";

    ASSERT_TRUE(store.setInt("_Money", 7));
    std::vector<fs::path> aside = filesStartingWith(folder, "store.bin.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // The kept file must be byte for byte the old one, or it would be of no use for recovery.
    EXPECT_EQ(readBytes(aside[0]), damaged);
    SaveStore reread(folder, c.password);
    EXPECT_FALSE(reread.damaged());
    EXPECT_EQ(reread.getInt("_Money", -1), 7);
  }
}

// Something other than a file where the store belongs is refused at once
// (a FIFO would block the open for good), logged in one line, and kept aside.
TEST_F(SaveStoreTest, SpecialFilesInPlaceOfTheStoreAreRefusedWithoutBlocking) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* said;
  };
  // The device is reached through a symbolic link, so the type has to be that of the link's
  // target. /dev/zero has no end, and reading it as a file would never finish.
  const Case cases[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO, not a file"},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }, "a directory, not a file"},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a device, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_.path() / c.name;
    fs::create_directory(folder);
    c.make(folder / "store.bin");
    logLines_.clear();
    SaveStore store(folder, kPassword);
    EXPECT_TRUE(store.damaged());
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find(c.said), std::string::npos) << logLines_[0];
    // A write has to succeed even here: whatever occupies the name is moved aside first, a
    // directory included.
    ASSERT_TRUE(store.setInt("_Money", 3));
    EXPECT_EQ(filesStartingWith(folder, "store.bin.damaged-").size(), 1u);
    EXPECT_EQ(SaveStore(folder, kPassword).getInt("_Money", -1), 3);
  }
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsRefusedOnWriteAndRepairedOnRead) {
  SaveStore store(folder_.path(), kPassword);
  // 0xff is no UTF-8 byte, 0xc3 lacks its second byte, and ed a0 80 would encode the surrogate
  // U+D800. A refused set must change neither memory nor disk, as the two checks after these show.
  EXPECT_FALSE(store.setText("_NamePlayer", "Ann\xff"));
  EXPECT_FALSE(store.setInt("bad\xc3", 1));
  EXPECT_FALSE(store.setText("_NamePlayer", "\xed\xa0\x80"));  // a surrogate
  EXPECT_TRUE(store.entries().empty());
  EXPECT_FALSE(fs::exists(store.filePath()));
  // Valid text beyond ASCII, including a four-byte sequence, must still pass the check.
  EXPECT_TRUE(store.setText("_NamePlayer", "Анна \xF0\x9F\x95\xAF"));

  // A file written by something that skipped the check: keys and texts are
  // repaired, two keys that meet once repaired keep the first.
  store_file::Values values = {{"_NamePlayer", std::string("Ann\xff")},
                               {"k\xfe", std::int32_t(1)},
                               {"k\xff", std::int32_t(2)},
                               {"ok", std::string("fine")}};
  const Bytes salt(store_file::kSaltSize, 7);
  // Sealing the values directly goes past the check in set, which is the only way to get such
  // bytes into a file here.
  writeBytes(store.filePath(), store_file::seal(values, kPassword, salt, store_file::kMinIterations));
  logLines_.clear();
  SaveStore reread(folder_.path(), kPassword);
  EXPECT_FALSE(reread.damaged());
  // The bytes ef bf bd are U+FFFD, the replacement character, which stands in for the invalid
  // 0xff.
  EXPECT_EQ(reread.getText("_NamePlayer", ""), "Ann\xEF\xBF\xBD");
  EXPECT_EQ(reread.getInt("k\xEF\xBF\xBD", -1), 1);
  EXPECT_EQ(reread.getText("ok", ""), "fine");
  // Four values went in. Both "k" keys turn into k plus U+FFFD, so the second is dropped and 1
  // stays. The log still counts 3 repairs: one text and two keys.
  EXPECT_EQ(reread.entries().size(), 3u);
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("3 keys or texts were not valid UTF-8"), std::string::npos) << logLines_[0];
}

TEST_F(SaveStoreTest, WriteFailuresNameTheRealCause) {
  // The folder of the save folder cannot be made: a file is in its way ...
  writeBytes(folder_.path() / "file", Bytes{'x'});
  // "share" would have to be made inside "file", which is a regular file, hence "Not a directory".
  EXPECT_FALSE(SaveStore(folder_.path() / "file" / "share" / "hollow-lanterns", kPassword).setInt("_Money", 1));
  ASSERT_FALSE(logLines_.empty());
  EXPECT_NE(logLines_.back().find("cannot create the folder of the save folder: Not a directory"),
            std::string::npos)
      << logLines_.back();
  // Permission bits do not stop root, so only the part above can be checked then.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  // ... or it lies on a read-only mount.
  const fs::path locked = folder_.path() / "locked";
  fs::create_directory(locked);
  // Read and execute without write: the folder can be entered, but "share" cannot be created in
  // it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  SaveStore store(locked / "share" / "hollow-lanterns", kPassword);
  EXPECT_FALSE(store.setInt("_Money", 1));
  // Restored before the assertions, because a failing ASSERT leaves the test at once and would
  // keep the folder locked.
  fs::permissions(locked, fs::perms::owner_all);
  ASSERT_FALSE(logLines_.empty());
  EXPECT_NE(logLines_.back().find("Permission denied"), std::string::npos) << logLines_.back();
}

// A damaged store was moved aside but the next write failed (a full disk):
// the start after that must say where the old store went.
TEST_F(SaveStoreTest, AStartWithoutAStoreNamesTheKeptDamagedOne) {
  writeBytes(folder_.path() / "store.bin.damaged-20260101T000000Z", Bytes{'x'});
  writeBytes(folder_.path() / "store.bin.damaged-20260301T000000Z", Bytes{'y'});
  SaveStore store(folder_.path(), kPassword);
  EXPECT_FALSE(store.damaged());
  // With two kept files, the single line must name the one with the later stamp.
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("store.bin.damaged-20260301T000000Z"), std::string::npos) << logLines_[0];
}

TEST_F(SaveStoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
  // Both rounds will normally fall within one second and get the same time stamp, so the stamp
  // alone cannot keep the names apart. A second move must not replace the first file.
  for (int i = 0; i < 2; ++i) {
    writeBytes(folder_.path() / "store.bin", Bytes{'x', std::uint8_t('0' + i)});
    SaveStore store(folder_.path(), kPassword);
    ASSERT_TRUE(store.setInt("k", i));
  }
  EXPECT_EQ(filesStartingWith(folder_.path(), "store.bin.damaged-").size(), 2u);
}

TEST_F(SaveStoreTest, ABatchWritesOnceAtItsOutermostCommit) {
  SaveStore store(folder_.path(), kPassword);
  ASSERT_TRUE(store.setInt("a", 0));
  Bytes before = readBytes(store.filePath());
  {
    // The guard opens the outer level and beginBatch the inner one. commitBatch closes only the
    // inner level, so the file changes when the guard is destroyed at the end of the block.
    SaveBatch outer(store);
    store.beginBatch();
    EXPECT_TRUE(store.setInt("a", 1));
    EXPECT_TRUE(store.setText("b", "two"));
    EXPECT_TRUE(store.commitBatch());
    EXPECT_EQ(readBytes(store.filePath()), before) << "inner commit wrote";
    EXPECT_EQ(store.getInt("a", -1), 1) << "memory is current inside a batch";
  }
  SaveStore reread(folder_.path(), kPassword);
  EXPECT_EQ(reread.getInt("a", -1), 1);
  EXPECT_EQ(reread.getText("b", ""), "two");
}

TEST_F(SaveStoreTest, RewritingTheStoredValueWritesNothingUnlessAWriteFailedBefore) {
  SaveStore store(folder_.path(), kPassword);
  ASSERT_TRUE(store.setFloat("_Volume", 0.5f));
  Bytes before = readBytes(store.filePath());
  // Returns true though nothing is written, since the value is already on disk.
  ASSERT_TRUE(store.setFloat("_Volume", 0.5f));
  EXPECT_EQ(readBytes(store.filePath()), before);

  // A file where the store's folder should be makes the write fail.
  fs::path blocked = folder_.path() / "blocked";
  writeBytes(blocked, Bytes{'x'});
  SaveStore unlucky(blocked / "save", kPassword);
  // The failed write must be remembered: a set that compared 9 only with the value in memory could
  // take the repeat below for unchanged and never write it.
  EXPECT_FALSE(unlucky.setInt("_Money", 9));
  fs::remove(blocked);
  EXPECT_TRUE(unlucky.setInt("_Money", 9)) << "the failed value must still go out";
  EXPECT_EQ(SaveStore(blocked / "save", kPassword).getInt("_Money", -1), 9);
}

TEST_F(SaveStoreTest, AWriterKilledAtAnyMomentLeavesALoadableStore) {
  {
    // The child inherits the derived key, so it starts writing at once.
    SaveStore store(folder_.path(), kPassword);
    ASSERT_TRUE(store.setInt("n", 0));
    ASSERT_TRUE(store.setText("copy", "0"));
  }
  // A fixed seed repeats the same pair counts on each run; the exact moment of each kill still
  // varies.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pairsBeforeTheKill(1, 40);
  std::int32_t lastN = 0;
  for (int round = 0; round < 6; ++round) {
    const int pairs = pairsBeforeTheKill(random);
    testing::ReportingChild child([this](const std::function<void()>& report) {
      SaveStore store(folder_.path(), kPassword);
      // The last writer may have died between the two keys: complete its pair.
      std::int32_t n = store.getInt("n", 0);
      // Suppose the last writer left n at 8 and copy at "7". Copy becomes "8" before n moves on,
      // or a kill after the next n would leave copy two behind.
      store.setText("copy", std::to_string(n));
      // Bounded so that a lost parent cannot leave it running for ever.
      for (int i = 0; i < 200000; ++i) {
        ++n;
        // The order matters: n, then copy, then the report. Each set is a write of its own, so a
        // kill can leave copy one behind n but never ahead, and a reported pair is complete on
        // disk.
        store.setInt("n", n);
        store.setText("copy", std::to_string(n));
        report();
      }
    });
    ASSERT_TRUE(child.waitForReports(pairs)) << "the writer ended early";
    ASSERT_TRUE(child.kill());

    SaveStore store(folder_.path(), kPassword);
    // Whatever the kill interrupted, the store must open as a whole file, old or new, and not as a
    // partly written one.
    ASSERT_FALSE(store.damaged()) << "round " << round;
    std::int32_t n = store.getInt("n", -1);
    std::int32_t copy = std::stoi(store.getText("copy", "-1"));
    // Every pair it reported is on disk; the kill may have cut the next one.
    EXPECT_GE(n, lastN + pairs);
    EXPECT_TRUE(copy == n || copy == n - 1) << "n " << n << " copy " << copy;
    lastN = n;
  }
  EXPECT_TRUE(filesStartingWith(folder_.path(), "store.bin.damaged-").empty());
  EXPECT_TRUE(filesStartingWith(folder_.path(), "store.bin.tmp-").empty())
      << "a killed writer's temporary file outlived the next open";
}

// Written by an independent AES-GCM implementation (the reader in
// docs/save-store.md run backwards), password "lantern", 1000 rounds.
constexpr const char* kReferenceStoreHex =
    "484c535601000101e8030000000102030405060708090a0b0c0d0e0fa0a1a2a3a4a5a6a7a8a9aaabc24a1af7"
    "c8b70aa7a3ced85b017834d69024312d3fc41fe2fa0b5741c78e1f8d2a0ad17e2ca1f36f224eda7eb4061541"
    "6637c6966dbc636463d0eb572044bc39b3d53a08b80416739d53";

TEST_F(SaveStoreTest, ReadsTheDocumentedReferenceFile) {
  Bytes file;
  // Each byte is two hex digits, so "48" becomes 0x48. The rounds field reads e8 03 00 00, which
  // is 1000 with the lowest byte first.
  for (const char* p = kReferenceStoreHex; p[0] && p[1]; p += 2) {
    file.push_back(std::uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
  }
  writeBytes(folder_.path() / "store.bin", file);
  SaveStore store(folder_.path(), "lantern");
  ASSERT_FALSE(store.damaged());
  EXPECT_EQ(store.getInt("_Money", -1), 250);
  EXPECT_EQ(store.getText("_NamePlayer", ""), "Ann");
  EXPECT_EQ(store.getFloat("_Volume", -1.f), 0.5f);
  EXPECT_EQ(store.entries().size(), 3u);
}

}  // namespace
}  // namespace engine
