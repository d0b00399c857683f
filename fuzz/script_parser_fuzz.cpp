// Fuzzes the automation script parser: any bytes must give a script or an
// error on an existing line, never a crash, a hang or an exception.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
  cli::ParseResult result = cli::parseScript(text);
  if (result.error) {
    if (result.error->line < 1 || result.error->line > lines || result.error->message.empty()) std::abort();
    return 0;
  }
  int previous = 0;
  for (const cli::ScriptLine& line : result.script.lines) {
    if (line.number <= previous || line.number > lines || line.text.empty()) std::abort();
    previous = line.number;
    // Whatever a script compares against must be printable in a message.
    if (auto* a = std::get_if<cli::cmd::AssertField>(&line.command))
      (void)a->expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return 0;
}
