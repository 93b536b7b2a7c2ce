/*
 * Command-line front end that reads and writes single entries of the save store. Arguments are
 * first split into options and words; then the word count, key encoding, type and value are
 * checked, and the store is opened only after all of that, so a usage error returns 2 without
 * touching it. Values travel as engine::SaveValue, which the parse helpers fill and the format
 * helpers print. Results and messages go to separate streams, so a caller can capture them apart.
 */
#include "tools/save/save_tool.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/store/store.h"
#include "game/core/identity.h"

namespace {

void printUsage(std::ostream& to) {
  to << "usage: hollow save list [--save-dir DIR]\n"
        "       hollow save get KEY [--save-dir DIR]\n"
        "       hollow save set KEY int|float|text VALUE [--save-dir DIR]\n"
        "The store is DIR/store.bin; without --save-dir, the player's store in "
     << engine::defaultSaveFolder(game::storeIdentity()).string()
     << ".\n"
        "It opens with the save password setting: $"
     << game::storeIdentity().passwordVariable
     << ", else\n"
        "\"savePassword\" in <config dir>/"
     << game::storeIdentity().folderName
     << "/settings.json, else the built-in one.\n"
        "list prints one line per key: KEY TYPE VALUE (control characters and \\ escaped,\n"
        "and spaces in keys as \\x20).\n"
        "Put \"--\" before a VALUE that reads like an option (-h, --help, --save-dir).\n";
}

// The shortest decimal form that reads back as the same float.
std::string formatFloat(float value) {
  char text[32];
  // Nine significant digits are enough to identify a float, so the last round reads back equal
  // when no shorter one does. 0.1f stops at 6 digits with "0.1"; 16777216 needs 8, because 6
  // digits give 1.67772e+07, a different float. A NaN equals nothing, so it runs through every
  // round and still prints as a NaN.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, double(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

// Keeps one entry per line, and its three fields apart, whatever key and
// text hold; a key's spaces are escaped too (a text is the rest of the line).
std::string escapeText(const std::string& text, bool escapeSpace = false) {
  std::string out;
  // Unsigned, so the bytes of multi-byte UTF-8 characters count as 0x80 and up and pass through
  // unchanged instead of looking like control characters.
  for (unsigned char c : text) {
    switch (c) {
      case ' ':
        out += escapeSpace ? "\\x20" : " ";
        break;
      // Doubling the backslash keeps a literal backslash followed by n distinct from an escaped
      // newline.
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += char(c);
        }
    }
  }
  return out;
}

// `escape` matters for text alone: list passes true to hold each entry on one line, get passes
// false so the stored text comes out as it is.
std::string formatValue(const engine::SaveValue& value, bool escape) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return formatFloat(*f);
  const auto& text = std::get<std::string>(value);
  return escape ? escapeText(text) : text;
}

// Accepts a whole decimal number in the int32 range and leaves `out` untouched on failure. strtoll
// skips leading white space and takes a sign, so "+42" passes, while "42x" stops at the x and is
// refused. Parsing in long long lets 2147483648 be read in full and then rejected by the range
// test instead of wrapping.
bool parseInt(const std::string& text, std::int32_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = std::int32_t(v);
  return true;
}

// The whole text must be consumed, and `out` is set only on success. The words "inf" and "nan" are
// read by strtof without a range error and so are accepted, unlike 1e50, which overflows.
bool parseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(text.c_str(), &end);
  if (*end != '\0' || end == text.c_str()) return false;
  // ERANGE also marks a result that is merely subnormal (1e-40), which the
  // float holds; refused are overflow and an underflow all the way to zero.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
  out = v;
  return true;
}

struct Arguments {
  std::vector<std::string> words;  // command and its operands
  std::string saveDir;
  bool help = false;
};

// Options may stand anywhere among the words until "--", after which everything is an operand. An
// unrecognised dash word also becomes an operand, so a value of -5 needs no "--". False means that
// --save-dir came without a folder.
bool parseArguments(int argc, char** argv, Arguments& args) {
  bool operandsOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (operandsOnly) {
      args.words.push_back(arg);
    } else if (arg == "--") {
      operandsOnly = true;
    } else if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (arg == "--save-dir") {
      if (i + 1 >= argc) return false;
      args.saveDir = argv[++i];
      // An empty folder must be refused here, because an empty saveDir later selects the default
      // folder.
      if (args.saveDir.empty()) return false;
    } else if (arg.rfind("--save-dir=", 0) == 0) {
      args.saveDir = arg.substr(11);
      if (args.saveDir.empty()) return false;
    } else {
      args.words.push_back(arg);
    }
  }
  return true;
}

int usageError(std::ostream& err, const std::string& why) {
  err << "hollow save: " << why << "\n";
  printUsage(err);
  return 2;
}

}  // namespace

int runSaveTool(int argc, char** argv) { return runSaveTool(argc, argv, std::cout, std::cerr); }

int runSaveTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
  Arguments args;
  if (!parseArguments(argc, argv, args)) return usageError(err, "--save-dir needs a folder");
  if (args.help) {
    printUsage(out);
    return 0;
  }
  const std::vector<std::string>& w = args.words;
  if (w.empty()) return usageError(err, "missing command");
  const std::string& command = w[0];
  // The counts include the command itself: "set KEY TYPE VALUE" is 4 words. Zero marks an unknown
  // command. The size test below is what allows the later code to index w[1] to w[3].
  std::size_t expected = command == "list" ? 1 : command == "get" ? 2 : command == "set" ? 4 : 0;
  if (expected == 0) return usageError(err, "unknown command \"" + command + "\"");
  if (w.size() != expected) return usageError(err, "wrong number of arguments for " + command);

  engine::SaveValue value;
  // list has just one word, so its name must be tested before w[1] is read.
  if (command != "list" && !engine::utf8::isValid(w[1]))
    return usageError(err, "the key is not valid UTF-8");
  if (command == "set") {
    const std::string& type = w[2];
    const std::string& text = w[3];
    std::int32_t i = 0;
    float f = 0;
    // A number that fails to parse falls through to the shared int/float branch below, which
    // reports the bad value; the last branch is left for unknown type names.
    if (type == "int" && parseInt(text, i)) {
      value = i;
    } else if (type == "float" && parseFloat(text, f)) {
      value = f;
    } else if (type == "text") {
      if (!engine::utf8::isValid(text)) return usageError(err, "the text is not valid UTF-8");
      value = text;
    } else if (type == "int" || type == "float") {
      return usageError(err, "\"" + text + "\" is not a valid " + type);
    } else {
      return usageError(err, "unknown type \"" + type + "\"");
    }
  }

  std::filesystem::path folder =
      args.saveDir.empty() ? engine::defaultSaveFolder(game::storeIdentity()) : std::filesystem::path(args.saveDir);
  engine::SaveStore store(folder, engine::savePasswordSetting(game::storeIdentity()));

  if (command == "list") {
    for (const engine::SaveEntry& e : store.entries()) {
      out << escapeText(e.key, /*escapeSpace=*/true) << ' ' << engine::saveTypeName(engine::saveTypeOf(e.value)) << ' '
          << formatValue(e.value, /*escape=*/true) << '\n';
    }
    return 0;
  }
  const std::string& key = w[1];
  if (command == "get") {
    std::optional<engine::SaveValue> found = store.find(key);
    if (!found) {
      err << "hollow save: no key \"" << key << "\" in " << store.filePath().string() << "\n";
      return 1;
    }
    out << formatValue(*found, /*escape=*/false) << '\n';
    return 0;
  }
  if (!store.set(key, std::move(value))) {
    err << "hollow save: could not write " << store.filePath().string() << "\n";
    return 1;
  }
  return 0;
}
