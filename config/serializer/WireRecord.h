/*
 * Encodes and decodes one record type R by folding over its generated tuple of fields. On a write
 * the value is first offered to R's listed subtypes, which nest through their own RecordCodec, and
 * then R's own fields follow. On a read each header goes to the subtypes, then to the known
 * fields, and is skipped if neither takes it. Both directions recurse one inheritance level at a
 * time.
 */
#pragma once
// The record routines: folds over the generated field tables. Included only by the generated
// per-schema files, which instantiate RecordCodec<R> once per record.
#include <tuple>
#include <typeinfo>
#include <utility>

#include "config/serializer/Wire.h"

namespace ser {

namespace detail {

template <class R, class Inc>
bool WriteOneInclude(const R& v, ProtoWriter& w) {
  using S = typename Inc::Type;
  // The cast also matches a type derived from S; S's own Write then nests the deeper include
  // inside this one.
  const S* s = dynamic_cast<const S*>(&v);
  if (!s) return false;
  w.Tag(Inc::tag, kLengthDelimited);
  size_t tok = w.BeginSub(nullptr);
  RecordCodec<S>::Write(*s, w);
  w.EndSub(tok);
  return true;
}

// The first subtype (in include-tag order) that the value is an instance of.
template <class R, class... Inc>
bool WriteIncludes(const R& v, ProtoWriter& w, std::tuple<Inc...>*) {
  // The fold stops at the first match, so at most one include field is written per level.
  return (WriteOneInclude<R, Inc>(v, w) || ...);
}

template <class R, class Inc>
bool ReadOneInclude(Ref<R>& inst, int f, ProtoReader& r, int& seen) {
  // Returning before anything is read leaves the field for the next candidate.
  if (f != Inc::tag) return false;
  // One record is one subtype: a second, different include field is malformed data.
  if (seen != 0 && seen != f) throw InvalidDataError("Two different subtype include fields in one record.");
  // With seen at 0, field 4 sets it to 4; another 4 is merged into the same subtype, while a 5
  // throws.
  seen = f;
  using S = typename Inc::Type;
  Ref<S> sub;
  if (!inst.IsNull()) {
    sub = inst.template As<S>();
    if (sub.IsNull()) {
      // Base fields came first: carry what was read so far over into a subtype instance.
      sub = New<S>();
      // Only the R part is assigned; members declared by S keep what New gave them.
      static_cast<R&>(*sub.Get()) = *inst.Get();
    }
  }
  WithPath(
      [&] {
        const uint8_t* outer = r.StartSub();
        sub = RecordCodec<S>::Read(std::move(sub), r);
        r.EndSub(outer);
      },
      RecordTraits<S>::name, Inc::tag, false);
  inst = std::move(sub);
  return true;
}

template <class R, class... Inc>
bool ReadIncludes(Ref<R>& inst, int f, ProtoReader& r, int& seen, std::tuple<Inc...>*) {
  return (ReadOneInclude<R, Inc>(inst, f, r, seen) || ...);
}

template <class F, class T>
void WriteField(ProtoWriter& w, const F& f, const T& v) {
  if constexpr (F::always) {
    w.Tag(F::tag, ScalarWire<T>());
    WriteScalarValue(w, v);
  } else {
    // On a write the check runs before the member is encoded; on a read it has to follow
    // ReadMember, which fills the value.
    if constexpr (std::is_same_v<T, AnyObject>) {
      if (f.only) CheckDynamicNamespace(v, f.only, false);
    }
    WriteMember(w, F::tag, v, F::form);
  }
}

template <class F, class T>
void ReadField(ProtoReader& r, const F& f, T& v) {
  WithPath(
      [&] {
        ReadMember(r, F::tag, v, F::form);
        if constexpr (std::is_same_v<T, AnyObject>) {
          if (f.only) CheckDynamicNamespace(v, f.only, true);
        }
      },
      f.name, F::tag, false);
}

// False means no field has tag f and nothing was consumed, so the caller must skip the field.
template <class R>
bool ReadKnown(R& obj, int f, ProtoReader& r) {
  return std::apply(
      [&](const auto&... fs) {
        return ((f == std::decay_t<decltype(fs)>::tag ? (ReadField(r, fs, obj.*(std::decay_t<decltype(fs)>::ptr)), true)
                                                      : false) ||
                ...);
      },
      Schema<R>::fields);
}

}  // namespace detail

template <class R>
void RecordCodec<R>::Write(const R& v, ProtoWriter& w) {
  if constexpr (RecordTraits<R>::polymorphic) {
    using Includes = typename Schema<R>::Includes;
    bool sub = detail::WriteIncludes<R>(v, w, static_cast<Includes*>(nullptr));
    // Without this check an unlisted subtype would be written as a plain R and lose its own
    // members.
    if (!sub && typeid(v) != typeid(R))
      throw UnexpectedSubtypeError(std::string("Unexpected sub-type: ") + typeid(v).name());
  }
  std::apply([&](const auto&... fs) { (detail::WriteField(w, fs, v.*(std::decay_t<decltype(fs)>::ptr)), ...); },
             Schema<R>::fields);
}

template <class R>
Ref<R> RecordCodec<R>::Read(Ref<R> inst, ProtoReader& r) {
  if constexpr (RecordTraits<R>::isValue) {
    if (inst.IsNull()) inst = New<R>();
    ReadValue(*inst.Get(), r);
    return inst;
  } else {
    int includeSeen = 0;
    while (int f = r.ReadFieldHeader()) {
      // Includes are tried before an instance exists, so a leading include field builds the
      // subtype directly with no R to copy from.
      if constexpr (std::tuple_size_v < typename Schema<R>::Includes >> 0) {
        using Includes = typename Schema<R>::Includes;
        if (detail::ReadIncludes<R>(inst, f, r, includeSeen, static_cast<Includes*>(nullptr))) continue;
      }
      // The instance is created at the first field, known or not.
      if (inst.IsNull()) inst = New<R>();
      if (!detail::ReadKnown<R>(*inst.Get(), f, r)) r.SkipField();
    }
    // An empty message still yields a record, not null.
    if (inst.IsNull()) inst = New<R>();
    return inst;
  }
}

template <class R>
void RecordCodec<R>::ReadValue(R& v, ProtoReader& r) {
  // A header of 0 ends the message; members whose fields never arrive keep their values.
  while (int f = r.ReadFieldHeader()) {
    if (!detail::ReadKnown<R>(v, f, r)) r.SkipField();
  }
}

}  // namespace ser
