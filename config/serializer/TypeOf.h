/*
 * Maps C++ types to constant descriptors at compile time, so that the runtime can handle members
 * through void pointers. A specialisation of TypeOf picks the shape, links the descriptors of
 * element, key and value types, and attaches a table of functions that cast the void pointers back
 * to the exact type. Those casts are unchecked: a table must be used only with the member type its
 * descriptor was made for. In the sequence and map tables, a `ref` argument is the address of the
 * member's Ref, while `vec` or `map` is the container inside it.
 */
#pragma once
// TypeOf<T>::desc: the type descriptor of a member or root type. Scalars, strings, bytes, times
// and dynamic objects share the runtime's own descriptors; a list, array, map, pair or record
// reference gets one constant descriptor and one set of small operations per distinct C++ type.
#include <algorithm>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "config/serializer/AnyObject.h"
#include "config/serializer/SchemaTypes.h"

namespace ser {

// Left undefined on purpose of the language rule that an incomplete type has no members: using a
// type without a specialisation below fails to compile instead of failing at run time.
template <class T>
struct TypeOf;

// The runtime's descriptors of the types that need no operations of their own (constants, so
// that a descriptor row can settle its member's kind when it is compiled).
inline constexpr TypeDesc kInt32Type{Shape::Int32};
inline constexpr TypeDesc kInt64Type{Shape::Int64};
inline constexpr TypeDesc kByteType{Shape::Byte};
inline constexpr TypeDesc kBoolType{Shape::Bool};
inline constexpr TypeDesc kFloatType{Shape::Float};
inline constexpr TypeDesc kDoubleType{Shape::Double};
inline constexpr TypeDesc kByteEnumType{Shape::ByteEnum};
inline constexpr TypeDesc kIntEnumType{Shape::IntEnum};
inline constexpr TypeDesc kStringType{Shape::String};
inline constexpr TypeDesc kBytesType{Shape::Bytes};
inline constexpr TypeDesc kDateTimeType{Shape::DateTime};
inline constexpr TypeDesc kTimeSpanType{Shape::TimeSpan};
inline constexpr TypeDesc kObjectType{Shape::Object};

template <>
struct TypeOf<int32_t> {
  static constexpr const TypeDesc* desc = &kInt32Type;
};
template <>
struct TypeOf<int64_t> {
  static constexpr const TypeDesc* desc = &kInt64Type;
};
template <>
struct TypeOf<uint8_t> {
  static constexpr const TypeDesc* desc = &kByteType;
};
template <>
struct TypeOf<bool> {
  static constexpr const TypeDesc* desc = &kBoolType;
};
template <>
struct TypeOf<float> {
  static constexpr const TypeDesc* desc = &kFloatType;
};
template <>
struct TypeOf<double> {
  static constexpr const TypeDesc* desc = &kDoubleType;
};
template <>
struct TypeOf<Str> {
  static constexpr const TypeDesc* desc = &kStringType;
};
template <>
struct TypeOf<Bytes> {
  static constexpr const TypeDesc* desc = &kBytesType;
};
template <>
struct TypeOf<DateTime> {
  static constexpr const TypeDesc* desc = &kDateTimeType;
};
template <>
struct TypeOf<TimeSpan> {
  static constexpr const TypeDesc* desc = &kTimeSpanType;
};
template <>
struct TypeOf<AnyObject> {
  static constexpr const TypeDesc* desc = &kObjectType;
};
// Enumerations carry no descriptor of their own, just their width: one byte selects ByteEnum, four
// bytes IntEnum. Different enumerations of the same width therefore share one descriptor.
template <class E>
requires std::is_enum_v<E>
struct TypeOf<E> {
  static_assert(sizeof(E) == 1 || sizeof(E) == 4, "enumerations are one byte or int32 wide");
  static constexpr const TypeDesc* desc = sizeof(E) == 1 ? &kByteEnumType : &kIntEnumType;
};

namespace serializer_detail {

// Instances cross this table as pointers to the Root subobject, whatever R is. Get and Load
// convert up to Root, and Store converts back down.
template <class R>
struct RefOpsOf {
  using Root = typename RecordTraits<R>::Root;
  static const void* Get(const void* ref) {
    const R* p = static_cast<const Ref<R>*>(ref)->Get();
    // The upcast comes before the pointer becomes void, because a base subobject may sit at
    // another address than the whole object. Code that receives it must cast back to Root, not to
    // R.
    return p ? static_cast<const Root*>(p) : nullptr;
  }
  static Instance Load(const void* ref) {
    const Ref<R>& r = *static_cast<const Ref<R>*>(ref);
    if (r.IsNull()) return nullptr;
    // Converted to Root first for the same reason as in Get. The result shares ownership with the
    // member, so the object outlives a later change of the member.
    std::shared_ptr<Root> root = r.Shared();
    return std::static_pointer_cast<void>(std::move(root));
  }
  static void Store(void* ref, Instance inst) {
    // This cast cannot check anything, since the pointer arrives as void: inst must point at a
    // Root subobject or be null.
    Ref<Root> root(std::static_pointer_cast<Root>(std::move(inst)));
    if constexpr (std::is_same_v<R, Root>) {
      *static_cast<Ref<R>*>(ref) = std::move(root);
    } else {
      Ref<R> out = root.template As<R>();
      // A null instance is stored as a null reference; only a real object of another subtype
      // fails. The throw comes before the assignment, so the member keeps its old value.
      if (out.IsNull() && !root.IsNull())
        throw InvalidCastError("Unable to cast the record read to the requested subtype.");
      *static_cast<Ref<R>*>(ref) = std::move(out);
    }
  }
  static constexpr RefOps ops{&Get, &Load, &Store};
};

// Serves both lists and arrays: C is the vector type and E its element type. The table offers the
// same calls for both, and the descriptor's shape tells the runtime which rules apply.
template <class C, class E>
struct SeqOpsOf {
  static const void* Vec(const void* ref) { return static_cast<const Ref<C>*>(ref)->Get(); }
  static size_t Size(const void* vec) { return static_cast<const C*>(vec)->size(); }
  static const void* Data(const void* vec) {
    // A bool vector packs its elements into bits, so there is no bool in memory to point at. The
    // null pointer goes with stride 0, and such vectors have to be walked with ForEach.
    if constexpr (std::is_same_v<E, bool>) {
      return nullptr;
    } else {
      return static_cast<const C*>(vec)->data();
    }
  }
  static constexpr size_t kStride = std::is_same_v<E, bool> ? 0 : sizeof(E);
  static void ForEach(const void* vec, void* ctx, void (*fn)(void*, const void*)) {
    for (const auto& e : *static_cast<const C*>(vec)) {
      if constexpr (std::is_same_v<E, bool>) {
        // The callback needs the address of a real bool. This copy lasts for one call, so fn must
        // not keep the pointer.
        bool b = e;
        fn(ctx, &b);
      } else {
        fn(ctx, &e);
      }
    }
  }
  static const void* View(const void* ref, const void** data, size_t* size) {
    const C* vec = static_cast<const Ref<C>*>(ref)->Get();
    // For a null member the outputs are left untouched, so the caller must test the returned
    // pointer before using them.
    if (vec) {
      *data = Data(vec);
      *size = vec->size();
    }
    return vec;
  }
  static void Append(void* vec, void* ctx, void (*fill)(void*, void*)) {
    // The element is built outside the vector, so if fill throws, nothing has been appended. It
    // also gives fill a real address when E is bool.
    E e{};
    fill(ctx, &e);
    static_cast<C*>(vec)->push_back(std::move(e));
  }
  static void* Ensure(void* ref) {
    Ref<C>& r = *static_cast<Ref<C>*>(ref);
    if (r.IsNull()) r = Ref<C>(MakeShared<C>());  // the reader reserves what it finds
    return r.Get();
  }
  // Puts a new empty vector in place instead of clearing the old one, so other holders of the old
  // vector do not see it change. Reset, by contrast, leaves the member null.
  static void AssignEmpty(void* ref) { *static_cast<Ref<C>*>(ref) = Ref<C>(MakeShared<C>()); }
  static void Reset(void* ref) { static_cast<Ref<C>*>(ref)->Reset(); }
  // A null `ref` gives an empty vector.
  static Instance CopyNew(const void* ref) {
    std::shared_ptr<C> out = MakeShared<C>();
    const Ref<C>* r = static_cast<const Ref<C>*>(ref);
    if (!r || r->IsNull()) {
      // Room for four elements, so the first few appends to a fresh array do not reallocate.
      out->reserve(4);
    } else {
      out->assign((*r)->begin(), (*r)->end());
    }
    // The pointer loses its type here but keeps its ownership. Until Adopt is called the member
    // still holds its old array, so a read that fails in between does not alter it.
    return out;
  }
  // The instance must come from CopyNew of this same table, because the cast back to C is
  // unchecked.
  static void Adopt(void* ref, Instance vec) {
    *static_cast<Ref<C>*>(ref) = Ref<C>(std::static_pointer_cast<C>(std::move(vec)));
  }
  // A vector that must grow at least doubles: many runs of one member still append in linear time.
  static void Reserve(void* vec, size_t n) {
    C& c = *static_cast<C*>(vec);
    // n is the total wanted, not the number to add. With capacity 8, asking for 8 does nothing, 9
    // reserves 16 and 40 reserves 40.
    if (n > c.capacity()) c.reserve(std::max(n, 2 * c.capacity()));
  }
  static constexpr SeqOps ops{&Vec,    &Size,        &Data,  kStride,  &ForEach, &View,   &Append,
                              &Ensure, &AssignEmpty, &Reset, &CopyNew, &Adopt,   &Reserve};
};

// Starting value of a key or value in an inline entry, kept when fill does not set it. Str has its
// own start here, while the pair form value-initialises it; numbers begin at 0 in both forms.
template <class T>
T InlineStart() {
  if constexpr (std::is_same_v<T, Str>) {
    return Str("");
  } else {
    return T{};
  }
}

template <class K, class V>
struct MapOpsOf {
  using M = OrderedMap<K, V>;
  static const void* Map(const void* ref) { return static_cast<const Ref<M>*>(ref)->Get(); }
  static int Count(const void* map) { return static_cast<const M*>(map)->Count(); }
  static void ForEach(const void* map, void* ctx, void (*fn)(void*, const void*, const void*)) {
    // Passes the addresses of the references it is given, without copying. The callback has to
    // read them as K and V, the types named by the descriptor's a and b.
    static_cast<const M*>(map)->ForEachEntry([&](const K& k, const V& v) { fn(ctx, &k, &v); });
  }
  static void* Ensure(void* ref) {
    Ref<M>& r = *static_cast<Ref<M>*>(ref);
    if (r.IsNull()) r = Ref<M>(MakeShared<M>());
    return r.Get();
  }
  static void AssignEmpty(void* ref) { *static_cast<Ref<M>*>(ref) = Ref<M>(MakeShared<M>()); }
  static void Reset(void* ref) { static_cast<Ref<M>*>(ref)->Reset(); }
  // Key and value are completed by fill before the map is touched, so an entry that fails to read
  // leaves the map as it was. The form then decides how a duplicate key is treated, through Set or
  // Add.
  static void Entry(void* map, bool inlineForm, void* ctx, void (*fill)(void*, void*, void*)) {
    M& m = *static_cast<M*>(map);
    if (inlineForm) {
      K key = InlineStart<K>();
      V val = InlineStart<V>();
      fill(ctx, &key, &val);
      m.Set(key, std::move(val));
    } else {
      K key{};
      V val{};
      fill(ctx, &key, &val);
      m.Add(key, std::move(val));
    }
  }
  static constexpr MapOps ops{&Map, &Count, &ForEach, &Ensure, &AssignEmpty, &Reset, &Entry};
};

// A pair is held by value, so these take the address of the pair itself, not of a Ref, and must
// not be given null.
template <class K, class V>
struct PairOpsOf {
  static void* First(void* p) { return &static_cast<std::pair<K, V>*>(p)->first; }
  static void* Second(void* p) { return &static_cast<std::pair<K, V>*>(p)->second; }
  static constexpr PairOps ops{&First, &Second};
};

}  // namespace serializer_detail

// Takes just the address of the record's descriptor, so a record can refer to its own type through
// a member without its rows being read here.
template <class R>
requires RecordTraits<R>::isRecord struct TypeOf<Ref<R>> {
  static constexpr TypeDesc value{Shape::Record, nullptr, nullptr, &RecordTraits<R>::desc,
                                  &serializer_detail::RefOpsOf<R>::ops};
  static constexpr const TypeDesc* desc = &value;
};
// A value record sits directly in its owner, with no reference to load or store, so ops is null
// and the runtime finds the record's operations through its descriptor.
template <class R>
requires(RecordTraits<R>::isRecord&& RecordTraits<R>::isValue) struct TypeOf<R> {
  static constexpr TypeDesc value{Shape::Value, nullptr, nullptr, &RecordTraits<R>::desc, nullptr};
  static constexpr const TypeDesc* desc = &value;
};
// Nesting follows from TypeOf<E>::desc: a list of lists of int32_t gives a List descriptor whose
// `a` is another List, whose `a` is kInt32Type.
template <class E>
struct TypeOf<Ref<ListVec<E>>> {
  static constexpr TypeDesc value{Shape::List, TypeOf<E>::desc, nullptr, nullptr,
                                  &serializer_detail::SeqOpsOf<ListVec<E>, E>::ops};
  static constexpr const TypeDesc* desc = &value;
};
template <class E>
struct TypeOf<Ref<ArrayOf<E>>> {
  static constexpr TypeDesc value{Shape::Array, TypeOf<E>::desc, nullptr, nullptr,
                                  &serializer_detail::SeqOpsOf<ArrayOf<E>, E>::ops};
  static constexpr const TypeDesc* desc = &value;
};
// Here `a` describes the key and `b` the value. The entry form is not part of the type: it comes
// from the member's row, so one descriptor serves inline and pair maps alike.
template <class K, class V>
struct TypeOf<Ref<OrderedMap<K, V>>> {
  static constexpr TypeDesc value{Shape::Map, TypeOf<K>::desc, TypeOf<V>::desc, nullptr,
                                  &serializer_detail::MapOpsOf<K, V>::ops};
  static constexpr const TypeDesc* desc = &value;
};
// Uses the same two links as a map, `a` for first and `b` for second, but describes a single value
// with no count or null state.
template <class K, class V>
struct TypeOf<std::pair<K, V>> {
  static constexpr TypeDesc value{Shape::Pair, TypeOf<K>::desc, TypeOf<V>::desc, nullptr,
                                  &serializer_detail::PairOpsOf<K, V>::ops};
  static constexpr const TypeDesc* desc = &value;
};

}  // namespace ser
