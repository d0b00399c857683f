/*
 * Gives the format's type codes their printable names. Both functions are plain switches that keep
 * no state and return views of string literals, so a result stays valid for the whole run and no
 * caller frees it. A code without an enumerator yields "unknown" instead of an error, which lets
 * the reader name a byte it is about to reject.
 */
#include "platform/storage/nrbf_format.h"

namespace engine::nrbf {

std::string_view primitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  // Reached when the value was cast from a byte that has no enumerator, such as 4. With no default
  // case in the switch, compilers can warn when a new enumerator lacks a name.
  return "unknown";
}

std::string_view recordTypeName(uint8_t code) {
  // RecordType has uint8_t as its fixed underlying type, so casting any byte is well defined; 18,
  // for instance, matches no case and drops out of the switch.
  switch (RecordType(code)) {
    case RecordType::SerializedStreamHeader:
      return "SerializationHeader";
    case RecordType::ClassWithId:
      return "ClassWithId";
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
      return "BinaryObjectString";
    case RecordType::BinaryArray:
      return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
      return "MemberReference";
    case RecordType::ObjectNull:
      return "ObjectNull";
    case RecordType::MessageEnd:
      return "MessageEnd";
    case RecordType::BinaryLibrary:
      return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
      return "ArraySingleObject";
    case RecordType::ArraySingleString:
      return "ArraySingleString";
    case RecordType::MethodCall:
      return "MethodCall";
    case RecordType::MethodReturn:
      return "MethodReturn";
  }
  // describeRecord() in the reader compares against this exact word, so the two must change
  // together.
  return "unknown";
}

}  // namespace engine::nrbf
