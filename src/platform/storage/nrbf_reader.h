#pragma once
// Reader for MS-NRBF, the .NET Remoting binary serialization format.
//
// It turns one stream into an object graph: class records with named member
// values, strings and arrays, each under its object id, with member
// references left as ids so that cycles cost nothing. It reads every record
// kind of the format (header, libraries, the five class records, strings, the
// four array records, typed primitives, references, nulls, method call and
// return messages, message end) and checks each declared length or count
// against the bytes that remain before it allocates, so damaged or hostile
// input fails with a message instead of crashing, hanging or exhausting memory.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/status.h"

#include "platform/storage/nrbf_format.h"

namespace engine::nrbf {

/// One primitive value. Integers, Boolean (0 or 1), Char (its code point),
/// Single and Double (their IEEE bits), TimeSpan and DateTime (their raw
/// 64 bits) live in `bits`, zero-extended; a Decimal keeps its text.
struct Primitive {
  PrimitiveType type = PrimitiveType::Null;
  uint64_t bits = 0;
  std::string decimal;

  /// True when the value is a Boolean.
  bool isBoolean() const { return type == PrimitiveType::Boolean; }
  /// True when the value is an Int32.
  bool isInt32() const { return type == PrimitiveType::Int32; }
  /// The value as a Boolean (meaningful when isBoolean()).
  bool asBoolean() const { return bits != 0; }
  /// The value as an Int32 (meaningful when isInt32()).
  int32_t asInt32() const { return int32_t(uint32_t(bits)); }
};

/// A member or array element: null, a primitive, or an object by id (inline
/// objects are stored in the graph under their own id like any other).
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Object };
  Kind kind = Kind::Null;
  Primitive primitive;
  int32_t objectId = 0;
};

/// Declared type of a class member or of array elements.
struct MemberType {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
  std::string className;                          // for SystemClass and Class
  int32_t libraryId = 0;                          // for Class
};

/// Layout shared by every object of one class in a stream.
struct ClassMetadata {
  std::string name;
  int32_t libraryId = 0;  // 0 for system classes
  std::vector<std::string> memberNames;
  bool hasMemberTypes = false;
  std::vector<MemberType> memberTypes;  // parallel to memberNames when hasMemberTypes
};

/// An object of a class: its layout and one value per member.
struct ClassObject {
  std::shared_ptr<const ClassMetadata> metadata;
  std::vector<Value> members;

  /// The class name.
  const std::string& name() const { return metadata->name; }
  /// The value of the member called `memberName`, or null when there is none.
  const Value* member(std::string_view memberName) const;
};

/// A string object.
struct StringObject {
  std::string value;
};

/// An array of any rank. Primitive elements are all stored, in order; other
/// elements are stored sparsely (runs of nulls cost nothing).
struct ArrayObject {
  ArrayShape shape = ArrayShape::Single;
  std::vector<int32_t> lengths;
  std::vector<int32_t> lowerBounds;  // zeros unless the shape has offsets
  MemberType elementType;
  int64_t elementCount = 0;
  std::vector<Primitive> primitives;             // when elementType.kind is Primitive
  std::vector<std::pair<int64_t, Value>> items;  // otherwise: non-null elements by index, ascending

  /// True for a one-dimensional array indexed from 0.
  bool isSimpleVector() const {
    return lengths.size() == 1 && lowerBounds.size() == 1 && lowerBounds[0] == 0 &&
           (shape == ArrayShape::Single || shape == ArrayShape::SingleOffset);
  }
  /// True for a simple vector whose elements are primitives of `type`.
  bool isPrimitiveVector(PrimitiveType type) const {
    return isSimpleVector() && elementType.kind == BinaryType::Primitive && elementType.primitive == type;
  }
};

/// Any object that has an id in the stream.
struct Object {
  int32_t id = 0;
  std::variant<ClassObject, StringObject, ArrayObject> body;
};

/// The objects of one stream and the libraries they name.
struct Graph {
  int32_t rootId = 0;
  /// Bytes of the stream, header to message end.
  size_t size = 0;
  std::unordered_map<int32_t, Object> objects;
  std::unordered_map<int32_t, std::string> libraries;

  /// The object with `id`, or null.
  const Object* find(int32_t id) const;
  /// The root object the header names, or null.
  const Object* root() const { return find(rootId); }
  /// The object a value refers to, or null for nulls and primitives.
  const Object* resolve(const Value& value) const;
};

/// Deepest nesting of inline objects the reader follows.
inline constexpr int kMaxNesting = 64;

/// Reads one stream, header to message end; bytes after the message end are
/// not read (Graph::size says where the stream ended). The format's rules on
/// ids hold: object ids are not 0 and each is used once, references name
/// objects with positive ids, library ids are positive, used once and
/// declared before the first record that names them. On failure the error
/// says what is wrong and at which byte.
Result<Graph> readStream(std::span<const uint8_t> bytes);

}  // namespace engine::nrbf
