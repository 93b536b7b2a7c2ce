/*
 * Filters log lines by level and passes them to the installed sink or to standard error. The
 * threshold, sink and problem count are shared by the whole process, and the threshold takes its
 * first value from HL_LOG during static initialisation.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::log {
namespace {

Level initialThreshold() {
  const char* env = std::getenv("HL_LOG");
  if (env && std::strcmp(env, "debug") == 0) return Level::Debug;
  if (env && std::strcmp(env, "warning") == 0) return Level::Warning;
  if (env && std::strcmp(env, "error") == 0) return Level::Error;
  // Unset and unrecognised values both end here.
  return Level::Info;
}

Level gThreshold = initialThreshold();
Sink gSink;
int gProblems = 0;

const char* levelName(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

}  // namespace

void write(Level level, std::string_view where, std::string_view message) {
  // Counted before the filter, so a warning hidden by HL_LOG=error still raises the count.
  if (level >= Level::Warning) ++gProblems;
  if (level < gThreshold) return;
  if (gSink) {
    gSink(level, where, message);
    return;
  }
  // The precision arguments are needed because a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), int(where.size()), where.data(),
               int(message.size()), message.data());
}

void setThreshold(Level level) { gThreshold = level; }
void setSink(Sink sink) { gSink = std::move(sink); }
int problemCount() { return gProblems; }

}  // namespace engine::log
