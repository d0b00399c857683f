#pragma once
// <charconv>, with its floating-point half on every toolchain the game builds
// with. The browser build's libc++ reads and writes only integers; there the
// float and double overloads go through strtod and the shortest "%.*g" text
// that reads back to the same value.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace charconv_compat {

template <class T>
from_chars_result parse(const char* first, const char* last, T& value) {
  // strtod accepts what from_chars refuses: leading space, '+', hex, inf/nan words.
  if (first == last || *first == ' ' || *first == '+' || *first == '\t') return {first, errc::invalid_argument};
  std::string text(first, last);
  if (text.find_first_of("xXiInN") != std::string::npos) return {first, errc::invalid_argument};
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = T(v);
  return {stop, errc{}};
}

template <class T>
to_chars_result print(char* first, char* last, T value, int maxDigits) {
  char text[64];
  int n = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    n = std::snprintf(text, sizeof text, "%.*g", digits, double(value));
    if (T(std::strtod(text, nullptr)) == value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, size_t(n));
  return {first + n, errc{}};
}

}  // namespace charconv_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return charconv_compat::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return charconv_compat::parse(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return charconv_compat::print(first, last, value, 17);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return charconv_compat::print(first, last, value, 9);
}

}  // namespace std
#endif
