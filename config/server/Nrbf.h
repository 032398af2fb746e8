#pragma once
// The binary remoting stream form (MS-NRBF), in two shapes.
//
// 1. Exactly one object: a one-dimensional byte array.
// The device's save and queue files hold their protobuf payload wrapped this way. Only this one
// shape is read or written; anything else in a stream is refused, so no type is ever resolved or
// created from what a file says.
//
// Stream layout (integers are int32, little-endian):
//   00  header record       root id 1, header id -1, version 1.0
//   0F  single primitive array, object id 1, length n, primitive type 02 (byte), n bytes
//   0B  end of message
// The total is n + 28 bytes. A reader stops at the end record; bytes after it are ignored.
//
// 2. A small object graph of classes, strings and one-dimensional arrays (the user-info file):
//    records 00 header, 0C library, 05 class with members and types, 04 system class with members
//    and types, 01 class with id, 06 string, 09 member reference, 0A null, 0D / 0E runs of nulls,
//    07 single-dimension binary array, 08 typed primitive, 0B end. Any other record kind is refused.
//    The reader builds plain values only: no type is resolved or created from a name, library
//    names are not checked, every length is bounded by the bytes that follow (array lengths also
//    by MaxArrayLength), nesting is bounded, and references are resolved after the whole stream
//    was read (they may point forward, as writers emit them). Bytes after the end are ignored.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Collections.h"

namespace Nrbf {

// Bytes that the stream adds around the payload.
inline constexpr size_t FramingSize = 28;

// Where the 32-bit little-endian payload length sits in a stream of WriteByteArray.
inline constexpr size_t LengthOffset = 22;

// One write into an existing stream: bytes at an offset.
struct StreamEdit {
  size_t offset;
  std::vector<uint8_t> bytes;
};
// The writes that turn the stream of a payload of oldLength bytes into the stream of that payload
// followed by `appended`: the new length and the appended bytes with the end record. Throws
// ArgumentOutOfRangeError when the longer payload does not fit the 32-bit length.
std::vector<StreamEdit> GrowByteArray(size_t oldLength, std::span<const uint8_t> appended);

// The complete stream for one byte array. Throws ArgumentOutOfRangeError when the payload does
// not fit the format's 32-bit length.
std::vector<uint8_t> WriteByteArray(std::span<const uint8_t> payload);
// As above; a null payload throws ArgumentNullError.
Bytes WriteByteArray(const Bytes& payload);

// The byte array at the root of a stream. Throws InvalidDataError, naming what was wrong, for a
// truncated stream, a length that runs past the data, or any root other than one byte array.
// Never allocates more than the stream actually holds.
Bytes ReadByteArray(std::span<const uint8_t> stream);
// As above; a null stream throws ArgumentNullError.
Bytes ReadByteArray(const Bytes& stream);

// The format version "major.minor" of a stream whose header is well formed and names a version
// later than the 1.0 this reader reads (the file of a later version of its writer), else "". A
// stream that is merely damaged (cut short, zeroed, not a stream at all) gives "".
std::string LaterFormatVersion(std::span<const uint8_t> stream);

// ---- object graphs ----

// Primitive type codes used by the graph form.
enum class Primitive : uint8_t { Boolean = 1, Byte = 2, Int32 = 8, Int64 = 9 };
// Member kinds of a class record's type information.
enum class BinaryType : uint8_t { Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4 };

inline constexpr int32_t MaxArrayLength = 1 << 20;

// One member value or array element.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  uint8_t primitiveType = 0;
  uint64_t bits = 0;  // the primitive's little-endian bytes
  int32_t id = 0;     // Reference: the object id
};

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  std::string name;                      // Class: the class name
  std::vector<std::string> memberNames;  // Class
  std::vector<Value> values;             // Class: member values in order; Array: elements
  std::string text;                      // String

  // The value of the member of that name, or null.
  const Value* Member(std::string_view memberName) const;
};

struct Graph {
  int32_t rootId = 0;
  std::map<int32_t, Object> objects;
  // The object a value refers to; null for a null value, a primitive or an id never defined.
  const Object* Resolve(const Value& v) const;
  const Object* Root() const;
};

// Throws InvalidDataError naming what was wrong.
Graph ReadGraph(std::span<const uint8_t> stream);

// Writes graph records one after another; the caller keeps the ids and the order.
class GraphWriter {
 public:
  struct Member {
    Member(std::string n, BinaryType t, Primitive p = Primitive::Int32, std::string tn = {}, int32_t lib = 0)
        : name(std::move(n)), type(t), primitive(p), typeName(std::move(tn)), libraryId(lib) {}
    std::string name;
    BinaryType type = BinaryType::String;
    Primitive primitive = Primitive::Int32;  // for BinaryType::Primitive
    std::string typeName;                    // for SystemClass and Class
    int32_t libraryId = 0;                   // for Class
  };

  void Header(int32_t rootId);
  void Library(int32_t libraryId, std::string_view name);
  void ClassWithMembersAndTypes(int32_t id, std::string_view className, const std::vector<Member>& members,
                                int32_t libraryId);
  void SystemClassWithMembersAndTypes(int32_t id, std::string_view className, const std::vector<Member>& members);
  void ClassWithId(int32_t id, int32_t metadataId);
  void String(int32_t id, std::string_view text);
  void Null();
  // `count` null slots of an array as the shortest records (none for 0).
  void Nulls(int32_t count);
  void Reference(int32_t id);
  // A single-dimension array header whose elements are instances of a class of the library.
  void ClassArray(int32_t id, int32_t length, std::string_view elementClass, int32_t libraryId);
  void Int32(int32_t v);
  void Bool(bool v);
  void End();
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  void Lps(std::string_view s);
  void MemberInfo(const std::vector<Member>& members);
  std::vector<uint8_t> out_;
};

}  // namespace Nrbf
