/*
 * Parses the command's arguments, reads the chosen file up to a size limit, decodes it as a
 * progress record and prints it as a single line of JSON. Each step returns at its first failure,
 * so JSON reaches `out` only once the file has decoded.
 */
#include "level/progress_show.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "level/level_data_file.h"
#include "platform/storage/atomic_file.h"

namespace {

constexpr const char* kUsage = "usage: predator progress show [--file PATH]";

// Keys in the record's own field order, so the output reads like the file.
nlohmann::ordered_json toJson(const LevelData& data) {
  nlohmann::ordered_json json;
  json["Stars"] = data.getStars();
  json["highScore"] = data.getHighScore();
  json["Levels"] = data.getLevels();
  json["IsGameStartedFirstTime"] = data.getIsGameStartedFirstTime();
  return json;
}

}  // namespace

int runProgressShow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::string& defaultFile) {
  std::string file = defaultFile;
  // Arguments are taken left to right: a later --file replaces an earlier one, and --help wins
  // only if no bad argument precedes it.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << kUsage << "\n";
      return 0;
    }
    // A --file in last place has no path after it and falls through to the error branch.
    if (args[i] == "--file" && i + 1 < args.size()) {
      file = args[++i];
    } else if (args[i].starts_with("--file=")) {
      file = args[i].substr(7);
    } else {
      err << (args[i] == "--file" ? "--file needs a path" : "unknown argument: " + args[i]) << "\n" << kUsage << "\n";
      return 2;
    }
  }
  if (file.empty()) {
    err << "no progress file given\n" << kUsage << "\n";
    return 2;
  }

  const engine::Result<std::vector<uint8_t>> bytes = engine::readFileBytes(file, kMaxLevelDataFileBytes);
  if (!bytes) {
    err << bytes.error() << "\n";
    return 1;
  }
  size_t trailing = 0;
  const engine::Result<LevelData> data = deserializeLevelData(*bytes, &trailing);
  if (!data) {
    err << file << " is not a progress file: " << data.error() << "\n";
    return 1;
  }
  // Goes to `err` and leaves the exit code at 0, so `out` still holds nothing but the JSON.
  if (trailing > 0) err << file << ": " << trailing << " bytes after the record are ignored\n";
  out << toJson(*data).dump() << "\n";
  return 0;
}
