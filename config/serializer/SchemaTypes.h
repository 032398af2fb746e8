#pragma once
// The vocabulary of the generated schema code: constant descriptor rows per record member, one
// descriptor per record, and the record and enum traits. The serializer's runtime (Wire.cpp,
// Json.cpp) walks these rows; nothing here encodes anything.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "base/Base.h"
#include "config/serializer/Arena.h"

namespace ser {

// Entry form of a map member. Auto is used for every member that is not a map.
enum class MapForm : uint8_t { Auto, Inline, Pair };

// What a member's C++ type is, as far as the encoding rules care.
enum class Shape : uint8_t {
  Int32,
  Int64,
  Byte,
  Bool,
  Float,
  Double,
  ByteEnum,  // enum class E : uint8_t
  IntEnum,   // enum class E : int32_t
  String,    // Str
  Bytes,     // Bytes
  DateTime,
  TimeSpan,
  Object,  // AnyObject
  Record,  // Ref<R>
  Value,   // a value record held by value
  List,    // List<E>
  Array,   // Array<E>
  Map,     // Map<K, V>
  Pair,    // std::pair<K, V>
};

struct RecordDesc;

// A record instance as the runtime holds it: shared ownership of the object, pointing at its root
// record type's subobject (the type a record family travels as).
using Instance = std::shared_ptr<void>;

// One C++ member type: its shape, its element (list, array) or key and value (map, pair) types,
// its record, and the small operations of its exact C++ type (one set per distinct type).
struct TypeDesc {
  Shape shape;
  const TypeDesc* a = nullptr;
  const TypeDesc* b = nullptr;
  const RecordDesc* record = nullptr;
  const void* ops = nullptr;
};

// Ref<R>: the instance it holds, and storing an instance read back (failing when it is no R).
struct RefOps {
  const void* (*get)(const void* ref);  // the root pointer, or null
  Instance (*load)(const void* ref);
  void (*store)(void* ref, Instance root);
};

// List<E> and Array<E>. Elements are passed by address (a bool through a temporary).
struct SeqOps {
  const void* (*vec)(const void* ref);  // the vector, or null
  size_t (*size)(const void* vec);
  // The first element: elements sit `stride` bytes apart (every element type but bool, whose
  // vector packs bits: stride 0, walk it with forEach).
  const void* (*data)(const void* vec);
  size_t stride;
  void (*forEach)(const void* vec, void* ctx, void (*fn)(void* ctx, const void* elem));
  // The vector, its first element and its size in one call (null when the member is null).
  const void* (*view)(const void* ref, const void** data, size_t* size);
  // Builds a default element, lets `fill` set it, then appends it.
  void (*append)(void* vec, void* ctx, void (*fill)(void* ctx, void* elem));
  void* (*ensure)(void* ref);  // a list: the vector, created when null
  void (*assignEmpty)(void* ref);
  void (*reset)(void* ref);
  // Arrays are replaced, never changed in place: a new vector with the old elements (none when
  // `ref` is null), held until `adopt` makes it the member's.
  Instance (*copyNew)(const void* ref);
  void (*adopt)(void* ref, Instance vec);
  // Room for `n` elements in all. A reader passes only a count of elements actually present in
  // its input, never a count the input claims.
  void (*reserve)(void* vec, size_t n);
};

// Map<K, V>.
struct MapOps {
  const void* (*map)(const void* ref);  // the map, or null
  int (*count)(const void* map);
  void (*forEach)(const void* map, void* ctx, void (*fn)(void* ctx, const void* key, const void* value));
  void* (*ensure)(void* ref);
  void (*assignEmpty)(void* ref);
  void (*reset)(void* ref);
  // Builds a key and a value (inline form: strings start empty), lets `fill` set them, then
  // stores them: the inline form replaces an existing key's value, the pair form fails on it.
  void (*entry)(void* map, bool inlineForm, void* ctx, void (*fill)(void* ctx, void* key, void* value));
};

// std::pair<K, V>.
struct PairOps {
  void* (*first)(void* pair);
  void* (*second)(void* pair);
};

// How the writer treats a member, settled once with its row from the member's shape and
// options, so that writing a field takes one dispatch instead of a test per option.
enum class RowKind : uint8_t {
  Off,    // a member of the JSON form only
  Int32,  // int32 and int32 enumerations: left out at 0
  Int64,
  Byte,  // byte and byte enumerations
  Bool,
  Float,
  String,  // left out when null
  Record,  // a record held by reference: left out when null
  Seq,     // list or array: one field per element
  InlineMap,
  PairMap,
  Other,  // the general member rules: written at 0 too, namespace-checked, or a rarer shape
};

// A field key as it goes on the wire (the varint of tag and wire type): its bytes from the low
// byte up, and in the top byte how many there are (five at most).
constexpr uint64_t WireKey(int32_t tag, int wire) {
  uint64_t v = (static_cast<uint64_t>(static_cast<uint32_t>(tag)) << 3) | static_cast<uint64_t>(wire);
  uint64_t bytes = 0;
  int n = 0;
  while (v >= 0x80) {
    bytes |= ((v & 0x7f) | 0x80) << (8 * n++);
    v >>= 7;
  }
  bytes |= v << (8 * n++);
  return bytes | (static_cast<uint64_t>(n) << 56);
}

// The wire type a value of shape `s` travels as.
constexpr int WireOf(Shape s) {
  if (s == Shape::Float) return 5;
  if (s == Shape::Double) return 1;
  return s <= Shape::IntEnum ? 0 : 2;
}

// One serialised member of a record: declared name, type, place in the record, tag, map entry
// form, whether a scalar is written also at 0 (`always`), and for a dynamic object the namespace
// prefix its records must have ("Ns.Sub.", or null for any serialisable type). The writer's
// kind and the key of each field it writes (a list's: its elements') follow from these.
struct FieldDesc {
  const char* name;
  const TypeDesc* type;
  uint32_t offset;
  int32_t tag;  // 0: a member of the JSON form only, never on the wire
  MapForm form;
  bool always;
  RowKind kind;
  const char* only;
  uint64_t key;

  constexpr FieldDesc(const char* name_, const TypeDesc* type_, uint32_t offset_, int32_t tag_, MapForm form_,
                      bool always_, const char* only_)
      : name(name_),
        type(type_),
        offset(offset_),
        tag(tag_),
        form(form_),
        always(always_),
        kind(KindOf(*type_, tag_, form_, always_, only_)),
        only(only_),
        key(WireKey(tag_, WireOf(type_->shape == Shape::List || type_->shape == Shape::Array ? type_->a->shape
                                                                                             : type_->shape))) {}

  constexpr bool OnWire() const { return tag != 0; }

 private:
  static constexpr RowKind KindOf(const TypeDesc& t, int32_t tag, MapForm form, bool always, const char* only) {
    if (tag == 0) return RowKind::Off;
    if (always || (only && t.shape > Shape::IntEnum && t.shape != Shape::String)) return RowKind::Other;
    switch (t.shape) {
      case Shape::Int32:
      case Shape::IntEnum:
        return RowKind::Int32;
      case Shape::Int64:
        return RowKind::Int64;
      case Shape::Byte:
      case Shape::ByteEnum:
        return RowKind::Byte;
      case Shape::Bool:
        return RowKind::Bool;
      case Shape::Float:
        return RowKind::Float;
      case Shape::String:
        return RowKind::String;
      case Shape::Record:
        return RowKind::Record;
      case Shape::List:
      case Shape::Array:
        return RowKind::Seq;
      case Shape::Map:
        return form == MapForm::Inline ? RowKind::InlineMap : RowKind::PairMap;
      default:
        return RowKind::Other;
    }
  }
};

// A subtype travelling in a sub-message under an include tag of its base.
struct IncludeDesc {
  int32_t tag;
  const RecordDesc* sub;
};

// The factory and the casts of one record type; root pointers point at the root subobject.
struct RecordOps {
  const std::type_info* type;
  Instance (*create)();           // a new R (class records)
  void* (*self)(void* root);      // the R of a root pointer known to be an R
  bool (*isA)(const void* root);  // whether the object is an R
  const std::type_info& (*dynamicType)(const void* root);
  void (*assignBase)(void* dstRoot, const void* srcRoot);  // copies the R part of src into dst
};

struct RecordDesc {
  const char* name;
  const FieldDesc* fields;  // wire order (ascending tags; JSON-only members, tag 0, first)
  int fieldCount;
  const uint16_t* declared;     // declaration order: indexes into fields
  const IncludeDesc* includes;  // ascending tags
  int includeCount;
  const RecordDesc* base;
  const RecordDesc* root;
  bool value;
  bool polymorphic;
  const RecordOps* ops;
};

template <class T>
struct RecordTraits {
  static constexpr bool isRecord = false;
};

template <class R>
struct RecordOpsOf {
  using Root = typename RecordTraits<R>::Root;
  static const Root* AsRoot(const void* p) { return static_cast<const Root*>(p); }
  static Instance Create() {
    if constexpr (RecordTraits<R>::isValue) {
      return nullptr;
    } else {
      std::shared_ptr<Root> p = MakeShared<R>();
      return std::static_pointer_cast<void>(std::move(p));
    }
  }
  static void* Self(void* root) {
    if constexpr (RecordTraits<R>::isValue) {
      return root;
    } else {
      return static_cast<R*>(static_cast<Root*>(root));
    }
  }
  static bool IsA(const void* root) {
    if constexpr (RecordTraits<R>::polymorphic) {
      return dynamic_cast<const R*>(AsRoot(root)) != nullptr;
    } else {
      return true;
    }
  }
  static const std::type_info& DynamicType(const void* root) {
    if constexpr (RecordTraits<R>::polymorphic) {
      return typeid(*AsRoot(root));
    } else {
      return typeid(R);
    }
  }
  static void AssignBase(void* dst, const void* src) {
    if constexpr (!RecordTraits<R>::isValue) {
      static_cast<R&>(*static_cast<R*>(static_cast<Root*>(dst))) = *static_cast<const R*>(AsRoot(src));
    }
  }
  static constexpr RecordOps ops{&typeid(R), &Create, &Self, &IsA, &DynamicType, &AssignBase};
};

struct EnumMember {
  const char* name;
  int64_t value;
};

// Specialised per enumeration in the generated headers: name and member table.
template <class E>
struct EnumInfo {
  static constexpr bool isEnum = false;
};

}  // namespace ser
