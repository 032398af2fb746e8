#pragma once
// The wire rules of every member kind, written once as templates over the C++ member types.
// Records call these through their field tables (WireRecord.h); roots, lists, maps, pairs and
// enumerations handled as whole values go through RootCodec.
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "config/serializer/AnyObject.h"
#include "config/serializer/Errors.h"
#include "config/serializer/Proto.h"
#include "config/serializer/SchemaTypes.h"

namespace ser {

// ------------------------------------------------------------------ kinds of C++ member types

template <class T>
struct ListTraits : std::false_type {};
template <class E>
struct ListTraits<Ref<std::vector<E>>> : std::true_type {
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
    std::is_same_v<T, float> || std::is_enum_v<T>;
template <class>
inline constexpr bool kAlwaysFalse = false;

// Wire type of a scalar kind.
template <class T>
constexpr int ScalarWire() {
  return std::is_same_v<T, float> ? kFixed32 : kVarint;
}

// Dynamic objects (defined with the type table, TypeRegistry.cpp).
void WriteDynamicBody(const AnyObject& value, ProtoWriter& w);
AnyObject ReadDynamicBody(ProtoReader& r);
// A dynamic-object member restricted to records of one namespace (`prefix` is "Ns.Sub."):
// fails the write (TypeNotExpectedError) or the read (InvalidDataError) for anything else.
void CheckDynamicNamespace(const AnyObject& value, const char* prefix, bool reading);

// ------------------------------------------------------------------ writing

// A scalar's value, written also when it is 0 or false (list elements, pair items, roots).
template <class T>
void WriteScalarValue(ProtoWriter& w, T v) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Varint(v ? 1 : 0);
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(v);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    w.Int32(v);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    w.Int64(v);
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    w.Varint(v);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_same_v<U, uint8_t>) {
      w.Varint(static_cast<U>(v));
    } else {
      w.Int32(static_cast<int32_t>(v));
    }
  } else {
    static_assert(kAlwaysFalse<T>, "not a scalar");
  }
}

template <class R>
void WriteRecordSub(ProtoWriter& w, int tag, const R& rec, const void* name) {
  w.Tag(tag, kLengthDelimited);
  size_t tok = w.BeginSub(name);
  RecordCodec<typename RecordTraits<R>::Root>::Write(rec, w);
  w.EndSub(tok);
}

template <class T>
void WriteMember(ProtoWriter& w, int tag, const T& v, MapForm form);

// One element of a list or array: written also at 0; a null element fails a list and is
// skipped by an array.
template <bool IsArray, class E>
void WriteElement(ProtoWriter& w, int tag, const E& e) {
  if constexpr (kIsScalar<E>) {
    w.Tag(tag, ScalarWire<E>());
    WriteScalarValue(w, e);
  } else if constexpr (std::is_same_v<E, Str>) {
    if (e.IsNull()) {
      if constexpr (IsArray) return;
      throw ArgumentNullError("value");
    }
    w.Tag(tag, kLengthDelimited);
    w.String(*e.Ptr());
  } else if constexpr (kIsRecordRef<E>) {
    if (e.IsNull()) {
      if constexpr (IsArray) return;
      throw NullReferenceError("A list element was null; lists of records cannot hold null.");
    }
    WriteRecordSub(w, tag, *e.Get(), e.Get());
  } else if constexpr (kIsValueRecord<E>) {
    w.Tag(tag, kLengthDelimited);
    size_t tok = w.BeginSub(nullptr);
    RecordCodec<E>::Write(e, w);
    w.EndSub(tok);
  } else if constexpr (std::is_same_v<E, DateTime>) {
    w.Tag(tag, kLengthDelimited);
    size_t tok = w.BeginSub(nullptr);
    w.DateTimeBody(e);
    w.EndSub(tok);
  } else if constexpr (std::is_same_v<E, TimeSpan>) {
    w.Tag(tag, kLengthDelimited);
    size_t tok = w.BeginSub(nullptr);
    w.TimeSpanBody(e);
    w.EndSub(tok);
  } else {
    static_assert(kAlwaysFalse<E>, "unsupported list element type");
  }
}

// A key or value inside a pair-form entry: value types always, strings and records when not
// null, a list one field per element, a map one pair-form entry per inner entry.
template <class T>
void WritePairItem(ProtoWriter& w, int tag, const T& v) {
  if constexpr (kIsScalar<T>) {
    w.Tag(tag, ScalarWire<T>());
    WriteScalarValue(w, v);
  } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan> || kIsValueRecord<T>) {
    WriteElement<false>(w, tag, v);
  } else if constexpr (std::is_same_v<T, Str> || kIsRecordRef<T>) {
    if (!v.IsNull()) WriteElement<false>(w, tag, v);
  } else if constexpr (kIsBytes<T>) {
    if (!v.IsNull()) {
      w.Tag(tag, kLengthDelimited);
      w.LengthDelimited(v->data(), v->size());
    }
  } else if constexpr (kIsList<T> || kIsArray<T>) {
    if (v.IsNull()) return;
    for (const auto& e : *v) WriteElement<kIsArray<T>>(w, tag, e);
  } else if constexpr (kIsMap<T>) {
    WriteMember(w, tag, v, MapForm::Pair);
  } else {
    static_assert(kAlwaysFalse<T>, "unsupported pair item type");
  }
}

// A key or value inside an inline entry: the member rules, and an empty string is left out.
template <class T>
void WriteInlineItem(ProtoWriter& w, int tag, const T& v) {
  if constexpr (std::is_same_v<T, Str>) {
    if (!v.IsNullOrEmpty()) {
      w.Tag(tag, kLengthDelimited);
      w.String(*v.Ptr());
    }
  } else {
    WriteMember(w, tag, v, MapForm::Pair);
  }
}

template <class K, class V>
void WriteMapEntries(ProtoWriter& w, int tag, const OrderedMap<K, V>& m, bool inlineForm) {
  for (auto e : m) {
    w.Tag(tag, kLengthDelimited);
    size_t tok = w.BeginSub(nullptr);
    if (inlineForm) {
      WriteInlineItem(w, 1, e.Key);
      WriteInlineItem(w, 2, e.Value);
    } else {
      WritePairItem(w, 1, e.Key);
      WritePairItem(w, 2, e.Value);
    }
    w.EndSub(tok);
  }
}

// A record member: left out at its zero (scalars), when null (references), when empty (lists,
// maps); date-times and value records always written.
template <class T>
void WriteMember(ProtoWriter& w, int tag, const T& v, MapForm form) {
  if constexpr (std::is_same_v<T, float>) {
    if (v != 0.0f || v != v) {
      w.Tag(tag, kFixed32);
      w.Float(v);
    }
  } else if constexpr (kIsScalar<T>) {
    if (v != T{}) {
      w.Tag(tag, kVarint);
      WriteScalarValue(w, v);
    }
  } else if constexpr (std::is_same_v<T, Str>) {
    if (!v.IsNull()) {
      w.Tag(tag, kLengthDelimited);
      w.String(*v.Ptr());
    }
  } else if constexpr (kIsBytes<T>) {
    if (!v.IsNull()) {
      w.Tag(tag, kLengthDelimited);
      w.LengthDelimited(v->data(), v->size());
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    WriteElement<false>(w, tag, v);
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    if (v.ticks != 0) WriteElement<false>(w, tag, v);
  } else if constexpr (std::is_same_v<T, AnyObject>) {
    if (!v.IsNull()) {
      w.Tag(tag, kLengthDelimited);
      size_t tok = w.BeginSub(v.Identity());
      WriteDynamicBody(v, w);
      w.EndSub(tok);
    }
  } else if constexpr (kIsRecordRef<T>) {
    if (!v.IsNull()) WriteRecordSub(w, tag, *v.Get(), v.Get());
  } else if constexpr (kIsValueRecord<T>) {
    WriteElement<false>(w, tag, v);
  } else if constexpr (kIsList<T> || kIsArray<T>) {
    if (v.IsNull()) return;
    for (const auto& e : *v) WriteElement<kIsArray<T>>(w, tag, e);
  } else if constexpr (kIsMap<T>) {
    if (v.IsNull() || v->Empty()) return;
    WriteMapEntries(w, tag, *v, form == MapForm::Inline);
  } else {
    static_assert(kAlwaysFalse<T>, "unsupported member type");
  }
}

// ------------------------------------------------------------------ reading

template <class T>
T ReadScalarValue(ProtoReader& r, int wire) {
  if constexpr (std::is_same_v<T, bool>) {
    return r.Bool(wire);
  } else if constexpr (std::is_same_v<T, float>) {
    return r.Float(wire);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return r.Int32(wire);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return r.Int64(wire);
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    return r.Byte(wire);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_same_v<U, uint8_t>) {
      return static_cast<T>(r.ByteEnum(wire));
    } else {
      return static_cast<T>(r.Int32(wire));
    }
  } else {
    static_assert(kAlwaysFalse<T>, "not a scalar");
  }
}

// Runs `read` and adds `segment` to the path of a malformed-data error it raises.
template <class Fn>
void WithPath(Fn&& read, const char* name, long number, bool index) {
  auto segment = [&] {
    return index ? "[" + std::to_string(number) + "]" : std::string(name) + "(" + std::to_string(number) + ")";
  };
  try {
    read();
  } catch (WireError& e) {
    e.Prepend(segment());
    throw;
  } catch (const InvalidDataError& e) {
    throw WireError(segment(), e.what());
  }
}

// Reads a record held by reference into `cur` (or a new instance). A subtype is read through
// its root's routine, which resolves the include fields; data without them fails the cast.
template <class R>
Ref<R> ReadRecordRef(Ref<R> cur, ProtoReader& r) {
  using Root = typename RecordTraits<R>::Root;
  if constexpr (std::is_same_v<R, Root>) {
    return RecordCodec<R>::Read(std::move(cur), r);
  } else {
    Ref<Root> res = RecordCodec<Root>::Read(Ref<Root>(std::move(cur)), r);
    Ref<R> out = res.template As<R>();
    if (out.IsNull()) throw InvalidCastError("Unable to cast the record read to the requested subtype.");
    return out;
  }
}

template <class T>
void ReadMember(ProtoReader& r, int tag, T& v, MapForm form);

// One element, appended to `out`; scalars are accepted packed as well.
template <class E>
void ReadElementsInto(ProtoReader& r, std::vector<E>& out) {
  if constexpr (kIsScalar<E>) {
    if (r.Wire() == kLengthDelimited) {
      const uint8_t* outer = r.StartSub();
      while (r.HasMore()) out.push_back(ReadScalarValue<E>(r, ScalarWire<E>()));
      r.EndSub(outer);
    } else {
      out.push_back(ReadScalarValue<E>(r, r.Wire()));
    }
  } else if constexpr (std::is_same_v<E, Str>) {
    out.push_back(r.String());
  } else if constexpr (kIsRecordRef<E>) {
    WithPath(
        [&] {
          const uint8_t* outer = r.StartSub();
          out.push_back(ReadRecordRef(E(), r));
          r.EndSub(outer);
        },
        nullptr, static_cast<long>(out.size()), true);
  } else if constexpr (kIsValueRecord<E> || std::is_same_v<E, DateTime> || std::is_same_v<E, TimeSpan>) {
    E e{};
    ReadMember(r, 0, e, MapForm::Auto);
    out.push_back(std::move(e));
  } else {
    static_assert(kAlwaysFalse<E>, "unsupported list element type");
  }
}

template <class K, class V>
std::pair<K, V> ReadPairBody(ProtoReader& r) {
  std::pair<K, V> p{};
  while (int f = r.ReadFieldHeader()) {
    if (f == 1) {
      ReadMember(r, 1, p.first, MapForm::Pair);
    } else if (f == 2) {
      ReadMember(r, 2, p.second, MapForm::Pair);
    } else {
      r.SkipField();
    }
  }
  return p;
}

// Defaults of an inline entry before its fields are read: strings start empty, not null.
template <class T>
T InlineStart() {
  if constexpr (std::is_same_v<T, Str>) {
    return Str("");
  } else {
    return T{};
  }
}

template <class T>
void ReadMember(ProtoReader& r, int tag, T& v, MapForm form) {
  if constexpr (kIsScalar<T>) {
    v = ReadScalarValue<T>(r, r.Wire());
  } else if constexpr (std::is_same_v<T, Str>) {
    v = r.String();
  } else if constexpr (kIsBytes<T>) {
    r.AppendBytes(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    const uint8_t* outer = r.StartSub();
    v = r.DateTimeBody();
    r.EndSub(outer);
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    const uint8_t* outer = r.StartSub();
    v = r.TimeSpanBody();
    r.EndSub(outer);
  } else if constexpr (std::is_same_v<T, AnyObject>) {
    const uint8_t* outer = r.StartSub();
    v = ReadDynamicBody(r);
    r.EndSub(outer);
  } else if constexpr (kIsRecordRef<T>) {
    const uint8_t* outer = r.StartSub();
    v = ReadRecordRef(std::move(v), r);
    r.EndSub(outer);
  } else if constexpr (kIsValueRecord<T>) {
    const uint8_t* outer = r.StartSub();
    RecordCodec<T>::ReadValue(v, r);
    r.EndSub(outer);
  } else if constexpr (kIsList<T>) {
    // Appends to the list already held (one the constructor made, or an earlier run).
    using E = typename ListTraits<T>::Elem;
    if (v.IsNull()) {
      v = NewList<E>();
      v->reserve(4);  // a small constant, never a claimed count: saves the first regrowths
    }
    std::vector<E>& out = *v.Get();
    do {
      ReadElementsInto(r, out);
    } while (r.TryReadFieldHeader(tag));
  } else if constexpr (kIsArray<T>) {
    // A run of elements replaces the array by a new one: old elements, then the new ones.
    using E = typename ArrayTraits<T>::Elem;
    auto next = New<ArrayOf<E>>();
    if (!v.IsNull()) {
      next->assign(v->begin(), v->end());
    } else {
      next->reserve(4);
    }
    do {
      ReadElementsInto(r, *next.Get());
    } while (r.TryReadFieldHeader(tag));
    v = std::move(next);
  } else if constexpr (kIsMap<T>) {
    using K = typename MapTraits<T>::Key;
    using V = typename MapTraits<T>::Value;
    if (v.IsNull()) v = NewMap<K, V>();
    OrderedMap<K, V>& m = *v.Get();
    const uint8_t* outer = r.StartSub();
    if (form == MapForm::Inline) {
      // Inline entries: a later entry with the same key replaces the value in its place.
      K key = InlineStart<K>();
      V val = InlineStart<V>();
      while (int f = r.ReadFieldHeader()) {
        if (f == 1) {
          ReadMember(r, 1, key, MapForm::Pair);
        } else if (f == 2) {
          ReadMember(r, 2, val, MapForm::Pair);
        } else {
          r.SkipField();
        }
      }
      r.EndSub(outer);
      m.Set(key, std::move(val));
    } else {
      // Pair entries: a key already present fails the read.
      std::pair<K, V> p = ReadPairBody<K, V>(r);
      r.EndSub(outer);
      m.Add(p.first, std::move(p.second));
    }
  } else {
    static_assert(kAlwaysFalse<T>, "unsupported member type");
  }
}

// ------------------------------------------------------------------ whole values (roots)

// The standalone routines of a serialisable type: a record's fields as a bare message, an
// enumeration as field 1 (always written), a list as field 1 per element, a map as field 1 per
// pair-form entry, a pair as fields 1 and 2.
template <class V>
struct RootCodec {
  static void Write(const V& v, ProtoWriter& w) {
    if constexpr (kIsRecordRef<V>) {
      RecordCodec<typename RecordTraits<typename V::element_type>::Root>::Write(*v, w);
    } else if constexpr (kIsValueRecord<V>) {
      RecordCodec<V>::Write(v, w);
    } else if constexpr (std::is_enum_v<V>) {
      w.Tag(1, kVarint);
      WriteScalarValue(w, v);
    } else if constexpr (kIsList<V> || kIsArray<V>) {
      WriteMember(w, 1, v, MapForm::Auto);
    } else if constexpr (kIsMap<V>) {
      WriteMember(w, 1, v, MapForm::Pair);
    } else if constexpr (kIsPair<V>) {
      WritePairItem(w, 1, v.first);
      WritePairItem(w, 2, v.second);
    } else {
      static_assert(kAlwaysFalse<V>, "not a serialisable root type");
    }
  }

  // Reads to the end of the current message. An empty message gives a new record, a zero
  // value, or an empty list or map.
  static V Read(V v, ProtoReader& r) {
    if constexpr (kIsRecordRef<V>) {
      return ReadRecordRef(std::move(v), r);
    } else if constexpr (kIsValueRecord<V>) {
      RecordCodec<V>::ReadValue(v, r);
      return v;
    } else if constexpr (std::is_enum_v<V>) {
      while (int f = r.ReadFieldHeader()) {
        if (f == 1) {
          v = ReadScalarValue<V>(r, r.Wire());
        } else {
          r.SkipField();
        }
      }
      return v;
    } else if constexpr (kIsList<V> || kIsArray<V> || kIsMap<V>) {
      while (int f = r.ReadFieldHeader()) {
        if (f == 1) {
          ReadMember(r, 1, v, MapForm::Pair);
        } else {
          r.SkipField();
        }
      }
      if (v.IsNull()) {
        if constexpr (kIsList<V>) {
          v = NewList<typename ListTraits<V>::Elem>();
        } else if constexpr (kIsArray<V>) {
          v = NewArray<typename ArrayTraits<V>::Elem>();
        } else {
          v = NewMap<typename MapTraits<V>::Key, typename MapTraits<V>::Value>();
        }
      }
      return v;
    } else if constexpr (kIsPair<V>) {
      return ReadPairBody<typename V::first_type, typename V::second_type>(r);
    } else {
      static_assert(kAlwaysFalse<V>, "not a serialisable root type");
    }
  }
};

}  // namespace ser
