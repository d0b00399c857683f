/*
 * Builds small binary streams record by record, hands them to readStream and checks the object
 * graph or the error that comes back. Valid streams pass through readOrFail, and body then fetches
 * an object by its id as the kind the test expects. Malformed streams go to readStream directly
 * and are matched against a piece of the error text. Numbers are stored low byte first, which is
 * how the byte lists written by hand must be read. The tests share no state.
 */
#include "platform/storage/nrbf_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "support/nrbf_builder.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::ArrayShape;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::StringObject;
using engine::nrbf::Value;
using nrbf_test::BinaryType;
using nrbf_test::PrimitiveType;
using nrbf_test::RecordType;
using nrbf_test::StreamBuilder;
using ::testing::HasSubstr;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the test goes on with an empty graph, in which body finds no object and throws.
Graph readOrFail(const std::vector<uint8_t>& bytes) {
  auto graph = engine::nrbf::readStream(bytes);
  EXPECT_TRUE(graph) << graph.error();
  return graph ? std::move(*graph) : Graph{};
}

// Throws when the id is missing or holds another kind of object, which GoogleTest reports as a
// failure of that test. The reference points into the graph, so the graph must be kept in a
// variable for as long as the result is used.
template <typename T>
const T& body(const Graph& graph, int32_t id) {
  const auto* object = graph.find(id);
  if (!object || !std::holds_alternative<T>(object->body)) throw std::runtime_error("object " + std::to_string(id));
  return std::get<T>(object->body);
}

TEST(NrbfReader, ReadsEveryArrayShape) {
  StreamBuilder b;
  b.header(1);
  // int16[1..2, -1..1]
  b.byte(uint8_t(RecordType::BinaryArray)).int32(1).byte(uint8_t(ArrayShape::RectangularOffset));
  // Rank 2, then the lengths 2 and 3, then the lower bounds 1 and -1. That makes 2 x 3 = 6
  // elements.
  b.int32(2).int32(2).int32(3).int32(1).int32(-1);
  b.byte(uint8_t(BinaryType::Primitive)).byte(uint8_t(PrimitiveType::Int16));
  // Low byte first: -4 is 0xFFFC and goes out as FC FF.
  for (int16_t v : {1, 2, 3, -4, 5, 6}) b.byte(uint8_t(v)).byte(uint8_t(uint16_t(v) >> 8));
  // int32[][] {int32[]{5}, null}
  b.byte(uint8_t(RecordType::BinaryArray)).int32(2).byte(uint8_t(ArrayShape::Jagged)).int32(1).int32(2);
  b.byte(uint8_t(BinaryType::PrimitiveArray)).byte(uint8_t(PrimitiveType::Int32));
  b.reference(3).null();
  // Follows the record that refers to it, so the reader has to accept a reference to an id it has
  // not met yet.
  b.int32Array(3, {5});
  // string[] {"a", null, null, "a"}
  b.byte(uint8_t(RecordType::ArraySingleString)).int32(4).int32(4);
  // The string fills index 0, a single record stands for the two nulls at 1 and 2, and the
  // reference back to id 5 fills index 3.
  b.string(5, "a").byte(uint8_t(RecordType::ObjectNullMultiple256)).byte(2).reference(5);
  const Graph graph = readOrFail(b.end().bytes());

  const auto& grid = body<ArrayObject>(graph, 1);
  EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(grid.lowerBounds, (std::vector<int32_t>{1, -1}));
  ASSERT_EQ(grid.primitives.size(), 6u);
  // The bits are kept unsigned, so the cast is needed to get the sign back. Index 3 is the first
  // element of the second row.
  EXPECT_EQ(int16_t(grid.primitives[3].bits), -4);
  EXPECT_FALSE(grid.isSimpleVector());

  const auto& jagged = body<ArrayObject>(graph, 2);
  EXPECT_EQ(jagged.elementCount, 2);
  // Nulls count as elements but are not stored; each item carries its index beside its value.
  ASSERT_EQ(jagged.items.size(), 1u);
  EXPECT_EQ(jagged.items[0].first, 0);
  EXPECT_TRUE(body<ArrayObject>(graph, jagged.items[0].second.objectId).isPrimitiveVector(PrimitiveType::Int32));

  const auto& strings = body<ArrayObject>(graph, 4);
  ASSERT_EQ(strings.items.size(), 2u);
  EXPECT_EQ(strings.items[0].first, 0);
  // Index 3 and not 1: the run of nulls moved the position on without adding items.
  EXPECT_EQ(strings.items[1].first, 3);
  EXPECT_EQ(body<StringObject>(graph, strings.items[1].second.objectId).value, "a");
}

TEST(NrbfReader, DecodesEveryPrimitiveType) {
  const struct {
    PrimitiveType type;
    std::vector<uint8_t> bytes;
    // The raw bits without sign extension: an SByte of 0xFE stays 0xFE. A Char is stored as UTF-8
    // and gives its code point, so C3 A9 becomes 0xE9.
    uint64_t bits;
    // Filled for Decimal only, which travels as text after a length byte; its bits stay 0.
    std::string decimal;
  } cases[] = {
      {PrimitiveType::Boolean, {1}, 1, ""},
      {PrimitiveType::Byte, {0xFE}, 0xFE, ""},
      {PrimitiveType::SByte, {0xFE}, 0xFE, ""},
      {PrimitiveType::Char, {0xC3, 0xA9}, 0xE9, ""},
      {PrimitiveType::Char, {0xF0, 0x9F, 0x90, 0xBA}, 0x1F43A, ""},
      {PrimitiveType::Decimal, {5, '-', '1', '2', '.', '5'}, 0, "-12.5"},
      {PrimitiveType::Int16, {0x34, 0x12}, 0x1234, ""},
      {PrimitiveType::UInt16, {0xFF, 0xFF}, 0xFFFF, ""},
      {PrimitiveType::Int32, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF, ""},
      {PrimitiveType::UInt32, {1, 0, 0, 0}, 1, ""},
      {PrimitiveType::Single, {0, 0, 0x80, 0x3F}, 0x3F800000, ""},
      {PrimitiveType::Double, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 0x3FF0000000000000, ""},
      {PrimitiveType::Int64, {1, 2, 3, 4, 5, 6, 7, 8}, 0x0807060504030201, ""},
      {PrimitiveType::UInt64, {0, 0, 0, 0, 0, 0, 0, 0x80}, 0x8000000000000000, ""},
      {PrimitiveType::TimeSpan, {0x10, 0, 0, 0, 0, 0, 0, 0}, 0x10, ""},
      {PrimitiveType::DateTime, {0, 0, 0, 0, 0, 0, 0, 0x40}, 0x4000000000000000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::nrbf::primitiveTypeName(c.type)));
    StreamBuilder b;
    b.header(1).byte(uint8_t(RecordType::SystemClassWithMembers)).int32(1);
    // The class name with its length, then one member named "v". This kind of class record lists
    // no member types, so the value has to name its own, as the next record does.
    b.byte(5).byte('V').byte('a').byte('l').byte('u').byte('e').int32(1).byte(1).byte('v');
    b.byte(uint8_t(RecordType::MemberPrimitiveTyped)).byte(uint8_t(c.type));
    for (uint8_t x : c.bytes) b.byte(x);
    const Graph graph = readOrFail(b.end().bytes());
    const Value* v = body<ClassObject>(graph, 1).member("v");
    // Must stop the test here, since the lines below use the pointer.
    ASSERT_TRUE(v);
    ASSERT_EQ(v->kind, Value::Kind::Primitive);
    EXPECT_EQ(v->primitive.type, c.type);
    EXPECT_EQ(v->primitive.bits, c.bits);
    EXPECT_EQ(v->primitive.decimal, c.decimal);
  }
}

TEST(NrbfReader, SkipsMethodMessagesAroundTheObjects) {
  StreamBuilder b;
  b.header(2);
  b.byte(uint8_t(RecordType::MethodCall)).int32(0x2 | 0x20);  // arguments and context inline
  for (const char* s : {"Save", "LevelManger", "context"}) {
    // One byte is enough for the length because these strings are shorter than 128 bytes.
    b.byte(uint8_t(PrimitiveType::String)).byte(uint8_t(strlen(s)));
    for (const char* p = s; *p; ++p) b.byte(uint8_t(*p));
  }
  // Three arguments follow: the Int32 5, the string "x" and a null, which has a type code but no
  // data.
  b.int32(3).byte(uint8_t(PrimitiveType::Int32)).int32(5).byte(uint8_t(PrimitiveType::String)).byte(1).byte('x');
  b.byte(uint8_t(PrimitiveType::Null));
  // The flag announces an inline return value, here the Boolean true.
  b.byte(uint8_t(RecordType::MethodReturn)).int32(0x800).byte(uint8_t(PrimitiveType::Boolean)).byte(1);
  b.string(2, "root");
  const Graph graph = readOrFail(b.end().bytes());
  // Finding the root shows that both messages were consumed to the exact byte; one byte off, and
  // the next record type would be read from the wrong place.
  EXPECT_EQ(body<StringObject>(graph, 2).value, "root");
}

TEST(NrbfReader, RejectsMalformedValues) {
  // Wraps the bytes as the only member of a class "C", so they are read where a value belongs. The
  // first byte is the record type: 8 opens a typed primitive and the byte after it names the type.
  const auto singleMember = [](std::vector<uint8_t> value) {
    StreamBuilder b;
    b.header(1).byte(uint8_t(RecordType::SystemClassWithMembers)).int32(1).byte(1).byte('C').int32(1).byte(1).byte('v');
    for (uint8_t x : value) b.byte(x);
    return b.end().bytes();
  };
  // The last case has 65536 x 65536 = 2^32 elements, a product that wraps to 0 in 32 bits, so the
  // limit has to be tested in a wider type. The surrogate case spells U+D800 as ED A0 80, well
  // formed in its bit pattern but forbidden in UTF-8.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"overlong UTF-8 in a string",
       StreamBuilder{}.header(1).byte(6).int32(1).byte(2).byte(0xC0).byte(0x80).end().bytes(), "not valid UTF-8"},
      {"surrogate as a Char", singleMember({8, 3, 0xED, 0xA0, 0x80}), "not valid UTF-8"},
      {"Char cut short", singleMember({8, 3, 0xE2, 0x82}), "not valid UTF-8"},
      {"Decimal in exponent form", singleMember({8, 5, 3, '1', 'e', '5'}), "not a number"},
      {"Null as a typed primitive", singleMember({8, 17}), "not a primitive type"},
      {"object id 0", StreamBuilder{}.header(1).string(0, "x").end().bytes(), "is 0"},
      {"reference at the top level", StreamBuilder{}.header(1).reference(1).end().bytes(), "top level"},
      {"header inside a class", singleMember({0}), "where a value belongs"},
      {"one-dimensional shape with rank 2",
       StreamBuilder{}
           .header(1)
           .byte(7)
           .int32(1)
           .byte(0)
           .int32(2)
           .int32(1)
           .int32(1)
           .byte(0)
           .byte(8)
           .int32(0)
           .end()
           .bytes(),
       "rank 2"},
      {"elements beyond 2^31",
       StreamBuilder{}.header(1).byte(7).int32(1).byte(2).int32(2).int32(65536).int32(65536).byte(2).end().bytes(),
       "more than 2^31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Called directly, because readOrFail would count the expected refusal as a failure.
    auto outcome = engine::nrbf::readStream(c.bytes);
    EXPECT_FALSE(outcome);
    const std::string& why = outcome.error();
    EXPECT_THAT(why, HasSubstr(c.reason));
  }
}

}  // namespace
