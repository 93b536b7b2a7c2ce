#pragma once
// Reader of the text table files under assets/Texts/ (story.tsv, ui.tsv).
//
// Format: UTF-8 (a line that is not is an error), one record a line, cells separated by tabs.
//   - Lines starting with '#' are comments; empty lines are skipped.
//   - The first other line is the header: "slot", then one name per language
//     column ("English", "Russian", ...).
//   - Every further line is a slot number (decimal) followed by exactly one
//     text per language column. No text may be empty.
//   - Inside a text, "\n" is a new line, "\t" a tab and "\\" a backslash;
//     any other backslash is an error. There are no quotes.
// A line may end in "\r\n". The reader takes the bytes from the resource
// layer and does no file I/O of its own.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TextTableFile {
 public:
  /// One filled slot: texts[i] belongs to languages()[i].
  struct Row {
    int slot = 0;
    std::vector<std::string> texts;
  };

  /// Parses a whole file. On failure returns none and sets `error` to a
  /// message naming the line ("line 7: duplicate slot 3 (first on line 5)").
  static std::optional<TextTableFile> parse(std::string_view text, std::string& error);

  /// Language column names in file order (the header without "slot").
  const std::vector<std::string>& languages() const { return languages_; }
  /// Filled slots in file order.
  const std::vector<Row>& rows() const { return rows_; }

  /// Index of a language column (exact, case-sensitive name), or none.
  std::optional<std::size_t> column(std::string_view language) const;
  /// The row of a slot, or nullptr when the file does not fill it.
  const Row* row(int slot) const;
  /// Text of a slot in a language, or none when either is absent.
  std::optional<std::string_view> text(int slot, std::string_view language) const;

 private:
  std::vector<std::string> languages_;
  std::vector<Row> rows_;
};

}  // namespace game
