#pragma once
// Hand-builds MS-NRBF streams record by record, for tests and seed inputs.
// Each call appends one record (or one raw value); nothing is checked, so
// tests can build damaged streams as easily as good ones.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf_writer.h"

namespace nrbf_test {

using engine::nrbf::BinaryType;
using engine::nrbf::PrimitiveType;
using engine::nrbf::RecordType;

/// A member of a class record with member types.
struct MemberDecl {
  std::string name;
  BinaryType kind = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray
};

class StreamBuilder {
 public:
  StreamBuilder& header(int32_t rootId, int32_t major = 1, int32_t minor = 0) {
    w_.record(RecordType::SerializedStreamHeader);
    w_.int32(rootId);
    w_.int32(-1);
    w_.int32(major);
    w_.int32(minor);
    return *this;
  }
  StreamBuilder& library(int32_t id, std::string_view name) {
    w_.record(RecordType::BinaryLibrary);
    w_.int32(id);
    w_.string(name);
    return *this;
  }
  /// ClassWithMembersAndTypes up to its library id; the member values follow.
  StreamBuilder& classWithTypes(int32_t id, std::string_view name, const std::vector<MemberDecl>& members,
                                int32_t libraryId) {
    w_.record(RecordType::ClassWithMembersAndTypes);
    classInfo(id, name, members);
    memberTypes(members);
    w_.int32(libraryId);
    return *this;
  }
  /// SystemClassWithMembersAndTypes; the member values follow.
  StreamBuilder& systemClassWithTypes(int32_t id, std::string_view name, const std::vector<MemberDecl>& members) {
    w_.record(RecordType::SystemClassWithMembersAndTypes);
    classInfo(id, name, members);
    memberTypes(members);
    return *this;
  }
  /// ClassWithMembers (no member types); every member value is a record.
  StreamBuilder& classWithMembers(int32_t id, std::string_view name, const std::vector<std::string>& names,
                                  int32_t libraryId) {
    w_.record(RecordType::ClassWithMembers);
    w_.int32(id);
    w_.string(name);
    w_.int32(int32_t(names.size()));
    for (const auto& n : names) w_.string(n);
    w_.int32(libraryId);
    return *this;
  }
  /// ClassWithId: another object laid out like the class record `metadataId`.
  StreamBuilder& classWithId(int32_t id, int32_t metadataId) {
    w_.record(RecordType::ClassWithId);
    w_.int32(id);
    w_.int32(metadataId);
    return *this;
  }
  StreamBuilder& string(int32_t id, std::string_view value) {
    w_.record(RecordType::BinaryObjectString);
    w_.int32(id);
    w_.string(value);
    return *this;
  }
  StreamBuilder& int32Array(int32_t id, const std::vector<int32_t>& values) {
    primitiveArrayHeader(id, int32_t(values.size()), PrimitiveType::Int32);
    for (int32_t v : values) w_.int32(v);
    return *this;
  }
  StreamBuilder& boolArray(int32_t id, const std::vector<bool>& values) {
    primitiveArrayHeader(id, int32_t(values.size()), PrimitiveType::Boolean);
    for (bool v : values) w_.boolean(v);
    return *this;
  }
  /// ArraySinglePrimitive header only; the elements follow.
  StreamBuilder& primitiveArrayHeader(int32_t id, int32_t length, PrimitiveType type) {
    w_.record(RecordType::ArraySinglePrimitive);
    w_.int32(id);
    w_.int32(length);
    w_.byte(uint8_t(type));
    return *this;
  }
  /// ArraySingleObject header only; the element records follow.
  StreamBuilder& objectArrayHeader(int32_t id, int32_t length) {
    w_.record(RecordType::ArraySingleObject);
    w_.int32(id);
    w_.int32(length);
    return *this;
  }
  /// BinaryArray of one dimension with primitive elements; the raw elements follow.
  StreamBuilder& binaryPrimitiveArrayHeader(int32_t id, int32_t length, PrimitiveType type) {
    w_.record(RecordType::BinaryArray);
    w_.int32(id);
    w_.byte(0);  // single
    w_.int32(1);
    w_.int32(length);
    w_.byte(uint8_t(BinaryType::Primitive));
    w_.byte(uint8_t(type));
    return *this;
  }
  StreamBuilder& reference(int32_t id) {
    w_.record(RecordType::MemberReference);
    w_.int32(id);
    return *this;
  }
  StreamBuilder& typedInt32(int32_t value) {
    w_.record(RecordType::MemberPrimitiveTyped);
    w_.byte(uint8_t(PrimitiveType::Int32));
    w_.int32(value);
    return *this;
  }
  StreamBuilder& typedBoolean(bool value) {
    w_.record(RecordType::MemberPrimitiveTyped);
    w_.byte(uint8_t(PrimitiveType::Boolean));
    w_.boolean(value);
    return *this;
  }
  StreamBuilder& null() {
    w_.record(RecordType::ObjectNull);
    return *this;
  }
  StreamBuilder& nullRun(int32_t count) {
    w_.record(RecordType::ObjectNullMultiple);
    w_.int32(count);
    return *this;
  }
  StreamBuilder& end() {
    w_.record(RecordType::MessageEnd);
    return *this;
  }
  /// Raw values, as class members with primitive types are written.
  StreamBuilder& int32(int32_t value) {
    w_.int32(value);
    return *this;
  }
  StreamBuilder& byte(uint8_t value) {
    w_.byte(value);
    return *this;
  }
  StreamBuilder& boolean(bool value) {
    w_.boolean(value);
    return *this;
  }

  std::vector<uint8_t> bytes() const { return w_.bytes(); }

 private:
  void classInfo(int32_t id, std::string_view name, const std::vector<MemberDecl>& members) {
    w_.int32(id);
    w_.string(name);
    w_.int32(int32_t(members.size()));
    for (const auto& m : members) w_.string(m.name);
  }
  void memberTypes(const std::vector<MemberDecl>& members) {
    for (const auto& m : members) w_.byte(uint8_t(m.kind));
    for (const auto& m : members) {
      if (m.kind == BinaryType::Primitive || m.kind == BinaryType::PrimitiveArray) w_.byte(uint8_t(m.primitive));
    }
  }

  engine::nrbf::Writer w_;
};

}  // namespace nrbf_test
