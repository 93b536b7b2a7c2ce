/*
 * Turns the argument list into one Options value in a single pass from left to right. Each branch
 * takes its value through the `need` helper, checks it where the choices or range are limited, and
 * stores it over the default. A problem prints one line to stderr and drops the whole result, so a
 * caller gets either a complete set of options or none. Rules that involve several options wait
 * until the pass is over.
 */
#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace app {
namespace {

// strtod leaves `end` at the first character it did not read. Requiring that to be the terminator
// refuses "0.5x", and `end != s` refuses an empty text, where nothing was read. Exponents pass:
// "1e-2" gives 0.01. `out` is written even on failure, so callers must drop it then.
bool parseDouble(const char* s, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return end && *end == 0 && end != s;
}

// strtoul accepts a minus sign and wraps the value round, turning "-1" into the largest unsigned
// long, hence the test of the first character. Base 10 is fixed, so "010" is ten and not octal
// eight.
bool parseULong(const char* s, unsigned long& out) {
  char* end = nullptr;
  out = std::strtoul(s, &end, 10);
  return end && *end == 0 && end != s && s[0] != '-';
}

}  // namespace

// The defaults quoted in this text are typed by hand; a changed initialiser in Options has to be
// changed here too.
void printUsage() {
  std::puts(
      "usage: hollow [options]            open the game window\n"
      "       hollow --headless [--script FILE] [options]\n"
      "       hollow --script FILE [options]     play FILE's input in the game window\n"
      "       hollow save list|get KEY|set KEY int|float|text VALUE [--save-dir DIR]\n"
      "options:\n"
      "  --headless          no window and no sound device; fixed frame time\n"
      "  --script FILE       feed the input that FILE describes (docs/scripting.md); without\n"
      "                      --headless the window shows it, at the fixed frame time, and\n"
      "                      takes no input of its own but closing it\n"
      "  --render            headless runs also draw (offscreen), so screenshots work\n"
      "  --scene NAME        start at scene NAME\n"
      "  --frame-time S      seconds per scripted frame (default 1/60)\n"
      "  --seed N            seed of the game's random source (default 1)\n"
      "  --save-dir DIR      keep the save store in DIR\n"
      "  --device KIND       mobile or desktop (default desktop)\n"
      "  --language NAME     the device language (English, Russian, ...)\n"
      "  --character N       0 (Olivia) or 1 (Liam): the character a location scene is played\n"
      "                      with, as if chosen on the character screen (--scene Lobby)\n"
      "  --frames N          headless without a script: stop after N frames\n"
      "  --soak S            headless: S seconds of seeded random keys, mouse, touches\n"
      "                      and presses on whatever is on screen\n"
      "  --quality Q         low, medium or high (default medium): shadows, effects, resolution");
}

std::optional<Options> parseOptions(int argc, char** argv, bool& helpShown) {
  Options o;
  helpShown = false;
  // Takes `i` by reference and moves it onto the value, so the loop does not read that value as an
  // option next. The value is taken as it stands: "--scene --render" asks for a scene named
  // "--render".
  auto need = [&](int& i, const char* opt) -> const char* {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "hollow: %s needs a value\n", opt);
      return nullptr;
    }
    return argv[++i];
  };
  // Repeated options are allowed, and the last one wins.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* v = nullptr;
    // Help ends parsing at once, so later arguments are not checked, but a bad option before it
    // has already returned with `helpShown` still false.
    if (a == "--help" || a == "-h") {
      printUsage();
      helpShown = true;
      return std::nullopt;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--render") {
      o.render = true;
    } else if (a == "--script") {
      if (!(v = need(i, "--script"))) return std::nullopt;
      o.script = v;
    } else if (a == "--scene") {
      if (!(v = need(i, "--scene"))) return std::nullopt;
      o.scene = v;
    } else if (a == "--save-dir") {
      if (!(v = need(i, "--save-dir"))) return std::nullopt;
      o.saveDir = v;
    } else if (a == "--device") {
      if (!(v = need(i, "--device"))) return std::nullopt;
      o.device = v;
      if (o.device != "mobile" && o.device != "desktop") {
        std::fprintf(stderr, "hollow: --device is mobile or desktop, not \"%s\"\n", v);
        return std::nullopt;
      }
    } else if (a == "--language") {
      if (!(v = need(i, "--language"))) return std::nullopt;
      o.language = v;
    } else if (a == "--character") {
      if (!(v = need(i, "--character"))) return std::nullopt;
      const std::string_view c = v;
      if (c != "0" && c != "1") {
        std::fprintf(stderr, "hollow: --character is 0 or 1, not \"%s\"\n", v);
        return std::nullopt;
      }
      o.character = c == "0" ? 0 : 1;
    } else if (a == "--frame-time") {
      if (!(v = need(i, "--frame-time"))) return std::nullopt;
      if (!parseDouble(v, o.frameTime) || o.frameTime <= 0 || o.frameTime > 1) {
        std::fprintf(stderr, "hollow: --frame-time needs seconds in (0, 1], not \"%s\"\n", v);
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!(v = need(i, "--seed"))) return std::nullopt;
      if (!parseULong(v, o.seed)) {
        std::fprintf(stderr, "hollow: --seed needs a whole number, not \"%s\"\n", v);
        return std::nullopt;
      }
    } else if (a == "--quality") {
      if (!(v = need(i, "--quality"))) return std::nullopt;
      const std::string_view q = v;
      if (q != "low" && q != "medium" && q != "high") {
        std::fprintf(stderr, "hollow: --quality needs low, medium or high, not \"%s\"\n", v);
        return std::nullopt;
      }
      o.quality = v;
    } else if (a == "--soak") {
      if (!(v = need(i, "--soak"))) return std::nullopt;
      // The range is written as a negated "inside" test because strtod also reads "nan": each
      // comparison with NaN is false, so this form refuses it.
      if (!parseDouble(v, o.soakSeconds) || !(o.soakSeconds > 0 && o.soakSeconds <= 1e6)) {
        std::fprintf(stderr, "hollow: --soak needs seconds in (0, 1000000], not \"%s\"\n", v);
        return std::nullopt;
      }
    } else if (a == "--frames") {
      if (!(v = need(i, "--frames"))) return std::nullopt;
      unsigned long n = 0;
      if (!parseULong(v, n)) {
        std::fprintf(stderr, "hollow: --frames needs a whole number, not \"%s\"\n", v);
        return std::nullopt;
      }
      o.maxFrames = int(n);
    } else {
      std::fprintf(stderr, "hollow: unknown option \"%s\" (see --help)\n", argv[i]);
      return std::nullopt;
    }
  }
  // Checked only after the loop, so that --soak may stand before or after --headless and --script.
  // runHeadless tests for a soak before it looks at the script and relies on this.
  if (o.soakSeconds > 0 && (!o.headless || !o.script.empty())) {
    std::fprintf(stderr, "hollow: --soak needs --headless and no --script\n");
    return std::nullopt;
  }
  return o;
}

}  // namespace app
