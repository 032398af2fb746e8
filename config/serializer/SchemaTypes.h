#pragma once
// The vocabulary of the generated schema code: field-table rows, include rows, record and enum
// traits, and the declarations of the generic codecs that each schema file instantiates.
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "base/Base.h"
#include "config/serializer/AnyObject.h"

namespace ser {

// Entry form of a map member. Auto is used for every member that is not a map.
enum class MapForm : uint8_t { Auto, Inline, Pair };

// One row of a record's field table: the member, its tag, its map entry form, whether a scalar
// is written also at 0 (`always`), its name, and for a dynamic object the namespace prefix its
// records must have ("Ns.Sub.", or null for any serialisable type).
template <auto Ptr, int Tag, MapForm Form, bool Always = false>
struct Field {
  const char* name;
  const char* only = nullptr;
  static constexpr auto ptr = Ptr;
  static constexpr int tag = Tag;
  static constexpr MapForm form = Form;
  static constexpr bool always = Always;
};

// A subtype travelling in a sub-message under an include tag of its base.
template <int Tag, class Sub>
struct Include {
  static constexpr int tag = Tag;
  using Type = Sub;
};

template <class T>
struct RecordTraits {
  static constexpr bool isRecord = false;
};

// Specialised per record in the generated Tables.h: name, fields, declared order, includes.
// The generated specialisations are partial ones (on the unused second parameter) so that a
// translation unit instantiates the tables of only the records it uses.
template <class T, class = void>
struct Schema;
// Makes a generated table depend on the unused parameter, so that nothing in it is analysed
// before the table is used.
template <class Unused, class T>
struct DependentType {
  using type = T;
};

struct EnumMember {
  const char* name;
  int64_t value;
};

// Specialised per enumeration in the generated Records.h: name and member table.
template <class E>
struct EnumInfo {
  static constexpr bool isEnum = false;
};

class ProtoWriter;
class ProtoReader;

// The wire rules of one record type, defined in WireRecord.h and explicitly instantiated in the
// generated file of the schema that declares the record.
template <class R>
struct RecordCodec {
  // The record's own members (and, for a record with subtypes, the include field first).
  static void Write(const R& value, ProtoWriter& w);
  // Reads fields until the end of the current message into `value` (a new instance when null).
  static Ref<R> Read(Ref<R> value, ProtoReader& r);
  // Value-type records: overwrite the members whose fields arrive.
  static void ReadValue(R& value, ProtoReader& r);
};

}  // namespace ser
