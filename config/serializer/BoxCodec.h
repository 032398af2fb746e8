/*
 * Unboxes an AnyObject to its type V for the typed wire and JSON codecs and boxes what they read.
 */
#pragma once
// Definitions of the boxed routines of the type table; included by the generated files that
// instantiate them.
#include "config/serializer/Json.h"
#include "config/serializer/TypeRegistry.h"

namespace ser {

template <class V>
void BoxCodec<V>::Write(const AnyObject& value, ProtoWriter& w) {
  // As gives null or zero on a mismatch, so without this test a wrong type would go out as an
  // empty value.
  if (!value.Is<V>()) throw InvalidCastError("The value is not of the type of its key.");
  RootCodec<V>::Write(value.As<V>(), w);
}

template <class V>
AnyObject BoxCodec<V>::Read(const AnyObject& existing, ProtoReader& r) {
  V v = RootCodec<V>::Read(existing.As<V>(), r);
  // Box refuses records by static_assert, so they take the record constructor.
  if constexpr (kIsRecordRef<V>) {
    return AnyObject(v);
  } else {
    return AnyObject::Box(std::move(v));
  }
}

template <class V>
Json BoxCodec<V>::ToJson(const AnyObject& value) {
  if (!value.Is<V>()) throw InvalidCastError("The value is not of the type of its key.");
  return ToJsonValue(value.As<V>());
}

template <class V>
AnyObject BoxCodec<V>::FromJson(const Json& j) {
  V v = FromJsonValueAt<V>(j);
  if constexpr (kIsRecordRef<V>) {
    return AnyObject(v);
  } else {
    return AnyObject::Box(std::move(v));
  }
}

}  // namespace ser
