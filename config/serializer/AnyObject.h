#pragma once
// AnyObject: a member of declared type "any object" (the dynamic object of the wire format).
// It holds a record, a string or another serialisable value together with its run-time type;
// the serializer writes it with the routines of that type and names the type on the wire.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "base/Base.h"

namespace ser {
template <class T>
struct RecordTraits;
}

class AnyObject {
 public:
  AnyObject() noexcept = default;
  AnyObject(std::nullptr_t) noexcept {}

  // A record held by reference; a null reference gives a null object.
  template <class R>
  requires ser::RecordTraits<R>::isRecord AnyObject(const Ref<R>& r) {
    if (r.IsNull()) return;
    using Root = typename ser::RecordTraits<R>::Root;
    Ref<Root> root = r;
    type_ = &typeid(*root.Get());
    // The box of a record is the record itself (as its root type), with no extra allocation.
    box_ = std::static_pointer_cast<void>(root.Shared());
    boxType_ = &typeid(Ref<Root>);
  }
  // A string; a null string gives a null object.
  AnyObject(const Str& s) {
    if (s.IsNull()) return;
    Set(s);
  }
  AnyObject(const char* s) : AnyObject(Str(s)) {}

  // Any other value (enumeration, value record, list, map): boxed as it is.
  template <class V>
  static AnyObject Box(V v) {
    AnyObject o;
    o.Set(std::move(v));
    return o;
  }

  bool IsNull() const noexcept { return !box_; }
  explicit operator bool() const noexcept { return !IsNull(); }

  // The run-time type: the record's own class for records, otherwise the boxed C++ type.
  std::type_index Type() const noexcept { return *type_; }
  const std::type_info& RunTimeType() const noexcept { return *type_; }

  // The value as V, or V's null/zero value when the object holds something else.
  template <class V>
  V As() const {
    if (!box_) return V{};
    if constexpr (IsRecordRef<V>::value) {
      using R = typename V::element_type;
      using Root = typename ser::RecordTraits<R>::Root;
      if (*boxType_ != typeid(Ref<Root>)) return V{};
      Ref<Root> root(std::static_pointer_cast<Root>(box_));
      if constexpr (std::is_same_v<R, Root>) {
        return root;
      } else {
        return root.template As<R>();
      }
    } else {
      if (*boxType_ != typeid(V)) return V{};
      return *static_cast<const V*>(box_.get());
    }
  }
  template <class V>
  bool Is() const {
    if (!box_) return false;
    if constexpr (IsRecordRef<V>::value) {
      return !As<V>().IsNull();
    } else {
      return *boxType_ == typeid(V);
    }
  }

  // Identity of the held object (for records: the record instance).
  const void* Identity() const noexcept { return box_.get(); }
  const std::shared_ptr<void>& BoxPointer() const noexcept { return box_; }
  std::type_index BoxType() const noexcept { return *boxType_; }

  // Built by the serializer's type table when it reads a dynamic object.
  static AnyObject FromBox(std::shared_ptr<void> box, const std::type_info& boxType, const std::type_info& type) {
    AnyObject o;
    o.box_ = std::move(box);
    o.boxType_ = &boxType;
    o.type_ = &type;
    return o;
  }

 private:
  template <class V>
  struct IsRecordRef : std::false_type {};
  template <class R>
  struct IsRecordRef<Ref<R>> : std::bool_constant<ser::RecordTraits<R>::isRecord> {};

  template <class V>
  void Set(V v) {
    static_assert(!IsRecordRef<V>::value, "records are held through the record constructor");
    box_ = std::make_shared<V>(std::move(v));
    boxType_ = &typeid(V);
    type_ = boxType_;
  }

  std::shared_ptr<void> box_;
  const std::type_info* boxType_ = &typeid(void);
  const std::type_info* type_ = &typeid(void);
};
