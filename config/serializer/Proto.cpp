/*
 * Handles the longer protobuf work behind the inline reader and writer calls: multi-byte varints,
 * skipped fields, look-ahead counts, time values and length prefixes. The reader moves one cursor,
 * p_, up to end_, while field_ and wire_ hold the header read last, so a value has to be read or
 * skipped right after its header. Malformed input throws InvalidDataError here, except in
 * CountRun, which just stops counting. Sub-messages and skipped groups share depth_ and so count
 * toward one nesting limit.
 */
#include "config/serializer/Proto.h"

#include "config/serializer/Arena.h"

namespace ser {

namespace {
// The defaults stand for fields left out of the message: a body with no fields means count 0 in
// unit 0 (days), kind 0.
struct CountBody {
  int64_t count = 0;
  uint64_t unit = 0;
  uint64_t kind = 0;
};

// Reads until ReadFieldHeader returns 0 at end_, so the caller must already have narrowed end_ to
// this body with StartSub. A field that appears twice keeps its last value.
CountBody ReadCountBody(ProtoReader& r) {
  CountBody b;
  while (int f = r.ReadFieldHeader()) {
    switch (f) {
      case 1:
        r.RequireWire(kVarint);
        b.count = r.SInt64();
        break;
      case 2:
        r.RequireWire(kVarint);
        b.unit = r.Varint();
        break;
      case 3:
        r.RequireWire(kVarint);
        b.kind = r.Varint();
        break;
      default:
        r.SkipField();
    }
  }
  // Checked after the loop because the fields may come in any order, and count can be judged only
  // once unit is known.
  if (b.kind > 2) throw InvalidDataError("Invalid date-time kind: " + std::to_string(b.kind));
  if (b.unit == kUnitMinMax) {
    if (b.count != 1 && b.count != -1) throw InvalidDataError("Unknown min/max value: " + std::to_string(b.count));
  } else if (b.unit > 5) {
    throw InvalidDataError("Unknown timescale: " + std::to_string(b.unit));
  }
  return b;
}

// count * unit ticks, failing on overflow.
int64_t Ticks(const CountBody& b) {
  int64_t out;
  // The index stays inside kUnitTicks because ReadCountBody rejects units above 5 other than
  // kUnitMinMax, which callers must handle before coming here. Count 3 in unit 5 gives 3 * 1 = 3
  // ticks.
  if (__builtin_mul_overflow(b.count, static_cast<int64_t>(kUnitTicks[b.unit]), &out))
    throw InvalidDataError("Time value out of range.");
  return out;
}
}  // namespace

size_t ProtoWriter::BeginSub() {
  // The token is an index, not a pointer, so it survives the buffer's reallocation. One byte is
  // set aside, which is enough for a body under 128 bytes.
  size_t token = buf_.size();
  buf_.push_back(0);
  return token;
}

void ProtoWriter::EndSub(size_t token) {
  // The placeholder byte is not part of the body. Nested items must end innermost first: the inner
  // prefix may then grow, and the outer length, taken from the buffer's size, includes that
  // growth.
  size_t len = buf_.size() - token - 1;
  if (len < 0x80) {
    buf_[token] = static_cast<uint8_t>(len);
    return;
  }
  uint8_t tmp[10];
  int n = 0;
  uint64_t v = len;
  while (v >= 0x80) {
    tmp[n++] = static_cast<uint8_t>(v | 0x80);
    v >>= 7;
  }
  tmp[n++] = static_cast<uint8_t>(v);
  // The body moves up by the extra prefix bytes before the prefix is written over the gap. A
  // length of 300 encodes as AC 02, so n is 2 and one byte is inserted.
  buf_.insert(buf_.begin() + static_cast<std::ptrdiff_t>(token) + 1, static_cast<size_t>(n - 1), uint8_t{0});
  std::memcpy(buf_.data() + token, tmp, static_cast<size_t>(n));
}

uint64_t ProtoReader::VarintSlow() {
  uint64_t v = 0;
  if (end_ - p_ >= 10) {
    // Room for the longest varint: the same rules without a bound check per byte.
    const uint8_t* p = p_;
    for (int i = 0; i < 10; ++i) {
      uint8_t b = p[i];
      // Nine bytes carry 63 bits, so the tenth has room for bit 63 alone and may be 0 or 1.
      if (i == 9 && b > 1) throw InvalidDataError("Varint overflows 64 bits.");
      v |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
      if (b < 0x80) {
        p_ = p + i + 1;
        return v;
      }
    }
    throw InvalidDataError("Varint longer than ten bytes.");
  }
  for (int i = 0; i < 10; ++i) {
    if (p_ >= end_) throw InvalidDataError("Varint runs past the end of the message.");
    uint8_t b = *p_++;
    if (i == 9 && b > 1) throw InvalidDataError("Varint overflows 64 bits.");
    v |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
    if (b < 0x80) return v;
  }
  throw InvalidDataError("Varint longer than ten bytes.");
}

namespace {
// A varint at p within end, without throwing: false when cut short or longer than ten bytes.
bool PeekVarint(const uint8_t*& p, const uint8_t* end, uint64_t& v) noexcept {
  v = 0;
  for (int i = 0; i < 10 && p < end; ++i) {
    const uint8_t b = *p++;
    v |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
    if (b < 0x80) return true;
  }
  return false;
}
}  // namespace

// Walks copies of p_ and wire_, so the reader stays where it was. field_ must still be the number
// of the run's first header, since later headers are compared with it.
size_t ProtoReader::CountRun(int packedWire) const noexcept {
  const uint8_t* p = p_;
  int wire = wire_;
  size_t n = 0;
  for (;;) {
    if (wire == kLengthDelimited) {
      uint64_t len;
      // The length is compared with the bytes left before it is added to p, so a huge claimed
      // length cannot form a pointer beyond the buffer.
      if (!PeekVarint(p, end_, len) || len > static_cast<uint64_t>(end_ - p)) return n;
      const uint8_t* valueEnd = p + len;
      if (packedWire == kVarint) {
        // Every varint ends at a byte below 0x80.
        for (; p < valueEnd; ++p) n += *p < 0x80;
      } else if (packedWire == kFixed32) {
        n += len / 4;
      } else if (packedWire == kFixed64) {
        n += len / 8;
      } else {
        // Elements that are themselves length-delimited, such as strings, are not packed: one
        // field is one element.
        ++n;
      }
      p = valueEnd;
    } else if (wire == kVarint) {
      uint64_t v;
      if (!PeekVarint(p, end_, v)) return n;
      ++n;
    } else {
      const size_t width = wire == kFixed32 ? 4 : wire == kFixed64 ? 8 : 0;
      if (width == 0 || static_cast<size_t>(end_ - p) < width) return n;
      p += width;
      ++n;
    }
    uint64_t h;
    if (!PeekVarint(p, end_, h) || (h >> 3) != static_cast<uint64_t>(field_)) return n;
    wire = static_cast<int>(h & 7);
  }
}

void ProtoReader::SkipField() {
  switch (wire_) {
    case kVarint:
      Varint();
      return;
    case kFixed64:
      Fixed64Raw();
      return;
    case kFixed32:
      Fixed32Raw();
      return;
    case kLengthDelimited:
      // The right side of a compound assignment is evaluated first (since C++17), so Length has
      // moved p_ past the prefix before the body's size is added.
      p_ += Length();
      return;
    case kStartGroup:
      SkipGroup(field_);
      return;
    default:
      WrongWireType();
  }
}

// Recurses through SkipField for nested groups. The group's number comes by value because field_
// is overwritten by the fields inside.
void ProtoReader::SkipGroup(int field) {
  if (++depth_ > kMaxReadDepth) throw InvalidDataError("Maximum nesting depth exceeded.");
  for (;;) {
    if (p_ >= end_) throw InvalidDataError("Group not closed before the end of the message.");
    // The header is decoded by hand because SetHeader rejects the end-group marker, which is what
    // closes this loop.
    uint64_t h = Varint();
    if (h > 0xFFFFFFFFull) throw InvalidDataError("Field header out of range.");
    int wire = static_cast<int>(h & 7);
    int f = static_cast<int>(h >> 3);
    if (f < 1) throw InvalidDataError("Invalid field number in source data: " + std::to_string(f));
    if (wire == kEndGroup) {
      if (f != field) throw InvalidDataError("End-group marker does not match its group.");
      --depth_;
      return;
    }
    if (wire > kFixed32) throw InvalidDataError("Invalid wire type: " + std::to_string(wire));
    field_ = f;
    wire_ = wire;
    SkipField();
  }
}

void ProtoReader::AppendBytes(Bytes& bytes) {
  RequireWire(kLengthDelimited);
  size_t n = Length();
  // In the read's arena: the array next to the record that holds it, its bytes with the lists'
  // elements.
  if (bytes.IsNull()) bytes = Bytes(MakeShared<ListVec<uint8_t>>());
  // A zero-length field still leaves a non-null, empty array, and a repeated field adds to the
  // bytes already there.
  bytes->insert(bytes->end(), p_, p_ + n);
  p_ += n;
}

DateTime ProtoReader::DateTimeBody() {
  CountBody b = ReadCountBody(*this);
  DateTimeKind kind = static_cast<DateTimeKind>(b.kind);
  if (b.unit == kUnitMinMax) return DateTime(b.count < 0 ? DateTime::MinTicks : DateTime::MaxTicks, kind);
  int64_t ticks;
  // The order matters: ticks is compared with the limits only after the addition is known not to
  // have overflowed. An empty body yields the Unix epoch itself.
  if (__builtin_add_overflow(Ticks(b), DateTime::UnixEpochTicks, &ticks) || ticks < DateTime::MinTicks ||
      ticks > DateTime::MaxTicks)
    throw InvalidDataError("Date-time out of range.");
  return DateTime(ticks, kind);
}

// Shares the date-time body, so an invalid kind fails here too, although a valid one has no effect
// on the result.
TimeSpan ProtoReader::TimeSpanBody() {
  CountBody b = ReadCountBody(*this);
  if (b.unit == kUnitMinMax) return b.count < 0 ? TimeSpan::MinValue() : TimeSpan::MaxValue();
  return TimeSpan(Ticks(b));
}

const TypeInfo* ProtoReader::DynamicType(int64_t number) const {
  auto it = dynTypes_.find(number);
  if (it != dynTypes_.end()) return it->second;
  throw InvalidDataError("Unknown dynamic type number: " + std::to_string(number));
}

void ProtoReader::SetDynamicType(int64_t number, const TypeInfo* type) {
  // A new number is the next free one; repeating a number is allowed only for the same type.
  auto it = dynTypes_.find(number);
  if (it != dynTypes_.end()) {
    if (it->second != type) throw InvalidDataError("Dynamic type number used twice: " + std::to_string(number));
    return;
  }
  // Numbers start at 1 and leave no gaps: with two types registered, the next new number must be
  // 3.
  if (number != static_cast<int64_t>(dynTypes_.size()) + 1)
    throw InvalidDataError("Dynamic type number out of sequence: " + std::to_string(number));
  dynTypes_.emplace(number, type);
}

// Repeats SetHeader's tests one by one to pick the message, so it must be called only for a header
// that failed them. What reaches the last throw is wire type 6 or 7.
void ProtoReader::BadHeader(uint64_t h) {
  if (h > 0xFFFFFFFFull) throw InvalidDataError("Field header out of range.");
  const int wire = static_cast<int>(h & 7);
  const int field = static_cast<int>(h >> 3);
  if (field < 1) throw InvalidDataError("Invalid field number in source data: " + std::to_string(field));
  if (wire == kEndGroup) throw InvalidDataError("Unexpected end-group marker.");
  throw InvalidDataError("Invalid wire type: " + std::to_string(wire));
}

void ProtoReader::WrongWireType() const {
  throw InvalidDataError("Invalid wire-type " + std::to_string(wire_) + " for field " + std::to_string(field_) +
                         "; this usually means the data was written for another type.");
}

}  // namespace ser
