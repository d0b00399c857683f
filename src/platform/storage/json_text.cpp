#include "platform/storage/json_text.h"

#include <algorithm>
#include <vector>

#include "platform/storage/atomic_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Appends `value`'s compact text to `out` until `out` holds `limit` characters.
// Each level writes at least one character, so the depth it reaches is
// bounded by the limit as well.
void appendExcerpt(const Json& value, std::string& out, size_t limit) {
  if (out.size() >= limit) return;
  switch (value.type()) {
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const Json& element : value) {
        if (out.size() >= limit) return;
        if (!first) out += ',';
        first = false;
        appendExcerpt(element, out, limit);
      }
      out += ']';
      return;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (out.size() >= limit) return;
        if (!first) out += ',';
        first = false;
        out += quotedExcerpt(it.key(), limit - out.size() + 1);
        out += ':';
        appendExcerpt(it.value(), out, limit);
      }
      out += '}';
      return;
    }
    case Json::value_t::string:
      out += quotedExcerpt(value.get_ref<const std::string&>(), limit - out.size() + 1);
      return;
    default:
      out += value.dump();
      return;
  }
}

std::string cut(std::string text, size_t maxChars) {
  if (text.size() <= maxChars) return text;
  const size_t keep = maxChars > 3 ? maxChars - 3 : 0;
  return text.substr(0, keep) + "...";
}

}  // namespace

std::optional<JsonNestingExcess> jsonNestingBeyond(std::string_view text, int maxNesting) {
  // One entry per open array or object: the index or key of the value being read.
  struct Level {
    bool object = false;
    bool keyNext = false;  // objects: the next string is a key
    size_t index = 0;
    std::string key;
  };
  std::vector<Level> open;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const size_t begin = ++i;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      if (!open.empty() && open.back().keyNext) {
        open.back().key =
            std::string(text.substr(begin, std::min(i, text.size()) - begin).substr(0, kJsonExcerptChars));
        open.back().keyNext = false;
      }
    } else if (c == '[' || c == '{') {
      if (int(open.size()) >= maxNesting) {
        // The path of the value opened here, keeping its first and last levels.
        std::vector<std::string> steps;
        for (const Level& level : open) steps.push_back(level.object ? level.key : std::to_string(level.index));
        constexpr size_t kEnds = 6;
        std::string path;
        for (size_t s = 0; s < steps.size(); ++s) {
          if (steps.size() > 2 * kEnds && s == kEnds) path += "/...";
          if (steps.size() > 2 * kEnds && s >= kEnds && s < steps.size() - kEnds) continue;
          path += "/" + steps[s];
        }
        return JsonNestingExcess{i, path.empty() ? "/" : path};
      }
      open.push_back(Level{c == '{', c == '{', 0, {}});
    } else if ((c == ']' || c == '}') && !open.empty()) {
      open.pop_back();
    } else if (c == ',' && !open.empty()) {
      ++open.back().index;
      open.back().keyNext = open.back().object;
    }
  }
  return std::nullopt;
}

Result<Json> parseJsonText(std::string_view text, int maxNesting) {
  if (std::optional<JsonNestingExcess> deep = jsonNestingBeyond(text, maxNesting)) {
    return Error{deep->path + ": nested deeper than " + std::to_string(maxNesting) + " levels (byte " +
                 std::to_string(deep->offset) + ")"};
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    // The library's message ends with the token it last read, which can be
    // as long as the file; keep its position and a short tail.
    std::string what = e.what();
    if (const size_t tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos)
      what = what.substr(tag + 2);
    return Error{"not valid JSON: " + cut(std::move(what), 160)};
  }
}

Result<Json> readJsonFile(const std::string& path, size_t maxBytes) {
  Result<std::vector<uint8_t>> bytes = readFileBytes(path, maxBytes);
  if (!bytes) return Error{bytes.error()};
  return parseJsonText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string jsonExcerpt(const Json& value, size_t maxChars) {
  std::string out;
  appendExcerpt(value, out, maxChars + 1);
  return cut(std::move(out), maxChars);
}

std::string quotedExcerpt(std::string_view text, size_t maxChars) {
  // One character past the excerpt is enough to show that it was cut.
  const std::string prefix(text.substr(0, maxChars + 1));
  return cut(Json(prefix).dump(-1, ' ', false, Json::error_handler_t::replace), maxChars);
}

}  // namespace engine
