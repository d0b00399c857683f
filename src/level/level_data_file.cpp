/*
 * Turns a LevelData into an MS-NRBF byte stream and back, and moves that stream to and from disk.
 * Saving builds the whole stream in memory before handing it to the file writer. Loading reads the
 * bytes, parses them into an object graph, checks the root's class name and each member's type,
 * and only then builds a LevelData. The first check that fails ends the load with its reason as
 * error text. Writing follows one fixed order, while reading looks members up by name.
 */
#include "level/level_data_file.h"

#include "platform/storage/atomic_file.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::BinaryType;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::PrimitiveType;
using engine::nrbf::RecordType;
using engine::nrbf::Value;

// The ids and names the original game's serializer gave the record.
constexpr int32_t kRecordId = 1;
constexpr int32_t kLibraryId = 2;
// Each array id is written twice, in the class record's member reference and in the array record
// itself. The two must agree, or the reader cannot connect a list to its member.
constexpr int32_t kStarsArrayId = 3;
constexpr int32_t kLevelsArrayId = 4;
constexpr const char* kLibraryName = "Assembly-Velkor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";  // given
constexpr const char* kClassName = "LevelData";                                                                 // given

engine::Result<const Value*> findMember(const ClassObject& record, const char* name) {
  if (const Value* value = record.member(name)) return value;
  return engine::Error{std::string("the LevelData record has no member \"") + name + "\""};
}

// A list member must be a one-dimensional array of `type`, inline or by reference.
engine::Result<const ArrayObject*> listMember(const Graph& graph, const ClassObject& record, const char* name,
                                              PrimitiveType type) {
  engine::Result<const Value*> value = findMember(record, name);
  if (!value) return engine::Error{value.error()};
  // Tested before the reference is resolved, so that a null list gets its own message instead of
  // the wrong-type one.
  if ((*value)->kind == Value::Kind::Null) return engine::Error{std::string(name) + " is null"};
  const engine::nrbf::Object* object = graph.resolve(**value);
  // An unresolved reference and an object of another kind both leave `array` null and share the
  // error below.
  const auto* array = object ? std::get_if<ArrayObject>(&object->body) : nullptr;
  if (!array || !array->isPrimitiveVector(type))
    return engine::Error{std::string(name) + " is not an array of " +
                         std::string(engine::nrbf::primitiveTypeName(type))};
  return array;
}

engine::Result<const Value*> primitiveMember(const ClassObject& record, const char* name, PrimitiveType type) {
  engine::Result<const Value*> value = findMember(record, name);
  if (!value) return value;
  // The kind is tested first, so the primitive's type is looked at only when the value holds one.
  if ((*value)->kind != Value::Kind::Primitive || (*value)->primitive.type != type)
    return engine::Error{std::string(name) + " is not of type " + std::string(engine::nrbf::primitiveTypeName(type))};
  return value;
}

}  // namespace

// Each level adds a four-byte star count and a one-byte flag: with 10 levels in both lists the
// stream is 206 + 50 = 256 bytes.
std::vector<uint8_t> serializeLevelData(const LevelData& data) {
  const std::vector<int32_t>& stars = data.getStars();
  const std::vector<bool>& levels = data.getLevels();
  engine::nrbf::Writer out;

  out.record(RecordType::SerializedStreamHeader);
  out.int32(kRecordId);  // root object
  out.int32(-1);         // header id
  out.int32(1);          // major version
  out.int32(0);          // minor version

  out.record(RecordType::BinaryLibrary);
  out.int32(kLibraryId);
  out.string(kLibraryName);

  out.record(RecordType::ClassWithMembersAndTypes);
  out.int32(kRecordId);
  out.string(kClassName);
  out.int32(4);
  for (const char* member : {"Stars", "highScore", "Levels", "IsGameStartedFirstTime"}) out.string(member);
  // The format wants the kinds of all members first and their element or value types after them,
  // hence two loops instead of one.
  for (BinaryType kind :
       {BinaryType::PrimitiveArray, BinaryType::Primitive, BinaryType::PrimitiveArray, BinaryType::Primitive}) {
    out.byte(uint8_t(kind));
  }
  for (PrimitiveType type :
       {PrimitiveType::Int32, PrimitiveType::Int32, PrimitiveType::Boolean, PrimitiveType::Boolean}) {
    out.byte(uint8_t(type));
  }
  out.int32(kLibraryId);
  // Member values carry no names, so they must follow the order of the name list above. Lists
  // appear here only as references; their contents come after the class record.
  out.record(RecordType::MemberReference);
  out.int32(kStarsArrayId);
  out.int32(data.getHighScore());
  out.record(RecordType::MemberReference);
  out.int32(kLevelsArrayId);
  out.boolean(data.getIsGameStartedFirstTime());

  out.record(RecordType::ArraySinglePrimitive);
  out.int32(kStarsArrayId);
  out.int32(int32_t(stars.size()));
  out.byte(uint8_t(PrimitiveType::Int32));
  for (int32_t count : stars) out.int32(count);

  out.record(RecordType::ArraySinglePrimitive);
  out.int32(kLevelsArrayId);
  out.int32(int32_t(levels.size()));
  out.byte(uint8_t(PrimitiveType::Boolean));
  for (bool unlocked : levels) out.boolean(unlocked);

  out.record(RecordType::MessageEnd);
  return out.take();
}

engine::Result<LevelData> deserializeLevelData(std::span<const uint8_t> bytes, size_t* trailingBytes) {
  engine::Result<Graph> graph = engine::nrbf::readStream(bytes);
  if (!graph) return engine::Error{graph.error()};
  // Set as soon as the stream parses, so the caller gets the count even if the record is refused
  // further down.
  if (trailingBytes) *trailingBytes = bytes.size() - graph->size;

  const engine::nrbf::Object* root = graph->root();
  if (!root) return engine::Error{"the root object " + std::to_string(graph->rootId) + " is not in the stream"};
  const auto* record = std::get_if<ClassObject>(&root->body);
  if (!record)
    return engine::Error{std::holds_alternative<ArrayObject>(root->body)
                             ? "the root object is an array, not a LevelData record"
                             : "the root object is a string, not a LevelData record"};
  // Only the class name is compared; the library name in the stream is not checked.
  if (record->name() != kClassName)
    return engine::Error{"the root object is a \"" + record->name() + "\", not a LevelData record"};

  engine::Result<const ArrayObject*> stars = listMember(*graph, *record, "Stars", PrimitiveType::Int32);
  if (!stars) return engine::Error{stars.error()};
  engine::Result<const Value*> highScore = primitiveMember(*record, "highScore", PrimitiveType::Int32);
  if (!highScore) return engine::Error{highScore.error()};
  engine::Result<const ArrayObject*> levels = listMember(*graph, *record, "Levels", PrimitiveType::Boolean);
  if (!levels) return engine::Error{levels.error()};
  engine::Result<const Value*> firstTime = primitiveMember(*record, "IsGameStartedFirstTime", PrimitiveType::Boolean);
  if (!firstTime) return engine::Error{firstTime.error()};

  // Copies the values out while the local graph still exists. The two lists may differ in length;
  // LevelManger pads short ones after loading.
  std::vector<int32_t> starCounts;
  starCounts.reserve((*stars)->primitives.size());
  for (const auto& count : (*stars)->primitives) starCounts.push_back(count.asInt32());
  std::vector<bool> unlocked;
  unlocked.reserve((*levels)->primitives.size());
  for (const auto& flag : (*levels)->primitives) unlocked.push_back(flag.asBoolean());
  return LevelData(std::move(starCounts), (*highScore)->primitive.asInt32(), std::move(unlocked),
                   (*firstTime)->primitive.asBoolean());
}

engine::Status saveLevelDataFile(const std::string& path, const LevelData& data) {
  return engine::writeFileIfChanged(path, serializeLevelData(data));
}

engine::Result<LevelData> loadLevelDataFile(const std::string& path, size_t* trailingBytes, engine::ReadFault* fault) {
  engine::ReadFault ignored = engine::ReadFault::None;
  engine::ReadFault& kind = fault ? *fault : ignored;
  engine::Result<std::vector<uint8_t>> bytes = engine::readFileBytes(path, kMaxLevelDataFileBytes, &kind);
  if (!bytes) return engine::Error{bytes.error()};
  engine::Result<LevelData> data = deserializeLevelData(*bytes, trailingBytes);
  // The read itself succeeded, so the fault must be set here. LevelManger moves a refused file
  // aside but leaves one it could not read in place.
  if (!data) kind = engine::ReadFault::Refused;
  return data;
}
