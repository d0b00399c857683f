/*
 * Decides whether a comparison holds: equality walks the two JSON values recursively, while
 * ordering first insists on two numbers and returns an error otherwise. Both share one tolerance,
 * so a float that counts as equal never also counts as less or greater.
 */
#include "value_compare.h"

#include <algorithm>
#include <cmath>

namespace cli {
namespace {

using Json = nlohmann::json;

bool closeEnough(double a, double b) { return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool sameValue(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    // One float side is enough for the tolerance, so 3 equals 3.000001; two integers skip it, or
    // 200000 would equal 200001.
    if (a.is_number_float() || b.is_number_float()) return closeEnough(a.get<double>(), b.get<double>());
    return a == b;  // two integers: exact
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!sameValue(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    // With sizes equal, finding each key of a in b proves the key sets match; contains must come
    // first because a const lookup of a missing key is undefined.
    for (auto& [key, value] : a.items())
      if (!b.contains(key) || !sameValue(value, b[key])) return false;
    return true;
  }
  return a == b;
}

}  // namespace

engine::Result<bool> compareValues(const Json& actual, CompareOp op, const Json& expected,
                                   const std::string& expectedText) {
  if (op == CompareOp::Equal || op == CompareOp::NotEqual) {
    // The spelling counts here: a field showing "3" does not equal a written 3.0.
    bool same = actual.is_string() && !expected.is_string() ? actual.get<std::string>() == expectedText
                                                            : sameValue(actual, expected);
    return op == CompareOp::Equal ? same : !same;
  }
  if (!actual.is_number() || !expected.is_number())
    return engine::Error{std::string(opText(op)) + " compares numbers only"};
  double a = actual.get<double>(), b = expected.get<double>();
  // Near-equal values fail the strict orders and pass the others: 1.000001 > 1 is false, 1.000001
  // <= 1 true.
  bool same = closeEnough(a, b);
  switch (op) {
    case CompareOp::Less:
      return a < b && !same;
    case CompareOp::LessEqual:
      return a < b || same;
    case CompareOp::Greater:
      return a > b && !same;
    case CompareOp::GreaterEqual:
      return a > b || same;
    default:
      return engine::Error{};
  }
}

}  // namespace cli
