// The wire rules of every member shape, over the type and record descriptors.
#include "config/serializer/Wire.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "config/serializer/TypeRegistry.h"

namespace ser {

namespace {

const SeqOps& Seq(const TypeDesc& t) { return *static_cast<const SeqOps*>(t.ops); }
const MapOps& Maps(const TypeDesc& t) { return *static_cast<const MapOps*>(t.ops); }
const PairOps& Pairs(const TypeDesc& t) { return *static_cast<const PairOps*>(t.ops); }
const RefOps& Refs(const TypeDesc& t) { return *static_cast<const RefOps*>(t.ops); }

bool IsScalar(Shape s) { return s <= Shape::IntEnum; }

const void* At(const void* base, uint32_t offset) { return static_cast<const char*>(base) + offset; }
void* At(void* base, uint32_t offset) { return static_cast<char*>(base) + offset; }
const void* SelfOf(const RecordDesc& d, const void* root) { return d.ops->self(const_cast<void*>(root)); }

int ScalarWire(Shape s) { return s == Shape::Float ? kFixed32 : s == Shape::Double ? kFixed64 : kVarint; }
// The key of a list's or array's elements under `tag`.
uint64_t SeqKey(int tag, const TypeDesc& t) { return WireKey(tag, WireOf(t.a->shape)); }

// ------------------------------------------------------------------ the sink of a write

// Appends a value's bytes to the writer's buffer in one walk. A sub-message takes room for its
// length prefix when it begins: as many bytes as the last sub-message closed at the same depth
// needed (one at first). When it ends needing another width, its bytes move by the difference.
// Sub-messages side by side at one depth are mostly of one size (the elements of a list, the
// entries of a map), so a list of long records moves its first element only, where one byte for
// every prefix moved each element of 128 bytes or more.
//
// Room is checked where a field, an element or an entry begins (Slack) and by the writes of any
// length (Raw, Begin, End); every check leaves kSlack bytes, more than the fixed-size writes
// between two checks can take (a tag, a value and another tag and value at most).
class Out {
 public:
  static constexpr size_t kSlack = 64;

  Out(ListVec<uint8_t>& buf, std::vector<const TypeInfo*>& dyn) : buf_(buf), dyn_(dyn) {
    std::memset(widths_, 1, sizeof widths_);
    // The thread's room of its last write, when no write on this thread is using it.
    Spare& spare = ThreadSpare();
    if (spare.data) {
      data_ = std::move(spare.data);
      p_ = data_.get();
      end_ = p_ + spare.size;
    }
    Room(kSlack);
  }
  ~Out() {
    Spare& spare = ThreadSpare();
    const size_t size = static_cast<size_t>(end_ - data_.get());
    if (!spare.data && size <= kKeptRoom) {
      spare.data = std::move(data_);
      spare.size = size;
    }
  }
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;

  // Appends what was written to the writer's buffer.
  void Finish() { buf_.insert(buf_.end(), data_.get(), p_); }

  [[gnu::always_inline]] void Slack() { Room(kSlack); }

  // The writes go through a local pointer: a byte store may alias any object, this one's cursor
  // included, so stores through the member itself would reload it after every byte.
  [[gnu::always_inline]] void Varint(uint64_t v) {
    Fits(10);
    p_ = StoreVarint(p_, v);
  }
  [[gnu::always_inline]] void Tag(int field, int wire) {
    Varint((static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(wire));
  }
  // A field key made ahead (WireKey): one store of all its bytes, then the cursor moves past the
  // ones it has.
  [[gnu::always_inline]] void Key(uint64_t key) {
    Fits(8);
    p_ = StoreKey(p_, key);
  }
  // A key and its value in one write: the cursor stays in a register from the key's first byte
  // to the value's last, instead of going through memory after each of them.
  [[gnu::always_inline]] void KeyVarint(uint64_t key, uint64_t v) {
    Fits(18);
    p_ = StoreVarint(StoreKey(p_, key), v);
  }
  [[gnu::always_inline]] void KeyFixed32(uint64_t key, uint32_t v) {
    Fits(12);
    p_ = StoreFixed32(StoreKey(p_, key), v);
  }
  // A key, a length and that many bytes (a string's text), after one check of the room.
  [[gnu::always_inline]] void KeyBytes(uint64_t key, const uint8_t* data, size_t n) {
    Room(n + 16 + kSlack);
    p_ = StoreKeyBytes(p_, key, data, n);
  }
  // Fixed-size values are little-endian on the wire.
  void Fixed32(uint32_t v) {
    Fits(4);
    p_ = StoreFixed32(p_, v);
  }
  void Fixed64(uint64_t v) {
    Fits(8);
    p_ = StoreFixed64(p_, v);
  }
  void Raw(const uint8_t* data, size_t n) {
    Room(n + kSlack);
    uint8_t* p = p_;
    Copy(p, data, n);
    p_ = p + n;
  }
  // Starts a length-prefixed sub-item; `object` names the instance about to be written (or null)
  // so that an object containing itself is caught. Returns the place of the prefix for End.
  size_t Begin(const void* object) {
    if (object && depth_ >= static_cast<size_t>(kRecursionCheckDepth)) CheckOpen(object);
    size_t width = 1;
    if (depth_ < kShallow) {
      shallow_[depth_] = object;
      width = widths_[depth_];
    } else {
      open_.push_back(object);
    }
    ++depth_;
    Room(width + kSlack);
    const size_t at = static_cast<size_t>(p_ - data_.get());
    p_ += width;
    // The place of the prefix and its width.
    return (at << 4) | width;
  }
  void End(size_t token) {
    --depth_;
    if (depth_ >= kShallow) open_.pop_back();
    const size_t at = token >> 4;
    const size_t width = token & 15;
    const size_t len = static_cast<size_t>(p_ - data_.get()) - at - width;
    // Most sub-items are short and got the one byte they need: the width this depth guessed
    // stays right, and nothing moves.
    if (len < 0x80 && width == 1) {
      data_[at] = static_cast<uint8_t>(len);
      Room(kSlack);
      return;
    }
    EndLong(at, width, len);
  }
  // A sub-item that stays under 128 bytes and within the slack of the last check (a map entry of
  // two scalars, a date-time): a one-byte prefix and none of the bookkeeping of Begin and End.
  [[gnu::always_inline]] size_t BeginShort() {
    Fits(1);
    const size_t at = static_cast<size_t>(p_ - data_.get());
    ++p_;
    return at;
  }
  [[gnu::always_inline]] void EndShort(size_t at) {
    data_[at] = static_cast<uint8_t>(static_cast<size_t>(p_ - data_.get()) - at - 1);
  }
  std::vector<const TypeInfo*>& Dynamic() { return dyn_; }
  // The type-table entry last found for a dynamic object's type and the entry of its root type
  // (a message usually holds many objects of a few types).
  const std::type_info* lastType = nullptr;
  const TypeInfo* lastInfo = nullptr;
  const TypeInfo* lastRoot = nullptr;

 private:
  // Stores a key made ahead (all eight bytes at once) and returns the place after its bytes.
  [[gnu::always_inline]] static uint8_t* StoreKey(uint8_t* p, uint64_t key) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, &key, 8);
    } else {
      for (int i = 0; i < 5; ++i) p[i] = static_cast<uint8_t>(key >> (8 * i));
    }
    return p + (key >> 56);
  }
  // Stores a varint and returns the place after its last byte.
  [[gnu::always_inline]] static uint8_t* StoreVarint(uint8_t* p, uint64_t v) {
    while (v >= 0x80) {
      *p++ = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    *p++ = static_cast<uint8_t>(v);
    return p;
  }
  // Fixed-size values are little-endian on the wire.
  [[gnu::always_inline]] static uint8_t* StoreFixed32(uint8_t* p, uint32_t v) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, &v, 4);
    } else {
      for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
    return p + 4;
  }
  [[gnu::always_inline]] static uint8_t* StoreFixed64(uint8_t* p, uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, &v, 8);
    } else {
      for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
    return p + 8;
  }
  // A key, a length and that many bytes, in room already made; returns the place after them.
  [[gnu::always_inline]] static uint8_t* StoreKeyBytes(uint8_t* p, uint64_t key, const uint8_t* data, size_t n) {
    p = StoreVarint(StoreKey(p, key), n);
    Copy(p, data, n);
    return p + n;
  }
  // Short runs (most strings) as two overlapping fixed-size copies instead of a call or a byte
  // loop.
  [[gnu::always_inline]] static void Copy(uint8_t* p, const uint8_t* data, size_t n) {
    if (n > 16) {
      std::memcpy(p, data, n);
    } else if (n >= 8) {
      std::memcpy(p, data, 8);
      std::memcpy(p + n - 8, data + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(p, data, 4);
      std::memcpy(p + n - 4, data + n - 4, 4);
    } else {
      for (size_t i = 0; i < n; ++i) p[i] = data[i];
    }
  }
  [[gnu::always_inline]] void Room(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) Grow(n);
  }
  // A fixed-size write stays within the slack of the last check.
  [[gnu::always_inline]] void Fits([[maybe_unused]] size_t n) const {
#ifndef NDEBUG
    if (static_cast<size_t>(end_ - p_) < n) std::abort();
#endif
  }
  // Room kept for the thread's next write, so that writes in a row do not allocate, fault in and
  // free their room each time; a write that needed more than this keeps none.
  static constexpr size_t kKeptRoom = size_t{4} << 20;
  struct Spare {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
  };
  static Spare& ThreadSpare() {
    thread_local Spare spare;
    return spare;
  }

  // A sub-item of 128 bytes or more, or one whose depth guessed a wider prefix: its bytes move
  // when it needs another width than the guess, which the next sub-item at this depth takes.
  [[gnu::noinline]] void EndLong(size_t at, size_t width, size_t len) {
    const size_t need = ProtoWriter::VarintSize(len);
    if (need != width) {
      if (need > width) Room(need - width + kSlack);
      uint8_t* body = data_.get() + at + width;
      std::memmove(data_.get() + at + need, body, len);
      p_ = data_.get() + at + need + len;
    } else {
      Room(kSlack);
    }
    if (depth_ < kShallow) widths_[depth_] = static_cast<uint8_t>(need);
    StoreVarint(data_.get() + at, len);
  }

  // The bytes are written into room of our own, never cleared first, and appended at the end.
  [[gnu::noinline]] void Grow(size_t n) {
    const size_t used = static_cast<size_t>(p_ - data_.get());
    const size_t size = std::max({used + n, static_cast<size_t>(end_ - data_.get()) * 2, size_t{256}});
    std::unique_ptr<uint8_t[]> next(new uint8_t[size]);
    if (used) std::memcpy(next.get(), data_.get(), used);
    data_ = std::move(next);
    p_ = data_.get() + used;
    end_ = data_.get() + size;
  }

  // An object containing itself shows as one already open; looked for only once the sub-items
  // are deep, as a real tree is shallow.
  [[gnu::noinline]] void CheckOpen(const void* object) const {
    const size_t shallow = std::min(depth_, kShallow);
    if (std::find(shallow_, shallow_ + shallow, object) != shallow_ + shallow ||
        std::find(open_.begin(), open_.end(), object) != open_.end()) {
      throw InvalidOperationError("Possible recursion detected (offset: " + std::to_string(depth_) +
                                  " level(s)): an object contains itself.");
    }
  }

  friend class Run;

  ListVec<uint8_t>& buf_;
  std::vector<const TypeInfo*>& dyn_;
  // The object each open sub-item writes, by depth (null for one that is no object): the first
  // kShallow in place (no growth check for a shallow tree), any deeper ones in open_.
  static constexpr size_t kShallow = 32;
  const void* shallow_[kShallow];
  std::vector<const void*> open_;
  size_t depth_ = 0;  // the open sub-items
  // The prefix width the last sub-item closed at each of the first kShallow depths needed
  // (deeper ones guess one byte).
  uint8_t widths_[kShallow];
  std::unique_ptr<uint8_t[]> data_;
  uint8_t* p_ = nullptr;
  uint8_t* end_ = nullptr;
};

// A run of writes that keeps the cursor and the end of the room in registers: Out's own cursor
// is a member, and a byte store may alias it, so each of its writes stores the cursor and the
// next loads it back, one after the other. A run takes the cursor where it starts, gives it back
// with Put before the sink writes anything else (a sub-message, a list, a map), and takes it
// again with Take. Room is checked as the sink does: Slack where a field, an element or an entry
// begins, every write of any length for itself.
class Run {
 public:
  static constexpr size_t kSlack = Out::kSlack;

  explicit Run(Out& out) : out_(out), p_(out.p_), end_(out.end_) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  [[gnu::always_inline]] void Put() { out_.p_ = p_; }
  [[gnu::always_inline]] void Take() {
    p_ = out_.p_;
    end_ = out_.end_;
  }

  [[gnu::always_inline]] void Slack() { Room(kSlack); }
  [[gnu::always_inline]] void Varint(uint64_t v) { p_ = Out::StoreVarint(p_, v); }
  [[gnu::always_inline]] void Tag(int field, int wire) {
    Varint((static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(wire));
  }
  [[gnu::always_inline]] void Key(uint64_t key) { p_ = Out::StoreKey(p_, key); }
  [[gnu::always_inline]] void KeyVarint(uint64_t key, uint64_t v) { p_ = Out::StoreVarint(Out::StoreKey(p_, key), v); }
  [[gnu::always_inline]] void KeyFixed32(uint64_t key, uint32_t v) {
    p_ = Out::StoreFixed32(Out::StoreKey(p_, key), v);
  }
  [[gnu::always_inline]] void KeyBytes(uint64_t key, const uint8_t* data, size_t n) {
    Room(n + 16 + kSlack);
    p_ = Out::StoreKeyBytes(p_, key, data, n);
  }
  [[gnu::always_inline]] void Fixed32(uint32_t v) { p_ = Out::StoreFixed32(p_, v); }
  [[gnu::always_inline]] void Fixed64(uint64_t v) { p_ = Out::StoreFixed64(p_, v); }
  // A sub-item within the slack of the last check (see Out::BeginShort).
  [[gnu::always_inline]] uint8_t* BeginShort() { return p_++; }
  [[gnu::always_inline]] void EndShort(uint8_t* at) { *at = static_cast<uint8_t>(p_ - at - 1); }

 private:
  // The room is grown through the sink; the run's cursor is passed by value, so that its own
  // place never escapes and stays a register.
  [[gnu::always_inline]] void Room(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) {
      p_ = Grown(out_, p_, n);
      end_ = out_.end_;
    }
  }
  [[gnu::noinline]] static uint8_t* Grown(Out& out, uint8_t* p, size_t n) {
    out.p_ = p;
    out.Grow(n);
    return out.p_;
  }

  Out& out_;
  uint8_t* p_;
  uint8_t* end_;
};

template <class S>
void Int32(S& w, int32_t v) {
  w.Varint(static_cast<uint64_t>(static_cast<int64_t>(v)));
}
template <class S>
void SInt64(S& w, int64_t v) {
  w.Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
template <class S>
void Float(S& w, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  w.Fixed32(u);
}
template <class S>
void Double(S& w, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  w.Fixed64(u);
}
template <class S>
void String(S& w, const std::string& s) {
  w.Varint(s.size());
  w.Raw(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
// A string under a key made ahead.
template <class S>
[[gnu::always_inline]] inline void KeyString(S& w, uint64_t key, const std::string& s) {
  w.KeyBytes(key, reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// ------------------------------------------------------------------ writing

// Count and unit of a tick delta in the largest unit that divides it exactly (the divisions by
// constants compile to multiplications).
template <class S>
void CountBody(S& w, int64_t delta) {
  // Each unit is a whole number of the one below it.
  int unit;
  int64_t count;
  if (delta % TimeSpan::TicksPerMillisecond != 0) {
    unit = 5;
    count = delta;
  } else if (delta % TimeSpan::TicksPerSecond != 0) {
    unit = 4;
    count = delta / TimeSpan::TicksPerMillisecond;
  } else if (delta % TimeSpan::TicksPerMinute != 0) {
    unit = 3;
    count = delta / TimeSpan::TicksPerSecond;
  } else if (delta % TimeSpan::TicksPerHour != 0) {
    unit = 2;
    count = delta / TimeSpan::TicksPerMinute;
  } else if (delta % TimeSpan::TicksPerDay != 0) {
    unit = 1;
    count = delta / TimeSpan::TicksPerHour;
  } else {
    unit = 0;
    count = delta / TimeSpan::TicksPerDay;
  }
  if (count != 0) {
    w.Tag(1, kVarint);
    SInt64(w, count);
  }
  if (unit != 0) {
    w.Tag(2, kVarint);
    w.Varint(static_cast<uint64_t>(unit));
  }
}

template <class S>
void MinMaxBody(S& w, int sign) {
  w.Tag(1, kVarint);
  SInt64(w, sign);
  w.Tag(2, kVarint);
  w.Varint(kUnitMinMax);
}

// The clock reading is taken as it is: the kind is neither converted nor written.
template <class S>
void DateTimeBody(S& w, const DateTime& d) {
  if (d.ticks == DateTime::MinTicks) return MinMaxBody(w, -1);
  if (d.ticks == DateTime::MaxTicks) return MinMaxBody(w, 1);
  CountBody(w, d.ticks - DateTime::UnixEpochTicks);
}

template <class S>
void TimeSpanBody(S& w, const TimeSpan& t) {
  if (t.ticks == INT64_MIN) return MinMaxBody(w, -1);
  if (t.ticks == INT64_MAX) return MinMaxBody(w, 1);
  CountBody(w, t.ticks);
}

// A scalar's value, written also when it is 0 or false (list elements, pair items, roots).
template <class S>
void WriteScalarValue(S& w, Shape s, const void* v) {
  switch (s) {
    case Shape::Bool:
      w.Varint(*static_cast<const bool*>(v) ? 1 : 0);
      return;
    case Shape::Float:
      Float(w, *static_cast<const float*>(v));
      return;
    case Shape::Double:
      Double(w, *static_cast<const double*>(v));
      return;
    case Shape::Int32:
    case Shape::IntEnum:
      Int32(w, *static_cast<const int32_t*>(v));
      return;
    case Shape::Int64:
      w.Varint(static_cast<uint64_t>(*static_cast<const int64_t*>(v)));
      return;
    case Shape::Byte:
    case Shape::ByteEnum:
      w.Varint(*static_cast<const uint8_t*>(v));
      return;
    default:
      throw InvalidOperationError("not a scalar");
  }
}

// A scalar under a key made ahead, written also at 0; the commonest shapes as one write.
template <class S>
[[gnu::always_inline]] inline void WriteScalarItem(S& w, uint64_t key, Shape s, const void* v) {
  switch (s) {
    case Shape::Int32:
    case Shape::IntEnum:
      w.KeyVarint(key, static_cast<uint64_t>(static_cast<int64_t>(*static_cast<const int32_t*>(v))));
      return;
    case Shape::Int64:
      w.KeyVarint(key, static_cast<uint64_t>(*static_cast<const int64_t*>(v)));
      return;
    case Shape::Byte:
    case Shape::ByteEnum:
      w.KeyVarint(key, *static_cast<const uint8_t*>(v));
      return;
    case Shape::Float:
      w.KeyFixed32(key, std::bit_cast<uint32_t>(*static_cast<const float*>(v)));
      return;
    default:
      w.Key(key);
      WriteScalarValue(w, s, v);
  }
}

// One scalar as a field of its own: the tag with the scalar's wire type, then the value.
template <class S>
void WriteScalarField(S& w, int tag, Shape s, const void* v) {
  w.Tag(tag, ScalarWire(s));
  WriteScalarValue(w, s, v);
}

bool ScalarIsZero(Shape s, const void* v) {
  switch (s) {
    case Shape::Bool:
      return !*static_cast<const bool*>(v);
    case Shape::Float: {
      float f = *static_cast<const float*>(v);
      return f == 0.0f;  // NaN is written
    }
    case Shape::Double:
      return *static_cast<const double*>(v) == 0.0;
    case Shape::Int32:
    case Shape::IntEnum:
      return *static_cast<const int32_t*>(v) == 0;
    case Shape::Int64:
      return *static_cast<const int64_t*>(v) == 0;
    default:
      return *static_cast<const uint8_t*>(v) == 0;
  }
}

template <class S>
void WriteRecordBody(const RecordDesc& d, const void* root, S& w);

// A scalar record member: left out at its zero. `key` carries the scalar's wire type.
template <class S>
[[gnu::always_inline]] inline void WriteScalarMember(S& w, uint64_t key, Shape shape, const void* v) {
  switch (shape) {
    case Shape::Int32:
    case Shape::IntEnum:
      if (int32_t x = *static_cast<const int32_t*>(v)) w.KeyVarint(key, static_cast<uint64_t>(static_cast<int64_t>(x)));
      return;
    case Shape::Int64:
      if (int64_t x = *static_cast<const int64_t*>(v)) w.KeyVarint(key, static_cast<uint64_t>(x));
      return;
    case Shape::Byte:
    case Shape::ByteEnum:
      if (uint8_t x = *static_cast<const uint8_t*>(v)) w.KeyVarint(key, x);
      return;
    case Shape::Bool:
      if (*static_cast<const bool*>(v)) w.KeyVarint(key, 1);
      return;
    case Shape::Float: {
      float x = *static_cast<const float*>(v);
      if (x != 0.0f) w.KeyFixed32(key, std::bit_cast<uint32_t>(x));  // NaN is written
      return;
    }
    default:
      // Any other scalar shape through the general scalar rules.
      if (!ScalarIsZero(shape, v)) {
        w.Key(key);
        WriteScalarValue(w, shape, v);
      }
      return;
  }
}

template <class S>
void WriteMember(S& w, int tag, const void* v, const TypeDesc& t, MapForm form);
template <class S>
void WriteDynamicBody(const AnyObject& value, S& w);

template <class S>
[[gnu::always_inline]] inline void WriteRecordSub(S& w, uint64_t key, const RecordDesc& d, const void* root) {
  w.Key(key);
  size_t tok = w.Begin(root);
  WriteRecordBody(*d.root, root, w);
  w.End(tok);
}

// A string element and a record element (the caller checked the room): a null one fails a
// list and is skipped by an array.
template <class S>
[[gnu::always_inline]] inline void WriteStringElement(S& w, uint64_t key, const void* e, bool isArray) {
  const Str& s = *static_cast<const Str*>(e);
  if (s.IsNull()) {
    if (isArray) return;
    throw ArgumentNullError("value");
  }
  KeyString(w, key, *s.Ptr());
}
template <class S>
[[gnu::always_inline]] inline void WriteRecordElement(S& w, uint64_t key, const void* e, const RefOps& refs,
                                                      const RecordDesc& record, bool isArray) {
  const void* root = refs.get(e);
  if (!root) {
    if (isArray) return;
    throw NullReferenceError("A list element was null; lists of records cannot hold null.");
  }
  WriteRecordSub(w, key, record, root);
}

// A date-time as a sub-message (the caller checked the room): two fields of at most eleven and
// two bytes, a short sub-item.
template <class S>
[[gnu::always_inline]] inline void WriteDateTimeElement(S& w, uint64_t key, const void* e) {
  w.Key(key);
  const auto at = w.BeginShort();
  DateTimeBody(w, *static_cast<const DateTime*>(e));
  w.EndShort(at);
}

// A time span likewise.
template <class S>
[[gnu::always_inline]] inline void WriteTimeSpanElement(S& w, uint64_t key, const void* e) {
  w.Key(key);
  const auto at = w.BeginShort();
  TimeSpanBody(w, *static_cast<const TimeSpan*>(e));
  w.EndShort(at);
}

// One element of a list or array: written also at 0; a null element fails a list and is
// skipped by an array. `key` carries the element's wire type.
template <class S>
void WriteElement(S& w, uint64_t key, const void* e, const TypeDesc& t, bool isArray) {
  w.Slack();
  switch (t.shape) {
    case Shape::String:
      return WriteStringElement(w, key, e, isArray);
    case Shape::Record:
      return WriteRecordElement(w, key, e, Refs(t), *t.record, isArray);
    case Shape::Value: {
      w.Key(key);
      size_t tok = w.Begin(nullptr);
      WriteRecordBody(*t.record, e, w);
      w.End(tok);
      return;
    }
    case Shape::DateTime:
      return WriteDateTimeElement(w, key, e);
    case Shape::TimeSpan:
      return WriteTimeSpanElement(w, key, e);
    default:
      if (IsScalar(t.shape)) {
        w.Key(key);
        WriteScalarValue(w, t.shape, e);
        return;
      }
      throw InvalidOperationError("unsupported list element type");
  }
}

template <class S>
void WriteSeq(S& w, uint64_t key, const void* v, const TypeDesc& t) {
  const SeqOps& ops = Seq(t);
  const void* first = nullptr;
  size_t n = 0;
  const void* vec = ops.view(v, &first, &n);
  if (!vec) return;
  const TypeDesc& elem = *t.a;
  const bool isArray = t.shape == Shape::Array;
  if (ops.stride == 0) {
    struct Ctx {
      S& w;
      uint64_t key;
      const TypeDesc& elem;
      bool isArray;
    } ctx{w, key, elem, isArray};
    ops.forEach(vec, &ctx, [](void* c, const void* e) {
      Ctx& x = *static_cast<Ctx*>(c);
      WriteElement(x.w, x.key, e, x.elem, x.isArray);
    });
    return;
  }
  const char* e = static_cast<const char*>(first);
  const size_t stride = ops.stride;
  switch (elem.shape) {
    case Shape::Int32:
    case Shape::IntEnum: {
      Run run(w);
      for (size_t i = 0; i < n; ++i, e += stride) {
        run.Slack();
        run.KeyVarint(key, static_cast<uint64_t>(static_cast<int64_t>(*reinterpret_cast<const int32_t*>(e))));
      }
      run.Put();
      return;
    }
    case Shape::Float: {
      Run run(w);
      for (size_t i = 0; i < n; ++i, e += stride) {
        run.Slack();
        run.KeyFixed32(key, std::bit_cast<uint32_t>(*reinterpret_cast<const float*>(e)));
      }
      run.Put();
      return;
    }
    case Shape::String: {
      Run run(w);
      for (size_t i = 0; i < n; ++i, e += stride) {
        run.Slack();
        WriteStringElement(run, key, e, isArray);
      }
      run.Put();
      return;
    }
    case Shape::DateTime: {
      Run run(w);
      for (size_t i = 0; i < n; ++i, e += stride) {
        run.Slack();
        WriteDateTimeElement(run, key, e);
      }
      run.Put();
      return;
    }
    case Shape::Value: {
      const RecordDesc& record = *elem.record;
      for (size_t i = 0; i < n; ++i, e += stride) {
        w.Slack();
        w.Key(key);
        size_t tok = w.Begin(nullptr);
        WriteRecordBody(record, e, w);
        w.End(tok);
      }
      return;
    }
    case Shape::Record: {
      const RefOps& refs = Refs(elem);
      const RecordDesc& record = *elem.record;
      for (size_t i = 0; i < n; ++i, e += stride) {
        w.Slack();
        WriteRecordElement(w, key, e, refs, record, isArray);
      }
      return;
    }
    default:
      if (IsScalar(elem.shape)) {
        for (size_t i = 0; i < n; ++i, e += stride) {
          w.Slack();
          w.Key(key);
          WriteScalarValue(w, elem.shape, e);
        }
        return;
      }
  }
  for (size_t i = 0; i < n; ++i, e += stride) WriteElement(w, key, e, elem, isArray);
}

// A key or value inside a pair-form entry: value types always, strings and records when not
// null, a list one field per element, a map one pair-form entry per inner entry.
template <class S>
void WritePairItem(S& w, int tag, const void* v, const TypeDesc& t) {
  w.Slack();
  switch (t.shape) {
    case Shape::DateTime:
    case Shape::TimeSpan:
    case Shape::Value:
      WriteElement(w, WireKey(tag, kLengthDelimited), v, t, false);
      return;
    case Shape::String:
      if (!static_cast<const Str*>(v)->IsNull()) WriteElement(w, WireKey(tag, kLengthDelimited), v, t, false);
      return;
    case Shape::Record:
      if (Refs(t).get(v)) WriteElement(w, WireKey(tag, kLengthDelimited), v, t, false);
      return;
    case Shape::Bytes: {
      const Bytes& b = *static_cast<const Bytes*>(v);
      if (!b.IsNull()) {
        w.Tag(tag, kLengthDelimited);
        w.Varint(b->size());
        w.Raw(b->data(), b->size());
      }
      return;
    }
    case Shape::List:
    case Shape::Array:
      WriteSeq(w, SeqKey(tag, t), v, t);
      return;
    case Shape::Map:
      WriteMember(w, tag, v, t, MapForm::Pair);
      return;
    default:
      if (IsScalar(t.shape)) {
        WriteScalarField(w, tag, t.shape, v);
        return;
      }
      throw InvalidOperationError("unsupported pair item type");
  }
}

// A key or value inside an inline entry: the member rules, and an empty string is left out.
template <class S>
void WriteInlineItem(S& w, int tag, const void* v, const TypeDesc& t) {
  w.Slack();
  if (IsScalar(t.shape)) {
    WriteScalarMember(w, WireKey(tag, WireOf(t.shape)), t.shape, v);
    return;
  }
  if (t.shape == Shape::String) {
    const Str& s = *static_cast<const Str*>(v);
    if (!s.IsNullOrEmpty()) KeyString(w, WireKey(tag, kLengthDelimited), *s.Ptr());
    return;
  }
  if (t.shape == Shape::Record) {
    if (const void* root = Refs(t).get(v)) WriteRecordSub(w, WireKey(tag, kLengthDelimited), *t.record, root);
    return;
  }
  WriteMember(w, tag, v, t, MapForm::Pair);
}

template <class S>
void WriteMapEntries(S& w, uint64_t key, const void* map, const TypeDesc& t, bool inlineForm) {
  if (IsScalar(t.a->shape) && IsScalar(t.b->shape)) {
    // Scalar keys and values: an entry's key, prefix and two fields take at most 28 bytes.
    struct ScalarCtx {
      S& w;
      uint64_t key;
      Shape keyShape;
      Shape valueShape;
      uint64_t keyKey;
      uint64_t valueKey;
    } ctx{w, key, t.a->shape, t.b->shape, WireKey(1, WireOf(t.a->shape)), WireKey(2, WireOf(t.b->shape))};
    if (inlineForm) {
      Maps(t).forEach(map, &ctx, [](void* c, const void* k, const void* v) {
        ScalarCtx& x = *static_cast<ScalarCtx*>(c);
        Run run(x.w);
        run.Slack();
        run.Key(x.key);
        uint8_t* at = run.BeginShort();
        WriteScalarMember(run, x.keyKey, x.keyShape, k);
        WriteScalarMember(run, x.valueKey, x.valueShape, v);
        run.EndShort(at);
        run.Put();
      });
    } else {
      Maps(t).forEach(map, &ctx, [](void* c, const void* k, const void* v) {
        ScalarCtx& x = *static_cast<ScalarCtx*>(c);
        Run run(x.w);
        run.Slack();
        run.Key(x.key);
        uint8_t* at = run.BeginShort();
        WriteScalarItem(run, x.keyKey, x.keyShape, k);
        WriteScalarItem(run, x.valueKey, x.valueShape, v);
        run.EndShort(at);
        run.Put();
      });
    }
    return;
  }
  struct Ctx {
    S& w;
    uint64_t key;
    const TypeDesc& t;
    bool inlineForm;
    uint64_t keyKey;
  } ctx{w, key, t, inlineForm, WireKey(1, WireOf(t.a->shape))};
  if (IsScalar(t.a->shape)) {
    // A scalar key (within the slack Begin leaves) in a run, by the rules of its form; the value
    // by the item rules.
    Maps(t).forEach(map, &ctx, [](void* c, const void* k, const void* v) {
      Ctx& x = *static_cast<Ctx*>(c);
      x.w.Slack();
      x.w.Key(x.key);
      size_t tok = x.w.Begin(nullptr);
      Run run(x.w);
      if (x.inlineForm) {
        WriteScalarMember(run, x.keyKey, x.t.a->shape, k);
        run.Put();
        WriteInlineItem(x.w, 2, v, *x.t.b);
      } else {
        WriteScalarItem(run, x.keyKey, x.t.a->shape, k);
        run.Put();
        WritePairItem(x.w, 2, v, *x.t.b);
      }
      x.w.End(tok);
    });
    return;
  }
  Maps(t).forEach(map, &ctx, [](void* c, const void* k, const void* v) {
    Ctx& x = *static_cast<Ctx*>(c);
    x.w.Slack();
    x.w.Key(x.key);
    size_t tok = x.w.Begin(nullptr);
    if (x.inlineForm) {
      WriteInlineItem(x.w, 1, k, *x.t.a);
      WriteInlineItem(x.w, 2, v, *x.t.b);
    } else {
      WritePairItem(x.w, 1, k, *x.t.a);
      WritePairItem(x.w, 2, v, *x.t.b);
    }
    x.w.End(tok);
  });
}

// A record member: left out at its zero (scalars), when null (references), when empty (lists,
// maps); date-times and value records always written.
template <class S>
void WriteMember(S& w, int tag, const void* v, const TypeDesc& t, MapForm form) {
  switch (t.shape) {
    case Shape::String: {
      const Str& s = *static_cast<const Str*>(v);
      if (!s.IsNull()) {
        w.Tag(tag, kLengthDelimited);
        String(w, *s.Ptr());
      }
      return;
    }
    case Shape::Bytes:
      WritePairItem(w, tag, v, t);
      return;
    case Shape::DateTime:
    case Shape::Value:
      WriteElement(w, WireKey(tag, kLengthDelimited), v, t, false);
      return;
    case Shape::TimeSpan:
      if (static_cast<const TimeSpan*>(v)->ticks != 0) WriteElement(w, WireKey(tag, kLengthDelimited), v, t, false);
      return;
    case Shape::Object: {
      const AnyObject& o = *static_cast<const AnyObject*>(v);
      if (!o.IsNull()) {
        w.Tag(tag, kLengthDelimited);
        size_t tok = w.Begin(o.Identity());
        WriteDynamicBody(o, w);
        w.End(tok);
      }
      return;
    }
    case Shape::Record: {
      const void* root = Refs(t).get(v);
      if (root) WriteRecordSub(w, WireKey(tag, kLengthDelimited), *t.record, root);
      return;
    }
    case Shape::List:
    case Shape::Array:
      WriteSeq(w, SeqKey(tag, t), v, t);
      return;
    case Shape::Map: {
      // An empty map writes no entry.
      if (const void* m = Maps(t).map(v))
        WriteMapEntries(w, WireKey(tag, kLengthDelimited), m, t, form == MapForm::Inline);
      return;
    }
    case Shape::Pair:
      throw InvalidOperationError("unsupported member type");
    default:
      WriteScalarMember(w, WireKey(tag, WireOf(t.shape)), t.shape, v);
      return;
  }
}

// The members that write through the sink itself (lists, maps, sub-messages, the general rules),
// one dispatch on the row's kind; the caller checked the room.
template <class S>
void WriteField(S& w, const FieldDesc& f, const void* v) {
  switch (f.kind) {
    case RowKind::Seq:
      return WriteSeq(w, f.key, v, *f.type);
    case RowKind::Record:
      if (const void* root = Refs(*f.type).get(v)) WriteRecordSub(w, f.key, *f.type->record, root);
      return;
    case RowKind::InlineMap:
    case RowKind::PairMap:
      // An empty map writes no entry.
      if (const void* m = Maps(*f.type).map(v)) WriteMapEntries(w, f.key, m, *f.type, f.kind == RowKind::InlineMap);
      return;
    default:
      break;
  }
  if (f.always) {
    if (f.type->shape == Shape::TimeSpan) {
      WriteElement(w, f.key, v, *f.type, false);
      return;
    }
    WriteScalarField(w, f.tag, f.type->shape, v);
    return;
  }
  if (f.only && !IsScalar(f.type->shape) && f.type->shape != Shape::String)
    CheckDynamicNamespace(*static_cast<const AnyObject*>(v), f.only, false);
  // The shapes below take the member rules with the row's own key (WriteMember makes it again).
  switch (f.type->shape) {
    case Shape::DateTime:
      return WriteDateTimeElement(w, f.key, v);
    case Shape::TimeSpan:
      if (static_cast<const TimeSpan*>(v)->ticks != 0) WriteTimeSpanElement(w, f.key, v);
      return;
    case Shape::Value: {
      w.Key(f.key);
      size_t tok = w.Begin(nullptr);
      WriteRecordBody(*f.type->record, v, w);
      w.End(tok);
      return;
    }
    case Shape::Bytes: {
      const Bytes& b = *static_cast<const Bytes*>(v);
      if (!b.IsNull()) w.KeyBytes(f.key, b->data(), b->size());
      return;
    }
    default:
      WriteMember(w, f.tag, v, *f.type, f.form);
  }
}

// Records of more members than this have their members' lines asked for ahead.
constexpr int kPrefetchedFields = 4;

// A record's own members (and, for a record with subtypes, the include field first).
template <class S>
void WriteRecordBody(const RecordDesc& d, const void* root, S& w) {
  if (d.polymorphic) {
    const std::type_info& dynamic = d.ops->dynamicType(root);
    // An object of one of the direct subtypes is found by its type object alone; the subtype checks
    // run only for the others (deeper subtypes, or a type described by another object). Two direct
    // subtypes never hold one object, so the include found is the one the checks would find.
    const IncludeDesc* include = nullptr;
    for (int i = 0; i < d.includeCount && !include; ++i)
      if (&dynamic == d.includes[i].sub->ops->type) include = &d.includes[i];
    if (!include && &dynamic != d.ops->type) {
      for (int i = 0; i < d.includeCount && !include; ++i)
        if (d.includes[i].sub->ops->isA(root)) include = &d.includes[i];
      if (!include && dynamic != *d.ops->type)
        throw UnexpectedSubtypeError(std::string("Unexpected sub-type: ") + dynamic.name());
    }
    if (include) {
      w.Tag(include->tag, kLengthDelimited);
      size_t tok = w.Begin(nullptr);
      WriteRecordBody(*include->sub, root, w);
      w.End(tok);
    }
  }
  // A record without a base is its own root subobject (a value record is the value itself).
  const void* self = d.root == &d || d.value ? root : SelfOf(d, root);
  // The rows are walked through locals: the writes store bytes, which may alias anything, so
  // reading the descriptor's members in the loop would load them again after every field.
  const FieldDesc* const first = d.fields;
  const FieldDesc* const last = first + d.fieldCount;
  // The members are read in tag order, which need not be their order in memory: ask for all of
  // the record's lines at once, so that their loads overlap instead of waiting one after another.
  // A record of a few members spans a line or two, which its first member's load brings in.
  if (d.fieldCount > kPrefetchedFields)
    for (const FieldDesc* f = first; f != last; ++f) __builtin_prefetch(At(self, f->offset));
  // The scalar and string members are written in a run, each kind with its own rule (the shape
  // passed as a constant); the others through the sink.
  Run run(w);
  for (const FieldDesc* f = first; f != last; ++f) {
    run.Slack();
    const void* v = At(self, f->offset);
    switch (f->kind) {
      case RowKind::Off:
        break;
      case RowKind::Int32:
        WriteScalarMember(run, f->key, Shape::Int32, v);
        break;
      case RowKind::Int64:
        WriteScalarMember(run, f->key, Shape::Int64, v);
        break;
      case RowKind::Byte:
        WriteScalarMember(run, f->key, Shape::Byte, v);
        break;
      case RowKind::Bool:
        WriteScalarMember(run, f->key, Shape::Bool, v);
        break;
      case RowKind::Float:
        WriteScalarMember(run, f->key, Shape::Float, v);
        break;
      case RowKind::String: {
        const Str& str = *static_cast<const Str*>(v);
        if (!str.IsNull()) KeyString(run, f->key, *str.Ptr());
        break;
      }
      default:
        run.Put();
        WriteField(w, *f, v);
        run.Take();
    }
  }
  run.Put();
}

// The number of a dynamic type in this message, and whether the message meets it first here.
int DynamicTypeNumber(std::vector<const TypeInfo*>& numbering, const TypeInfo* type, bool& isNew) {
  auto it = std::find(numbering.begin(), numbering.end(), type);
  if (it != numbering.end()) {
    isNew = false;
    return static_cast<int>(it - numbering.begin()) + 1;
  }
  numbering.push_back(type);
  isNew = true;
  return static_cast<int>(numbering.size());
}

template <class S>
void RootBody(const TypeDesc& t, const void* v, S& w) {
  switch (t.shape) {
    case Shape::Record: {
      const void* root = Refs(t).get(v);
      if (!root) throw NullReferenceError();
      WriteRecordBody(*t.record->root, root, w);
      return;
    }
    case Shape::Value:
      WriteRecordBody(*t.record, v, w);
      return;
    case Shape::ByteEnum:
    case Shape::IntEnum:
      w.Tag(1, kVarint);
      WriteScalarValue(w, t.shape, v);
      return;
    case Shape::List:
    case Shape::Array:
      WriteMember(w, 1, v, t, MapForm::Auto);
      return;
    case Shape::Map:
      WriteMember(w, 1, v, t, MapForm::Pair);
      return;
    case Shape::Pair: {
      const PairOps& ops = Pairs(t);
      WritePairItem(w, 1, ops.first(const_cast<void*>(v)), *t.a);
      WritePairItem(w, 2, ops.second(const_cast<void*>(v)), *t.b);
      return;
    }
    default:
      throw InvalidOperationError("not a serialisable root type");
  }
}

// A boxed value as a standalone message through its type-table entry (a string: its text).
template <class S>
void BoxedBody(const TypeInfo& t, const AnyObject& value, S& w) {
  if (&t == TypeRegistry::StringType()) {
    Str s = value.As<Str>();
    const std::string& text = s.Value();
    w.Raw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return;
  }
  if (!t.Holds(value)) throw InvalidCastError("The value is not of the type of its key.");
  if (t.desc->shape == Shape::Record) {
    WriteRecordBody(*t.desc->record->root, value.Identity(), w);
  } else {
    RootBody(*t.desc, value.Identity(), w);
  }
}

template <class S>
void WriteDynamicBody(const AnyObject& value, S& w) {
  const TypeRegistry& reg = TypeRegistry::Get();
  const std::type_info& type = value.RunTimeType();
  const TypeInfo* own = w.lastInfo;
  if (w.lastType != &type) {
    own = type == typeid(Str) ? TypeRegistry::StringType() : reg.ByType(type);
    w.lastType = &type;
    w.lastInfo = own;
    w.lastRoot = own ? reg.RootOf(own) : nullptr;
  }
  if (!own) throw TypeNotExpectedError(std::string("Dynamic type is not a contract-type: ") + value.Type().name());
  bool isNew = false;
  int number = DynamicTypeNumber(w.Dynamic(), own, isNew);
  if (isNew) {
    w.Tag(4, kVarint);
    Int32(w, number);
    w.Tag(8, kLengthDelimited);
    std::string_view name(own->dynName);
    w.Varint(name.size());
    w.Raw(reinterpret_cast<const uint8_t*>(name.data()), name.size());
  } else {
    w.Tag(3, kVarint);
    Int32(w, number);
  }
  w.Tag(10, kLengthDelimited);
  size_t tok = w.Begin(nullptr);
  BoxedBody(*w.lastRoot, value, w);
  w.End(tok);
}

// Runs write(sink) into w's buffer. A failed write leaves the buffer and the dynamic-type
// numbering as they were.
template <class Fn>
void WriteInto(ProtoWriter& w, Fn&& write) {
  ListVec<uint8_t>& buf = w.Buffer();
  std::vector<const TypeInfo*> numbering = w.DynamicTypes();
  Out out(buf, numbering);
  write(out);
  out.Finish();
  w.DynamicTypes() = std::move(numbering);
}

// ------------------------------------------------------------------ reading

void ReadScalarValue(ProtoReader& r, int wire, Shape s, void* v) {
  switch (s) {
    case Shape::Bool:
      *static_cast<bool*>(v) = r.Bool(wire);
      return;
    case Shape::Float:
      *static_cast<float*>(v) = r.Float(wire);
      return;
    case Shape::Double:
      *static_cast<double*>(v) = r.Double(wire);
      return;
    case Shape::Int32:
    case Shape::IntEnum:
      *static_cast<int32_t*>(v) = r.Int32(wire);
      return;
    case Shape::Int64:
      *static_cast<int64_t*>(v) = r.Int64(wire);
      return;
    case Shape::Byte:
      *static_cast<uint8_t*>(v) = r.Byte(wire);
      return;
    case Shape::ByteEnum:
      *static_cast<uint8_t*>(v) = r.ByteEnum(wire);
      return;
    default:
      throw InvalidOperationError("not a scalar");
  }
}

std::string Segment(const char* name, long number, bool index) {
  return index ? "[" + std::to_string(number) + "]" : std::string(name) + "(" + std::to_string(number) + ")";
}

// Runs `read` and adds the segment to the path of a malformed-data error it raises.
template <class Fn>
void WithPath(Fn&& read, const char* name, long number, bool index) {
  try {
    read();
  } catch (WireError& e) {
    e.Prepend(Segment(name, number, index));
    throw;
  } catch (const InvalidDataError& e) {
    throw WireError(Segment(name, number, index), e.what());
  }
}

// Reads a record held by reference into the member (or a new instance). A subtype is read
// through its root's routine, which resolves the include fields; data without them fails the
// cast.
void ReadRecordRef(void* v, const TypeDesc& t, ProtoReader& r) {
  const RefOps& ops = Refs(t);
  ops.store(v, ReadRecord(*t.record->root, ops.load(v), r));
}

void ReadMember(ProtoReader& r, int tag, void* v, const TypeDesc& t, MapForm form);

// The wire type of a list's elements inside a packed run (sub-messages and strings are never
// packed).
int PackedWire(const TypeDesc& elem) { return IsScalar(elem.shape) ? ScalarWire(elem.shape) : kLengthDelimited; }

struct ElemCtx {
  ProtoReader& r;
  const TypeDesc& elem;
  size_t index;
};

void FillElement(void* c, void* e) {
  ElemCtx& x = *static_cast<ElemCtx*>(c);
  switch (x.elem.shape) {
    case Shape::String:
      *static_cast<Str*>(e) = x.r.String();
      return;
    case Shape::Record:
      WithPath(
          [&] {
            const uint8_t* outer = x.r.StartSub();
            ReadRecordRef(e, x.elem, x.r);
            x.r.EndSub(outer);
          },
          nullptr, static_cast<long>(x.index), true);
      return;
    case Shape::Value:
    case Shape::DateTime:
    case Shape::TimeSpan:
      ReadMember(x.r, 0, e, x.elem, MapForm::Auto);
      return;
    default:
      throw InvalidOperationError("unsupported list element type");
  }
}

void FillScalar(void* c, void* e) {
  ElemCtx& x = *static_cast<ElemCtx*>(c);
  ReadScalarValue(x.r, static_cast<int>(x.index), x.elem.shape, e);
}

// One element (a packed run for scalars), appended to the vector.
void ReadElementsInto(ProtoReader& r, void* vec, const TypeDesc& seq) {
  const SeqOps& ops = Seq(seq);
  const TypeDesc& elem = *seq.a;
  if (IsScalar(elem.shape)) {
    // For scalars the context's index carries the wire type.
    if (r.Wire() == kLengthDelimited) {
      const uint8_t* outer = r.StartSub();
      ElemCtx ctx{r, elem, static_cast<size_t>(ScalarWire(elem.shape))};
      while (r.HasMore()) ops.append(vec, &ctx, &FillScalar);
      r.EndSub(outer);
    } else {
      ElemCtx ctx{r, elem, static_cast<size_t>(r.Wire())};
      ops.append(vec, &ctx, &FillScalar);
    }
    return;
  }
  ElemCtx ctx{r, elem, ops.size(vec)};
  ops.append(vec, &ctx, &FillElement);
}

struct EntryCtx {
  ProtoReader& r;
  const TypeDesc& t;
  const uint8_t* outer;
};

void FillEntry(void* c, void* key, void* value) {
  EntryCtx& x = *static_cast<EntryCtx*>(c);
  while (int f = x.r.ReadFieldHeader()) {
    if (f == 1) {
      ReadMember(x.r, 1, key, *x.t.a, MapForm::Pair);
    } else if (f == 2) {
      ReadMember(x.r, 2, value, *x.t.b, MapForm::Pair);
    } else {
      x.r.SkipField();
    }
  }
  if (x.outer) x.r.EndSub(x.outer);
}

void ReadMember(ProtoReader& r, int tag, void* v, const TypeDesc& t, MapForm form) {
  switch (t.shape) {
    case Shape::String:
      *static_cast<Str*>(v) = r.String();
      return;
    case Shape::Bytes:
      r.AppendBytes(*static_cast<Bytes*>(v));
      return;
    case Shape::DateTime: {
      const uint8_t* outer = r.StartSub();
      *static_cast<DateTime*>(v) = r.DateTimeBody();
      r.EndSub(outer);
      return;
    }
    case Shape::TimeSpan: {
      const uint8_t* outer = r.StartSub();
      *static_cast<TimeSpan*>(v) = r.TimeSpanBody();
      r.EndSub(outer);
      return;
    }
    case Shape::Object: {
      const uint8_t* outer = r.StartSub();
      *static_cast<AnyObject*>(v) = ReadDynamicBody(r);
      r.EndSub(outer);
      return;
    }
    case Shape::Record: {
      const uint8_t* outer = r.StartSub();
      ReadRecordRef(v, t, r);
      r.EndSub(outer);
      return;
    }
    case Shape::Value: {
      const uint8_t* outer = r.StartSub();
      ReadValueRecord(*t.record, v, r);
      r.EndSub(outer);
      return;
    }
    case Shape::List: {
      // Appends to the list already held (one the constructor made, or an earlier run), with room
      // made once for the elements the run holds.
      const SeqOps& ops = Seq(t);
      void* vec = ops.ensure(v);
      ops.reserve(vec, ops.size(vec) + r.CountRun(PackedWire(*t.a)));
      do {
        ReadElementsInto(r, vec, t);
      } while (r.TryReadFieldHeader(tag));
      return;
    }
    case Shape::Array: {
      // A run of elements replaces the array by a new one: old elements, then the new ones.
      const SeqOps& ops = Seq(t);
      Instance next = ops.copyNew(v);
      ops.reserve(next.get(), ops.size(next.get()) + r.CountRun(PackedWire(*t.a)));
      do {
        ReadElementsInto(r, next.get(), t);
      } while (r.TryReadFieldHeader(tag));
      ops.adopt(v, std::move(next));
      return;
    }
    case Shape::Map: {
      // Inline entries: a later entry with the same key replaces the value in its place.
      // Pair entries: a key already present fails the read.
      void* m = Maps(t).ensure(v);
      EntryCtx ctx{r, t, r.StartSub()};
      Maps(t).entry(m, form == MapForm::Inline, &ctx, &FillEntry);
      return;
    }
    case Shape::Pair:
      throw InvalidOperationError("unsupported member type");
    default:
      ReadScalarValue(r, r.Wire(), t.shape, v);
      return;
  }
}

void ReadField(ProtoReader& r, const FieldDesc& f, void* self) {
  void* v = At(self, f.offset);
  WithPath(
      [&] {
        ReadMember(r, f.tag, v, *f.type, f.form);
        if (f.only) CheckDynamicNamespace(*static_cast<const AnyObject*>(v), f.only, true);
      },
      f.name, f.tag, false);
}

// The field of a tag; fields are in ascending tag order.
const FieldDesc* FindTag(const RecordDesc& d, int tag) {
  int lo = 0;
  int hi = d.fieldCount;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    int t = d.fields[mid].tag;
    if (t == tag) return &d.fields[mid];
    if (t < tag) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return nullptr;
}

bool ReadKnown(const RecordDesc& d, void* self, int f, ProtoReader& r, int& hint) {
  const FieldDesc* fd = nullptr;
  // Fields usually arrive in ascending order: try the one after the last first.
  if (hint < d.fieldCount && d.fields[hint].tag == f) {
    fd = &d.fields[hint];
  } else {
    fd = FindTag(d, f);
  }
  if (!fd) return false;
  hint = static_cast<int>(fd - d.fields) + 1;
  ReadField(r, *fd, self);
  return true;
}

const IncludeDesc* FindInclude(const RecordDesc& d, int tag) {
  for (int i = 0; i < d.includeCount; ++i) {
    if (d.includes[i].tag == tag) return &d.includes[i];
  }
  return nullptr;
}

void ReadSeqRoot(ProtoReader& r, void* v, const TypeDesc& t) {
  while (int f = r.ReadFieldHeader()) {
    if (f == 1) {
      ReadMember(r, 1, v, t, MapForm::Pair);
    } else {
      r.SkipField();
    }
  }
}

// Whether WriteField leaves the member out entirely.
bool LeftOut(const FieldDesc& f, const void* v) {
  if (f.always) return false;
  const TypeDesc& t = *f.type;
  switch (t.shape) {
    case Shape::String:
      return static_cast<const Str*>(v)->IsNull();
    case Shape::Bytes:
      return static_cast<const Bytes*>(v)->IsNull();
    case Shape::DateTime:
    case Shape::Value:
    case Shape::Pair:
      return false;
    case Shape::TimeSpan:
      return static_cast<const TimeSpan*>(v)->ticks == 0;
    case Shape::Object:
      return static_cast<const AnyObject*>(v)->IsNull();
    case Shape::Record:
      return Refs(t).get(v) == nullptr;
    case Shape::List:
    case Shape::Array: {
      const SeqOps& ops = Seq(t);
      const void* vec = ops.vec(v);
      if (!vec || ops.size(vec) == 0) return true;
      // An array skips its null strings and records; any other element is written.
      if (t.shape == Shape::List || (t.a->shape != Shape::String && t.a->shape != Shape::Record)) return false;
      const char* e = static_cast<const char*>(ops.data(vec));
      for (size_t i = 0, n = ops.size(vec); i < n; ++i, e += ops.stride) {
        bool null = t.a->shape == Shape::String ? static_cast<const Str*>(static_cast<const void*>(e))->IsNull()
                                                : Refs(*t.a).get(e) == nullptr;
        if (!null) return false;
      }
      return true;
    }
    case Shape::Map: {
      const void* m = Maps(t).map(v);
      return !m || Maps(t).count(m) == 0;
    }
    default:
      return ScalarIsZero(t.shape, v);
  }
}

}  // namespace

bool WritesNothing(const RecordDesc& d, const void* root) {
  if (d.polymorphic) {
    for (int i = 0; i < d.includeCount; ++i) {
      if (d.includes[i].sub->ops->isA(root)) return false;
    }
  }
  const void* self = SelfOf(d, root);
  for (int i = 0; i < d.fieldCount; ++i) {
    const FieldDesc& f = d.fields[i];
    if (f.OnWire() && !LeftOut(f, At(self, f.offset))) return false;
  }
  return true;
}

void WriteRecord(const RecordDesc& d, const void* root, ProtoWriter& w) {
  WriteInto(w, [&](auto& sink) { WriteRecordBody(d, root, sink); });
}

void WriteRoot(const TypeDesc& t, const void* value, ProtoWriter& w) {
  WriteInto(w, [&](auto& sink) { RootBody(t, value, sink); });
}

void WriteBoxed(const TypeInfo& t, const AnyObject& value, ProtoWriter& w) {
  WriteInto(w, [&](auto& sink) { BoxedBody(t, value, sink); });
}

Instance ReadRecord(const RecordDesc& d, Instance inst, ProtoReader& r) {
  int includeSeen = 0;
  int hint = 0;
  void* self = inst ? d.ops->self(inst.get()) : nullptr;
  while (int f = r.ReadFieldHeader()) {
    if (d.includeCount > 0) {
      if (const IncludeDesc* inc = FindInclude(d, f)) {
        // One record is one subtype: a second, different include field is malformed data.
        if (includeSeen != 0 && includeSeen != f)
          throw InvalidDataError("Two different subtype include fields in one record.");
        includeSeen = f;
        const RecordDesc& s = *inc->sub;
        Instance sub;
        if (inst) {
          if (s.ops->isA(inst.get())) {
            sub = inst;
          } else {
            // Base fields came first: carry what was read so far over into a subtype instance.
            sub = s.ops->create();
            d.ops->assignBase(sub.get(), inst.get());
          }
        }
        WithPath(
            [&] {
              const uint8_t* outer = r.StartSub();
              sub = ReadRecord(s, std::move(sub), r);
              r.EndSub(outer);
            },
            s.name, inc->tag, false);
        inst = std::move(sub);
        self = d.ops->self(inst.get());
        continue;
      }
    }
    // The instance is created at the first field, known or not.
    if (!inst) {
      inst = d.ops->create();
      self = d.ops->self(inst.get());
    }
    if (!ReadKnown(d, self, f, r, hint)) r.SkipField();
  }
  if (!inst) inst = d.ops->create();
  return inst;
}

void ReadValueRecord(const RecordDesc& d, void* value, ProtoReader& r) {
  int hint = 0;
  while (int f = r.ReadFieldHeader()) {
    if (!ReadKnown(d, value, f, r, hint)) r.SkipField();
  }
}

const FieldDesc* FindDeclared(const RecordDesc& d, std::string_view name, const RecordDesc** owner) {
  for (const RecordDesc* level = &d; level; level = level->base) {
    for (int i = 0; i < level->fieldCount; ++i) {
      const FieldDesc& f = level->fields[level->declared[i]];
      if (name == f.name) {
        if (owner) *owner = level;
        return &f;
      }
    }
  }
  return nullptr;
}

void* MemberByName(const RecordDesc& d, void* self, std::string_view name, const TypeDesc** type) {
  for (int i = 0; i < d.fieldCount; ++i) {
    const FieldDesc& f = d.fields[d.declared[i]];
    if (name != f.name) continue;
    *type = f.type;
    return At(self, f.offset);
  }
  return nullptr;
}

void ReadRoot(const TypeDesc& t, void* v, ProtoReader& r) {
  switch (t.shape) {
    case Shape::Record:
      ReadRecordRef(v, t, r);
      return;
    case Shape::Value:
      ReadValueRecord(*t.record, v, r);
      return;
    case Shape::ByteEnum:
    case Shape::IntEnum:
      while (int f = r.ReadFieldHeader()) {
        if (f == 1) {
          ReadScalarValue(r, r.Wire(), t.shape, v);
        } else {
          r.SkipField();
        }
      }
      return;
    case Shape::List:
    case Shape::Array:
      ReadSeqRoot(r, v, t);
      if (!Seq(t).vec(v)) Seq(t).assignEmpty(v);
      return;
    case Shape::Map:
      ReadSeqRoot(r, v, t);
      if (!Maps(t).map(v)) Maps(t).assignEmpty(v);
      return;
    case Shape::Pair: {
      EntryCtx ctx{r, t, nullptr};
      FillEntry(&ctx, Pairs(t).first(v), Pairs(t).second(v));
      return;
    }
    default:
      throw InvalidOperationError("not a serialisable root type");
  }
}

}  // namespace ser
