/*
 * Turns the bytes of a tab-separated text table into rows keyed by slot, and answers lookups by
 * slot and language. The parser goes through the text once, line by line: the first line that is
 * neither blank nor a comment fixes the languages, and each later one must match that column
 * count. The first problem ends the parse with a message and no table, so a caller never gets a
 * partly filled one. Lookups are linear searches over the stored rows and names.
 */
#include "game/localisation/text_table_file.h"

#include <charconv>
#include <unordered_map>
#include <utility>

#include "engine/core/utf8.h"

namespace game {
namespace {

// The result has at least one cell, since the rest after the last tab is pushed even when empty:
// "3<tab>Hi<tab>" gives "3", "Hi" and "". The cells are views into the line and own nothing.
std::vector<std::string_view> splitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

std::string lineLabel(int lineNumber) { return "line " + std::to_string(lineNumber); }

// Turns the file's escapes back into the characters they stand for.
bool unescape(std::string_view cell, std::string& out, std::string& problem) {
  out.clear();
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 == cell.size()) {
      problem = "backslash at the end of the text";
      return false;
    }
    // Stepping over the escaped character here keeps it from being read again: two backslashes
    // followed by n give one backslash and a plain n, not a new line.
    const char next = cell[++i];
    switch (next) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default:
        problem = std::string("bad escape \"\\") + next + "\"";
        return false;
    }
  }
  return true;
}

// Gives none for an empty cell, a non-digit or a number too large for int. Leading zeros are
// accepted, so "07" and "7" are the same slot and count as duplicates.
std::optional<int> parseSlot(std::string_view cell) {
  if (cell.empty()) return std::nullopt;
  for (char c : cell) {
    if (c < '0' || c > '9') return std::nullopt;  // no sign, no spaces
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // The digits are already checked, so what is left to catch here is overflow, which from_chars
  // reports through ec.
  if (ec != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<TextTableFile> TextTableFile::parse(std::string_view text, std::string& error) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());

  TextTableFile table;
  bool haveHeader = false;
  // Remembers where each slot was first filled, for the duplicate message.
  std::unordered_map<int, int> lineOfSlot;
  std::string unescaped;
  std::string problem;

  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // For a last line without a line end this goes one past the size, which ends the loop.
    pos = end + 1;
    // Counted before any line is skipped, so messages give the line number an editor shows,
    // comments and blanks included.
    ++lineNumber;
    // A file saved with Windows line ends would otherwise carry a stray
    // carriage return at the end of every last column.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Comes after the carriage return is cut, so a blank line of a Windows file is skipped too.
    // Comments are passed over before the UTF-8 check.
    if (line.empty() || line.front() == '#') continue;
    // Every text ends up on screen and in state dumps, which need UTF-8.
    if (!engine::utf8::isValid(line)) {
      error = lineLabel(lineNumber) + ": not valid UTF-8";
      return std::nullopt;
    }

    const std::vector<std::string_view> cells = splitCells(line);
    if (!haveHeader) {
      if (cells.front() != "slot") {
        error = lineLabel(lineNumber) + ": the header must start with \"slot\"";
        return std::nullopt;
      }
      if (cells.size() < 2) {
        error = lineLabel(lineNumber) + ": the header names no language";
        return std::nullopt;
      }
      for (std::size_t i = 1; i < cells.size(); ++i) {
        const std::string_view name = cells[i];
        if (name.empty()) {
          // Columns are counted from 1 with "slot" as the first, so the first language is column
          // 2.
          error = lineLabel(lineNumber) + ": empty language name in column " + std::to_string(i + 1);
          return std::nullopt;
        }
        // Searches only the names added so far, so the second of two equal names is the one
        // reported.
        if (table.column(name)) {
          error = lineLabel(lineNumber) + ": language \"" + std::string(name) + "\" named twice";
          return std::nullopt;
        }
        table.languages_.emplace_back(name);
      }
      haveHeader = true;
      continue;
    }

    // With two languages a row needs exactly three cells; a stray tab at the end makes a fourth
    // and is an error. The check also keeps cells[i + 1] below in range.
    if (cells.size() != table.languages_.size() + 1) {
      error = lineLabel(lineNumber) + ": " + std::to_string(cells.size()) + " cells, the header has " +
              std::to_string(table.languages_.size() + 1);
      return std::nullopt;
    }
    const std::optional<int> slot = parseSlot(cells.front());
    if (!slot) {
      error = lineLabel(lineNumber) + ": bad slot number \"" + std::string(cells.front()) + "\"";
      return std::nullopt;
    }
    // emplace leaves an existing entry alone, so on a duplicate seen->second is still the line of
    // the first one.
    const auto [seen, inserted] = lineOfSlot.emplace(*slot, lineNumber);
    if (!inserted) {
      error = lineLabel(lineNumber) + ": duplicate slot " + std::to_string(*slot) + " (first on line " +
              std::to_string(seen->second) + ")";
      return std::nullopt;
    }

    Row row;
    row.slot = *slot;
    row.texts.reserve(table.languages_.size());
    for (std::size_t i = 0; i < table.languages_.size(); ++i) {
      const std::string_view cell = cells[i + 1];
      const std::string where = lineLabel(lineNumber) + ", slot " + std::to_string(*slot) + ", " + table.languages_[i];
      if (cell.empty()) {
        error = where + ": empty text";
        return std::nullopt;
      }
      if (!unescape(cell, unescaped, problem)) {
        error = where + ": " + problem;
        return std::nullopt;
      }
      row.texts.push_back(unescaped);
    }
    table.rows_.push_back(std::move(row));
  }

  // Reached by an empty file or one of comments only. A header without rows passes and gives an
  // empty table.
  if (!haveHeader) {
    error = "no header line";
    return std::nullopt;
  }
  error.clear();
  return table;
}

std::optional<std::size_t> TextTableFile::column(std::string_view language) const {
  for (std::size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i] == language) return i;
  }
  return std::nullopt;
}

// The pointer goes into the table's own storage and must not outlive the table.
const TextTableFile::Row* TextTableFile::row(int slot) const {
  for (const Row& r : rows_) {
    if (r.slot == slot) return &r;
  }
  return nullptr;
}

std::optional<std::string_view> TextTableFile::text(int slot, std::string_view language) const {
  const std::optional<std::size_t> index = column(language);
  const Row* r = row(slot);
  if (!index || !r) return std::nullopt;
  // The index fits every row because parse accepts only rows with one text per language. The view
  // points into the stored string, so the table must stay alive while it is used.
  return std::string_view(r->texts[*index]);
}

}  // namespace game
