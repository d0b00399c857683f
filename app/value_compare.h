#pragma once
// How `assert` compares a reflected value with the one the script wrote.
//
//   numbers   equal within 1e-5 (relative above 1): reflected floats carry
//             float rounding; ordering (<, <=, >, >=) needs two numbers
//   lists     equal when equally long and equal element by element
//   text      a text field compares with VALUE as written, so that a Text
//             showing "3" equals 3
//   other     equal when the JSON values are equal
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/base/status.h"
#include "script.h"

namespace cli {

/// Whether `actual OP expected` holds, or why the two cannot be compared that way.
engine::Result<bool> compareValues(const nlohmann::json& actual, CompareOp op, const nlohmann::json& expected,
                                   const std::string& expectedText);

}  // namespace cli
