/*
 * Quotes text byte by byte, so a newline comes out as \x0a and the result stays on one line.
 */
#include "platform/base/printable.h"

namespace engine {

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // Unsigned, so bytes from 0x80 up give hex indexes in 0..15.
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += char(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  out += '"';
  return out;
}

}  // namespace engine
