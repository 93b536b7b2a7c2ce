// The shipped text tables (assets/Texts/*.tsv) and the reader of their format.
#include "game/localisation/text_table_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::TextTableFile;

// Checks the two shipped text tables cell by cell, then the parser itself on small texts held in
// memory. For the shipped tables, loadTable turns the bytes of a file into a TextTableFile, and
// the shared checks compare that with the expected languages, slots, samples and lists of cells
// that stay English. The story table is loaded once and shared by its tests, while the interface
// table is loaded inside its single test. Languages are compared as ordered lists, so moving a
// column in a table means changing the order here too.
const std::vector<std::string> kStoryLanguages = {
    "English", "Russian", "Turkish", "Spanish",    "Portuguese", "Arabic",  "German", "French",
    "Italian", "Indonesian", "Polish", "Japanese", "Korean",     "Chinese", "Hindi"};

// The story lines as the game's English text has them, character for character.
const char* const kStoryEnglish[] = {
    "Well? Everything is okay?",
    "Yes, it's fine",
    "Well then, let's go! Get in the car",
    "Liam",
    "Noah",
    "Oliver",
    "Olivia",
    "Emma",
    "Ava",
    "Choose a character",
    "To unlock characters, complete achievements",
    "We need the car keys",
    "Where is the owner!",
    "Why isn't the owner greeting us?",
    "Escape in the minivan (Olivia / Mansion Location)",
    "We need to unload everything from the car!",
    "Who bought so much water?",
    "I like this place! It's quiet and peaceful",
    "I think this place is creepy. And where is the owner?",
    "Relax. I'll finish my coffee and help with the things!",
    "Okay",
    "Thought you could run away?",
    "Escape in the minivan. Ran out of gas (Olivia / Neighbor Location)",
    "Need gas",
    "Ha-ha-ha. You run slow!",
    "Complete escapes to unlock the location",
    "Courier",
    "Military",
    "Mechanic",
    "I don't know how to use this",
    "Meet my machete!",
    "Defeat Freddy (Liam / Mansion Location)",
    "The wheel is broken. Need to find a wheel",
    "Choose a location",
    "There's no gas left in the car! Need to find more fuel!",
    "You sure you won't lose the car keys, right? We can't leave without them.",
    "Don't worry, the keys are safely guarded with me :)",
    "Why are all the doors locked? Did we arrive there?",
    "Escape through the bunker (Liam / Military Towers location)",
    "Access key required. (Yellow access level).",
    "Need a wire and duct tape.",
    "No electricity.",
    "Access key required. (Red access level).",
    "The maniac seems to have given up, but might be hiding in the fog. Better not go there!",
    "Is anyone home? Help me!...",
    "Escape to the forest (Liam / Neighbor Location)",
    "The maniac is dead. We need to escape into the fog as soon as possible.",
};
// Derived from the array, so adding a line there also raises the slots the table must fill. The 47
// lines now give slots 0 to 46, and a line's position is its slot number.
constexpr int kStorySlots = static_cast<int>(sizeof(kStoryEnglish) / sizeof(kStoryEnglish[0]));

// Slots whose text is the English one; every other slot of that language must differ.
// Languages not listed have no such slot.
const std::map<std::string, std::set<int>> kStoryEqualsEnglish = {
    {"Turkish", {3, 4, 5, 6, 7, 8}},    {"Spanish", {3, 4, 5, 6, 7, 8}},
    {"Portuguese", {3, 4, 5, 6, 7, 8}}, {"German", {3, 4, 5, 6, 7, 8, 20}},
    {"French", {3, 4, 5, 6, 7, 8}},     {"Italian", {3, 4, 5, 6, 7, 8}},
    {"Indonesian", {3, 4, 5, 6, 7, 8}}, {"Polish", {3, 4, 5, 6, 7, 8}},
};
// Malay, the extra column of the interface table, has no entry, so each of its cells must differ
// from the English one.
const std::map<std::string, std::set<int>> kUiEqualsEnglish = {
    {"Turkish", {36}},
    {"Spanish", {36, 54, 85}},
    {"Portuguese", {36, 54, 98, 105}},
    {"German", {8, 36, 54, 95, 97}},
    {"French", {36, 48, 95, 98, 105, 112}},
    {"Italian", {95, 98}},
    {"Indonesian", {98}},
    {"Polish", {95}},
};

// One cell to look up. The slot is the number written in the row, not the row's position in the
// file.
struct Sample {
  const char* language;
  int slot;
  const char* text;
};

// Binary mode keeps line ends as they are on disk, so the parser sees the real bytes. A file that
// cannot be opened gives an empty string, which the parser then rejects with "no header line".
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

// Uses EXPECT because the ASSERT macros only work in functions that return void. After a failure
// the caller gets an empty optional and must check it before use.
std::optional<TextTableFile> loadTable(const std::string& path) {
  std::string error;
  std::optional<TextTableFile> table = TextTableFile::parse(readFile(path), error);
  EXPECT_TRUE(table) << path << ": " << error;
  return table;
}

// Rows keep their file order, so sorting lets the tables list slots in any order. Duplicates are
// kept, so comparing with the expected list shows missing, extra and repeated slots alike.
std::vector<int> sortedSlots(const TextTableFile& table) {
  std::vector<int> slots;
  for (const auto& row : table.rows()) slots.push_back(row.slot);
  std::sort(slots.begin(), slots.end());
  return slots;
}

// The lead byte tells how many continuation bytes must follow. For "é", bytes C3 A9, C3 asks for
// one more, A9 has the top bits 10, and the loop moves on by two. C0 and C1 are refused because
// they could only start overlong forms, and leads above F4 because they would pass the last
// Unicode code point.
bool isValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    if (c < 0x80) extra = 0;
    else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
    else if ((c & 0xF0) == 0xE0) extra = 2;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    // i + extra is the index of the sequence's last byte. With C3 as the final byte of a 5-byte
    // text, 4 + 1 reaches the size and the text fails. This also keeps the loop below from reading
    // past the end.
    if (i + extra >= s.size()) return false;  // sequence cut off
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// A fixed set in place of std::isspace, whose result is undefined for the negative char values
// that UTF-8 bytes can have.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Checks every cell of a table against the English column: equal exactly on the listed
// slots, different everywhere else; no cell empty, broken or padded where English is not.
void expectEqualsEnglishRule(const TextTableFile& table,
                             const std::map<std::string, std::set<int>>& equalsEnglish) {
  const std::optional<std::size_t> english = table.column("English");
  ASSERT_TRUE(english);
  for (std::size_t column = 0; column < table.languages().size(); ++column) {
    const std::string& language = table.languages()[column];
    // English would always equal itself and fail the "must differ" branch.
    if (column == *english) continue;
    const auto listed = equalsEnglish.find(language);
    for (const auto& row : table.rows()) {
      const std::string& base = row.texts[*english];
      const std::string& text = row.texts[column];
      // A language without an entry must differ everywhere, and testing for end() first keeps the
      // iterator from being dereferenced then. In the story table German lists slot 20, so that
      // cell must read "Okay", while its slot 33 is not listed and must not read "Choose a
      // location".
      const bool shouldEqual = listed != equalsEnglish.end() && listed->second.count(row.slot) > 0;
      if (shouldEqual) {
        EXPECT_EQ(text, base) << language << " slot " << row.slot << " must be the English text";
      } else {
        EXPECT_NE(text, base) << language << " slot " << row.slot << " is still English";
      }
    }
  }
  // This second pass includes the English column, so its own cells are checked for emptiness and
  // encoding too.
  for (const auto& row : table.rows()) {
    const std::string& base = row.texts[*english];
    for (std::size_t column = 0; column < table.languages().size(); ++column) {
      const std::string& language = table.languages()[column];
      const std::string& text = row.texts[column];
      // Must come before the front() and back() calls, which are undefined on an empty string.
      // ASSERT leaves only this function; the calling test carries on.
      ASSERT_FALSE(text.empty()) << language << " slot " << row.slot;
      EXPECT_TRUE(isValidUtf8(text)) << language << " slot " << row.slot;
      // Compares whether there is white space at the edge, not which kind: where the English text
      // ends in a space, each translation must end in one of the four characters too.
      EXPECT_EQ(isSpace(text.front()), isSpace(base.front())) << language << " slot " << row.slot;
      EXPECT_EQ(isSpace(text.back()), isSpace(base.back())) << language << " slot " << row.slot;
    }
  }
}

void expectSamples(const TextTableFile& table, const std::vector<Sample>& samples) {
  for (const Sample& s : samples) {
    // The lookup gives an optional, so a missing slot or language shows up as a failed comparison
    // and the remaining samples are still checked.
    EXPECT_EQ(table.text(s.slot, s.language), std::optional<std::string_view>(s.text))
        << s.language << " slot " << s.slot;
  }
}

// ---------------------------------------------------------------- story table

class StoryTable : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. A parse failure is reported here, and SetUp then
  // stops each test before its body can use the empty table.
  static void SetUpTestSuite() { table_ = loadTable(HL_SOURCE_DIR "/assets/Texts/story.tsv"); }
  void SetUp() override { ASSERT_TRUE(table_) << "story.tsv does not parse"; }
  // Valid only after SetUp has confirmed that the table was loaded, since it dereferences the
  // optional unchecked.
  static const TextTableFile& table() { return *table_; }

 private:
  static inline std::optional<TextTableFile> table_;
};

TEST_F(StoryTable, FillsSlots0To46InEveryLanguageWithTheGameEnglishText) {
  EXPECT_EQ(table().languages(), kStoryLanguages);
  std::vector<int> expected(kStorySlots);
  for (int i = 0; i < kStorySlots; ++i) expected[i] = i;
  EXPECT_EQ(sortedSlots(table()), expected);
  for (int slot = 0; slot < kStorySlots; ++slot) {
    EXPECT_EQ(table().text(slot, "English"), std::optional<std::string_view>(kStoryEnglish[slot]))
        << "slot " << slot;
  }
}

TEST_F(StoryTable, SlotsEqualEnglishExactlyWhereTheLanguageKeepsThem) {
  expectEqualsEnglishRule(table(), kStoryEqualsEnglish);
}

TEST_F(StoryTable, MatchesTheSampleRows) {
  expectSamples(table(), {
                             {"German", 3, "Liam"},
                             {"German", 33, "Wähle einen Standort"},
                             {"Russian", 3, "Лиам"},
                             {"Russian", 33, "Выберите локацию"},
                             {"Chinese", 3, "利亚姆"},
                             {"Chinese", 33, "选择一个地点"},
                             {"Arabic", 3, "ليام"},
                             {"Arabic", 33, "اختر الموقع"},
                             {"Japanese", 3, "リアム"},
                             {"Japanese", 33, "ロケーションを選んでください"},
                         });
}

// Names are transliterated and nothing is left half in English in the other scripts.
TEST_F(StoryTable, NonLatinScriptColumnsHaveNoLatinLetters) {
  for (const char* language : {"Russian", "Arabic", "Japanese", "Korean", "Chinese", "Hindi"}) {
    const std::optional<std::size_t> column = table().column(language);
    ASSERT_TRUE(column) << language;
    for (const auto& row : table().rows()) {
      const std::string& text = row.texts[*column];
      const bool latin = std::any_of(text.begin(), text.end(), [](char c) {
        // Testing single bytes is enough: in UTF-8 every byte of a non-ASCII character is 0x80 or
        // higher, so none can be mistaken for a Latin letter. Digits and punctuation are allowed.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      });
      EXPECT_FALSE(latin) << language << " slot " << row.slot << ": " << text;
    }
  }
}

// ------------------------------------------------------------ interface table

TEST(UiTable, FillsSlots0To133But114TheSettingsAndMenuSlotsAndKeepsTheEqualsEnglishRule) {
  const std::string path = HL_SOURCE_DIR "/assets/Texts/ui.tsv";
  // An absent file skips the test, whereas a file that is there but malformed fails it in
  // loadTable.
  if (!fileExists(path)) GTEST_SKIP() << "no ui.tsv yet";
  const std::optional<TextTableFile> table = loadTable(path);
  ASSERT_TRUE(table);

  std::vector<std::string> languages = kStoryLanguages;
  languages.push_back("Malay");
  EXPECT_EQ(table->languages(), languages);
  // Built in ascending order because sortedSlots returns its list that way. The three ranges give
  // 133, 24 and 8 slots, 165 in all; a new text needs its slot added here.
  std::vector<int> expected;
  for (int i = 0; i <= 133; ++i) {
    if (i != 114) expected.push_back(i);
  }
  // The settings and menu texts the game added: 200..215 and 218..225.
  for (int i = 200; i <= 225; ++i) {
    if (i != 216 && i != 217) expected.push_back(i);
  }
  // The shop, upgrade and reward texts: 230..237.
  for (int i = 230; i <= 237; ++i) expected.push_back(i);
  EXPECT_EQ(sortedSlots(*table), expected);

  expectEqualsEnglishRule(*table, kUiEqualsEnglish);
  expectSamples(*table, {
                            {"English", 9, "Play"},
                            {"English", 38, "Loading"},
                            {"German", 9, "Spielen"},
                            {"German", 38, "Laden"},
                            {"Russian", 9, "Играть"},
                            {"Russian", 38, "Загрузка"},
                            {"Chinese", 9, "游戏"},
                            {"Chinese", 38, "加载中"},
                            {"Arabic", 9, "لعب"},
                            {"Arabic", 38, "جار التحميل"},
                            {"Japanese", 9, "プレイ"},
                            {"Japanese", 38, "読み込み中"},
                            {"Malay", 9, "Main"},
                            {"Malay", 38, "Memuatkan"},
                        });
}

// ------------------------------------------------------------------- reader

TEST(TextTableFileParse, ReadsCommentsEscapesAndWindowsLineEnds) {
  // Mixes a byte order mark, both kinds of line end, blank lines and comments before and between
  // the rows. Each doubled backslash in the source is a single one in the parsed text. The "#"
  // ends the last hex escape; a hex digit in its place would be read as part of it.
  const std::string text =
      "\xEF\xBB\xBF# a comment\r\n"
      "slot\tEnglish\tGerman\r\n"
      "\r\n"
      "7\tTwo\\nlines\tZwei\\tSpalten\r\n"
      "# another comment\n"
      "3\tback\\\\slash\tn\\\\n\n";
  // Starts non-empty so that the check below proves a successful parse clears the message.
  std::string error = "stale";
  const std::optional<TextTableFile> table = TextTableFile::parse(text, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(table->languages(), (std::vector<std::string>{"English", "German"}));
  ASSERT_EQ(table->rows().size(), 2u);
  EXPECT_EQ(table->rows()[0].slot, 7);  // file order is kept
  EXPECT_EQ(table->text(7, "English"), std::optional<std::string_view>("Two\nlines"));
  EXPECT_EQ(table->text(7, "German"), std::optional<std::string_view>("Zwei\tSpalten"));
  EXPECT_EQ(table->text(3, "English"), std::optional<std::string_view>("back\\slash"));
  // The cell holds n, two backslashes and n. The reader must take the two backslashes as one
  // escaped pair, giving n, one backslash and n; pairing the second with the last n would produce
  // a line break.
  EXPECT_EQ(table->text(3, "German"), std::optional<std::string_view>("n\\n"));

  EXPECT_EQ(table->column("German"), std::optional<std::size_t>(1));
  EXPECT_EQ(table->column("german"), std::nullopt);  // names are case-sensitive
  // Looking up an unknown slot or language is not an error: row() gives null and text() gives an
  // empty optional.
  EXPECT_EQ(table->row(4), nullptr);
  EXPECT_EQ(table->text(4, "English"), std::nullopt);
  EXPECT_EQ(table->text(7, "Malay"), std::nullopt);
}

TEST(TextTableFileParse, RejectsMalformedInputNamingTheLine) {
  const std::string header = "# c\nslot\tEnglish\tGerman\n";  // header on line 2
  struct Case {
    const char* what;
    std::string text;
    const char* expectedError;
  };
  // The expected messages are compared in full, so rewording one in the parser means changing it
  // here. Columns count from 1 with "slot" as the first, so an empty second language is column 3.
  // Faults inside a text also name the slot and language, while faults in the row's structure give
  // only the line. The too-large slot exceeds 2147483647, the top of a 32-bit int.
  const Case cases[] = {
      {"empty file", "", "no header line"},
      {"only comments", "# nothing\n\n", "no header line"},
      {"header without slot", "id\tEnglish\n", "line 1: the header must start with \"slot\""},
      {"header without language", "slot\n", "line 1: the header names no language"},
      {"empty language name", "slot\tEnglish\t\n", "line 1: empty language name in column 3"},
      {"language twice", "slot\tEnglish\tEnglish\n", "line 1: language \"English\" named twice"},
      {"too few cells", header + "0\tHi\n", "line 3: 2 cells, the header has 3"},
      {"too many cells", header + "0\tHi\tHallo\tX\n", "line 3: 4 cells, the header has 3"},
      {"letters as slot", header + "x\tHi\tHallo\n", "line 3: bad slot number \"x\""},
      {"negative slot", header + "-1\tHi\tHallo\n", "line 3: bad slot number \"-1\""},
      {"slot with space", header + " 1\tHi\tHallo\n", "line 3: bad slot number \" 1\""},
      {"empty slot", header + "\tHi\tHallo\n", "line 3: bad slot number \"\""},
      {"slot too large", header + "99999999999\tHi\tHallo\n", "line 3: bad slot number \"99999999999\""},
      {"duplicate slot", header + "5\tA\tB\n6\tC\tD\n5\tE\tF\n", "line 5: duplicate slot 5 (first on line 3)"},
      {"unknown escape", header + "0\tHi\tHal\\lo\n", "line 3, slot 0, German: bad escape \"\\l\""},
      {"quote escape", header + "0\t\\\"Hi\\\"\tHallo\n", "line 3, slot 0, English: bad escape \"\\\"\""},
      {"lone backslash at end", header + "0\tHi\\\tHallo\n", "line 3, slot 0, English: backslash at the end of the text"},
      {"empty text", header + "0\tHi\t\n", "line 3, slot 0, German: empty text"},
  };
  for (const Case& c : cases) {
    // Declared anew for each case, so a message left by an earlier case cannot make a later one
    // pass.
    std::string error;
    EXPECT_FALSE(TextTableFile::parse(c.text, error)) << c.what;
    EXPECT_EQ(error, c.expectedError) << c.what;
  }
}

}  // namespace
