/*
 * Parses a serialized .NET object stream, held in memory, into a Graph in one forward pass. After
 * the header, a loop takes top-level records until the message end; members and elements that are
 * objects themselves are read by recursion between valueRecord(), readObjectRecord() and the class
 * and array readers. These all share one cursor, pos_, and check that bytes remain before they
 * consume them. The first broken rule throws Malformed with a byte offset, which readStream()
 * turns into an Error, so a partly filled graph is not returned. References are only collected on
 * the way and checked at the end, because an object may be named before its record appears.
 */
#include "platform/storage/nrbf_reader.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace engine::nrbf {
namespace {

// Bits of the message flags that say what a method call or return carries inline.
constexpr int32_t kArgsInline = 0x2;
// Tested by both readMethodCall() and readMethodReturn(); the flag decides whether the field is
// present, so skipping the test would misread every byte after it.
constexpr int32_t kContextInline = 0x20;
constexpr int32_t kReturnValueInline = 0x800;

constexpr int32_t kMaxArrayRank = 32;
// Held as 64 bits because it is compared with a product of lengths that can pass the 32-bit range
// before it is refused.
constexpr int64_t kMaxArrayElements = std::numeric_limits<int32_t>::max();

// Thrown inside the reader only; readStream() turns it into its result.
struct Malformed {
  std::string message;
};

bool isClassRecord(RecordType type) {
  // Relies on the five class records having the consecutive values 1 to 5; an enumerator put
  // between them would be taken for a class.
  return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes;
}

bool isArrayRecord(RecordType type) {
  return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
         type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
}

// Length of a UTF-8 sequence from its lead byte, or 0 for a byte that cannot lead one.
int utf8SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of characters below
  // 0x80. That is why decodeUtf8() has no overlong check for two bytes.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // Leads above 0xF4 would encode values beyond U+10FFFF.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one well-formed UTF-8 sequence of `length` bytes (no overlong forms,
// no surrogates, nothing above U+10FFFF); returns false for anything else.
bool decodeUtf8(const uint8_t* p, int length, uint32_t* codePoint) {
  // Keeps the payload bits of the lead byte; `length` must come from utf8SequenceLength() and `p`
  // must have that many bytes. For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC, the euro
  // sign.
  uint32_t cp = length == 1 ? p[0] : length == 2 ? p[0] & 0x1F : length == 3 ? p[0] & 0x0F : p[0] & 0x07;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // The lead byte alone can't rule these out: E0 80 80 has a valid shape but decodes to 0, an
  // overlong form.
  if (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
  if (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
  *codePoint = cp;
  return true;
}

bool isUtf8(std::span<const uint8_t> text) {
  for (size_t i = 0; i < text.size();) {
    const int length = utf8SequenceLength(text[i]);
    uint32_t cp = 0;
    // The order of the tests matters: the length is compared with what is left before decodeUtf8()
    // reads past the lead byte. Empty text passes, as the loop never runs.
    if (length == 0 || size_t(length) > text.size() - i || !decodeUtf8(&text[i], length, &cp)) return false;
    i += size_t(length);
  }
  return true;
}

// The invariant text form of a decimal: optional minus, digits, optional fraction.
bool isDecimalText(std::string_view text) {
  // Accepts "12", "-0.50" and "007"; refuses "", "-", ".5", "5." and "+1", since digits are
  // required on both sides of a point and no other sign, space or exponent is allowed.
  size_t i = text.starts_with('-') ? 1 : 0;
  const size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == intStart) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const size_t fracStart = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Both conditions are needed: the first refuses trailing characters, the second a point with no
  // digit after it.
  return i == text.size() && i > fracStart;
}

std::string describeRecord(uint8_t code) {
  const std::string_view name = recordTypeName(code);
  // The phrase ends in a comma because callers append their own verb to it, as in "... which the
  // format does not define, cannot stand at the top level".
  if (name == "unknown") return "record type " + std::to_string(code) + ", which the format does not define,";
  return "a " + std::string(name) + " record (type " + std::to_string(code) + ")";
}

// Good for one read() only, since that moves the graph out. The bytes are viewed, not copied, so
// they must outlive the reader; strings are copied out of them.
class StreamReader {
 public:
  explicit StreamReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  Graph read() {
    readHeader();
    while (true) {
      const size_t start = pos_;
      // Checked here so that a stream cut off between records gets its own message, rather than
      // one about a missing record type byte.
      if (remaining() == 0) fail("the stream ends without a message end record");
      const uint8_t code = byte("a record type");
      const auto type = RecordType(code);
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        readLibrary();
      } else if (isClassRecord(type) || isArrayRecord(type) || type == RecordType::BinaryObjectString) {
        // Top-level objects start at depth 0. The returned id is not needed, as the object is
        // already registered in the graph.
        readObjectRecord(type, 0);
      } else if (type == RecordType::MethodCall) {
        readMethodCall();
      } else if (type == RecordType::MethodReturn) {
        readMethodReturn();
      } else if (type != RecordType::ObjectNull) {  // a null root stands alone at the top level
        failAt(start, describeRecord(code) + " cannot stand at the top level");
      }
    }
    // Like the format's own deserializer, reading stops at the message end:
    // whatever follows is not part of the stream.
    graph_.size = pos_;
    // Has to wait until every record is read, because a reference may point forward to an object
    // defined later.
    checkReferences();
    return std::move(graph_);
  }

 private:
  // ---- bytes ---------------------------------------------------------------

  [[noreturn]] void failAt(size_t offset, const std::string& what) const {
    throw Malformed{"byte " + std::to_string(offset) + ": " + what};
  }
  [[noreturn]] void fail(const std::string& what) const { failAt(pos_, what); }

  // Can't wrap around, because pos_ only moves forward after need() has confirmed the bytes are
  // there.
  size_t remaining() const { return bytes_.size() - pos_; }

  void need(size_t count, const char* what) const {
    // Compares with what is left instead of adding count to pos_, so a huge count can't overflow
    // the test.
    if (count > remaining()) {
      fail("the stream ends inside " + std::string(what) + " (" + std::to_string(count) + " bytes needed, " +
           std::to_string(remaining()) + " left)");
    }
  }

  uint64_t littleEndian(size_t size, const char* what) {
    need(size, what);
    uint64_t value = 0;
    // Assembles the value byte by byte, so the result does not depend on the machine's byte order
    // or alignment: 2C 01 00 00 gives 0x2C + 0x100 = 300. `size` must be at most 8.
    for (size_t i = 0; i < size; ++i) value |= uint64_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += size;
    return value;
  }

  uint8_t byte(const char* what) { return uint8_t(littleEndian(1, what)); }
  // Goes through uint32_t to keep the 32-bit pattern, so FF FF FF FF becomes -1.
  int32_t int32(const char* what) { return int32_t(uint32_t(littleEndian(4, what))); }

  // A count of things that take at least `minBytesEach` bytes apiece: it must
  // fit in what remains, which bounds every allocation made from it.
  int32_t count(const char* what, size_t minBytesEach) {
    // Remembered so that an error points at the count itself and not at the bytes after it.
    const size_t start = pos_;
    const int32_t n = int32(what);
    if (n < 0) failAt(start, std::string(what) + " is negative (" + std::to_string(n) + ")");
    // Passing 0 for minBytesEach turns this bound off. Array lengths need that, since a run of
    // nulls stands for many elements in a few bytes; such callers must check for themselves before
    // reserving memory. The product is 64-bit so it doesn't wrap at 32 bits.
    if (minBytesEach > 0 && uint64_t(n) * minBytesEach > remaining()) {
      failAt(start, std::string(what) + " " + std::to_string(n) + " cannot fit in the " + std::to_string(remaining()) +
                        " bytes left");
    }
    return n;
  }

  int32_t objectId(const char* what) {
    const size_t start = pos_;
    const int32_t id = int32(what);
    // Only zero is refused. Negative ids are allowed for a definition, but valueRecord() accepts
    // references to positive ids only.
    if (id == 0) failAt(start, std::string(what) + " is 0");
    return id;
  }

  std::string lengthPrefixedString(const char* what) {
    uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the top bit saying that another
    // byte follows. AC 02 gives 0x2C + (2 << 7) = 300.
    for (int i = 0;; ++i) {
      const uint8_t b = byte(what);
      // Four bytes have supplied 28 bits, so the fifth may add only three more. The test also
      // refuses a set continuation bit, which means the loop ends by the fifth byte and the shift
      // stays below 32.
      if (i == 4 && b > 0x07) fail("the length of " + std::string(what) + " exceeds 2^31 - 1");
      length |= uint32_t(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // The length is the stream's own claim, so it is checked before the subspan is taken and the
    // string allocated.
    need(length, what);
    const auto text = bytes_.subspan(pos_, length);
    if (!isUtf8(text)) fail(std::string(what) + " is not valid UTF-8");
    pos_ += length;
    return std::string(text.begin(), text.end());
  }

  PrimitiveType primitiveTypeCode(const char* what) {
    const size_t start = pos_;
    const uint8_t code = byte(what);
    // Refuses Null and String too, which have no fixed value layout that primitive() could read.
    // Method arguments, where both are allowed, go through valueWithCode() instead.
    if (!isValuePrimitive(code))
      failAt(start, std::string(what) + " " + std::to_string(code) + " is not a primitive type");
    return PrimitiveType(code);
  }

  Primitive primitive(PrimitiveType type) {
    Primitive value;
    value.type = type;
    const size_t start = pos_;
    switch (type) {
      case PrimitiveType::Boolean:
        value.bits = byte("a Boolean");
        // Any other byte is refused rather than read as true.
        if (value.bits > 1) failAt(start, "a Boolean byte is " + std::to_string(value.bits) + ", not 0 or 1");
        break;
      case PrimitiveType::Char: {
        const int length = utf8SequenceLength(byte("a Char"));
        // The first read only peeked at the lead byte to learn the length. Going back lets need()
        // cover the whole sequence before decodeUtf8() touches it; an invalid lead has length 0
        // and is refused below without being decoded.
        pos_ = start;
        need(size_t(std::max(length, 1)), "a Char");
        uint32_t cp = 0;
        if (length == 0 || !decodeUtf8(&bytes_[pos_], length, &cp)) failAt(start, "a Char is not valid UTF-8");
        pos_ += size_t(length);
        // Holds the code point, not the UTF-8 bytes: C3 A9 is stored as 0xE9.
        value.bits = cp;
        break;
      }
      case PrimitiveType::Decimal:
        // Decimals travel as text and are kept as text, so no digits are lost to a conversion.
        value.decimal = lengthPrefixedString("a Decimal");
        if (!isDecimalText(value.decimal)) failAt(start, "a Decimal reads \"" + value.decimal + "\", not a number");
        break;
      default:
        // Stores the raw bit pattern without sign extension or conversion: an Int16 of -1 is kept
        // as 0xFFFF, and a Double as its 64 bits. Whoever uses the value must interpret it by its
        // type.
        value.bits = littleEndian(minimumPrimitiveSize(type), "a primitive value");
        break;
    }
    return value;
  }

  // ---- header, libraries, messages -----------------------------------------

  void readHeader() {
    if (bytes_.empty()) fail("the stream is empty");
    if (byte("the header") != uint8_t(RecordType::SerializedStreamHeader)) {
      failAt(0, "the stream does not start with a serialization header");
    }
    graph_.rootId = int32("the root id");
    // Read only to move the cursor past it; the value is not kept.
    int32("the header id");
    const size_t versionOffset = pos_;
    const int32_t major = int32("the major version");
    const int32_t minor = int32("the minor version");
    if (major != 1 || minor != 0) {
      failAt(versionOffset, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
  }

  void readLibrary() {
    const size_t start = pos_;
    const int32_t id = int32("a library id");
    if (id <= 0) failAt(start, "library id " + std::to_string(id) + " is not positive");
    std::string name = lengthPrefixedString("a library name");
    // emplace() leaves an existing entry alone and reports false, so a repeated id is an error and
    // not a silent replacement.
    if (!graph_.libraries.emplace(id, std::move(name)).second) {
      failAt(start, "library id " + std::to_string(id) + " is used twice");
    }
  }

  void stringValueWithCode(const char* what) {
    const size_t start = pos_;
    if (byte(what) != uint8_t(PrimitiveType::String)) failAt(start, std::string(what) + " is not a string");
    lengthPrefixedString(what);
  }

  void valueWithCode() {
    const size_t start = pos_;
    const uint8_t code = byte("a value type");
    // A null has no bytes after its code.
    if (code == uint8_t(PrimitiveType::Null)) return;
    if (code == uint8_t(PrimitiveType::String)) {
      lengthPrefixedString("a string argument");
    } else if (isValuePrimitive(code)) {
      primitive(PrimitiveType(code));
    } else {
      failAt(start, "value type " + std::to_string(code) + " is not a primitive type");
    }
  }

  void arrayOfValueWithCode() {
    // One byte is the least an argument can take, namely the code of a null, so the count can't
    // exceed the bytes left.
    const int32_t n = count("the argument count", 1);
    for (int32_t i = 0; i < n; ++i) valueWithCode();
  }

  // Method messages hold no objects of their own; they are checked and skipped.
  void readMethodCall() {
    const int32_t flags = int32("the message flags");
    stringValueWithCode("the method name");
    stringValueWithCode("the type name");
    if (flags & kContextInline) stringValueWithCode("the call context");
    if (flags & kArgsInline) arrayOfValueWithCode();
  }

  void readMethodReturn() {
    const int32_t flags = int32("the message flags");
    // The order of these tests is the order of the fields in the record: return value, context,
    // then arguments.
    if (flags & kReturnValueInline) valueWithCode();
    if (flags & kContextInline) stringValueWithCode("the call context");
    if (flags & kArgsInline) arrayOfValueWithCode();
  }

  // ---- objects -------------------------------------------------------------

  Object& addObject(size_t idOffset, int32_t id, decltype(Object::body) body) {
    // Every object is registered here, which is what keeps ids unique. The returned reference is
    // held by callers while nested records add more objects, so the container must not move its
    // elements on insertion.
    auto [it, added] = graph_.objects.try_emplace(id);
    if (!added) failAt(idOffset, "object id " + std::to_string(id) + " is used twice");
    it->second.id = id;
    it->second.body = std::move(body);
    return it->second;
  }

  // A library is declared before the first record that names it.
  void requireLibrary(size_t offset, int32_t id) {
    if (!graph_.libraries.contains(id))
      failAt(offset, "library " + std::to_string(id) + " is not declared before its use");
  }

  // Reads the record whose type byte was just consumed; returns its object id.
  int32_t readObjectRecord(RecordType type, int depth) {
    // Bounds the recursion, so a stream of deeply nested records ends in an error and not in an
    // exhausted call stack.
    if (depth > kMaxNesting) fail("objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
    switch (type) {
      case RecordType::BinaryObjectString: {
        const size_t start = pos_;
        const int32_t id = objectId("a string's object id");
        addObject(start, id, StringObject{lengthPrefixedString("a string")});
        return id;
      }
      case RecordType::ArraySinglePrimitive:
        return readArraySinglePrimitive();
      case RecordType::ArraySingleObject:
        return readArraySingle(BinaryType::Object, depth);
      case RecordType::ArraySingleString:
        return readArraySingle(BinaryType::String, depth);
      case RecordType::BinaryArray:
        return readBinaryArray(depth);
      // Callers have already filtered the type, so only the class records arrive here.
      default:
        return readClass(type, depth);
    }
  }

  std::vector<std::string> memberNames(const char* className) {
    const int32_t n = count("the member count", 1);
    std::vector<std::string> names;
    // More than an optimisation: `seen` holds views into these strings, and a reallocation would
    // move them and leave the views of short names dangling.
    names.reserve(size_t(n));
    std::unordered_set<std::string_view> seen;
    for (int32_t i = 0; i < n; ++i) {
      const size_t start = pos_;
      names.push_back(lengthPrefixedString("a member name"));
      if (!seen.insert(names.back()).second) {
        failAt(start, "class " + std::string(className) + " has two members named \"" + names.back() + "\"");
      }
    }
    return names;
  }

  // Reads the extra description some kinds carry; the rest, such as String and Object, have none
  // and consume no bytes. Also used for the element type of a BinaryArray.
  MemberType additionalTypeInfo(BinaryType kind) {
    MemberType type;
    type.kind = kind;
    switch (kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = primitiveTypeCode("a member's primitive type");
        break;
      case BinaryType::SystemClass:
        type.className = lengthPrefixedString("a member's class name");
        break;
      case BinaryType::Class:
        type.className = lengthPrefixedString("a member's class name");
        requireLibrary(pos_, int32("a member's library id"));
        break;
      default:
        break;
    }
    return type;
  }

  // The stream lists all kinds first and then all extra descriptions, hence two passes. For an
  // Int32 and a String member the bytes are 0 1 and then 8, the primitive type of the first.
  std::vector<MemberType> memberTypes(size_t memberCount) {
    need(memberCount, "the member kinds");
    std::vector<BinaryType> kinds;
    kinds.reserve(memberCount);
    for (size_t i = 0; i < memberCount; ++i) {
      const uint8_t code = byte("a member kind");
      if (code > uint8_t(BinaryType::PrimitiveArray)) fail("member kind " + std::to_string(code) + " is not defined");
      kinds.push_back(BinaryType(code));
    }
    std::vector<MemberType> types;
    types.reserve(memberCount);
    for (BinaryType kind : kinds) types.push_back(additionalTypeInfo(kind));
    return types;
  }

  int32_t readClass(RecordType type, int depth) {
    const size_t start = pos_;
    int32_t id = 0;
    std::shared_ptr<const ClassMetadata> metadata;
    if (type == RecordType::ClassWithId) {
      id = objectId("an object id");
      const int32_t metadataId = int32("a metadata id");
      // Any earlier class object will do, even one that borrowed its own layout, because each
      // class object is entered in metadata_ under its id.
      auto it = metadata_.find(metadataId);
      if (it == metadata_.end()) {
        failAt(start, "object " + std::to_string(id) + " takes its layout from object " + std::to_string(metadataId) +
                          ", which is not an earlier class record");
      }
      metadata = it->second;
    } else {
      auto layout = std::make_shared<ClassMetadata>();
      id = objectId("an object id");
      layout->name = lengthPrefixedString("a class name");
      layout->memberNames = memberNames(layout->name.c_str());
      layout->hasMemberTypes =
          type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
      if (layout->hasMemberTypes) layout->memberTypes = memberTypes(layout->memberNames.size());
      if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
        const size_t libraryOffset = pos_;
        layout->libraryId = int32("a library id");
        requireLibrary(libraryOffset, layout->libraryId);
      }
      metadata = std::move(layout);
    }
    // Done before the members are read, so a nested object can reuse the layout of the one around
    // it, as the next node of a linked list does.
    metadata_[id] = metadata;

    const size_t memberCount = metadata->memberNames.size();
    // Every member value takes at least one byte.
    need(memberCount, "the member values");
    // Registered with no members yet, so that a nested object reusing the id is caught; the
    // members are filled in once all are read.
    Object& object = addObject(start, id, ClassObject{metadata, {}});
    std::vector<Value> values;
    values.reserve(memberCount);
    for (size_t i = 0; i < memberCount; ++i) {
      // Members declared primitive are stored bare. All others, and every member when the record
      // has no types, are records with a type byte of their own.
      if (metadata->hasMemberTypes && metadata->memberTypes[i].kind == BinaryType::Primitive) {
        values.push_back(Value{Value::Kind::Primitive, primitive(metadata->memberTypes[i].primitive), 0});
      } else {
        // Passing no nullRun makes a run of nulls an error here, so one record always fills
        // exactly one member.
        values.push_back(valueRecord(depth, nullptr));
      }
    }
    std::get<ClassObject>(object.body).members = std::move(values);
    return id;
  }

  // A member or element value. Null runs are allowed only where `nullRun` is
  // passed (inside arrays); it receives the run's length.
  Value valueRecord(int depth, int64_t* nullRun) {
    while (true) {
      const size_t start = pos_;
      const uint8_t code = byte("a value record");
      const auto type = RecordType(code);
      switch (type) {
        case RecordType::BinaryLibrary:
          readLibrary();
          // Continues the while loop, not the switch: a library declaration may precede a value
          // but is not one itself.
          continue;
        case RecordType::MemberPrimitiveTyped: {
          const PrimitiveType primitiveType = primitiveTypeCode("a typed primitive's type");
          return Value{Value::Kind::Primitive, primitive(primitiveType), 0};
        }
        case RecordType::MemberReference: {
          const int32_t id = int32("a reference id");
          // Only objects with positive ids may be referred to.
          if (id <= 0) failAt(start, "a reference names object id " + std::to_string(id) + ", which is not positive");
          // Keeps the offset of the reference, so a missing target found at the end is still
          // reported where it was named.
          references_.emplace_back(start, id);
          return Value{Value::Kind::Object, {}, id};
        }
        case RecordType::ObjectNull:
          return Value{};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
          if (!nullRun) failAt(start, "a run of nulls stands outside an array");
          *nullRun = type == RecordType::ObjectNullMultiple256 ? byte("a null count") : count("a null count", 0);
          return Value{};
        default:
          if (isClassRecord(type) || isArrayRecord(type) || type == RecordType::BinaryObjectString) {
            // The only place where depth grows: one level for each object written inside another.
            return Value{Value::Kind::Object, {}, readObjectRecord(type, depth + 1)};
          }
          failAt(start, describeRecord(code) + " stands where a value belongs");
      }
    }
  }

  void readElements(ArrayObject& array, int depth) {
    if (array.elementType.kind == BinaryType::Primitive) {
      const size_t each = minimumPrimitiveSize(array.elementType.primitive);
      // Must precede the reserve, since the length was read without a bound. A claim of 1,000,000
      // Int32 values needs 4,000,000 bytes left; for Char and Decimal this is a lower limit.
      if (uint64_t(array.elementCount) * each > remaining()) {
        fail(std::to_string(array.elementCount) + " array elements cannot fit in the " + std::to_string(remaining()) +
             " bytes left");
      }
      array.primitives.reserve(size_t(array.elementCount));
      for (int64_t i = 0; i < array.elementCount; ++i)
        array.primitives.push_back(primitive(array.elementType.primitive));
      return;
    }
    for (int64_t index = 0; index < array.elementCount;) {
      const size_t start = pos_;
      // -1 means that no run was read; 0 can't serve, because a run may state a length of 0.
      int64_t nulls = -1;
      Value value = valueRecord(depth, &nulls);
      if (nulls >= 0) {
        // Compared with what is left, so index can't pass elementCount. With 5 elements and index
        // 3, a run of 2 is accepted and one of 3 refused.
        if (nulls > array.elementCount - index) {
          failAt(start, "a run of " + std::to_string(nulls) + " nulls overruns the array's " +
                            std::to_string(array.elementCount - index) + " remaining elements");
        }
        index += nulls;
        continue;
      }
      // Nulls are not stored, so items is sparse and each entry carries its index. A reference, a
      // run of three nulls and a string leave entries at 0 and 4 only; a missing index means null.
      if (value.kind != Value::Kind::Null) array.items.emplace_back(index, std::move(value));
      ++index;
    }
  }

  int32_t readArraySinglePrimitive() {
    const size_t start = pos_;
    const int32_t id = objectId("an array's object id");
    ArrayObject array;
    const int32_t length = count("an array length", 0);
    array.elementType.kind = BinaryType::Primitive;
    array.elementType.primitive = primitiveTypeCode("an array's primitive type");
    array.lengths = {length};
    array.lowerBounds = {0};
    array.elementCount = length;
    readElements(array, 0);
    // Can be registered last, unlike the other arrays, because primitive elements can't contain an
    // object that reuses the id.
    addObject(start, id, std::move(array));
    return id;
  }

  int32_t readArraySingle(BinaryType elementKind, int depth) {
    const size_t start = pos_;
    const int32_t id = objectId("an array's object id");
    ArrayObject array;
    const int32_t length = count("an array length", 0);
    array.elementType.kind = elementKind;
    array.lengths = {length};
    array.lowerBounds = {0};
    array.elementCount = length;
    // Registered before the elements so that a nested object reusing the id is caught.
    Object& object = addObject(start, id, ArrayObject{});
    readElements(array, depth);
    // Replaces the empty placeholder once the elements are complete.
    object.body = std::move(array);
    return id;
  }

  int32_t readBinaryArray(int depth) {
    const size_t start = pos_;
    const int32_t id = objectId("an array's object id");
    ArrayObject array;
    const size_t shapeOffset = pos_;
    const uint8_t shape = byte("an array shape");
    if (shape > uint8_t(ArrayShape::RectangularOffset))
      failAt(shapeOffset, "array shape " + std::to_string(shape) + " is not defined");
    array.shape = ArrayShape(shape);
    const bool rectangular = array.shape == ArrayShape::Rectangular || array.shape == ArrayShape::RectangularOffset;
    const bool offsets = array.shape == ArrayShape::SingleOffset || array.shape == ArrayShape::JaggedOffset ||
                         array.shape == ArrayShape::RectangularOffset;
    const size_t rankOffset = pos_;
    // Each dimension needs four bytes for its length and, in the offset shapes, four more for its
    // lower bound.
    const int32_t rank = count("an array rank", offsets ? 8 : 4);
    // Only rectangular arrays may have several dimensions: rank 2 suits Rectangular but not
    // Jagged, whose one dimension holds arrays as elements.
    if (rank < 1 || rank > kMaxArrayRank || (!rectangular && rank != 1)) {
      failAt(rankOffset, "array rank " + std::to_string(rank) + " does not suit its shape");
    }
    array.elementCount = 1;
    for (int32_t i = 0; i < rank; ++i) {
      const int32_t length = count("an array length", 0);
      array.lengths.push_back(length);
      array.elementCount *= length;
      // Checked after each factor, so the product stays below 2^62 and can't overflow 64 bits.
      // Lengths 3 and 4 give 12; a length of 0 makes the array empty.
      if (array.elementCount > kMaxArrayElements) fail("the array has more than 2^31 - 1 elements");
    }
    // All lengths come before all lower bounds, so this can't be merged with the loop above.
    // Bounds may be negative.
    for (int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(offsets ? int32("a lower bound") : 0);
    const size_t kindOffset = pos_;
    const uint8_t kind = byte("an element kind");
    if (kind > uint8_t(BinaryType::PrimitiveArray))
      failAt(kindOffset, "element kind " + std::to_string(kind) + " is not defined");
    array.elementType = additionalTypeInfo(BinaryType(kind));
    Object& object = addObject(start, id, ArrayObject{});
    readElements(array, depth);
    object.body = std::move(array);
    return id;
  }

  // ---- after the last record -----------------------------------------------

  void checkReferences() const {
    for (const auto& [offset, id] : references_) {
      if (graph_.objects.contains(id)) continue;
      // Changes only the message: an id that belongs to a library is no more a valid target than
      // an unknown one.
      if (graph_.libraries.contains(id))
        failAt(offset, "a reference names library " + std::to_string(id) + ", which is not an object");
      failAt(offset, "a reference names object " + std::to_string(id) + ", which the stream lacks");
    }
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  Graph graph_;
  std::unordered_map<int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
  std::vector<std::pair<size_t, int32_t>> references_;  // (offset, object id)
};

}  // namespace

const Value* ClassObject::member(std::string_view memberName) const {
  const auto& names = metadata->memberNames;
  // The second bound covers an object whose members are not filled in. The pointer returned leads
  // into `members`, so it lasts only as long as that vector is unchanged.
  for (size_t i = 0; i < names.size() && i < members.size(); ++i) {
    if (names[i] == memberName) return &members[i];
  }
  return nullptr;
}

const Object* Graph::find(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const Object* Graph::resolve(const Value& value) const {
  // Null comes back for primitives and null values as well as for an id without an object, so
  // callers that must tell these apart should look at value.kind.
  return value.kind == Value::Kind::Object ? find(value.objectId) : nullptr;
}

Result<Graph> readStream(std::span<const uint8_t> bytes) {
  try {
    // The reader is a temporary that owns the graph until read() moves it out; if Malformed is
    // thrown, the partial graph is destroyed with it.
    return StreamReader(bytes).read();
  } catch (const Malformed& error) {
    return Error{error.message};
  }
}

}  // namespace engine::nrbf
