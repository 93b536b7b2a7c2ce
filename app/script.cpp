/*
 * Parses the script language, runs it against a host, and evaluates expectations on the JSON dump
 * of the world. parseScript cuts the text into lines and words and checks the shape of each
 * command, so runScript can index words and convert numbers without checking again; commands must
 * therefore come from parseScript. Input commands only change the input state, and game time
 * passes only in `frames` and `seconds`, which call the host's frame hook. Dumps and expectations
 * see the world as it stands when their command is reached.
 */
#include "app/script.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/script_targets.h"
#include "engine/core/utf8.h"
#include "engine/interaction/world_pointer.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

using Json = nlohmann::json;

// Bounds of what a script may ask for: about four days of frames at 60 per
// second, the same in seconds, and coordinates far beyond any screen.
constexpr double kMaxFrames = 20000000;
constexpr double kMaxSeconds = 350000;
constexpr double kMaxPixels = 1000000;
constexpr double kMaxTouchId = 1000000;

// Any run of spaces, tabs or a carriage return separates words, and quotes have no special
// meaning.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Script numbers are plain decimals: an optional sign, digits, an optional
// fraction. Exponents, "inf", "nan" and hex forms are refused, so what the
// line check accepts is exactly what the runner reads.
bool isDecimal(const std::string& s, bool allowSign, bool allowFraction) {
  size_t i = 0;
  if (allowSign && i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (allowFraction && i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // The digit count refuses "", "-" and "."; the position test refuses anything left over, such as
  // "1e5". With fractions allowed, ".5" and "5." both pass.
  return digits > 0 && i == s.size();
}

// A coordinate or motion in pixels, within any screen.
bool isNumber(const std::string& s) {
  // The shape is tested first, so strtod sees only plain decimals here.
  return isDecimal(s, true, true) && std::fabs(std::strtod(s.c_str(), nullptr)) <= kMaxPixels;
}

// A whole number from 0 to `max`.
bool isCount(const std::string& s, double max) {
  // The length limit counts leading zeros as well. The limits passed in are small enough for the
  // runner's atoi and atol to hold the accepted values.
  return isDecimal(s, false, false) && s.size() <= 12 && std::strtod(s.c_str(), nullptr) <= max;
}

// Checks the shape of one command; empty when fine.
std::string validate(const std::vector<std::string>& w) {
  // There is always a first word, because parseScript skips lines without any. In each test below
  // the word count comes before the indexing, and that order keeps short lines from reading past
  // the end.
  const std::string& c = w[0];
  const size_t n = w.size();
  if (c == "frames")
    return n == 2 && isCount(w[1], kMaxFrames) ? "" : "usage: frames N (a whole number, at most 20000000)";
  if (c == "seconds")
    return n == 2 && isDecimal(w[1], false, true) && std::strtod(w[1].c_str(), nullptr) <= kMaxSeconds
               ? ""
               : "usage: seconds S (a decimal number, at most 350000)";
  // Three words or more, since a key's name may hold spaces; the runner joins them again with
  // rest().
  if (c == "key") return n >= 3 && (w[1] == "down" || w[1] == "up") ? "" : "usage: key down|up NAME";
  if (c == "mouse") {
    if (n == 4 && w[1] == "move" && isNumber(w[2]) && isNumber(w[3])) return "";
    if ((n == 3 || n == 5) && (w[1] == "down" || w[1] == "up") && (w[2] == "left" || w[2] == "right") &&
        (n == 3 || (isNumber(w[3]) && isNumber(w[4]))))
      return "";
    return "usage: mouse move DX DY | mouse down|up left|right [X Y]";
  }
  if (c == "touch")
    return n == 5 && (w[1] == "down" || w[1] == "move" || w[1] == "up") && isCount(w[2], kMaxTouchId) && isNumber(w[3]) &&
                   isNumber(w[4])
               ? ""
               : "usage: touch down|move|up ID X Y";
  if (c == "press") return n >= 2 ? "" : "usage: press NAME";
  if (c == "tap") return n >= 2 ? "" : "usage: tap NAME";
  if (c == "dump") return n <= 2 ? "" : "usage: dump [FILE]";
  if (c == "expect") {
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
    if (n < 4) return "usage: expect POINTER OP VALUE";
    bool known = false;
    for (auto* op : ops) known |= w[2] == op;
    if (!known) return "unknown comparison \"" + w[2] + "\" (== != < <= > >= contains)";
    if (!w[1].empty() && w[1][0] != '/') return "a JSON pointer starts with / (\"/scene\")";
    return "";
  }
  if (c == "screenshot") return n == 2 ? "" : "usage: screenshot FILE";
  if (c == "quit") return n == 1 ? "" : "usage: quit";
  return "unknown command \"" + c + "\"";
}

// Where a comment starts: at a '#' that begins a word, so that "Class#1"
// names a target while "# note" and "frames 2  # note" are comments.
size_t commentStart(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return i;
  return line.size();
}

// A dump never throws: text that is not UTF-8 (it should not get this far)
// prints with U+FFFD rather than ending the run.
std::string show(const Json& j, int indent = -1) { return j.dump(indent, ' ', false, Json::error_handler_t::replace); }

// The rest of the line from word `from` on (names and values may hold spaces).
std::string rest(const Command& c, size_t from) {
  // Words are joined by single spaces, so a name typed with two spaces in a row comes back with
  // one.
  std::string s;
  for (size_t i = from; i < c.words.size(); ++i) {
    if (i > from) s += ' ';
    s += c.words[i];
  }
  return s;
}

}  // namespace

std::optional<std::vector<Command>> parseScript(const std::string& text, const std::string& file,
                                                std::string& error) {
  std::vector<Command> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message matches the line in an editor.
    ++number;
    // Names and values reach the dump and the log, which need UTF-8.
    if (!engine::utf8::isValid(line)) {
      error = file + ":" + std::to_string(number) + ": the line is not valid UTF-8";
      return std::nullopt;
    }
    // The cut comes after the UTF-8 check, so a bad byte inside a comment also refuses the script.
    line.resize(commentStart(line));
    auto words = splitWords(line);
    if (words.empty()) continue;
    if (auto problem = validate(words); !problem.empty()) {
      error = file + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    out.push_back({number, std::move(words)});
  }
  return out;
}

std::string checkExpectation(const Json& dump, const std::string& pointer, const std::string& op,
                             const std::string& valueText) {
  // The library reports a malformed pointer, or an index past any array
  // ("/texts/99999999999999999999"), by throwing.
  const Json* found = nullptr;
  try {
    const Json::json_pointer ptr(pointer);
    // Asking `contains` first makes a path that is merely absent an ordinary "not in the dump"
    // answer, leaving the exception for pointers that cannot be evaluated. Absence fails each
    // operator, "!=" included.
    if (dump.contains(ptr)) found = &dump.at(ptr);
  } catch (const Json::exception&) {
    return "bad JSON pointer " + pointer;
  }
  if (!found) return pointer + " is not in the dump";
  const Json& seen = *found;
  // The value is read as JSON where it can be: 12 is a number, true a boolean, "12" in quotes a
  // text. Exceptions are off, so a parse failure comes back as a discarded value.
  Json want = Json::parse(valueText, nullptr, false);
  if (want.is_discarded()) want = valueText;  // a bare word is a text
  bool ok = false;
  // The meaning follows what was found. A text is searched for a substring, with a non-text value
  // written out first, so "Level 12" contains 12. An array needs an equal element, and an object
  // needs a key of that name. Anything else does not contain the value.
  if (op == "contains") {
    if (seen.is_string()) ok = seen.get<std::string>().find(want.is_string() ? want.get<std::string>() : show(want)) !=
                               std::string::npos;
    else if (seen.is_array())
      for (auto& e : seen) ok |= e == want;
    else if (seen.is_object())
      ok = want.is_string() && seen.contains(want.get<std::string>());
  } else if (op == "==") {
    ok = seen == want;
  } else if (op == "!=") {
    ok = seen != want;
  } else if (seen.is_number() && want.is_number()) {
    // Both sides become doubles, so an integer in the dump can be compared with a fraction in the
    // script.
    const double a = seen.get<double>(), b = want.get<double>();
    ok = op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
  } else if (seen.is_string() && want.is_string()) {
    // Texts compare byte by byte, not by numeric value: "10" is less than "9".
    const auto a = seen.get<std::string>(), b = want.get<std::string>();
    ok = op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
  } else {
    return pointer + " is " + show(seen) + ", which cannot be compared with " + show(want);
  }
  return ok ? "" : pointer + " is " + show(seen) + ", expected " + op + " " + show(want);
}

int runScript(const std::vector<Command>& commands, const std::string& file, ScriptHost& host) {
  engine::World& world = *host.world;
  engine::InputState& input = *host.input;
  auto where = [&](const Command& c) { return file + ":" + std::to_string(c.line) + ": "; };
  for (const Command& c : commands) {
    const auto& w = c.words;
    const std::string& cmd = w[0];
    if (cmd == "frames" || cmd == "seconds") {
      // Seconds round up to whole frames. Dividing may land a hair above a whole number, and the
      // 1e-9 keeps that from adding a frame: at 1/60 s per frame, 0.1 s gives about 6 and runs 6
      // frames, while 0.11 s gives 6.6 and runs 7. Zero seconds run none.
      const long n = cmd == "frames" ? std::atol(w[1].c_str())
                                     : std::lround(std::ceil(std::atof(w[1].c_str()) / host.frameTime - 1e-9));
      for (long i = 0; i < n; ++i) {
        host.frame();
        // Asked after every frame, so the remaining frames and commands are dropped as soon as the
        // game quits, and the status is still 0.
        if (host.quitRequested && host.quitRequested()) {
          std::fprintf(stderr, "%sthe game quit\n", where(c).c_str());
          return 0;
        }
      }
    } else if (cmd == "key") {
      input.setKey(rest(c, 2), w[1] == "down");
    } else if (cmd == "mouse") {
      if (w[1] == "move") {
        input.addMouseMotion({float(std::atof(w[2].c_str())), float(std::atof(w[3].c_str()))});
      } else {
        // The position is set before the button changes, so the click belongs to the new place.
        // Without X and Y the pointer stays where it was.
        if (w.size() == 5) input.setMousePosition({float(std::atof(w[3].c_str())), float(std::atof(w[4].c_str()))});
        input.setMouseButton(w[2] == "left" ? engine::MouseButton::Left : engine::MouseButton::Right, w[1] == "down");
      }
    } else if (cmd == "touch") {
      const int id = std::atoi(w[2].c_str());
      const engine::Vec2 p{float(std::atof(w[3].c_str())), float(std::atof(w[4].c_str()))};
      if (w[1] == "down") input.touchDown(id, p);
      else if (w[1] == "move") input.touchMove(id, p);
      else input.touchUp(id, p);
    } else if (cmd == "press" || cmd == "tap") {
      const std::string name = rest(c, 1);
      std::string problem;
      engine::GameObject* o = resolveTarget(world, name, problem);
      if (!o) {
        std::fprintf(stderr, "%s%s %s: %s\n", where(c).c_str(), cmd.c_str(), name.c_str(), problem.c_str());
        return 1;
      }
      // `press` offers the object to the host first and falls through to pointer delivery if the
      // host declines; `tap` goes straight to the pointer. Down and up are delivered with no frame
      // between them.
      if (cmd == "press" && host.press && host.press(*o)) continue;
      engine::deliverPointer(*o, true);
      engine::deliverPointer(*o, false);
    } else if (cmd == "dump") {
      const std::string text = show(engine::buildDump(world), 2);
      if (w.size() == 2) {
        std::ofstream out(w[1]);
        out << text << "\n";
        // A file that could not be opened leaves the stream in a failed state, so this one test
        // after the write covers that case too.
        if (!out) {
          std::fprintf(stderr, "%scannot write %s\n", where(c).c_str(), w[1].c_str());
          return 1;
        }
      } else {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
      }
    } else if (cmd == "expect") {
      // The dump is built afresh for each expectation, so it reflects the commands run just
      // before. The first failure ends the script with status 1.
      const std::string problem = checkExpectation(engine::buildDump(world), w[1], w[2], rest(c, 3));
      if (!problem.empty()) {
        std::fprintf(stderr, "%sexpectation failed: %s\n", where(c).c_str(), problem.c_str());
        return 1;
      }
    } else if (cmd == "screenshot") {
      // This message stands when the host has no screenshot hook; a hook that fails can replace it
      // with its own.
      std::string error = "screenshots need --render";
      if (!host.screenshot || !host.screenshot(w[1], error)) {
        std::fprintf(stderr, "%s%s\n", where(c).c_str(), error.c_str());
        return 1;
      }
    } else if (cmd == "quit") {
      // Later commands do not run, though parseScript has already checked them.
      return 0;
    }
  }
  return 0;
}

}  // namespace app
