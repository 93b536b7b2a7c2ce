// The two text tables and the effective-language rule.
#include <gmock/gmock.h>

#include "core_fixture.h"
#include "game/core/translate.h"
#include "game/core/vostrel.h"
#include "game/core/vostrel_translate_conts.h"
#include "game/localisation/text_table_file.h"

using game::Translate;
using game::Vostrel;
using game::VostrelTranslateConts;

namespace {

struct Tables : test::Core {
  /// The language menu's refill: clear both flags and boot a scene.
  void fill() {
    // startUp fills a table only while its flag is clear. Without these two lines a second fill in
    // the same test would keep the texts of the first language.
    Translate::initialization = false;
    VostrelTranslateConts::initialization = false;
    world.createObject("Services")->addComponent<Vostrel>()->startUp();
  }
  // Reads a table file directly, past the static tables, so that tests can compare these with the
  // source. Returns nullopt if the file cannot be read or parsed; the parser's error text is
  // dropped.
  static std::optional<game::TextTableFile> file(const char* path) {
    std::string error;
    auto bytes = engine::resources().readFile(path);
    return bytes ? game::TextTableFile::parse(*bytes, error) : std::nullopt;
  }
};

// A chosen language wins over the device's, and an empty choice falls back to the device. Both
// device names for Chinese become "Chinese", but a chosen name is neither mapped nor corrected for
// case. A name without a column is still kept in _Language, while the texts come out in English:
// "russian" gives "Play".
TEST_F(Tables, TheEffectiveLanguageRule) {
  struct Case {
    const char* device;
    const char* chosen;
    const char* language;  ///< both tables' _Language
    // Slot 9 of the interface table and slot 3 of the story table are sampled because the tables
    // have different columns: Malay gives "Main" in the first and the English "Liam" in the
    // second.
    const char* ui9;
    const char* story3;
  };
  const Case cases[] = {
      {"ChineseTraditional", "", "Chinese", "游戏", "利亚姆"},
      {"ChineseSimplified", "", "Chinese", "游戏", "利亚姆"},
      {"Dutch", "", "Dutch", "Play", "Liam"},
      {"Unknown", "", "Unknown", "Play", "Liam"},
      {"Russian", "German", "German", "Spielen", "Liam"},
      {"English", "Malay", "Malay", "Main", "Liam"},
      {"English", "ChineseTraditional", "ChineseTraditional", "Play", "Liam"},  // a chosen name is taken as it is
      {"English", "russian", "russian", "Play", "Liam"},
  };
  for (const Case& c : cases) {
    game::setDeviceLanguage(c.device);
    Vostrel::_Language = c.chosen;
    fill();
    EXPECT_EQ(Translate::_Language, c.language) << c.device << "/" << c.chosen;
    EXPECT_EQ(VostrelTranslateConts::_Language, c.language) << c.device << "/" << c.chosen;
    EXPECT_EQ(VostrelTranslateConts::_Translate[9], c.ui9) << c.device << "/" << c.chosen;
    EXPECT_EQ(Translate::_Translate[3], c.story3) << c.device << "/" << c.chosen;
  }
}

// Goes through every language of each file and every slot, and compares the static table with the
// file's own lookup. A slot for which the lookup has no text must hold the word "empty", not an
// empty string.
TEST_F(Tables, EveryColumnFillsExactlyTheEnglishSlots) {
  for (const char* path : {Translate::kFile, VostrelTranslateConts::kFile}) {
    const auto table = file(path);
    ASSERT_TRUE(table) << path;
    for (const std::string& language : table->languages()) {
      Vostrel::_Language = language;
      fill();
      // This compares addresses, not characters. It works because path was taken from these same
      // constants; a path built at run time would always select the interface table.
      const auto& slots = path == Translate::kFile ? Translate::_Translate : VostrelTranslateConts::_Translate;
      for (size_t slot = 0; slot < slots.size(); ++slot) {
        const auto text = table->text(int(slot), language);
        EXPECT_EQ(slots[slot], text ? std::string(*text) : "empty") << path << " " << language << " " << slot;
      }
    }
  }
  // The unfilled slots, in Malay (a column only of the interface table) too.
  Vostrel::_Language = "Malay";
  // The loop above never pairs Malay with the story table, which has no such column. Slot 0 then
  // shows the English text, and slot 47 stays "empty".
  fill();
  EXPECT_EQ(Translate::_Translate[47], "empty");
  EXPECT_EQ(Translate::_Translate[0], "Well? Everything is okay?");
  EXPECT_EQ(VostrelTranslateConts::_Translate[114], "empty");
  EXPECT_EQ(VostrelTranslateConts::_Translate[300], "empty");
  EXPECT_EQ(VostrelTranslateConts::_Translate[38], "Memuatkan");
}

// Switches from English to Russian and back. Every slot must be rewritten or reset on a refill, or
// Russian text would remain where it was not overwritten.
TEST_F(Tables, EnglishAfterRussianLeavesNoRussianText) {
  Vostrel::_Language = "English";
  fill();
  // These are copies, not references, since the next fill overwrites the static tables.
  const auto englishStory = Translate::_Translate;
  const auto englishUi = VostrelTranslateConts::_Translate;
  Vostrel::_Language = "Russian";
  fill();
  EXPECT_EQ(VostrelTranslateConts::_Translate[9], "Играть");
  Vostrel::_Language = "English";
  fill();
  EXPECT_EQ(Translate::_Translate, englishStory);
  EXPECT_EQ(VostrelTranslateConts::_Translate, englishUi);
  EXPECT_EQ(englishUi[21], englishUi[91]);
  EXPECT_EQ(englishUi[2], englishUi[47]);
  EXPECT_EQ(englishUi[115], "Player Name");
  EXPECT_EQ(englishStory[46], "The maniac is dead. We need to escape into the fog as soon as possible.");
  EXPECT_EQ(englishUi[133], "Pursuit ended, path to victory found!");
}

TEST_F(Tables, ASecondInitialisationChangesNothing) {
  Vostrel::_Language = "German";
  fill();
  Vostrel::_Language = "Japanese";
  // Starts a new object without clearing the flags, as a scene change does. The choice of Japanese
  // therefore has no effect yet, and both tables stay German.
  world.createObject("Next scene")->addComponent<Vostrel>()->startUp();
  EXPECT_EQ(Translate::_Language, "German");
  EXPECT_EQ(VostrelTranslateConts::_Translate[38], "Laden");
  EXPECT_EQ(Translate::_Translate[33], "Wähle einen Standort");
}

TEST_F(Tables, ReadsOutsideTheTablesGiveEmpty) {
  fill();
  // 201 is the first index past the story table and -1 lies below the interface table, so both
  // bounds are tried. Such reads return "empty" and are logged; they do not fail.
  EXPECT_EQ(Translate::text(201), "empty");
  EXPECT_EQ(VostrelTranslateConts::text(-1), "empty");
  EXPECT_EQ(VostrelTranslateConts::text(115), "Player Name");
  EXPECT_TRUE(logged("outside the table"));
}

TEST_F(Tables, AMissingFileLeavesEverySlotEmpty) {
  // The resources are replaced before the fill, because the files are read during start-up.
  world.setResources(std::make_shared<engine::Resources>(
      std::vector<std::string>{HL_SOURCE_DIR "/tests/game/core/data"}));
  fill();
  // The table keeps its full size without a file, so code that indexes it directly still finds a
  // slot, and the log names the path.
  EXPECT_EQ(Translate::_Translate.size(), 201u);
  EXPECT_EQ(Translate::_Translate[3], "empty");
  EXPECT_TRUE(logged("Texts/story.tsv"));
}

}  // namespace
