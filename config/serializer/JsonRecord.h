/*
 * Converts records to and from JSON by walking the field tuples of their schemas, base members
 * before a record's own. Writing first looks for the most derived listed subtype that the instance
 * belongs to and tags the result with its name. Reading by name searches the same subtype tree,
 * fills a new record, then rejects keys that no level of it declares.
 */
#pragma once
// Record JSON over the field tables; included only by the generated per-schema files.
#include "config/serializer/Json.h"

namespace ser {

namespace json_detail {
template <class R, class Inc>
bool WriteSub(const R& v, Json& out) {
  using S = typename Inc::Type;
  const S* s = dynamic_cast<const S*>(&v);
  // The cast also succeeds for types derived from S, so the nested Write may already have tagged
  // the result. With C under B under A, a C written as A is tagged "C" one level down, and that
  // tag is kept here instead of "B".
  if (!s) return false;
  Json members = JsonCodec<S>::Write(*s);
  out = JHasType(members) ? std::move(members) : JWithType(Schema<S>::name, std::move(members));
  return true;
}
template <class R, class... Inc>
bool WriteSubs(const R& v, Json& out, std::tuple<Inc...>*) {
  return (WriteSub<R, Inc>(v, out) || ...);
}
}  // namespace json_detail

template <class R, class Inc>
Ref<R> ReadNamedSub(const Json& in, const std::string& name) {
  return JsonCodec<typename Inc::Type>::ReadNamed(in, name);
}
template <class R, class... Inc>
Ref<R> ReadNamedSubs(const Json& in, const std::string& name, std::tuple<Inc...>*) {
  // The fold stops at the first subtype that yields a record; out stays null when none knows the
  // name.
  Ref<R> out;
  (void)((out = ReadNamedSub<R, Inc>(in, name), !out.IsNull()) || ...);
  return out;
}

template <class R>
Ref<R> JsonCodec<R>::ReadNamed(const Json& in, const std::string& name) {
  if (name == Schema<R>::name) {
    auto r = New<R>();
    // Members are read before the key check, so a bad value is reported ahead of an unknown key.
    ReadMembers(*r, in);
    CheckMembers(in);
    return r;
  }
  if constexpr (RecordTraits<R>::polymorphic) {
    return ReadNamedSubs<R>(in, name, static_cast<typename Schema<R>::Includes*>(nullptr));
  } else {
    return Ref<R>();
  }
}

template <class R>
Json JsonCodec<R>::Write(const R& v) {
  if constexpr (RecordTraits<R>::polymorphic) {
    // A subtype instance writes all of its members, its bases' first.
    Json sub;
    if (json_detail::WriteSubs<R>(v, sub, static_cast<typename Schema<R>::Includes*>(nullptr))) return sub;
  }
  Json out = json_detail::JObject();
  WriteMembers(v, out);
  return out;
}

template <class R>
void JsonCodec<R>::WriteMembers(const R& v, Json& out) {
  using Base = typename RecordTraits<R>::Base;
  if constexpr (!std::is_void_v<Base>) JsonCodec<Base>::WriteMembers(v, out);
  std::apply(
      [&](const auto&... fs) {
        (json_detail::JSet(out, fs.name, ToJsonValue(v.*(std::decay_t<decltype(fs)>::ptr))), ...);
      },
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
              const Json* it = json_detail::JFind(in, fs.name);
              // An absent key leaves the member as it was constructed.
              if (!it) return;
              try {
                FromJsonValue(*it, v.*(std::decay_t<decltype(fs)>::ptr));
              } catch (JsonError& e) {
                // Each enclosing record prepends its own member name during unwinding, so the path
                // reads outermost first.
                e.Prepend(fs.name);
                throw;
              }
            }(),
            ...);
      },
      Schema<R>::declared);
}

template <class R>
bool JsonCodec<R>::HasMember(const std::string& key) {
  using Base = typename RecordTraits<R>::Base;
  bool found = std::apply([&](const auto&... fs) { return ((key == fs.name) || ...); }, Schema<R>::declared);
  // Without the base lookup, inherited keys would be rejected as unknown.
  if constexpr (!std::is_void_v<Base>) found = found || JsonCodec<Base>::HasMember(key);
  return found;
}

template <class R>
void JsonCodec<R>::CheckMembers(const Json& in) {
  for (const auto& member : json_detail::JMembers(in)) {
    if (member.first != "$type" && !HasMember(member.first)) throw JsonError(member.first, "unknown member");
  }
}

}  // namespace ser
