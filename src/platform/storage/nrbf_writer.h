#pragma once
// Byte-level writer for MS-NRBF streams: little-endian integers and
// length-prefixed strings. Callers lay out the records themselves, so the
// bytes they produce are exactly the ones they write.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf_format.h"

namespace engine::nrbf {

class Writer {
 public:
  /// Appends one byte.
  void byte(uint8_t value) { bytes_.push_back(value); }
  /// Appends a record-type byte.
  void record(RecordType type) { byte(uint8_t(type)); }
  /// Appends a Boolean as the format stores it: one byte, 0 or 1.
  void boolean(bool value) { byte(value ? 1 : 0); }
  /// Appends a 32-bit integer, little-endian.
  void int32(int32_t value);
  /// Appends a 64-bit integer, little-endian.
  void int64(int64_t value);
  /// Appends a length-prefixed string: its UTF-8 byte count as a 7-bit
  /// variable-length integer, then the bytes.
  void string(std::string_view utf8);
  /// Appends bytes as they are.
  void raw(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

  /// The bytes written so far.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  /// Hands over the bytes, leaving the writer empty.
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace engine::nrbf
