#pragma once
// Development log. Lines carry a level, the place concerned (an object path,
// a resource path, a subsystem) and the message. Tests can capture lines.
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

/// Writes one line: "[level] where: message". Lines below the threshold are dropped.
void write(Level level, std::string_view where, std::string_view message);

inline void debug(std::string_view where, std::string_view m) { write(Level::Debug, where, m); }
inline void info(std::string_view where, std::string_view m) { write(Level::Info, where, m); }
inline void warn(std::string_view where, std::string_view m) { write(Level::Warning, where, m); }
inline void error(std::string_view where, std::string_view m) { write(Level::Error, where, m); }

/// Lines below this level are not written (default Info; HL_LOG=debug lowers it).
void setThreshold(Level level);

/// A sink receives every line that passes the threshold (tests install one).
/// Passing an empty function restores the standard-error sink.
using Sink = std::function<void(Level, std::string_view where, std::string_view message)>;
void setSink(Sink sink);

/// Counts lines written at Warning or above since start (cheap check for tests).
int problemCount();

}  // namespace engine::log
