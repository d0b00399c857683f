/*
 * Checks the saved progress file byte by byte, as a stream in the .NET binary serialization
 * format, and then the reader that has to cope with such streams from elsewhere. The layout tests
 * fix the writer's bytes and offsets. The damage cases reuse those offsets to overwrite single
 * fields of a known good file, so a change to the layout or to the two-level sample shifts what
 * they hit. Streams the writer never produces are put together with StreamBuilder, where values
 * must follow the order in which the members were declared. The last tests go through real files
 * in a temporary directory and check that a failed save leaves the old one as it was.
 */
#include "level/level_data_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string_view>

#include "support/nrbf_builder.h"
#include "support/status_checks.h"
#include "support/temp_dir.h"

namespace {

using nrbf_test::BinaryType;
using nrbf_test::MemberDecl;
using nrbf_test::PrimitiveType;
using nrbf_test::StreamBuilder;
using ::testing::HasSubstr;

// Bytes spelled out as hex pairs (spaces ignored) and literal text.
struct Bytes {
  std::vector<uint8_t> v;
  // Collects digits two at a time, so spaces may fall anywhere, even inside a pair. Digits must
  // come in even numbers: a lone last one adds no byte.
  Bytes& hex(std::string_view digits) {
    std::string pair;
    for (char c : digits) {
      if (c == ' ') continue;
      pair += c;
      if (pair.size() == 2) {
        v.push_back(uint8_t(std::stoi(pair, nullptr, 16)));
        pair.clear();
      }
    }
    return *this;
  }
  Bytes& text(std::string_view s) {
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
};

// Reads four bytes, lowest first, so F9 FF FF FF gives 0xFFFFFFF9, which is -7. The parts are
// joined as unsigned because shifting a high byte into the sign bit of a signed int is best
// avoided. An offset too near the end throws from at().
int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(bytes.at(offset + i)) << (8 * i);
  return int32_t(v);
}

// The sample that patched() damages. It serializes to 216 bytes, and the fixed offsets past 195 in
// the damage cases hold for exactly two levels.
LevelData twoLevels() { return LevelData({3, 0}, 0, {true, true}, false); }

std::vector<uint8_t> withTail(std::vector<uint8_t> bytes, std::vector<uint8_t> tail) {
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

// The order here is the order in which values must be written after the class record. The damage
// cases also pick entries by index, 0 for Stars to 3 for the marker, so reordering the list
// changes what they test.
const std::vector<MemberDecl> kLevelDataMembers = {
    {"Stars", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"highScore", BinaryType::Primitive, PrimitiveType::Int32},
    {"Levels", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"IsGameStartedFirstTime", BinaryType::Primitive, PrimitiveType::Boolean},
};

// ---- layout ------------------------------------------------------------------

TEST(LevelDataFileLayout, TwoLevelFileIsTheOriginalGamesBytes) {
  const std::vector<uint8_t> expected =
      Bytes{}
          .hex("00 01000000 FFFFFFFF 01000000 00000000")  // header: root 1, version 1.0
          .hex("0C 02000000 46")                          // library 2, 70-byte name
          .text("Assembly-Velkor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null")
          .hex("05 01000000 09")
          .text("LevelData")
          .hex("04000000")  // class record 1, four members
          .hex("05")
          .text("Stars")
          .hex("09")
          .text("highScore")
          .hex("06")
          .text("Levels")
          .hex("16")
          .text("IsGameStartedFirstTime")
          .hex("07 00 07 00  08 08 01 01  02000000")          // kinds, primitive types, library
          .hex("09 03000000  00000000  09 04000000  00")      // values: ref 3, 0, ref 4, false
          .hex("0F 03000000 02000000 08  03000000 00000000")  // int32[] {3, 0}
          .hex("0F 04000000 02000000 01  01 01")              // bool[] {true, true}
          .hex("0B")
          .v;
  const std::vector<uint8_t> bytes = serializeLevelData(twoLevels());
  EXPECT_EQ(bytes, expected);
  // The whole-file comparison above already covers these bytes. The checks from here on tie the
  // offsets to their meaning: stars start at 195 with four bytes each, and the level flags start
  // at 213 with one byte each.
  ASSERT_EQ(bytes.size(), 216u);
  EXPECT_EQ(int32At(bytes, 195), 3);
  EXPECT_EQ(int32At(bytes, 199), 0);
  EXPECT_EQ(bytes[213], 1);
  EXPECT_EQ(bytes[214], 1);
}

TEST(LevelDataFileLayout, SizeAndOffsetsFollowTheLevelCount) {
  for (int n : {0, 1, 2, 7, 20}) {
    SCOPED_TRACE("N = " + std::to_string(n));
    std::vector<int32_t> stars(static_cast<size_t>(n));
    std::vector<bool> levels(static_cast<size_t>(n), false);
    // Each star value differs from its neighbours, so a shifted or swapped element shows. The
    // flags do the same with a single true at the end, which zero levels cannot have because
    // back() needs an element.
    for (int i = 0; i < n; ++i) stars[size_t(i)] = 100 + i;
    if (n > 0) levels.back() = true;
    const std::vector<uint8_t> bytes = serializeLevelData(LevelData(stars, -7, levels, true));

    // Each level adds four bytes of stars and one flag byte to a fixed 206, so 2 levels give 216
    // and 20 give 306.
    ASSERT_EQ(bytes.size(), size_t(206 + 5 * n));
    // What comes before the high score has a fixed size: 17 bytes of header, 76 of library, 19 of
    // class id, name and member count, 46 of member names, 12 of types and library id, and 5 for
    // the Stars reference, 175 in all.
    EXPECT_EQ(int32At(bytes, 175), -7);
    EXPECT_EQ(bytes[184], 1);
    EXPECT_EQ(int32At(bytes, 190), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(int32At(bytes, size_t(195 + 4 * i)), 100 + i);
    // The flags' array record begins right after the last star. Its type byte, id, count and
    // element type take 10 bytes, so the flags begin at 205 + 4n, which is 213 for two levels.
    EXPECT_EQ(bytes[size_t(195 + 4 * n)], 0x0F);
    EXPECT_EQ(int32At(bytes, size_t(196 + 4 * n)), 4);
    EXPECT_EQ(int32At(bytes, size_t(200 + 4 * n)), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(bytes[size_t(205 + 4 * n + i)], i == n - 1 ? 1 : 0);
    EXPECT_EQ(bytes.back(), 0x0B);
  }
}

TEST(LevelDataFileLayout, EveryRecordReadsBackUnchanged) {
  const std::vector<LevelData> records = {
      LevelData(),
      twoLevels(),
      LevelData(std::vector<int32_t>(20, 0), 0, std::vector<bool>(20, true), false),
      LevelData({INT32_MIN, INT32_MAX, -1}, INT32_MAX, {false, true, false}, true),
      LevelData({1, 2, 3}, 0, {true}, false),  // lists of different lengths keep their own
  };
  // Covers the empty record, both ends of the Int32 range and lists of unequal length, which must
  // come back without being padded or cut.
  for (const LevelData& record : records) {
    const auto back = deserializeLevelData(serializeLevelData(record));
    ASSERT_TRUE(succeeded(back));
    EXPECT_EQ(*back, record);
  }
}

// ---- reading streams other writers produce -----------------------------------

struct AcceptedStream {
  const char* name;
  std::vector<uint8_t> bytes;
};

// All cases carry the same values, so one expected record serves them all and a new case must use
// those values too.
std::vector<AcceptedStream> acceptedStreams() {
  // Each holds Stars {1, 2, 3}, highScore 42, Levels {true, false, true}, marker true.
  std::vector<AcceptedStream> cases;

  // Values follow this class's own member order, so the reader has to match members by name. It
  // must also resolve references to arrays it has already passed and ignore the extra "note"
  // member and the unrelated library.
  cases.push_back({"members reordered, extra records, arrays before the class",
                   StreamBuilder{}
                       .header(10)
                       .library(5, "Some.Other.Library")
                       .string(20, "not progress")
                       .boolArray(12, {true, false, true})
                       .int32Array(11, {1, 2, 3})
                       .library(6, "Assembly-CSharp")
                       .classWithTypes(10, "LevelData",
                                       {{"IsGameStartedFirstTime", BinaryType::Primitive, PrimitiveType::Boolean},
                                        {"Levels", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
                                        {"note", BinaryType::String},
                                        {"highScore", BinaryType::Primitive, PrimitiveType::Int32},
                                        {"Stars", BinaryType::PrimitiveArray, PrimitiveType::Int32}},
                                       6)
                       .boolean(true)
                       .reference(12)
                       .reference(20)
                       .int32(42)
                       .reference(11)
                       .end()
                       .bytes()});

  // This class record gives names but no types, so each value brings its own type. The arrays
  // stand where the references would be, and the flags use the general array record followed by
  // three raw Boolean bytes.
  cases.push_back({"untyped members with typed primitives and inline arrays",
                   StreamBuilder{}
                       .header(1)
                       .library(2, "Assembly-Velkor")
                       .classWithMembers(1, "LevelData", {"highScore", "Stars", "Levels", "IsGameStartedFirstTime"}, 2)
                       .typedInt32(42)
                       .int32Array(3, {1, 2, 3})
                       .binaryPrimitiveArrayHeader(4, 3, PrimitiveType::Boolean)
                       .boolean(true)
                       .boolean(false)
                       .boolean(true)
                       .typedBoolean(true)
                       .end()
                       .bytes()});

  // Object 1 comes first but the header names 7 as the root. Object 1 holds zeros and empty lists,
  // so a reader that took the first LevelData would return the wrong record. Object 7 has no names
  // or types of its own and is read with the layout of object 1.
  cases.push_back({"root is a second LevelData that borrows the first one's layout",
                   StreamBuilder{}
                       .header(7)
                       .library(2, "Assembly-Velkor")
                       .classWithTypes(1, "LevelData", kLevelDataMembers, 2)
                       .reference(3)
                       .int32(0)
                       .reference(4)
                       .boolean(false)
                       .int32Array(3, {})
                       .boolArray(4, {})
                       .classWithId(7, 1)
                       .reference(8)
                       .int32(42)
                       .reference(9)
                       .boolean(true)
                       .int32Array(8, {1, 2, 3})
                       .boolArray(9, {true, false, true})
                       .end()
                       .bytes()});

  // Array 30 contains itself and the root, which would trap a reader that follows references
  // without end. Array 31 claims 2147483647 elements but fills them with one short null run, so
  // reserving memory by the claimed count would be ruinous. A system class record names no
  // library, hence none is declared.
  cases.push_back({"a system class record, a self-referencing array and a huge run of nulls",
                   StreamBuilder{}
                       .header(1)
                       .systemClassWithTypes(1, "LevelData", kLevelDataMembers)
                       .reference(3)
                       .int32(42)
                       .reference(4)
                       .boolean(true)
                       .objectArrayHeader(30, 2)
                       .reference(30)
                       .reference(1)
                       .objectArrayHeader(31, INT32_MAX)
                       .nullRun(INT32_MAX)
                       .int32Array(3, {1, 2, 3})
                       .boolArray(4, {true, false, true})
                       .end()
                       .bytes()});
  return cases;
}

TEST(LevelDataFileReader, AcceptsAnyWellFormedStreamWithALevelDataRoot) {
  const LevelData expected({1, 2, 3}, 42, {true, false, true}, true);
  for (const AcceptedStream& stream : acceptedStreams()) {
    SCOPED_TRACE(stream.name);
    const auto data = deserializeLevelData(stream.bytes);
    ASSERT_TRUE(succeeded(data));
    EXPECT_EQ(*data, expected);
  }
}

TEST(LevelDataFileReader, ReadsTheRecordAndCountsBytesAfterTheStream) {
  const LevelData expected = twoLevels();
  // The last tail is a complete second file of 216 bytes. Reading must stop at the first message
  // end and count it as trailing bytes, not read on into it.
  for (const std::vector<uint8_t>& tail : {std::vector<uint8_t>{}, std::vector<uint8_t>{0},
                                           std::vector<uint8_t>(1024, 0xAB), serializeLevelData(expected)}) {
    SCOPED_TRACE(tail.size());
    // No tail here is 99 bytes long, so the empty tail also proves that the count is written.
    size_t trailing = 99;
    const auto data = deserializeLevelData(withTail(serializeLevelData(expected), tail), &trailing);
    ASSERT_TRUE(succeeded(data));
    EXPECT_EQ(*data, expected);
    EXPECT_EQ(trailing, tail.size());
  }
}

// ---- rejecting damaged and hostile input ---------------------------------------

TEST(LevelDataFileReader, RejectsTheFileCutShortAnywhere) {
  const std::vector<uint8_t> bytes = serializeLevelData(twoLevels());
  // Tries sizes 0 to 215. The full 216 bytes are left out because they form a valid file.
  for (size_t size = 0; size < bytes.size(); ++size) {
    auto outcome = deserializeLevelData(std::span(bytes).first(size));
    EXPECT_FALSE(outcome) << "cut at " << size;
    const std::string& why = outcome.error();
    EXPECT_FALSE(why.empty()) << "cut at " << size;
  }
}

// Matching the reason as well as the failure keeps a case from passing when its stream is refused
// for some other cause.
struct Damage {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reason;  // part of the message that must explain the failure
};

// The two-level file with `patch` written over it at `offset`.
std::vector<uint8_t> patched(size_t offset, const std::vector<uint8_t>& patch) {
  // The patch replaces bytes without changing the size, so offset plus patch length must stay
  // within 216.
  std::vector<uint8_t> bytes = serializeLevelData(twoLevels());
  std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(offset));
  return bytes;
}

// A LevelData class whose member values are written by `values`.
template <typename Values>
std::vector<uint8_t> levelDataWith(const std::vector<MemberDecl>& members, Values values) {
  StreamBuilder b;
  // The ids are fixed: the class is object 1 and the root, and the library takes 2. The values
  // should therefore use 3 and up, unless a clash is the point of the case.
  b.header(1).library(2, "Assembly-Velkor").classWithTypes(1, "LevelData", members, 2);
  values(b);
  return b.end().bytes();
}

std::vector<Damage> damagedStreams() {
  std::vector<Damage> cases;
  cases.push_back({"empty", {}, "empty"});
  cases.push_back({"no header", patched(0, {0x0C}), "serialization header"});
  // The header is a type byte followed by four Int32s: root id, header id, major and minor
  // version. The major version therefore starts at offset 9 and the root id at 1.
  cases.push_back({"version 2.0", patched(9, {2}), "version"});
  cases.push_back({"root class renamed", patched(99, {'X'}), "\"XevelData\""});
  cases.push_back({"root is the stars array", patched(1, {3}), "array"});
  cases.push_back({"root id names nothing", patched(1, {9}), "root object 9"});
  // The bytes spell 2147483647, lowest first. The length has to be compared with the bytes left in
  // the stream before any memory is set aside for it.
  cases.push_back({"huge stars length", patched(190, {0xFF, 0xFF, 0xFF, 0x7F}), "cannot fit"});
  cases.push_back({"negative stars length", patched(190, {0xFF, 0xFF, 0xFF, 0xFF}), "negative"});
  cases.push_back({"huge member count", patched(108, {0xFF, 0xFF, 0xFF, 0x0F}), "cannot fit"});
  // String lengths are stored in groups of seven bits, lowest first, with the top bit meaning that
  // more follow. These five bytes make 2^31 - 1, still a legal length but far past the end of the
  // file. The next case ends in 7F, which sets bits beyond the 31 allowed.
  cases.push_back({"huge library name length", patched(22, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}), "ends inside"});
  cases.push_back({"string length beyond 2^31", patched(22, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), "2^31"});
  // The four member kinds start at 158 and the four primitive types at 162, so this hits the kind
  // of Stars and the next case its element type.
  cases.push_back({"undefined member kind", patched(158, {9}), "member kind 9"});
  cases.push_back({"String as a primitive type", patched(162, {18}), "not a primitive type"});
  cases.push_back({"Boolean byte 2", patched(184, {2}), "not 0 or 1"});
  cases.push_back({"Stars holds Booleans",
                   levelDataWith(kLevelDataMembers,
                                 [](StreamBuilder& b) {
                                   b.reference(3).int32(0).reference(4).boolean(false);
                                   b.boolArray(3, {true}).boolArray(4, {});
                                 }),
                   "Stars is not an array of Int32"});
  cases.push_back({"reference to a missing array", patched(171, {8}), "object 8"});
  // 196 + 4n with n = 2 is the id of the flags' array, which now repeats the 3 of the stars'
  // array.
  cases.push_back({"both arrays with one id", patched(196 + 8, {3}), "used twice"});
  cases.push_back({"undeclared library", patched(166, {7}), "library 7"});
  // Offset 185 is where the stars' array record begins, right after the last member value. 0x13 is
  // 19 in decimal, as the message prints it.
  cases.push_back({"unknown record type", patched(185, {0x13}), "type 19"});
  cases.push_back({"no message end",
                   [] {
                     auto b = serializeLevelData(twoLevels());
                     b.pop_back();
                     return b;
                   }(),
                   "without a message end"});
  cases.push_back({"highScore missing",
                   levelDataWith({kLevelDataMembers[0], kLevelDataMembers[2], kLevelDataMembers[3]},
                                 [](StreamBuilder& b) { b.int32Array(3, {}).boolArray(4, {}).boolean(false); }),
                   "no member \"highScore\""});
  cases.push_back(
      {"highScore as an Int64",
       levelDataWith(
           {kLevelDataMembers[0], {"highScore", BinaryType::Object}, kLevelDataMembers[2], kLevelDataMembers[3]},
           [](StreamBuilder& b) {
             // A typed primitive: record type 8, then type 9 for Int64, then its eight bytes
             // written as two Int32 zeros. Reading all eight keeps the rest of the stream in step,
             // so the complaint is about the type.
             b.reference(3).byte(0x08).byte(9).int32(0).int32(0).reference(4).boolean(false);
             b.int32Array(3, {}).boolArray(4, {});
           }),
       "highScore is not of type Int32"});
  cases.push_back(
      {"Levels is null",
       levelDataWith(kLevelDataMembers,
                     [](StreamBuilder& b) { b.reference(3).int32(0).null().boolean(false).int32Array(3, {}); }),
       "Levels is null"});
  cases.push_back({"Levels is a string",
                   levelDataWith(kLevelDataMembers,
                                 [](StreamBuilder& b) {
                                   b.reference(3).int32(0).string(4, "true").boolean(false).int32Array(3, {});
                                 }),
                   "Levels is not an array of Boolean"});
  // No values are written at all, so the repeated name must be noticed before the reader asks for
  // the first value.
  cases.push_back({"the same member twice",
                   levelDataWith({kLevelDataMembers[0], kLevelDataMembers[1], kLevelDataMembers[1],
                                  kLevelDataMembers[2], kLevelDataMembers[3]},
                                 [](StreamBuilder& b) {}),
                   "two members named \"highScore\""});
  cases.push_back({"a run of nulls as a member",
                   levelDataWith(kLevelDataMembers, [](StreamBuilder& b) { b.nullRun(1); }), "outside an array"});
  cases.push_back({"layout borrowed from a later record", StreamBuilder{}.header(1).classWithId(1, 5).end().bytes(),
                   "not an earlier class record"});
  // The format's rules on ids and record order.
  const auto twoArrays = [](int32_t starsId, int32_t levelsId) {
    // The returned lambda runs after twoArrays has returned, so it copies the ids; references to
    // the parameters would dangle.
    return [=](StreamBuilder& b) {
      b.reference(starsId).int32(0).reference(levelsId).boolean(false);
      b.int32Array(starsId, {}).boolArray(levelsId, {});
    };
  };
  // The reference and the array agree on -3, so the lookup itself would succeed and the sign is
  // the one thing wrong.
  cases.push_back({"a reference to a negative id", levelDataWith(kLevelDataMembers, twoArrays(-3, 4)), "not positive"});
  cases.push_back({"a reference to the library",
                   levelDataWith(kLevelDataMembers,
                                 [](StreamBuilder& b) {
                                   b.reference(2).int32(0).reference(4).boolean(false).int32Array(3, {}).boolArray(4,
                                                                                                                   {});
                                 }),
                   "names library 2"});
  // The records are otherwise complete and the library does appear, but after the class that names
  // it. Order alone makes this stream invalid.
  cases.push_back({"library declared after the record that uses it",
                   StreamBuilder{}
                       .header(1)
                       .classWithTypes(1, "LevelData", kLevelDataMembers, 2)
                       .reference(3)
                       .int32(0)
                       .reference(4)
                       .boolean(false)
                       .int32Array(3, {})
                       .boolArray(4, {})
                       .library(2, "Assembly-Velkor")
                       .end()
                       .bytes(),
                   "library 2 is not declared before its use"});
  cases.push_back({"negative library id",
                   StreamBuilder{}
                       .header(1)
                       .library(-2, "Assembly-Velkor")
                       .classWithTypes(1, "LevelData", kLevelDataMembers, -2)
                       .reference(3)
                       .int32(0)
                       .reference(4)
                       .boolean(false)
                       .int32Array(3, {})
                       .boolArray(4, {})
                       .end()
                       .bytes(),
                   "library id -2 is not positive"});
  // The stars' array takes id 1, which already belongs to the LevelData record.
  cases.push_back(
      {"an array id used by the record too", levelDataWith(kLevelDataMembers, twoArrays(1, 4)), "used twice"});
  cases.push_back({"null run longer than its array",
                   StreamBuilder{}.header(1).objectArrayHeader(1, 3).nullRun(4).end().bytes(), "overruns"});
  cases.push_back({"objects nested too deep",
                   [] {
                     StreamBuilder b;
                     b.header(1);
                     // Each array has one slot, filled by the next array, and the final null
                     // closes all 100 at once. The stream is thus complete and fails on depth
                     // alone.
                     for (int id = 1; id <= 100; ++id) b.objectArrayHeader(id, 1);
                     return b.null().end().bytes();
                   }(),
                   "nest deeper"});
  return cases;
}

TEST(LevelDataFileReader, RejectsDamagedAndHostileStreamsWithAReason) {
  for (const Damage& damage : damagedStreams()) {
    SCOPED_TRACE(damage.name);
    auto outcome = deserializeLevelData(damage.bytes);
    EXPECT_FALSE(outcome);
    const std::string& why = outcome.error();
    EXPECT_THAT(why, HasSubstr(damage.reason));
  }
}

// ---- the file on disk ----------------------------------------------------------------

TEST(LevelDataFileOnDisk, SaveReplacesTheFileAndLoadReadsItBack) {
  TempDir dir;
  const std::string path = dir.file(kLevelDataFileName);
  const LevelData fresh(std::vector<int32_t>(20, 0), 0, std::vector<bool>(20, true), false);
  // A smaller, different record is saved first, so the second save has to replace an existing
  // file. Leftovers from the first would show in the size or in the record read back.
  ASSERT_TRUE(saveLevelDataFile(path, LevelData({1}, 0, {true}, true)));
  ASSERT_TRUE(succeeded(saveLevelDataFile(path, fresh)));

  EXPECT_EQ(readTestFile(path).size(), 306u);
  const auto back = loadLevelDataFile(path);
  ASSERT_TRUE(succeeded(back));
  EXPECT_EQ(*back, fresh);
  // The directory must hold nothing but the progress file, so a save may not leave a temporary
  // file behind.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{kLevelDataFileName});
}

TEST(LevelDataFileOnDisk, LoadExplainsMissingEmptyAndOversizedFiles) {
  TempDir dir;
  const struct {
    const char* name;
    std::vector<uint8_t> contents;  // none: the file does not exist
    bool exists;
    const char* reason;
  } cases[] = {
      {"missing", {}, false, "No such file"},
      {"empty", {}, true, "empty"},
      {"oversized", std::vector<uint8_t>(kMaxLevelDataFileBytes + 1, 0), true, "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    // The missing and the empty case both have no contents, so the flag is what tells them apart.
    if (c.exists) writeTestFile(path, c.contents);
    auto outcome = loadLevelDataFile(path);
    EXPECT_FALSE(outcome);
    const std::string& why = outcome.error();
    EXPECT_THAT(why, HasSubstr(c.reason));
  }
}

// Fails two saves in different ways, through a parent directory that does not exist and through a
// directory in the file's place, with a good progress file next to them.
TEST(LevelDataFileOnDisk, FailedSaveKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.file(kLevelDataFileName);
  const std::vector<uint8_t> old = serializeLevelData(twoLevels());
  writeTestFile(path, old);

  const engine::Status intoMissingDir = saveLevelDataFile(dir.file("missing/LevelData.dat"), LevelData());
  EXPECT_FALSE(intoMissingDir);
  EXPECT_THAT(intoMissingDir.error(), HasSubstr("missing"));
  // A directory where the file belongs cannot be replaced by a rename.
  std::filesystem::create_directory(dir.file("taken"));
  // The file inside makes the directory non-empty, so a plain remove before the rename could not
  // clear the way either.
  writeTestFile(dir.file("taken/keep"), {1});
  const engine::Status overDir = saveLevelDataFile(dir.file("taken"), LevelData());
  EXPECT_FALSE(overDir);
  EXPECT_THAT(overDir.error(), HasSubstr("cannot replace"));

  // The old file must keep its exact bytes, and neither failed save may leave a temporary file or
  // create the missing directory.
  EXPECT_EQ(readTestFile(path), old);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{kLevelDataFileName, "taken"}));
}

}  // namespace
