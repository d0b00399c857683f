#pragma once
// `predator progress show [--file PATH]`: prints the progress file as one
// JSON object, or says why the file is not a progress file.
#include <iosfwd>
#include <string>
#include <vector>

/// Runs the command on the arguments that follow "progress show"; prints to
/// `out` and returns 0, or explains on `err` and returns 1 (not a readable
/// progress file) or 2 (bad usage). Without --file it reads `defaultFile`.
int runProgressShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::string& defaultFile);
