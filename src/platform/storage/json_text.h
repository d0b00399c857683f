#pragma once
// JSON text as every file the game reads meets it: settings, scene files,
// build and resource lists, script values. Hostile text must not crash or
// exhaust the game, so nesting is bounded before a value is built, and
// messages quote short excerpts only (a value printed back whole could be
// megabytes long, and printing a deeply nested one recurses).
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace engine {

/// Deepest nesting of arrays and objects a file may have. Real files nest a
/// few dozen levels at most (a scene's object tree is the deepest).
inline constexpr int kMaxJsonNesting = 256;

/// Longest excerpt of a value or key quoted in a message.
inline constexpr size_t kJsonExcerptChars = 40;

/// Where a text first nests too deep.
struct JsonNestingExcess {
  size_t offset = 0;  // byte of the bracket one level too deep
  std::string path;   // JSON pointer of the value it opens, middle levels elided
};

/// Where `text` first nests deeper than `maxNesting` levels, or nothing when
/// it stays within (brackets inside strings do not count). One pass over the
/// text, cheap enough to run before every parse.
std::optional<JsonNestingExcess> jsonNestingBeyond(std::string_view text, int maxNesting = kMaxJsonNesting);

/// Parses `text`; an error when it is not valid JSON or nests deeper than
/// `maxNesting`, with a short reason (line and column, or the JSON path and
/// byte where the nesting goes too deep).
Result<nlohmann::json> parseJsonText(std::string_view text, int maxNesting = kMaxJsonNesting);

/// Largest list file of the assets read (build list, resource list, link settings).
inline constexpr size_t kMaxAssetListBytes = 4 << 20;

/// Reads and parses the JSON file at `path`: a regular file only, opened
/// without blocking, at most `maxBytes`, nested at most kMaxJsonNesting
/// levels. An error with a short reason otherwise.
Result<nlohmann::json> readJsonFile(const std::string& path, size_t maxBytes);

/// The value's JSON text cut to at most `maxChars` characters ("..." marks a
/// cut). Never builds more of the text than it shows.
std::string jsonExcerpt(const nlohmann::json& value, size_t maxChars = kJsonExcerptChars);

/// `text` as a quoted JSON string cut to at most `maxChars` characters, for
/// keys and names in messages.
std::string quotedExcerpt(std::string_view text, size_t maxChars = kJsonExcerptChars);

}  // namespace engine
