#pragma once
// The wire rules, written once in Wire.cpp as a runtime that walks the type and record
// descriptors. What stays a template here is thin: it finds a C++ type's descriptor and hands
// the value's address to the runtime.
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "config/serializer/AnyObject.h"
#include "config/serializer/Errors.h"
#include "config/serializer/Proto.h"
#include "config/serializer/SchemaTypes.h"
#include "config/serializer/TypeOf.h"

namespace ser {

// ------------------------------------------------------------------ kinds of C++ member types

template <class T>
struct ListTraits : std::false_type {};
template <class E>
struct ListTraits<Ref<ListVec<E>>> : std::true_type {
  using Elem = E;
};
template <class T>
struct ArrayTraits : std::false_type {};
template <class E>
struct ArrayTraits<Ref<ArrayOf<E>>> : std::true_type {
  using Elem = E;
};
template <class T>
struct MapTraits : std::false_type {};
template <class K, class V>
struct MapTraits<Ref<OrderedMap<K, V>>> : std::true_type {
  using Key = K;
  using Value = V;
};
template <class T>
struct PairTraits : std::false_type {};
template <class K, class V>
struct PairTraits<std::pair<K, V>> : std::true_type {};
template <class T>
struct RecordRefTraits : std::false_type {};
template <class R>
struct RecordRefTraits<Ref<R>> : std::bool_constant<RecordTraits<R>::isRecord> {
  using Record = R;
};

template <class T>
inline constexpr bool kIsBytes = std::is_same_v<T, Bytes>;
template <class T>
inline constexpr bool kIsList = ListTraits<T>::value && !kIsBytes<T>;
template <class T>
inline constexpr bool kIsArray = ArrayTraits<T>::value;
template <class T>
inline constexpr bool kIsMap = MapTraits<T>::value;
template <class T>
inline constexpr bool kIsPair = PairTraits<T>::value;
template <class T>
inline constexpr bool kIsRecordRef = RecordRefTraits<T>::value;
template <class T>
concept ValueRecord = RecordTraits<T>::isRecord && RecordTraits<T>::isValue;
template <class T>
inline constexpr bool kIsValueRecord = ValueRecord<T>;
template <class T>
inline constexpr bool kIsScalar =
    std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, bool> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_enum_v<T>;
template <class>
inline constexpr bool kAlwaysFalse = false;

// ------------------------------------------------------------------ the runtime (Wire.cpp)

// Dynamic objects (defined with the type table, TypeRegistry.cpp).
AnyObject ReadDynamicBody(ProtoReader& r);
// A dynamic-object member restricted to records of one namespace (`prefix` is "Ns.Sub."):
// fails the write (TypeNotExpectedError) or the read (InvalidDataError) for anything else.
void CheckDynamicNamespace(const AnyObject& value, const char* prefix, bool reading);

// A value of type `t` at `value` as a standalone message appended to w: a record's fields as a
// bare message, an enumeration as field 1 (always written), a list as field 1 per element, a map
// as field 1 per pair-form entry, a pair as fields 1 and 2. A write walks the value once (a
// sub-message whose length prefix needs another width than its last sibling's moves when its
// length is known); a failed write leaves w as it was.
void WriteRoot(const TypeDesc& t, const void* value, ProtoWriter& w);
// A boxed value through its type-table entry (a string object: its text).
void WriteBoxed(const TypeInfo& t, const AnyObject& value, ProtoWriter& w);
// Reads to the end of the current message into `value`. An empty message gives a new record, a
// zero value, or an empty list or map.
void ReadRoot(const TypeDesc& t, void* value, ProtoReader& r);
// A record's own members (and, for a record with subtypes, the include field first) as a bare
// message; `root` points at the record's root subobject (a value record: at the value).
void WriteRecord(const RecordDesc& d, const void* root, ProtoWriter& w);
// Whether WriteRecord would write no byte at all (every member left out, no include field),
// found without encoding anything.
bool WritesNothing(const RecordDesc& d, const void* root);
// Reads fields until the end of the current message into `inst` (a new instance when null).
Instance ReadRecord(const RecordDesc& d, Instance inst, ProtoReader& r);
// Value records: overwrite the members whose fields arrive.
void ReadValueRecord(const RecordDesc& d, void* value, ProtoReader& r);
// The member of `d` (or of its bases) with that declared name, and the record it belongs to.
const FieldDesc* FindDeclared(const RecordDesc& d, std::string_view name, const RecordDesc** owner = nullptr);

// A record's own member of that declared name (set-by-name), or null; `type` receives its type.
void* MemberByName(const RecordDesc& d, void* self, std::string_view name, const TypeDesc** type);

template <class V>
struct RootCodec {
  static void Write(const V& v, ProtoWriter& w) { WriteRoot(*TypeOf<V>::desc, &v, w); }
  static V Read(V v, ProtoReader& r) {
    ReadRoot(*TypeOf<V>::desc, &v, r);
    return v;
  }
};

// One record type's routines, for code that holds the record itself.
template <class R>
struct RecordCodec {
  using Root = typename RecordTraits<R>::Root;
  static void Write(const R& value, ProtoWriter& w) {
    const Root* root = &value;
    WriteRecord(RecordTraits<R>::desc, root, w);
  }
  static Ref<R> Read(Ref<R> value, ProtoReader& r) {
    Ref<R> out;
    Instance inst = serializer_detail::RefOpsOf<R>::Load(&value);
    serializer_detail::RefOpsOf<R>::Store(&out, ReadRecord(RecordTraits<R>::desc, std::move(inst), r));
    return out;
  }
  static void ReadValue(R& value, ProtoReader& r) { ReadValueRecord(RecordTraits<R>::desc, &value, r); }
  // Whether the record encodes to no bytes, as its root type writes it.
  static bool WritesNothing(const R& value) {
    const Root* root = &value;
    return ser::WritesNothing(*RecordTraits<R>::desc.root, root);
  }
};

}  // namespace ser
