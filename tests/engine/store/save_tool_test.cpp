/*
 * Runs the save command in-process with built argument lists and checks its exit status, its
 * output and its error text. The fixture puts the test's own folder in front of each command, so
 * successive runs in one test share one store on disk, as separate calls of the tool would. Status
 * 0 means done, 1 a key that is absent, and 2 arguments that were refused; refused arguments must
 * leave no store file behind.
 */
#include "tools/save/save_tool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "game/core/identity.h"
#include "tests/engine/store/test_folder.h"

namespace engine {
namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class SaveToolTest : public ::testing::Test {
 protected:
  // Every run gets the test's folder, before the command.
  ToolRun run(std::vector<std::string> args) {
    // Gives, for example, "save --save-dir <folder> get k"; "save" takes the place of argv[0].
    args.insert(args.begin(), {"save", "--save-dir", folder_.path().string()});
    std::vector<char*> argv;
    // The pointers refer to the strings inside args, so args must not grow or change from here
    // until the tool returns.
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    int status = runSaveTool(int(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
  }

  testing::TempFolder folder_;
  testing::ScopedEnv password_{"HOLLOW_SAVE_PASSWORD", std::string("tool test")};
};

TEST_F(SaveToolTest, SetThenListAndGetEachType) {
  EXPECT_EQ(run({"set", "_Volume", "float", "0.8"}).status, 0);
  EXPECT_EQ(run({"set", "_NamePlayer", "text", "Ann Lee"}).status, 0);
  EXPECT_EQ(run({"set", "_Money", "int", "50"}).status, 0);
  // Replaces the 50 and shows that a leading minus on a value is not taken for an option.
  EXPECT_EQ(run({"set", "_Money", "int", "-12"}).status, 0);
  EXPECT_EQ(run({"set", "note", "text", "line one\nline\\two"}).status, 0);
  // The "--" ends the options and is not stored itself, so "--help" arrives as the text.
  EXPECT_EQ(run({"set", "option", "text", "--", "--help"}).status, 0);

  ToolRun list = run({"list"});
  EXPECT_EQ(list.status, 0);
  // Keys come in byte order, where '_' (0x5f) sorts before the lower-case letters. A newline or
  // backslash in a text is escaped so that the entry stays on one line.
  EXPECT_EQ(list.out,
            "_Money int -12\n"
            "_NamePlayer text Ann Lee\n"
            "_Volume float 0.8\n"
            "note text line one\\nline\\\\two\n"
            "option text --help\n");

  struct Case {
    const char* key;
    std::string printed;
  };
  const Case cases[] = {
      {"_Money", "-12\n"}, {"_Volume", "0.8\n"}, {"_NamePlayer", "Ann Lee\n"},
      {"note", "line one\nline\\two\n"},  // get prints the text as it is
  };
  for (const auto& c : cases) {
    ToolRun get = run({"get", c.key});
    EXPECT_EQ(get.status, 0) << c.key;
    EXPECT_EQ(get.out, c.printed) << c.key;
  }
  // The values are the store's own, readable by the game.
  SaveStore store(folder_.path(), savePasswordSetting(game::storeIdentity()));
  EXPECT_EQ(store.getFloat("_Volume", 0.f), 0.8f);
}

// One line per entry and three fields a line, whatever the key holds.
TEST_F(SaveToolTest, ListEscapesKeysAsWellAsTexts) {
  EXPECT_EQ(run({"set", "two words", "int", "1"}).status, 0);
  EXPECT_EQ(run({"set", "line\nbreak", "text", "a b"}).status, 0);
  EXPECT_EQ(run({"set", "back\\slash\ttab", "float", "0.5"}).status, 0);
  ToolRun list = run({"list"});
  EXPECT_EQ(list.status, 0);
  // A space in a key becomes \x20 because spaces separate the fields. The text "a b" keeps its
  // space, being the last field on the line.
  EXPECT_EQ(list.out,
            "back\\\\slash\\ttab float 0.5\n"
            "line\\nbreak text a b\n"
            "two\\x20words int 1\n");
}

TEST_F(SaveToolTest, FloatsThatFitAreTakenEvenWhenSubnormal) {
  struct Case {
    const char* text;
    int status;
  };
  // The largest float is about 3.403e38, so 3.4e38 fits and 3.5e38 does not. The smallest
  // subnormal is about 1.4e-45: -1e-45 rounds to it, while 1e-50 would round to zero and is
  // refused.
  const Case cases[] = {{"1e-40", 0}, {"-1e-45", 0}, {"3.4e38", 0}, {"1e-50", 2}, {"3.5e38", 2}, {"-1e39", 2}};
  for (const Case& c : cases) EXPECT_EQ(run({"set", "k", "float", c.text}).status, c.status) << c.text;
  // All rows set the same key, so the last accepted value must have outlived the three refusals
  // after it.
  EXPECT_EQ(run({"get", "k"}).out, "3.4e+38\n");
}

TEST_F(SaveToolTest, TextThatIsNotUtf8IsRefused) {
  // 0xff occurs nowhere in UTF-8, and 0xc3 opens a two-byte sequence whose second byte is missing
  // here. The check covers keys as well as texts, and get as well as set.
  for (const auto& args : std::vector<std::vector<std::string>>{{"set", "_NamePlayer", "text", "Ann\xff"},
                                                                {"set", "k\xc3", "int", "1"},
                                                                {"get", "\xff"}}) {
    ToolRun r = run(args);
    EXPECT_EQ(r.status, 2) << args[1];
    EXPECT_NE(r.err.find("not valid UTF-8"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "store.bin"));
}

TEST_F(SaveToolTest, GetOfAMissingKeyReturnsOne) {
  ToolRun get = run({"get", "_Money"});
  EXPECT_EQ(get.status, 1);
  EXPECT_EQ(get.out, "");
  EXPECT_NE(get.err.find("_Money"), std::string::npos);
}

TEST_F(SaveToolTest, BadArgumentsPrintUsageAndReturnTwo) {
  // 2147483648 is one more than the largest 32-bit int, and "12x" has a valid number in front but
  // not to its end. The last row names an empty folder after the valid one that run() has already
  // given.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"list", "extra"},
      {"get"},
      {"get", "a", "b"},
      {"set", "k", "int"},
      {"set", "k", "bool", "1"},
      {"set", "k", "int", "12x"},
      {"set", "k", "int", ""},
      {"set", "k", "int", "2147483648"},
      {"set", "k", "float", "1e50"},
      {"set", "k", "float", "fast"},
      {"list", "--save-dir="},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    ToolRun r = run(args);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_NE(r.err.find("usage: hollow save"), std::string::npos) << shown;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "store.bin")) << "a refused set wrote";
}

TEST_F(SaveToolTest, SaveDirAfterTheCommandAndWithoutAFolder) {
  // runSaveTool takes char* arguments, so these are mutable strings and not literals.
  std::string save = "save", list = "list", option = "--save-dir", dir = folder_.path().string();
  char* argv[] = {save.data(), list.data(), option.data(), dir.data()};
  std::ostringstream out, err;
  EXPECT_EQ(runSaveTool(4, argv, out, err), 0);
  // A count of 3 cuts off the folder, which leaves --save-dir without its value.
  EXPECT_EQ(runSaveTool(3, argv, out, err), 2);
}

}  // namespace
}  // namespace engine
