#pragma once
// One check for every field constructor: ExpectFieldConstructor<R, &R::A, &R::B, ...>() builds R
// through the constructor that takes members A, B, ... in that order, giving each argument a value
// of its own, and then walks the record's field rows (its bases' too): each argument's member
// holds its argument (the very object, for references), and every other member holds what the
// no-argument constructor gives it. Members are compared through their JSON, which the rows give
// for every member kind.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "config/serializer/Json.h"

namespace config_test {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Type = T;
};

// A value for argument `i` that differs from the other arguments and, where the type allows, from
// `unlike` (the member's no-argument constructor value).
template <class T>
T Distinct(int i, const T& unlike) {
  if constexpr (std::is_same_v<T, bool>) {
    return !unlike;
  } else if constexpr (std::is_enum_v<T>) {
    auto v = static_cast<std::underlying_type_t<T>>(i + 1);
    if (static_cast<T>(v) == unlike) ++v;
    return static_cast<T>(v);
  } else if constexpr (std::is_integral_v<T>) {
    T v = static_cast<T>(sizeof(T) == 1 ? 100 + i : 1000 + 10 * i);
    return v == unlike ? static_cast<T>(v + 1) : v;
  } else if constexpr (std::is_floating_point_v<T>) {
    T v = static_cast<T>(i) + static_cast<T>(0.25);
    return v == unlike ? v + 1 : v;
  } else if constexpr (std::is_same_v<T, Str>) {
    return Str("argument " + std::to_string(i));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return DateTime(2021, 1, 1 + i, 0, 0, 0);
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    return TimeSpan(0, 0, i + 1);
  } else if constexpr (std::is_same_v<T, Bytes>) {
    return NewBytes({static_cast<uint8_t>(i)});
  } else if constexpr (std::is_same_v<T, AnyObject>) {
    return AnyObject(Str("argument " + std::to_string(i)));
  } else if constexpr (IsRef<T>::value) {
    // A record, list, array or map of its own: told apart by identity.
    return T(std::make_shared<typename T::element_type>());
  } else {
    // A value record: its own members are checked where it is a root.
    return unlike;
  }
}

inline std::string JsonOf(const ser::TypeDesc& t, const void* v) {
  return ser::serializer_detail::JDump(ser::JsonWrite(t, v), -1);
}

// What one argument gave its member: the same value, and the very object for references. One
// instantiation per member type, shared by every record.
template <class T>
void ExpectArgument(const T& member, const T& arg, size_t index, std::vector<const void*>& at,
                    std::vector<std::string>& json) {
  SCOPED_TRACE("argument " + std::to_string(index));
  if constexpr (IsRef<T>::value) {
    EXPECT_EQ(member.Address(), arg.Address());
  } else if constexpr (requires { arg == arg; }) {
    EXPECT_TRUE(member == arg);
  }
  at.push_back(&member);
  json.push_back(JsonOf(*ser::TypeOf<T>::desc, &arg));
}

// Every serialised member, through the field rows of the record and its bases: an argument's
// member (`argAt`) as given (`argJson`), the others as the no-argument constructor leaves them.
inline void ExpectRows(const ser::RecordDesc& desc, void* madeRoot, void* plainRoot,
                       const std::vector<const void*>& argAt, const std::vector<std::string>& argJson) {
  size_t matched = 0;
  for (const ser::RecordDesc* level = &desc; level; level = level->base) {
    const char* madeSelf = static_cast<const char*>(level->ops->self(madeRoot));
    const char* plainSelf = static_cast<const char*>(level->ops->self(plainRoot));
    for (int i = 0; i < level->fieldCount; ++i) {
      const ser::FieldDesc& f = level->fields[level->declared[i]];
      SCOPED_TRACE(std::string(level->name) + "." + f.name);
      const void* at = madeSelf + f.offset;
      const std::string json = JsonOf(*f.type, at);
      size_t arg = 0;
      while (arg < argAt.size() && argAt[arg] != at) ++arg;
      if (arg < argAt.size()) {
        ++matched;
        EXPECT_EQ(json, argJson[arg]);
      } else {
        EXPECT_EQ(json, JsonOf(*f.type, plainSelf + f.offset));
      }
    }
  }
  // An argument that is no serialised member is checked by value only.
  EXPECT_LE(matched, argAt.size());
}

// The arguments of one constructor call, each in a base of its own: a flat holder, where a tuple of
// many members would cost the compiler a nested type per member.
template <size_t I, class T>
struct Argument {
  T value;
};
template <class Seq, class... T>
struct Arguments;
template <size_t... I, class... T>
struct Arguments<std::index_sequence<I...>, T...> : Argument<I, T>... {};

template <class R, auto... Members, size_t... I>
void Check(std::index_sequence<I...>) {
  using Root = typename ser::RecordTraits<R>::Root;
  using Args = Arguments<std::index_sequence<I...>, typename MemberOf<decltype(Members)>::Type...>;
  const R plain;
  const Args args{{Distinct<typename MemberOf<decltype(Members)>::Type>(static_cast<int>(I), plain.*Members)}...};
  const R made(static_cast<const Argument<I, typename MemberOf<decltype(Members)>::Type>&>(args).value...);
  std::vector<const void*> argAt;
  std::vector<std::string> argJson;
  (ExpectArgument(made.*Members,
                  static_cast<const Argument<I, typename MemberOf<decltype(Members)>::Type>&>(args).value, I, argAt,
                  argJson),
   ...);
  const Root* madeRoot = &made;
  const Root* plainRoot = &plain;
  ExpectRows(ser::RecordTraits<R>::desc, const_cast<Root*>(madeRoot), const_cast<Root*>(plainRoot), argAt, argJson);
}

// Calls fn(name, row, address) for every serialised member of `r` (its bases' too).
template <class R, class Fn>
void ForEachMember(const R& r, Fn&& fn) {
  using Root = typename ser::RecordTraits<R>::Root;
  const Root* root = &r;
  for (const ser::RecordDesc* level = &ser::RecordTraits<R>::desc; level; level = level->base) {
    const char* self = static_cast<const char*>(level->ops->self(const_cast<Root*>(root)));
    for (int i = 0; i < level->fieldCount; ++i) {
      const ser::FieldDesc& f = level->fields[level->declared[i]];
      fn(std::string(f.name), f, static_cast<const void*>(self + f.offset));
    }
  }
}

// Every serialised member of `a` equals the same member of `b` (through its JSON): all of them but
// the members named in `names`, or (only = true) just those.
template <class R>
void ExpectMembersEqual(const R& a, const R& b, const std::vector<std::string>& names = {}, bool only = false) {
  std::vector<std::string> json;
  ForEachMember(
      b, [&](const std::string&, const ser::FieldDesc& f, const void* v) { json.push_back(JsonOf(*f.type, v)); });
  size_t i = 0;
  size_t named = 0;
  ForEachMember(a, [&](const std::string& name, const ser::FieldDesc& f, const void* v) {
    const std::string& other = json[i++];
    bool listed = false;
    for (const std::string& n : names) listed = listed || n == name;
    named += listed ? 1 : 0;
    if (listed != only) return;
    EXPECT_EQ(JsonOf(*f.type, v), other) << name;
  });
  EXPECT_EQ(named, names.size()) << "a name that is no member of " << ser::RecordTraits<R>::name;
}

// Gives every number, flag and string member of `r` a value of its own, not its constructor
// value: number n of the rows gets n + 1 (a number), n + 0.5 (a float), true, or "member n".
// Enumerations and references stay as they are.
template <class R>
void FillScalars(R& r) {
  int n = 0;
  ForEachMember(r, [&](const std::string&, const ser::FieldDesc& f, const void* at) {
    void* v = const_cast<void*>(at);
    ++n;
    switch (f.type->shape) {
      case ser::Shape::Int32:
        *static_cast<int32_t*>(v) = n + 1;
        break;
      case ser::Shape::Int64:
        *static_cast<int64_t*>(v) = n + 1;
        break;
      case ser::Shape::Byte:
        *static_cast<uint8_t*>(v) = static_cast<uint8_t>(n + 1);
        break;
      case ser::Shape::Float:
        *static_cast<float*>(v) = static_cast<float>(n) + 0.5f;
        break;
      case ser::Shape::Bool:
        *static_cast<bool*>(v) = !*static_cast<bool*>(v);
        break;
      case ser::Shape::String:
        *static_cast<Str*>(v) = Str("member " + std::to_string(n));
        break;
      default:
        break;
    }
  });
}

template <class R, auto... Members>
void ExpectFieldConstructor() {
  SCOPED_TRACE(ser::RecordTraits<R>::name);
  Check<R, Members...>(std::make_index_sequence<sizeof...(Members)>());
}

}  // namespace config_test

using config_test::ExpectFieldConstructor;
using config_test::ExpectMembersEqual;
using config_test::FillScalars;
