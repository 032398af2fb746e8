#include "config/server/Nrbf.h"

#include <limits>
#include <string>

#include "base/Errors.h"

namespace Nrbf {
namespace {

// Record type bytes of the stream.
constexpr uint8_t SerializedStreamHeader = 0x00;
constexpr uint8_t ArraySinglePrimitive = 0x0F;
constexpr uint8_t MessageEnd = 0x0B;
// Primitive type code of System.Byte.
constexpr uint8_t PrimitiveByte = 0x02;

constexpr int32_t RootObjectId = 1;
constexpr int32_t NoHeaderId = -1;
constexpr int32_t MajorVersion = 1;
constexpr int32_t MinorVersion = 0;

void PutInt32(std::vector<uint8_t>& out, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

[[noreturn]] void Fail(const std::string& what) { throw InvalidDataError("MS-NRBF stream: " + what); }

// Sequential reader over the stream that fails clearly instead of running past the end.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

  size_t Remaining() const { return data_.size() - pos_; }
  size_t Position() const { return pos_; }

  uint8_t Byte(const char* what) {
    Need(1, what);
    return data_[pos_++];
  }
  int32_t Int32(const char* what) {
    Need(4, what);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  std::span<const uint8_t> Take(size_t n) {
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  void Need(size_t n, const char* what) {
    if (Remaining() < n) Fail(std::string("truncated: the stream ends inside the ") + what);
  }
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

std::string Hex(uint8_t b) {
  static const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

}  // namespace

std::vector<uint8_t> WriteByteArray(std::span<const uint8_t> payload) {
  if (payload.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw ArgumentOutOfRangeError("payload", "A byte array of more than 2147483647 bytes cannot be written.");
  std::vector<uint8_t> out;
  out.reserve(payload.size() + FramingSize);
  out.push_back(SerializedStreamHeader);
  PutInt32(out, RootObjectId);
  PutInt32(out, NoHeaderId);
  PutInt32(out, MajorVersion);
  PutInt32(out, MinorVersion);
  out.push_back(ArraySinglePrimitive);
  PutInt32(out, RootObjectId);
  PutInt32(out, static_cast<int32_t>(payload.size()));
  out.push_back(PrimitiveByte);
  out.insert(out.end(), payload.begin(), payload.end());
  out.push_back(MessageEnd);
  return out;
}

Bytes WriteByteArray(const Bytes& payload) {
  if (payload.IsNull()) throw ArgumentNullError("payload");
  return NewBytes(WriteByteArray(std::span<const uint8_t>(*payload)));
}

Bytes ReadByteArray(std::span<const uint8_t> stream) {
  Cursor in(stream);
  if (stream.empty()) Fail("empty input");

  uint8_t first = in.Byte("header record");
  if (first != SerializedStreamHeader)
    Fail("does not start with a serialization header (record type " + Hex(first) + ")");
  int32_t rootId = in.Int32("header record");
  in.Int32("header record");  // header id: only remoting calls carry headers; not used here
  int32_t major = in.Int32("header record");
  int32_t minor = in.Int32("header record");
  if (major != MajorVersion || minor != MinorVersion)
    Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

  uint8_t record = in.Byte("root object record");
  if (record != ArraySinglePrimitive) Fail("the root object is not a byte array (record type " + Hex(record) + ")");
  int32_t objectId = in.Int32("byte array record");
  int32_t length = in.Int32("byte array record");
  uint8_t primitive = in.Byte("byte array record");
  if (primitive != PrimitiveByte)
    Fail("the root object is an array of primitive type " + Hex(primitive) + ", not a byte array");
  if (objectId != rootId)
    Fail("the root id " + std::to_string(rootId) + " does not name the array (object id " + std::to_string(objectId) +
         ")");
  if (length < 0) Fail("negative array length " + std::to_string(length));
  if (static_cast<size_t>(length) > in.Remaining())
    Fail("the byte array claims " + std::to_string(length) + " bytes but only " + std::to_string(in.Remaining()) +
         " follow");
  auto payload = in.Take(static_cast<size_t>(length));

  uint8_t end = in.Byte("end record after the byte array");
  if (end != MessageEnd) Fail("the root byte array is followed by another record (type " + Hex(end) + ")");
  return NewBytes(std::vector<uint8_t>(payload.begin(), payload.end()));
}

Bytes ReadByteArray(const Bytes& stream) {
  if (stream.IsNull()) throw ArgumentNullError("stream");
  return ReadByteArray(std::span<const uint8_t>(*stream));
}

}  // namespace Nrbf
