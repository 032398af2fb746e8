#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/server/Nrbf.h"

namespace {

using ::testing::HasSubstr;
using Buffer = std::vector<uint8_t>;

// The stream of an empty byte array, byte for byte.
const Buffer kEmptyArrayStream = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x0B};

Buffer StreamOf(const Buffer& payload) { return Nrbf::WriteByteArray(std::span<const uint8_t>(payload)); }

TEST(NrbfTest, WritesTheExactFraming) {
  EXPECT_EQ(StreamOf({}), kEmptyArrayStream);

  // A payload of six bytes (an energy record holding only its minimum date).
  const Buffer payload = {0x1A, 0x04, 0x08, 0x01, 0x10, 0x0F};
  Buffer expected(kEmptyArrayStream.begin(), kEmptyArrayStream.end() - 1);
  expected[22] = 0x06;
  expected.insert(expected.end(), payload.begin(), payload.end());
  expected.push_back(0x0B);
  EXPECT_EQ(StreamOf(payload), expected);
  EXPECT_EQ(StreamOf(payload).size(), payload.size() + Nrbf::FramingSize);
}

TEST(NrbfTest, ReadsBackAndIgnoresBytesAfterTheEndRecord) {
  Buffer payload;
  for (int i = 0; i < 300; ++i) payload.push_back(static_cast<uint8_t>(i * 7));
  Buffer stream = StreamOf(payload);
  EXPECT_EQ(*Nrbf::ReadByteArray(stream), payload);

  // A shorter file written over a longer one leaves the old tail behind.
  stream.insert(stream.end(), {0x0B, 0x00, 0xFF, 0x0F});
  EXPECT_EQ(*Nrbf::ReadByteArray(stream), payload);

  Bytes empty = Nrbf::ReadByteArray(kEmptyArrayStream);
  ASSERT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty->empty());

  Bytes wrapped = Nrbf::WriteByteArray(NewBytes(payload));
  EXPECT_EQ(*Nrbf::ReadByteArray(wrapped), payload);
}

TEST(NrbfTest, EveryTruncationFailsClearly) {
  const Buffer stream = StreamOf({0x10, 0x05, 0x18, 0x01});
  for (size_t n = 0; n < stream.size(); ++n) {
    Buffer cut(stream.begin(), stream.begin() + static_cast<long>(n));
    try {
      Nrbf::ReadByteArray(cut);
      ADD_FAILURE() << "a stream cut to " << n << " bytes was accepted";
    } catch (const InvalidDataError& e) {
      EXPECT_THAT(e.what(), HasSubstr("MS-NRBF")) << n;
    }
  }
}

struct BadStream {
  const char* name;
  size_t offset;        // where the fixture differs from a valid stream of payload 0x42 0x43
  Buffer bytes;         // replacement bytes at that offset
  const char* message;  // part of the error's text
  const char* later;    // the later format version it names ("" when it names none)
};

TEST(NrbfTest, RefusesEveryOtherShape) {
  const BadStream cases[] = {
      {"not a stream", 0, {0x05}, "does not start with a serialization header", ""},
      {"later version", 9, {0x02}, "unsupported format version 2.0", "2.0"},
      {"later minor version", 13, {0x01}, "unsupported format version 1.1", "1.1"},
      {"earlier version", 9, {0x00}, "unsupported format version 0.0", ""},
      {"zeroed header", 1, Buffer(16, 0x00), "unsupported format version 0.0", ""},
      {"later version with call headers", 5, {0x02, 0x00, 0x00, 0x00, 0x02}, "unsupported format version 2.0", ""},
      {"object root", 17, {0x05}, "root object is not a byte array (record type 0x05)", ""},
      {"string root", 17, {0x06}, "root object is not a byte array (record type 0x06)", ""},
      {"library first", 17, {0x0C}, "root object is not a byte array", ""},
      {"int array", 26, {0x08}, "primitive type 0x08, not a byte array", ""},
      {"root id elsewhere", 1, {0x02}, "root id 2 does not name the array", ""},
      {"oversized length", 22, {0x00, 0x00, 0x00, 0x40}, "claims 1073741824 bytes but only 3 follow", ""},
      {"length one too long", 22, {0x03}, "ends inside the end record", ""},
      {"negative length", 22, {0xFE, 0xFF, 0xFF, 0xFF}, "negative array length -2", ""},
      {"second object", 29, {0x06}, "followed by another record (type 0x06)", ""},
  };
  for (const auto& c : cases) {
    Buffer stream = StreamOf({0x42, 0x43});
    std::copy(c.bytes.begin(), c.bytes.end(), stream.begin() + static_cast<long>(c.offset));
    try {
      Nrbf::ReadByteArray(stream);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const InvalidDataError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
    }
    // Only a well-formed header of a later version says a later writer's file, not a damaged one.
    EXPECT_EQ(Nrbf::LaterFormatVersion(stream), c.later) << c.name;
  }
  EXPECT_EQ(Nrbf::LaterFormatVersion(StreamOf({0x42, 0x43})), "");
}

TEST(NrbfTest, NullInputIsAnArgumentError) {
  EXPECT_THROW(Nrbf::ReadByteArray(Bytes()), ArgumentNullError);
  EXPECT_THROW(Nrbf::WriteByteArray(Bytes()), ArgumentNullError);
}

}  // namespace
