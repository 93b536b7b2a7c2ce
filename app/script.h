#pragma once
// The headless script language (docs/scripting.md): one command a line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class World;
class InputState;
class GameObject;
}  // namespace engine

namespace app {

struct Command {
  int line = 0;
  std::vector<std::string> words;
};

/// Parses a whole script; on the first bad line returns none and sets `error`
/// to "FILE:LINE: message".
std::optional<std::vector<Command>> parseScript(const std::string& text, const std::string& file,
                                                std::string& error);

/// What the script runner needs from the application.
struct ScriptHost {
  engine::World* world = nullptr;
  engine::InputState* input = nullptr;
  double frameTime = 1.0 / 60.0;
  /// Steps one frame (world, render, end of input frame).
  std::function<void()> frame;
  /// A press on a widget; false when the object takes no presses.
  std::function<bool(engine::GameObject&)> press;
  /// The game asked to quit: the run ends after that frame, as a window would close.
  std::function<bool()> quitRequested;
  /// Writes a PNG of the last frame; false with a message when it cannot.
  std::function<bool(const std::string& file, std::string& error)> screenshot;
};

/// Runs the commands. Returns the exit status: 0 done, quit (by the script
/// or by the game), 1 a failed
/// expectation or a missing target (the message says what it saw).
int runScript(const std::vector<Command>& commands, const std::string& file, ScriptHost& host);

/// Evaluates one expectation against a dump; empty when it holds, else a message.
std::string checkExpectation(const nlohmann::json& dump, const std::string& pointer, const std::string& op,
                             const std::string& value);

}  // namespace app
