#include "level/level_data_file.h"

#include "platform/atomic_file.h"
#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"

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
constexpr int32_t kStarsArrayId = 3;
constexpr int32_t kLevelsArrayId = 4;
constexpr const char* kLibraryName = "Assembly-Velkor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kClassName = "LevelData";

void explain(std::string* why, std::string message) {
  if (why) *why = std::move(message);
}

const Value* findMember(const ClassObject& record, const char* name, std::string* why) {
  const Value* value = record.member(name);
  if (!value) explain(why, std::string("the LevelData record has no member \"") + name + "\"");
  return value;
}

// A list member must be a one-dimensional array of `type`, inline or by reference.
const ArrayObject* listMember(const Graph& graph, const ClassObject& record, const char* name, PrimitiveType type,
                              std::string* why) {
  const Value* value = findMember(record, name, why);
  if (!value) return nullptr;
  if (value->kind == Value::Kind::Null) {
    explain(why, std::string(name) + " is null");
    return nullptr;
  }
  const engine::nrbf::Object* object = graph.resolve(*value);
  const auto* array = object ? std::get_if<ArrayObject>(&object->body) : nullptr;
  if (!array || !array->isPrimitiveVector(type)) {
    explain(why, std::string(name) + " is not an array of " + std::string(engine::nrbf::primitiveTypeName(type)));
    return nullptr;
  }
  return array;
}

const Value* primitiveMember(const ClassObject& record, const char* name, PrimitiveType type, std::string* why) {
  const Value* value = findMember(record, name, why);
  if (!value) return nullptr;
  if (value->kind != Value::Kind::Primitive || value->primitive.type != type) {
    explain(why, std::string(name) + " is not of type " + std::string(engine::nrbf::primitiveTypeName(type)));
    return nullptr;
  }
  return value;
}

}  // namespace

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
  for (BinaryType kind : {BinaryType::PrimitiveArray, BinaryType::Primitive, BinaryType::PrimitiveArray,
                          BinaryType::Primitive}) {
    out.byte(uint8_t(kind));
  }
  for (PrimitiveType type : {PrimitiveType::Int32, PrimitiveType::Int32, PrimitiveType::Boolean,
                             PrimitiveType::Boolean}) {
    out.byte(uint8_t(type));
  }
  out.int32(kLibraryId);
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

namespace {

std::optional<LevelData> readRecord(std::span<const uint8_t> bytes, std::string* why, size_t* trailingBytes) {
  engine::Result<Graph> graph = engine::nrbf::readStream(bytes);
  if (!graph) {
    *why = graph.error();
    return std::nullopt;
  }
  if (trailingBytes) *trailingBytes = bytes.size() - graph->size;

  const engine::nrbf::Object* root = graph->root();
  if (!root) {
    explain(why, "the root object " + std::to_string(graph->rootId) + " is not in the stream");
    return std::nullopt;
  }
  const auto* record = std::get_if<ClassObject>(&root->body);
  if (!record) {
    explain(why, std::holds_alternative<ArrayObject>(root->body) ? "the root object is an array, not a LevelData record"
                                                                 : "the root object is a string, not a LevelData record");
    return std::nullopt;
  }
  if (record->name() != kClassName) {
    explain(why, "the root object is a \"" + record->name() + "\", not a LevelData record");
    return std::nullopt;
  }

  const ArrayObject* stars = listMember(*graph, *record, "Stars", PrimitiveType::Int32, why);
  if (!stars) return std::nullopt;
  const Value* highScore = primitiveMember(*record, "highScore", PrimitiveType::Int32, why);
  if (!highScore) return std::nullopt;
  const ArrayObject* levels = listMember(*graph, *record, "Levels", PrimitiveType::Boolean, why);
  if (!levels) return std::nullopt;
  const Value* firstTime = primitiveMember(*record, "IsGameStartedFirstTime", PrimitiveType::Boolean, why);
  if (!firstTime) return std::nullopt;

  std::vector<int32_t> starCounts;
  starCounts.reserve(stars->primitives.size());
  for (const auto& count : stars->primitives) starCounts.push_back(count.asInt32());
  std::vector<bool> unlocked;
  unlocked.reserve(levels->primitives.size());
  for (const auto& flag : levels->primitives) unlocked.push_back(flag.asBoolean());
  return LevelData(std::move(starCounts), highScore->primitive.asInt32(), std::move(unlocked),
                   firstTime->primitive.asBoolean());
}

}  // namespace

engine::Result<LevelData> deserializeLevelData(std::span<const uint8_t> bytes, size_t* trailingBytes) {
  std::string why;
  std::optional<LevelData> data = readRecord(bytes, &why, trailingBytes);
  if (!data) return engine::Error{why};
  return std::move(*data);
}

engine::Status saveLevelDataFile(const std::string& path, const LevelData& data) {
  return engine::writeFileIfChanged(path, serializeLevelData(data));
}

engine::Result<LevelData> loadLevelDataFile(const std::string& path, size_t* trailingBytes) {
  engine::Result<std::vector<uint8_t>> bytes = engine::readFileBytes(path, kMaxLevelDataFileBytes);
  if (!bytes) return engine::Error{bytes.error()};
  return deserializeLevelData(*bytes, trailingBytes);
}
