/*
 * Two tables of cases pin down the script language. parseScript must take a text whole or refuse
 * it with a message that starts with the script's name and line. checkExpectation is called
 * directly on a small dump, without the parser in front, so it must cope by itself with bad
 * pointers and bad text; it returns an empty string when the comparison holds and a reason when it
 * does not.
 */
#include <gtest/gtest.h>

#include "app/script.h"

namespace {

TEST(ScriptParse, BadLinesNameTheLine) {
  struct Case {
    const char* text;
    const char* error;  // empty: parses
  };
  // Lines count from 1 under the script name "s", so a good "quit" before "jump 3" puts the error
  // at s:2. The frame limit is inclusive: 20000000 passes and 20000001 fails, while 0 is allowed.
  // The surrogate case shows that the UTF-8 check covers comments too, so it cannot run only on
  // what is left after they are dropped.
  const Case cases[] = {
      {"frames 3\nseconds 0.5\n# note\n\nquit", ""},
      {"key down Keypad Enter\nmouse move 3 -2\nmouse down left 10 20\ntouch move 1 5 5", ""},
      {"expect /player/grounded == true\nexpect /texts contains \"Play\"", ""},
      {"frames", "s:1: usage: frames N"},
      {"frames -1", "s:1: usage: frames N"},
      {"quit\njump 3", "s:2: unknown command \"jump\""},
      {"key press W", "s:1: usage: key down|up NAME"},
      {"mouse down middle", "s:1: usage: mouse"},
      {"touch down x 1 2", "s:1: usage: touch"},
      {"expect /a ~ 3", "s:1: unknown comparison \"~\""},
      {"expect a == 3", "s:1: a JSON pointer starts with /"},
      {"screenshot", "s:1: usage: screenshot FILE"},
      // Counts and times: plain decimals in range, so what passes is what runs.
      {"frames 1e3", "s:1: usage: frames N"},
      {"frames 2.0", "s:1: usage: frames N"},
      {"frames 0x10", "s:1: usage: frames N"},
      {"frames 99999999999999999999", "s:1: usage: frames N"},
      {"frames 20000001", "s:1: usage: frames N"},
      {"frames 20000000\nframes 0", ""},
      {"seconds 1e300", "s:1: usage: seconds S"},
      {"seconds inf", "s:1: usage: seconds S"},
      {"seconds nan", "s:1: usage: seconds S"},
      {"seconds -1", "s:1: usage: seconds S"},
      {"seconds 350000.5", "s:1: usage: seconds S"},
      {"seconds .5\nseconds 2.", ""},
      {"mouse move 1e400 0", "s:1: usage: mouse"},
      {"mouse move 2000000 0", "s:1: usage: mouse"},
      {"touch down 99999999999 1 2", "s:1: usage: touch"},
      {"touch down 1 nan 2", "s:1: usage: touch"},
      // Text that is not UTF-8 is refused before it can reach a dump.
      {"expect /scene == \xff", "s:1: the line is not valid UTF-8"},
      {"quit\npress Pl\xc3", "s:2: the line is not valid UTF-8"},
      {"# \xed\xa0\x80 a surrogate, in a comment", "s:1: the line is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto cmds = app::parseScript(c.text, "s", error);
    if (*c.error == 0) {
      EXPECT_TRUE(cmds) << c.text << " -> " << error;
    } else {
      EXPECT_FALSE(cmds) << c.text;
      // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
      // rest of the message free.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
}

TEST(ScriptExpect, Comparisons) {
  const auto dump = nlohmann::json::parse(R"({"frame": 10, "scene": "Main", "texts": ["Play", "Shop"],
    "player": {"grounded": true, "name": "Liam Smith"}})");
  struct Case {
    const char* pointer;
    const char* op;
    const char* value;
    bool holds;
  };
  // Numbers compare by value, so 10 equals 10.0, and a string may be given with or without its
  // quotes. "contains" looks for an element in an array, a substring in a string and a key in an
  // object.
  const Case cases[] = {
      {"/frame", "==", "10", true},       {"/frame", "==", "10.0", true},    {"/frame", "<", "11", true},
      {"/frame", ">=", "11", false},      {"/scene", "==", "Main", true},    {"/scene", "==", "\"Main\"", true},
      {"/scene", "!=", "Main", false},    {"/texts", "contains", "Play", true}, {"/texts", "contains", "Exit", false},
      {"/player/name", "contains", "Smith", true}, {"/player/grounded", "==", "true", true},
      {"/player", "contains", "grounded", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::checkExpectation(dump, c.pointer, c.op, c.value).empty(), c.holds)
        << c.pointer << " " << c.op << " " << c.value;
  // A pointer that leads nowhere gets its own message instead of counting as an unequal value.
  EXPECT_NE(app::checkExpectation(dump, "/nope", "==", "1").find("not in the dump"), std::string::npos);
  // Ordering a string against a number is reported as impossible, not just as false.
  EXPECT_NE(app::checkExpectation(dump, "/scene", "<", "3").find("cannot be compared"), std::string::npos);
  // Pointers the JSON library refuses by throwing come back as messages.
  for (const char* pointer : {"/texts/99999999999999999999", "/texts/-1", "/texts/01", "/a~2", "/texts/1/x"})
    EXPECT_FALSE(app::checkExpectation(dump, pointer, "==", "1").empty()) << pointer;
  // A value that is not UTF-8 (a caller that skipped the line check) still prints.
  EXPECT_NE(app::checkExpectation(dump, "/scene", "==", "M\xff").find("expected == \"M"), std::string::npos);
}

}  // namespace
