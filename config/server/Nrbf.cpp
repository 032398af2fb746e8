/*
 * Reads and writes .NET binary serialization (MS-NRBF) streams by hand. The first half handles a
 * root byte array: WriteByteArray frames it, GrowByteArray yields the edits that lengthen a
 * written stream, and ReadByteArray takes the frame apart through Cursor, throwing
 * InvalidDataError on a mismatch. The second half handles object graphs: ReadGraph runs a
 * GraphReader that collects objects by id into a Graph, whose Resolve and Root follow those ids,
 * while GraphWriter appends records to its buffer in the order its methods are called.
 */
#include "config/server/Nrbf.h"

#include <limits>
#include <string>
#include <utility>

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

// Little-endian on any host. Going through uint32_t keeps the shifts free of sign bits: 300
// appends 2C 01 00 00 and -1 appends FF FF FF FF.
void PutInt32(std::vector<uint8_t>& out, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Marked noreturn so that a function returning a value may end in this call, as the default case
// of ReadRecord does.
[[noreturn]] void Fail(const std::string& what) { throw InvalidDataError("MS-NRBF stream: " + what); }

// Sequential reader over the stream that fails clearly instead of running past the end.
class Cursor {
 public:
  // Keeps only a view, so the bytes must outlive the cursor.
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

  size_t Remaining() const { return data_.size() - pos_; }
  size_t Position() const { return pos_; }

  uint8_t Byte(const char* what) {
    Need(1, what);
    return data_[pos_++];
  }
  int32_t Int32(const char* what) {
    Need(4, what);
    // Assembled unsigned, so the sign appears only in the final cast: FE FF FF FF gives -2.
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  // Makes no bounds check of its own: callers must compare n with Remaining() first, because
  // subspan past the end is undefined.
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

// The layout is 17 header bytes, 10 bytes of array record, the payload and one end byte, so 3
// payload bytes make 31. The length field sits at offset 22. GrowByteArray patches by LengthOffset
// and FramingSize, so those have to change together with this layout.
std::vector<uint8_t> WriteByteArray(std::span<const uint8_t> payload) {
  // The length field is a signed 32-bit integer, so a larger size could not be represented.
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
  // Has to equal the root id in the header; ReadByteArray rejects a stream where they differ.
  PutInt32(out, RootObjectId);
  PutInt32(out, static_cast<int32_t>(payload.size()));
  out.push_back(PrimitiveByte);
  out.insert(out.end(), payload.begin(), payload.end());
  out.push_back(MessageEnd);
  return out;
}

// Describes how to lengthen a stream from WriteByteArray without rewriting its payload: one edit
// replaces the length, the other puts the new bytes and a fresh end byte where the old end byte
// stood. With oldLength 10 and 5 bytes appended, the length becomes 15 and the second edit starts
// at offset 37. The stream is consistent only after both edits, and oldLength must be its true
// present length.
std::vector<StreamEdit> GrowByteArray(size_t oldLength, std::span<const uint8_t> appended) {
  size_t length = oldLength + appended.size();
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw ArgumentOutOfRangeError("appended", "A byte array of more than 2147483647 bytes cannot be written.");
  std::vector<StreamEdit> edits(2);
  edits[0].offset = LengthOffset;
  PutInt32(edits[0].bytes, static_cast<int32_t>(length));
  edits[1].offset = FramingSize - 1 + oldLength;  // over the old end record
  edits[1].bytes.assign(appended.begin(), appended.end());
  edits[1].bytes.push_back(MessageEnd);
  return edits;
}

// Null is an error, while an empty payload is valid and gives a stream with length 0.
Bytes WriteByteArray(const Bytes& payload) {
  if (payload.IsNull()) throw ArgumentNullError("payload");
  return NewBytes(WriteByteArray(std::span<const uint8_t>(*payload)));
}

// Returns text such as 1.1 or 2.0 when the header announces a format newer than 1.0, and an empty
// string otherwise, be the input too short, no header or a known version. It does not throw for
// these, unlike ReadByteArray.
std::string LaterFormatVersion(std::span<const uint8_t> stream) {
  // One record type byte and four 32-bit integers.
  constexpr size_t kHeader = 17;
  if (stream.size() < kHeader || stream[0] != SerializedStreamHeader) return "";
  // The size test above leaves sixteen bytes here, so the four reads cannot run out and throw.
  Cursor in(stream.subspan(1, kHeader - 1));
  const int32_t rootId = in.Int32("header record");
  const int32_t headerId = in.Int32("header record");
  const int32_t major = in.Int32("header record");
  const int32_t minor = in.Int32("header record");
  // A header of its own kind: a root object and no call headers, as every writer of these files
  // puts it.
  if (rootId < 1 || headerId != NoHeaderId || minor < 0) return "";
  if (major < MajorVersion || (major == MajorVersion && minor <= MinorVersion)) return "";
  return std::to_string(major) + "." + std::to_string(minor);
}

// Checks the fields in stream order and throws at the first mismatch; the payload is copied out
// only after its end byte has been seen.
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
  // Has to come before the casts below, which would turn a negative length into a huge size.
  if (length < 0) Fail("negative array length " + std::to_string(length));
  // Take relies on this check. A length equal to Remaining() passes here and then fails at the
  // absent end byte.
  if (static_cast<size_t>(length) > in.Remaining())
    Fail("the byte array claims " + std::to_string(length) + " bytes but only " + std::to_string(in.Remaining()) +
         " follow");
  auto payload = in.Take(static_cast<size_t>(length));

  uint8_t end = in.Byte("end record after the byte array");
  if (end != MessageEnd) Fail("the root byte array is followed by another record (type " + Hex(end) + ")");
  return New<ListVec<uint8_t>>(payload.begin(), payload.end());
}

// A null stream is an argument error, an empty one a data error from the overload above.
Bytes ReadByteArray(const Bytes& stream) {
  if (stream.IsNull()) throw ArgumentNullError("stream");
  return ReadByteArray(std::span<const uint8_t>(*stream));
}

}  // namespace Nrbf

// ---- object graphs ----

namespace Nrbf {
namespace {

enum Record : uint8_t {
  RecClassWithId = 0x01,
  RecSystemClassWithMembersAndTypes = 0x04,
  RecClassWithMembersAndTypes = 0x05,
  RecString = 0x06,
  RecBinaryArray = 0x07,
  RecMemberPrimitiveTyped = 0x08,
  RecMemberReference = 0x09,
  RecNull = 0x0A,
  RecLibrary = 0x0C,
  RecNullMultiple256 = 0x0D,
  RecNullMultiple = 0x0E,
};

// Bounds the recursion of ReadRecord so that deeply nested input cannot exhaust the stack: depth
// 32 is still read, 33 fails.
constexpr int kMaxDepth = 32;

// Bytes of a fixed-size primitive, or 0 for one this reader does not take (Char, Decimal, String).
size_t PrimitiveSize(uint8_t type) {
  switch (type) {
    case 1:   // Boolean
    case 2:   // Byte
    case 10:  // SByte
      return 1;
    case 7:   // Int16
    case 14:  // UInt16
      return 2;
    case 8:   // Int32
    case 11:  // Single
    case 15:  // UInt32
      return 4;
    case 6:   // Double
    case 9:   // Int64
    case 12:  // TimeSpan
    case 13:  // DateTime
    case 16:  // UInt64
      return 8;
    default:
      return 0;
  }
}

// Shape of a class as its full record gave it. The three vectors run in parallel, one entry per
// member, and a later class-with-id record reuses them.
struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<uint8_t> types;       // BinaryType per member
  std::vector<uint8_t> primitives;  // primitive type per member (for Primitive members)
};

// Serves a single Read, which moves the graph out. Nested objects land in one flat map by id and
// their parents keep only references, so cycles and references to later objects need no special
// handling.
class GraphReader {
 public:
  explicit GraphReader(std::span<const uint8_t> data) : in_(data) {}

  Graph Read() {
    if (in_.Remaining() == 0) Fail("empty input");
    uint8_t first = in_.Byte("header record");
    if (first != SerializedStreamHeader) Fail("does not start with a serialization header");
    graph_.rootId = in_.Int32("header record");
    in_.Int32("header record");
    int32_t major = in_.Int32("header record"), minor = in_.Int32("header record");
    if (major != MajorVersion || minor != MinorVersion)
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    for (;;) {
      uint8_t type = in_.Byte("record type");
      if (type == MessageEnd) break;
      if (type == RecLibrary) {
        ReadLibrary();
        continue;
      }
      // The returned value is dropped because any object it refers to is already stored in graph_.
      Value v = ReadRecord(type, 0, false);
      if (v.kind == Value::Kind::Primitive) Fail("a primitive value outside any object");
    }
    // graph_ is a member, so without std::move the return would copy it.
    return std::move(graph_);
  }

 private:
  // The length comes in groups of seven bits, lowest first, and a set high bit means that another
  // byte follows: AC 02 is 44 + (2 << 7) = 300. The text bytes come next.
  std::string Lps(const char* what) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Allows five length bytes, at shifts 0, 7, 14, 21 and 28; a sixth would start at 35 and
      // fails.
      if (shift > 28) Fail(std::string("bad string length in the ") + what);
      uint8_t b = in_.Byte(what);
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > in_.Remaining())
      Fail(std::string("a string of ") + std::to_string(length) + " bytes runs past the end in the " + what);
    auto bytes = in_.Take(length);
    return std::string(bytes.begin(), bytes.end());
  }

  // Each counted member takes at least one more byte, so a count above the bytes left is refused
  // before a loop runs on it.
  int32_t Count(const char* what) {
    int32_t n = in_.Int32(what);
    if (n < 0 || static_cast<size_t>(n) > in_.Remaining()) Fail(std::string("bad count in the ") + what);
    return n;
  }

  // Must run before an object is stored: emplace leaves an existing entry alone, so a duplicate id
  // would otherwise go unnoticed.
  void NewId(int32_t id) {
    if (id <= 0) Fail("object id " + std::to_string(id) + " is not positive");
    if (graph_.objects.count(id)) Fail("object id " + std::to_string(id) + " is used twice");
  }

  void ReadLibrary() {
    in_.Int32("library record");
    Lps("library record");  // any library name is accepted; nothing is loaded from it
  }

  // Follows the record's order: id, class name, count, all names, all kinds, the extra data of
  // kinds that have any, then the library id. The cursor cannot skip, so each part is consumed
  // even where its value is dropped.
  ClassLayout ReadClassInfo(bool withLibrary, int32_t* id) {
    ClassLayout layout;
    *id = in_.Int32("class record");
    layout.name = Lps("class record");
    int32_t n = Count("class record");
    for (int32_t i = 0; i < n; ++i) layout.memberNames.push_back(Lps("class record"));
    for (int32_t i = 0; i < n; ++i) {
      uint8_t t = in_.Byte("class record");
      if (t > 7) Fail("unknown member kind " + Hex(t));
      layout.types.push_back(t);
    }
    // One slot per member keeps primitives[i] aligned with types[i]; 0 stays for kinds without a
    // primitive type.
    layout.primitives.assign(layout.types.size(), 0);
    for (size_t i = 0; i < layout.types.size(); ++i) {
      switch (layout.types[i]) {
        case 0:  // Primitive
        case 7:  // PrimitiveArray
          layout.primitives[i] = in_.Byte("class record");
          break;
        case 3:  // SystemClass
          Lps("class record");
          break;
        case 4:  // Class
          Lps("class record");
          in_.Int32("class record");
          break;
        default:
          break;
      }
    }
    if (withLibrary) in_.Int32("class record");
    return layout;
  }

  // Keeps the raw bits without sign extension or float conversion: an Int32 of -1 gives
  // 0x00000000FFFFFFFF. primitiveType tells how to interpret them.
  Value ReadPrimitive(uint8_t type, const char* what) {
    size_t size = PrimitiveSize(type);
    if (size == 0) Fail("primitive type " + Hex(type) + " is not read here");
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitiveType = type;
    for (size_t i = 0; i < size; ++i) v.bits |= static_cast<uint64_t>(in_.Byte(what)) << (8 * i);
    return v;
  }

  Value RefTo(int32_t id) {
    Value v;
    v.kind = Value::Kind::Reference;
    v.id = id;
    return v;
  }

  // Reads one record that stands for a value; inElements allows the runs of nulls of an array.
  // `nulls` receives the slot count of a null run.
  Value ReadRecord(uint8_t type, int depth, bool inElements, int32_t* nulls = nullptr) {
    if (depth > kMaxDepth) Fail("objects nested too deeply");
    switch (type) {
      case RecNull:
        if (nulls) *nulls = 1;
        return Value();
      case RecNullMultiple256:
      case RecNullMultiple: {
        // Each class member needs a value of its own, so a run there would put values out of step
        // with names. The test also guards the write through nulls below, since only ReadArray
        // supplies that pointer.
        if (!inElements) Fail("a run of nulls outside an array");
        int32_t n = type == RecNullMultiple256 ? in_.Byte("null run") : in_.Int32("null run");
        if (n < 1) Fail("bad null run length");
        *nulls = n;
        return Value();
      }
      case RecMemberReference:
        // The target may come later in the stream, so it is not looked up here.
        return RefTo(in_.Int32("member reference"));
      case RecMemberPrimitiveTyped: {
        uint8_t t = in_.Byte("typed primitive");
        return ReadPrimitive(t, "typed primitive");
      }
      case RecString: {
        int32_t id = in_.Int32("string record");
        NewId(id);
        Object o;
        o.kind = Object::Kind::String;
        o.text = Lps("string record");
        graph_.objects.emplace(id, std::move(o));
        return RefTo(id);
      }
      case RecClassWithMembersAndTypes:
      case RecSystemClassWithMembersAndTypes: {
        int32_t id = 0;
        ClassLayout layout = ReadClassInfo(type == RecClassWithMembersAndTypes, &id);
        NewId(id);
        // Filed under the object's own id, which is what a later class-with-id record names as its
        // metadata id.
        layouts_[id] = layout;
        return ReadClassValues(id, layout, depth);
      }
      // Another object of a class already described: only two ids precede the values. After object
      // 5 was read in full, the ids 9 and 5 build object 9 with the layout of 5.
      case RecClassWithId: {
        int32_t id = in_.Int32("class-with-id record");
        int32_t metadataId = in_.Int32("class-with-id record");
        auto it = layouts_.find(metadataId);
        if (it == layouts_.end()) Fail("class-with-id record " + std::to_string(id) + " names no earlier class");
        NewId(id);
        ClassLayout layout = it->second;
        return ReadClassValues(id, layout, depth);
      }
      case RecBinaryArray:
        return ReadArray(depth);
      default:
        Fail("record type " + Hex(type) + " is not read here");
    }
  }

  // Library records may stand before a member's value and carry none themselves, so they are
  // consumed until another record comes.
  Value ReadValueRecord(int depth) {
    uint8_t t = in_.Byte("member value");
    while (t == RecLibrary) {
      ReadLibrary();
      t = in_.Byte("member value");
    }
    return ReadRecord(t, depth, false);
  }

  Value ReadClassValues(int32_t id, const ClassLayout& layout, int depth) {
    graph_.objects.emplace(id, Object{});  // reserves the id before nested records
    Object o;
    o.kind = Object::Kind::Class;
    o.name = layout.name;
    o.memberNames = layout.memberNames;
    for (size_t i = 0; i < layout.types.size(); ++i) {
      // A primitive member lies in the stream without a record type byte, so its type must come
      // from the layout; other kinds start with a record byte and go one level deeper.
      if (layout.types[i] == 0)
        o.values.push_back(ReadPrimitive(layout.primitives[i], "member value"));
      else
        o.values.push_back(ReadValueRecord(depth + 1));
    }
    graph_.objects[id] = std::move(o);
    return RefTo(id);
  }

  Value ReadArray(int depth) {
    int32_t id = in_.Int32("array record");
    NewId(id);
    uint8_t shape = in_.Byte("array record");
    int32_t rank = in_.Int32("array record");
    // Shape 0 with rank 1 has a single length and no lower bounds, which the reads below rely on.
    if (shape != 0 || rank != 1) Fail("only single-dimension arrays are read");
    int32_t length = in_.Int32("array record");
    // The cap matters because a null run of five bytes can stand for a great many slots, so the
    // bytes left say little about the memory needed.
    if (length < 0 || length > MaxArrayLength) Fail("bad array length " + std::to_string(length));
    uint8_t element = in_.Byte("array record");
    uint8_t primitive = 0;
    switch (element) {
      case 0:
      case 7:
        primitive = in_.Byte("array record");
        break;
      case 3:
        Lps("array record");
        break;
      case 4:
        Lps("array record");
        in_.Int32("array record");
        break;
      default:
        if (element > 7) Fail("unknown array element kind " + Hex(element));
    }
    graph_.objects.emplace(id, Object{});
    Object o;
    o.kind = Object::Kind::Array;
    if (element == 0) {
      size_t size = PrimitiveSize(primitive);
      // Primitive elements are packed without record bytes, so the total is known beforehand: 100
      // Int32 values need 400 bytes left.
      if (size == 0 || static_cast<size_t>(length) * size > in_.Remaining()) Fail("bad primitive array");
      for (int32_t i = 0; i < length; ++i) o.values.push_back(ReadPrimitive(primitive, "array element"));
    } else {
      int32_t filled = 0;
      // filled counts slots, not records: a length of 5 may be met by a reference, a run of 3
      // nulls and a string.
      while (filled < length) {
        uint8_t t = in_.Byte("array element");
        while (t == RecLibrary) {
          ReadLibrary();
          t = in_.Byte("array element");
        }
        // Stays 0 unless ReadRecord meets a null, which is how the branch below tells nulls from
        // values.
        int32_t nulls = 0;
        Value v = ReadRecord(t, depth + 1, true, &nulls);
        if (nulls > 0) {
          if (nulls > length - filled) Fail("a run of nulls runs past the array's end");
          o.values.resize(o.values.size() + static_cast<size_t>(nulls));
          filled += nulls;
        } else {
          o.values.push_back(v);
          ++filled;
        }
      }
    }
    graph_.objects[id] = std::move(o);
    return RefTo(id);
  }

  Cursor in_;
  Graph graph_;
  std::map<int32_t, ClassLayout> layouts_;
};

}  // namespace

// Returns the first exact match or null. The pointer leads into values, so it is good only while
// that vector is unchanged.
const Value* Object::Member(std::string_view memberName) const {
  for (size_t i = 0; i < memberNames.size() && i < values.size(); ++i)
    if (memberNames[i] == memberName) return &values[i];
  return nullptr;
}

// Gives null for a value that is no reference and for an id that no object has, so callers must
// test the result. The graph keeps ownership.
const Object* Graph::Resolve(const Value& v) const {
  if (v.kind != Value::Kind::Reference) return nullptr;
  auto it = objects.find(v.id);
  return it == objects.end() ? nullptr : &it->second;
}

// Reading does not check that the header's root id was ever stored, so this can be null for a
// graph that was read without error.
const Object* Graph::Root() const {
  auto it = objects.find(rootId);
  return it == objects.end() ? nullptr : &it->second;
}

Graph ReadGraph(std::span<const uint8_t> stream) { return GraphReader(stream).Read(); }

// Counterpart of GraphReader::Lps. The do loop makes an empty string still write its one length
// byte, 00; a text of 300 bytes starts with AC 02.
void GraphWriter::Lps(std::string_view s) {
  auto n = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    out_.push_back(b);
  } while (n);
  out_.insert(out_.end(), s.begin(), s.end());
}

// Has to be written first and End last. The writer checks neither the order nor the ids, so the
// caller must give the root object this id.
void GraphWriter::Header(int32_t rootId) {
  out_.push_back(SerializedStreamHeader);
  PutInt32(out_, rootId);
  PutInt32(out_, NoHeaderId);
  PutInt32(out_, MajorVersion);
  PutInt32(out_, MinorVersion);
}

void GraphWriter::Library(int32_t libraryId, std::string_view name) {
  out_.push_back(RecLibrary);
  PutInt32(out_, libraryId);
  Lps(name);
}

// Three passes, because all names come first, then all kinds, then the extra data; ReadClassInfo
// consumes them in that order.
void GraphWriter::MemberInfo(const std::vector<Member>& members) {
  PutInt32(out_, static_cast<int32_t>(members.size()));
  for (const Member& m : members) Lps(m.name);
  for (const Member& m : members) out_.push_back(static_cast<uint8_t>(m.type));
  for (const Member& m : members) {
    if (m.type == BinaryType::Primitive) out_.push_back(static_cast<uint8_t>(m.primitive));
    if (m.type == BinaryType::SystemClass) Lps(m.typeName);
    if (m.type == BinaryType::Class) {
      Lps(m.typeName);
      PutInt32(out_, m.libraryId);
    }
  }
}

// The caller must follow this with one value per member in the same order: bare values for
// primitive members, records for the others.
void GraphWriter::ClassWithMembersAndTypes(int32_t id, std::string_view className, const std::vector<Member>& members,
                                           int32_t libraryId) {
  out_.push_back(RecClassWithMembersAndTypes);
  PutInt32(out_, id);
  Lps(className);
  MemberInfo(members);
  PutInt32(out_, libraryId);
}

// A system class has no library id after its members; otherwise the layout is that of the method
// above.
void GraphWriter::SystemClassWithMembersAndTypes(int32_t id, std::string_view className,
                                                 const std::vector<Member>& members) {
  out_.push_back(RecSystemClassWithMembersAndTypes);
  PutInt32(out_, id);
  Lps(className);
  MemberInfo(members);
}

// metadataId must name an object whose class was written in full earlier; the values follow in
// that class's member order.
void GraphWriter::ClassWithId(int32_t id, int32_t metadataId) {
  out_.push_back(RecClassWithId);
  PutInt32(out_, id);
  PutInt32(out_, metadataId);
}

void GraphWriter::String(int32_t id, std::string_view text) {
  out_.push_back(RecString);
  PutInt32(out_, id);
  Lps(text);
}

void GraphWriter::Null() { out_.push_back(RecNull); }

// Picks the shortest form: one byte for 1, two for 2 to 255, five from 256 on. So 3 gives 0D 03
// and 300 gives 0E 2C 01 00 00. Runs above 1 belong only among array elements, and zero or less
// writes nothing.
void GraphWriter::Nulls(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Null();
  } else if (count < 256) {
    out_.push_back(RecNullMultiple256);
    out_.push_back(static_cast<uint8_t>(count));
  } else {
    out_.push_back(RecNullMultiple);
    PutInt32(out_, count);
  }
}

void GraphWriter::Reference(int32_t id) {
  out_.push_back(RecMemberReference);
  PutInt32(out_, id);
}

// Writes only the head; records filling length slots must follow, where Nulls(n) fills n of them.
void GraphWriter::ClassArray(int32_t id, int32_t length, std::string_view elementClass, int32_t libraryId) {
  out_.push_back(RecBinaryArray);
  PutInt32(out_, id);
  out_.push_back(0);  // single dimension
  PutInt32(out_, 1);
  PutInt32(out_, length);
  out_.push_back(static_cast<uint8_t>(BinaryType::Class));
  Lps(elementClass);
  PutInt32(out_, libraryId);
}

// Bare value without a record type byte, as a member declared primitive needs it; Bool does the
// same with one byte.
void GraphWriter::Int32(int32_t v) { PutInt32(out_, v); }
void GraphWriter::Bool(bool v) { out_.push_back(v ? 1 : 0); }
// The readers stop at this byte, so no record may be written after it.
void GraphWriter::End() { out_.push_back(MessageEnd); }

}  // namespace Nrbf
