#pragma once
// `hollow save list|get|set ...`: reads and writes the encrypted save store
// from the command line, for players and testers.
#include <iosfwd>

/// Runs the save tool. argv[0] is the command's own name ("save") and is not
/// read; the rest are its arguments. Returns 0 on success, 1 when `get` finds
/// no such key or a write failed, 2 (after printing the usage) on bad
/// arguments.
int runSaveTool(int argc, char** argv);

/// The same, printing results to `out` and messages to `err`.
int runSaveTool(int argc, char** argv, std::ostream& out, std::ostream& err);
