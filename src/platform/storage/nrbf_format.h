#pragma once
// Vocabulary of the .NET Remoting binary format (MS-NRBF): the record kinds,
// member kinds and primitive types, with the byte values the format uses.
// Shared by the reader and the writer.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::nrbf {

/// Kind of a record, the first byte of every record.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

/// Declared kind of a class member or array element.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// Primitive value types; 4 is unused by the format.
enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// Shape of a BinaryArray record.
enum class ArrayShape : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

/// True for the primitive types a value may carry (everything but Null, String and 4).
constexpr bool isValuePrimitive(uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

/// Fewest bytes one value of `type` occupies (Char and Decimal vary in length).
constexpr size_t minimumPrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Null:
    case PrimitiveType::String:
      return 0;
  }
  return 0;
}

/// Name of a primitive type as the format's documentation spells it.
std::string_view primitiveTypeName(PrimitiveType type);
/// Name of a record type, or "unknown" for a byte the format does not define.
std::string_view recordTypeName(uint8_t code);

}  // namespace engine::nrbf
