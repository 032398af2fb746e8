#pragma once
// Record JSON over the field tables; included only by the generated per-schema files.
#include "config/serializer/Json.h"

namespace ser {

namespace json_detail {
template <class R, class Inc>
bool WriteSub(const R& v, Json& out) {
  using S = typename Inc::Type;
  const S* s = dynamic_cast<const S*>(&v);
  if (!s) return false;
  out = JsonCodec<S>::Write(*s);
  return true;
}
template <class R, class... Inc>
bool WriteSubs(const R& v, Json& out, std::tuple<Inc...>*) {
  return (WriteSub<R, Inc>(v, out) || ...);
}
}  // namespace json_detail

template <class R>
Json JsonCodec<R>::Write(const R& v) {
  if constexpr (RecordTraits<R>::polymorphic) {
    // A subtype instance writes all of its members, its bases' first.
    Json sub;
    if (json_detail::WriteSubs<R>(v, sub, static_cast<typename Schema<R>::Includes*>(nullptr))) return sub;
  }
  Json out = Json::object();
  WriteMembers(v, out);
  return out;
}

template <class R>
void JsonCodec<R>::WriteMembers(const R& v, Json& out) {
  using Base = typename RecordTraits<R>::Base;
  if constexpr (!std::is_void_v<Base>) JsonCodec<Base>::WriteMembers(v, out);
  std::apply(
      [&](const auto&... fs) { ((out[fs.name] = ToJsonValue(v.*(std::decay_t<decltype(fs)>::ptr))), ...); },
      Schema<R>::declared);
}

template <class R>
void JsonCodec<R>::ReadMembers(R& v, const Json& in) {
  using Base = typename RecordTraits<R>::Base;
  if constexpr (!std::is_void_v<Base>) JsonCodec<Base>::ReadMembers(v, in);
  std::apply(
      [&](const auto&... fs) {
        (
            [&] {
              auto it = in.find(fs.name);
              if (it != in.end()) FromJsonValue(*it, v.*(std::decay_t<decltype(fs)>::ptr));
            }(),
            ...);
      },
      Schema<R>::declared);
}

}  // namespace ser
