#pragma once
// The protobuf wire-format writer and reader under the serializer runtime.
// The reader is hardened for outside input: every length is checked against the end of its
// message, nothing is allocated ahead from a claimed length, and nesting is limited.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Base.h"

namespace ser {

struct TypeInfo;

enum WireType : int { kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kStartGroup = 3, kEndGroup = 4, kFixed32 = 5 };

// Nesting deeper than this fails the read as malformed data.
inline constexpr int kMaxReadDepth = 64;
// Beyond this depth the writer checks every new sub-item against the objects being written.
inline constexpr int kRecursionCheckDepth = 25;

// Date-times and time spans travel as a count of a unit: days, hours, minutes, seconds,
// milliseconds or ticks (units 0 to 5), or unit 15 with count -1 or 1 for the minimum or maximum.
inline constexpr uint64_t kUnitTicks[] = {
    static_cast<uint64_t>(TimeSpan::TicksPerDay),         static_cast<uint64_t>(TimeSpan::TicksPerHour),
    static_cast<uint64_t>(TimeSpan::TicksPerMinute),      static_cast<uint64_t>(TimeSpan::TicksPerSecond),
    static_cast<uint64_t>(TimeSpan::TicksPerMillisecond), 1};
inline constexpr int kUnitMinMax = 15;

// Writes protobuf bytes into a growing buffer. The serializer's runtime (Wire.cpp) appends a whole
// value here in one walk of its own. Sub-messages begun by hand (BeginSub/EndSub) get their prefix
// patched when they end.
class ProtoWriter {
 public:
  ProtoWriter() = default;

  ListVec<uint8_t>& Buffer() noexcept { return buf_; }
  ListVec<uint8_t> Take() noexcept { return std::move(buf_); }

  void Varint(uint64_t v) {
    if (v < 0x80) {
      buf_.push_back(static_cast<uint8_t>(v));
      return;
    }
    uint8_t tmp[10];
    int n = 0;
    while (v >= 0x80) {
      tmp[n++] = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    tmp[n++] = static_cast<uint8_t>(v);
    buf_.insert(buf_.end(), tmp, tmp + n);
  }
  void Tag(int field, int wireType) { Varint((static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(wireType)); }
  // A negative value takes ten bytes (sign-extended to 64 bits), as int32 varints do.
  void Int32(int32_t v) { Varint(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void Int64(int64_t v) { Varint(static_cast<uint64_t>(v)); }
  void SInt64(int64_t v) { Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void Fixed32(uint32_t v) {
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    Raw(b, 4);
  }
  void Float(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Fixed32(u);
  }
  void Fixed64(uint64_t v) {
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    Raw(b, 8);
  }
  void Double(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    Fixed64(u);
  }
  void LengthDelimited(const uint8_t* data, size_t n) {
    Varint(n);
    Raw(data, n);
  }
  void String(std::string_view s) { LengthDelimited(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
  // Bytes as they are, without a header.
  void Raw(const uint8_t* data, size_t n) { buf_.insert(buf_.end(), data, data + n); }

  // Starts a length-prefixed sub-item written by hand; EndSub patches its length prefix.
  size_t BeginSub();
  void EndSub(size_t token);

  // Dynamic-object type numbering over one top-level message: the types in the order the message
  // first met them (type n is entry n - 1).
  std::vector<const TypeInfo*>& DynamicTypes() noexcept { return dynTypes_; }

  static size_t VarintSize(uint64_t v) {
    int bits = 64 - __builtin_clzll(v | 1);
    return static_cast<size_t>((bits + 6) / 7);
  }

 private:
  ListVec<uint8_t> buf_;
  std::vector<const TypeInfo*> dynTypes_;
};

class ProtoReader {
 public:
  ProtoReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  // The next field number of the current message, or 0 at its end.
  int ReadFieldHeader() {
    if (p_ >= end_) {
      field_ = 0;
      return 0;
    }
    return SetHeader(VarintAt());
  }
  // Consumes the next header only when it carries `field`.
  bool TryReadFieldHeader(int field) {
    if (p_ >= end_) return false;
    const uint8_t* save = p_;
    uint64_t h = VarintAt();
    if (static_cast<int64_t>(h >> 3) != field) {
      p_ = save;
      return false;
    }
    SetHeader(h);
    return true;
  }
  int Field() const noexcept { return field_; }
  int Wire() const noexcept { return wire_; }

  void SkipField();

  uint64_t Varint() {
    if (p_ >= end_) return VarintSlow();
    return VarintAt();
  }
  // Integer members accept a varint, or a fixed 32- or 64-bit value.
  uint64_t IntegerBits(int wire) {
    switch (wire) {
      case kVarint:
        return Varint();
      case kFixed32:
        return Fixed32Raw();
      case kFixed64:
        return Fixed64Raw();
      default:
        WrongWireType();
    }
  }
  int32_t Int32(int wire) { return static_cast<int32_t>(static_cast<uint32_t>(IntegerBits(wire))); }
  int64_t Int64(int wire) { return static_cast<int64_t>(IntegerBits(wire)); }
  // Only 0 and 1 are booleans.
  bool Bool(int wire) {
    uint64_t v = IntegerBits(wire);
    if (v > 1) throw InvalidDataError("Unexpected boolean value: " + std::to_string(v));
    return v == 1;
  }
  // A byte fails above 255.
  uint8_t Byte(int wire) {
    uint32_t v = static_cast<uint32_t>(IntegerBits(wire));
    if (v > 255) throw OverflowError("Arithmetic operation resulted in an overflow.");
    return static_cast<uint8_t>(v);
  }
  // A byte enumeration fails at 256 or more; a negative value keeps its low eight bits.
  uint8_t ByteEnum(int wire) {
    int32_t v = Int32(wire);
    if (v >= 256) throw OverflowError("Arithmetic operation resulted in an overflow.");
    return static_cast<uint8_t>(v);
  }
  float Float(int wire) {
    if (wire == kFixed32) {
      uint32_t u = Fixed32Raw();
      float f;
      std::memcpy(&f, &u, 4);
      return f;
    }
    if (wire == kFixed64) {
      uint64_t u = Fixed64Raw();
      double d;
      std::memcpy(&d, &u, 8);
      return static_cast<float>(d);
    }
    WrongWireType();
  }
  double Double(int wire) {
    if (wire == kFixed64) {
      uint64_t u = Fixed64Raw();
      double d;
      std::memcpy(&d, &u, 8);
      return d;
    }
    if (wire == kFixed32) {
      uint32_t u = Fixed32Raw();
      float f;
      std::memcpy(&f, &u, 4);
      return f;
    }
    WrongWireType();
  }
  int64_t SInt64() {
    uint64_t u = Varint();
    return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
  }
  Str String() {
    RequireWire(kLengthDelimited);
    size_t n = Length();
    Str s(std::string_view(reinterpret_cast<const char*>(p_), n));
    p_ += n;
    return s;
  }
  // A length-delimited field's bytes, valid while the input lives.
  std::string_view StringView() {
    RequireWire(kLengthDelimited);
    size_t n = Length();
    std::string_view v(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return v;
  }
  // Appends a length-delimited field's bytes to `bytes` (a null array counts as empty).
  void AppendBytes(Bytes& bytes);

  // A length-delimited field read as a message: returns the outer end for EndSub.
  const uint8_t* StartSub() {
    RequireWire(kLengthDelimited);
    size_t n = Length();
    if (++depth_ > kMaxReadDepth) throw InvalidDataError("Maximum nesting depth exceeded.");
    const uint8_t* outer = end_;
    end_ = p_ + n;
    return outer;
  }
  void EndSub(const uint8_t* outer) {
    if (p_ != end_) throw InvalidDataError("Sub-message not read to its end.");
    end_ = outer;
    --depth_;
  }
  // Inside a packed field: whether another element remains.
  bool HasMore() const noexcept { return p_ < end_; }
  // The elements of the run that starts at the value of the header just read: that value and the
  // fields of the same number right after it, a packed one counted element by element
  // (`packedWire`: the wire type of its elements). Only bytes present in the message count, and
  // a malformed one ends the count (reading them fails then). Reads nothing.
  size_t CountRun(int packedWire) const noexcept;

  DateTime DateTimeBody();
  TimeSpan TimeSpanBody();

  // Dynamic-object type numbers met so far in this top-level message.
  const TypeInfo* DynamicType(int64_t number) const;
  void SetDynamicType(int64_t number, const TypeInfo* type);

  [[noreturn]] void WrongWireType() const;
  void RequireWire(int wire) const {
    if (wire_ != wire) WrongWireType();
  }

 private:
  // Every field's header passes here: the checks stay inline, the failures out of line.
  int SetHeader(uint64_t h) {
    const int wire = static_cast<int>(h & 7);
    const int field = static_cast<int>(h >> 3);
    if (h > 0xFFFFFFFFull || field < 1 || wire == kEndGroup || wire > kFixed32) BadHeader(h);
    field_ = field;
    wire_ = wire;
    return field;
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void BadHeader(uint64_t h);
  // A varint at p_ < end_. One and two bytes (small values and lengths, the headers of fields
  // 16 to 2047) inline; the rest out of line.
  uint64_t VarintAt() {
    if (p_[0] < 0x80) return *p_++;
    if (end_ - p_ >= 2 && p_[1] < 0x80) {
      uint64_t v = (p_[0] & 0x7Fu) | (static_cast<uint64_t>(p_[1]) << 7);
      p_ += 2;
      return v;
    }
    return VarintSlow();
  }
  uint64_t VarintSlow();
  size_t Length() {
    uint64_t n = Varint();
    if (n > static_cast<uint64_t>(end_ - p_)) throw InvalidDataError("Length runs past the end of the message.");
    return static_cast<size_t>(n);
  }
  uint32_t Fixed32Raw() {
    if (end_ - p_ < 4) throw InvalidDataError("Fixed 32-bit value runs past the end of the message.");
    uint32_t v = static_cast<uint32_t>(p_[0]) | (static_cast<uint32_t>(p_[1]) << 8) |
                 (static_cast<uint32_t>(p_[2]) << 16) | (static_cast<uint32_t>(p_[3]) << 24);
    p_ += 4;
    return v;
  }
  uint64_t Fixed64Raw() {
    if (end_ - p_ < 8) throw InvalidDataError("Fixed 64-bit value runs past the end of the message.");
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p_[i];
    p_ += 8;
    return v;
  }
  void SkipGroup(int field);

  const uint8_t* p_;
  const uint8_t* end_;
  int field_ = 0;
  int wire_ = 0;
  int depth_ = 0;
  std::unordered_map<int64_t, const TypeInfo*> dynTypes_;
};

}  // namespace ser
