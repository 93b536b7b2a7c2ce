// The runner's script parser, and every expectation it accepts checked
// against a dump of the usual shape.
#include "app/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const nlohmann::json dump = nlohmann::json::parse(R"({"frame": 3, "time": 0.05, "scene": "Main",
      "texts": ["Play", "Shop", "Настройки"], "state": {"_Money": 10, "_BackPack": [{"_NameItem": "apple"}]},
      "player": {"position": [0, 1.5, 2], "grounded": true}})");
  std::string error;
  const auto commands = app::parseScript(std::string(fuzz::text(data, size)), "fuzz", error);
  if (!commands) return 0;
  for (const app::Command& c : *commands) {
    if (c.words[0] != "expect") continue;
    std::string value;
    for (size_t i = 3; i < c.words.size(); ++i) value += (i > 3 ? " " : "") + c.words[i];
    (void)app::checkExpectation(dump, c.words[1], c.words[2], value);
  }
  return 0;
}
