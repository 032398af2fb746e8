#pragma once
// The type table: every serialisable type with its key, its dynamic-object name and its proto
// message name, and the boxed routines that dispatch by key. Filled once, read-only afterwards.
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/serializer/Wire.h"

namespace ser {

// One entry. The routines work on the boxed value through the type's descriptor, so an entry is
// constant data: the table instantiates no code per type beyond making an empty box.
struct TypeInfo {
  const char* name = nullptr;               // schema spelling: "MetaFile", "list<MetaFile>"
  const char* dynName = nullptr;            // name written in dynamic objects
  const char* protoName = nullptr;          // message in the emitted .proto
  const std::type_info* type = nullptr;     // the record class, or the C++ value type
  const std::type_info* boxType = nullptr;  // what AnyObject boxes (records: Ref<root>)
  int rootOffset = -1;                      // subtypes: offset of the root's entry in the same set; -1 otherwise
  bool valueType = false;
  const TypeDesc* desc = nullptr;  // records: the descriptor of Ref<R>
  // Not records: a new box holding a copy of *from, or a default value when from is null.
  std::shared_ptr<void> (*makeBox)(const void* from) = nullptr;

  // Whether the object holds a value of this entry's type (a record: of this record or a subtype).
  bool Holds(const AnyObject& value) const;
  // Writes the value as a standalone message; a value of another type fails with
  // InvalidCastError.
  void write(const AnyObject& value, ProtoWriter& w) const;
  // Reads a value of this type (into `existing` when it holds one) to the end of the message.
  AnyObject read(const AnyObject& existing, ProtoReader& r) const;
  // JSON of the value (config/serializer/Json.h); errors are JsonError with the member path.
  nlohmann::ordered_json toJson(const AnyObject& value) const;
  AnyObject fromJson(const nlohmann::ordered_json& j) const;
};

struct TypeSet {
  const char* name;
  const TypeInfo* const* types;  // in key order
  int count;
};

// What AnyObject boxes for a value of type V: records as a reference to their root.
template <class V>
struct BoxOf {
  using type = V;
};
template <class R>
requires RecordTraits<R>::isRecord struct BoxOf<Ref<R>> {
  using type = Ref<typename RecordTraits<R>::Root>;
};

template <class V>
std::shared_ptr<void> MakeBox(const void* from) {
  return from ? std::make_shared<V>(*static_cast<const V*>(from)) : std::make_shared<V>();
}

template <class V>
constexpr TypeInfo MakeTypeInfo(const char* name, const char* dynName, const char* protoName, int rootOffset) {
  TypeInfo t;
  t.name = name;
  t.dynName = dynName;
  t.protoName = protoName;
  if constexpr (kIsRecordRef<V>) {
    t.type = &typeid(typename RecordRefTraits<V>::Record);
  } else {
    t.type = &typeid(V);
    t.makeBox = &MakeBox<V>;
  }
  t.boxType = &typeid(typename BoxOf<V>::type);
  t.rootOffset = rootOffset;
  t.valueType = !kIsRecordRef<V> && !kIsList<V> && !kIsArray<V> && !kIsMap<V>;
  t.desc = TypeOf<V>::desc;
  return t;
}

// The program's own types (generated from config/schema).
const TypeSet& MainTypeSet();

// Other type sets (test schemas) register themselves before the table is first used.
struct TypeSetRegistrar {
  explicit TypeSetRegistrar(const TypeSet& set);
};

class TypeRegistry {
 public:
  static const TypeRegistry& Get();

  // Key of a type; subtypes give their root's key; -1 when not serialisable.
  int KeyOf(std::type_index type) const;
  // The entry of a key (also the subtypes' own keys), or null.
  const TypeInfo* ByKey(int key) const;
  // A type's own entry (not its root's), or null.
  const TypeInfo* ByType(std::type_index type) const;
  const TypeInfo* ByType(const std::type_info& type) const;
  int OwnKeyOf(std::type_index type) const;
  int OwnKeyOf(const std::type_info& type) const;
  // The entry of a schema name ("GameConfig", "list<MetaFile>", "ZPlayer.Shoot"), or null.
  const TypeInfo* ByName(std::string_view schemaName) const;
  // Resolves a dynamic-object type name (the text before the first comma counts).
  const TypeInfo* ByDynamicName(std::string_view name) const;
  // The root entry of a key's type (itself unless a subtype).
  const TypeInfo* RootOf(const TypeInfo* t) const;
  int Count() const { return static_cast<int>(types_.size()); }
  // The built-in entry for string objects inside dynamic objects (it has no key).
  static const TypeInfo* StringType();

 private:
  TypeRegistry();
  std::vector<const TypeInfo*> types_;
  std::vector<int> rootKey_;
  std::vector<std::pair<std::type_index, int>> byType_;               // sorted
  std::vector<std::pair<const std::type_info*, int>> byTypeAddress_;  // sorted by address
  std::vector<std::pair<std::string_view, int>> byName_;              // dynamic names, sorted
  std::vector<std::pair<std::string_view, int>> bySchemaName_;        // sorted
};

}  // namespace ser
