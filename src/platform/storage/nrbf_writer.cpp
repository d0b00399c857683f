/*
 * Splits integers and strings into single bytes by shifting and appends each through byte(), so
 * the output does not depend on the host's byte order.
 */
#include "platform/storage/nrbf_writer.h"

namespace engine::nrbf {

void Writer::int32(int32_t value) {
  const auto bits = uint32_t(value);
  for (int shift = 0; shift < 32; shift += 8) byte(uint8_t(bits >> shift));
}

void Writer::int64(int64_t value) {
  const auto bits = uint64_t(value);
  for (int shift = 0; shift < 64; shift += 8) byte(uint8_t(bits >> shift));
}

void Writer::string(std::string_view utf8) {
  // The format caps lengths at 2^31 - 1, which no caller comes near.
  auto length = uint32_t(utf8.size());
  // Low seven bits go first, the high bit marking that more follow: 300 becomes 0xAC 0x02.
  while (length >= 0x80) {
    byte(uint8_t(length | 0x80));
    length >>= 7;
  }
  // An empty string still writes this one zero byte.
  byte(uint8_t(length));
  for (char c : utf8) byte(uint8_t(c));
}

}  // namespace engine::nrbf
