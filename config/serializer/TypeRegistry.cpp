/*
 * Builds one table of type entries at the first call of Get and answers lookups in it by type,
 * key, schema name and dynamic name. Registrars queue extra sets under a mutex beforehand; the
 * constructor drains that queue, numbers the entries, links subtypes to their roots and sorts the
 * indexes that the lookups search by bisection. The boxed read and the dynamic-object routines
 * then use those entries to choose a descriptor, check a value's type and turn a type name in the
 * data into a reader.
 */
#include "config/serializer/TypeRegistry.h"

#include <algorithm>
#include <mutex>

namespace ser {

namespace {
// A function-local static is constructed at its first use, so registrars running during static
// initialisation find it ready whatever the order of the translation units. Pending and Built rely
// on the same rule, and both are accessed under this mutex.
std::mutex& PendingMutex() {
  static std::mutex m;
  return m;
}
std::vector<const TypeSet*>& Pending() {
  static std::vector<const TypeSet*> sets;
  return sets;
}
bool& Built() {
  static bool built = false;
  return built;
}

// "System.String, mscorlib" gives "System.String". The result is a view into the argument's text,
// so that text must outlive it.
std::string_view BeforeComma(std::string_view s) {
  size_t c = s.find(',');
  if (c != std::string_view::npos) s = s.substr(0, c);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// Strings inside dynamic objects: the text is the whole object data; they are read by the
// dynamic-object reader itself.
const TypeInfo kStringTypeInfo{"string", "System.String, mscorlib", "", &typeid(Str), &typeid(Str), -1, true};

bool IsString(const TypeInfo& t) { return &t == &kStringTypeInfo; }

}  // namespace

// Only the address of the set is kept, so the set and its entries must live as long as the
// registry.
TypeSetRegistrar::TypeSetRegistrar(const TypeSet& set) {
  std::lock_guard<std::mutex> lock(PendingMutex());
  if (Built()) throw InvalidOperationError("A type set registered after the type table was built.");
  Pending().push_back(&set);
}

const TypeRegistry& TypeRegistry::Get() {
  static const TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::StringType() { return &kStringTypeInfo; }

TypeRegistry::TypeRegistry() {
  // The main set goes first: at s == 0 nothing is skipped, and its entries win over equal types in
  // later sets.
  std::vector<const TypeSet*> sets{&MainTypeSet()};
  {
    std::lock_guard<std::mutex> lock(PendingMutex());
    // Set under the same lock as the copy below, so a registering set is either in the copy or
    // refused with an error, never silently lost.
    Built() = true;
    sets.insert(sets.end(), Pending().begin(), Pending().end());
  }
  for (size_t s = 0; s < sets.size(); ++s) {
    const TypeSet* set = sets[s];
    // Entries of a set sit at their own index, so that a root offset stays valid; a container
    // type that an earlier set (the program's own) already declares is left to that set.
    std::vector<int> keyOf(static_cast<size_t>(set->count), -1);
    for (int i = 0; i < set->count; ++i) {
      const TypeInfo& t = *set->types[i];
      if (!t.type) continue;
      if (s > 0 && rootKey_.size() > 0) {
        bool known = false;
        // types_ grows during the loop, so a repeat inside a later set is dropped too; a repeat
        // inside the first set stays and fails the check at the end.
        for (const TypeInfo* e : types_) known = known || *e->type == *t.type;
        if (known) continue;
      }
      keyOf[static_cast<size_t>(i)] = static_cast<int>(types_.size());
      types_.push_back(&t);
      // Each entry starts as its own root; the second pass corrects the subtypes.
      rootKey_.push_back(static_cast<int>(types_.size()) - 1);
    }
    // A separate pass, as a root may stand after its subtype in the set. With 10 types already in
    // the table and a set of {root, entry without type, subtype with rootOffset 0}, keyOf is {10,
    // -1, 11} and rootKey_[11] becomes 10.
    for (int i = 0; i < set->count; ++i) {
      int k = keyOf[static_cast<size_t>(i)];
      if (k >= 0 && set->types[i]->rootOffset >= 0) rootKey_[k] = keyOf[static_cast<size_t>(set->types[i]->rootOffset)];
    }
  }
  for (int k = 0; k < static_cast<int>(types_.size()); ++k) {
    byType_.emplace_back(std::type_index(*types_[k]->type), k);
    byTypeAddress_.emplace_back(types_[k]->type, k);
    byName_.emplace_back(BeforeComma(types_[k]->dynName), k);
    bySchemaName_.emplace_back(types_[k]->name, k);
  }
  std::sort(bySchemaName_.begin(), bySchemaName_.end());
  std::sort(byType_.begin(), byType_.end());
  std::sort(byTypeAddress_.begin(), byTypeAddress_.end());
  std::sort(byName_.begin(), byName_.end());
  // Sorting has put equal types side by side, so comparing neighbours finds every repeat.
  for (size_t i = 1; i < byType_.size(); ++i)
    if (byType_[i].first == byType_[i - 1].first)
      throw InvalidOperationError(std::string("Type declared twice in the type table: ") +
                                  types_[byType_[i].second]->name);
}

int TypeRegistry::OwnKeyOf(const std::type_info& t) const {
  // Usually the very type_info object of the table; comparing names is the fallback.
  auto at = std::lower_bound(byTypeAddress_.begin(), byTypeAddress_.end(), std::make_pair(&t, -1));
  if (at != byTypeAddress_.end() && at->first == &t) return at->second;
  return OwnKeyOf(std::type_index(t));
}

int TypeRegistry::OwnKeyOf(std::type_index t) const {
  // Keys start at 0, so a pair with -1 sorts before any entry of the same type and the search
  // lands on the first one. The name lookups use the same device.
  auto it = std::lower_bound(byType_.begin(), byType_.end(), std::make_pair(t, -1));
  if (it == byType_.end() || it->first != t) return -1;
  return it->second;
}

int TypeRegistry::KeyOf(std::type_index type) const {
  int k = OwnKeyOf(type);
  return k < 0 ? -1 : rootKey_[k];
}

const TypeInfo* TypeRegistry::ByKey(int key) const {
  // Also takes the -1 of OwnKeyOf, which lets ByType pass its result on unchecked.
  if (key < 0 || key >= static_cast<int>(types_.size())) return nullptr;
  return types_[key];
}

const TypeInfo* TypeRegistry::ByType(std::type_index type) const { return ByKey(OwnKeyOf(type)); }

const TypeInfo* TypeRegistry::ByType(const std::type_info& type) const { return ByKey(OwnKeyOf(type)); }

const TypeInfo* TypeRegistry::RootOf(const TypeInfo* t) const {
  int k = OwnKeyOf(*t->type);
  // A type without a key is returned as its own root.
  return k < 0 ? t : types_[rootKey_[k]];
}

const TypeInfo* TypeRegistry::ByName(std::string_view schemaName) const {
  auto it = std::lower_bound(bySchemaName_.begin(), bySchemaName_.end(), std::make_pair(schemaName, -1));
  if (it == bySchemaName_.end() || it->first != schemaName) return nullptr;
  return types_[it->second];
}

const TypeInfo* TypeRegistry::ByDynamicName(std::string_view name) const {
  std::string_view n = BeforeComma(name);
  if (n == BeforeComma(kStringTypeInfo.dynName)) return &kStringTypeInfo;
  auto it = std::lower_bound(byName_.begin(), byName_.end(), std::make_pair(n, -1));
  if (it == byName_.end() || it->first != n) return nullptr;
  return types_[it->second];
}

// ------------------------------------------------------------------ boxed routines

bool TypeInfo::Holds(const AnyObject& value) const {
  if (value.IsNull() || value.BoxType() != *boxType) return false;
  // Records of one root share a box type, so the box alone cannot tell a subtype from its
  // siblings; isA decides.
  if (desc && desc->shape == Shape::Record) return desc->record->ops->isA(value.Identity());
  return true;
}

void TypeInfo::write(const AnyObject& value, ProtoWriter& w) const { WriteBoxed(*this, value, w); }

AnyObject TypeInfo::read(const AnyObject& existing, ProtoReader& r) const {
  // The string entry has no descriptor, so it must leave before desc is dereferenced.
  if (IsString(*this)) return AnyObject();
  bool holds = Holds(existing);
  if (desc->shape == Shape::Record) {
    const RecordDesc& d = *desc->record;
    // Read through the root's descriptor, since the include fields that select the subtype belong
    // to it. Data lacking them can yield a plain root instance, which the check below rejects for
    // a subtype entry.
    Instance inst = ReadRecord(*d.root, holds ? existing.BoxPointer() : nullptr, r);
    if (!d.ops->isA(inst.get())) throw InvalidCastError("Unable to cast the record read to the requested subtype.");
    // Taken before inst is moved into the box.
    const std::type_info& dynamic = d.root->ops->dynamicType(inst.get());
    return AnyObject::FromBox(std::move(inst), *boxType, dynamic);
  }
  std::shared_ptr<void> box = makeBox(holds ? existing.Identity() : nullptr);
  ReadRoot(*desc, box.get(), r);
  return AnyObject::FromBox(std::move(box), *boxType, *type);
}

// ------------------------------------------------------------------ dynamic objects

void CheckDynamicNamespace(const AnyObject& value, const char* prefix, bool reading) {
  if (value.IsNull()) return;
  const TypeInfo* t = TypeRegistry::Get().ByType(value.RunTimeType());
  std::string_view name = t ? BeforeComma(t->dynName) : std::string_view();
  std::string_view want(prefix);
  // The rest of the name after the prefix may hold no dot: "A.B." admits "A.B.C" but not
  // "A.B.C.D". The prefix needs its own final dot, as "A.B" would leave ".C" and fail.
  bool ok = t && !t->valueType && *t->type != typeid(Str) && name.substr(0, want.size()) == want &&
            name.substr(want.size()).find('.') == std::string_view::npos;
  if (ok) {
    // a record, not a list or map type
    ok = *t->boxType != *t->type;
  }
  if (ok) return;
  std::string what = std::string("Dynamic object of type '") + (t ? t->name : value.Type().name()) +
                     "' where only records of '" + prefix + "' are allowed.";
  if (reading) throw InvalidDataError(what);
  throw TypeNotExpectedError(what);
}

// The first object of a type carries its number (4), its name (8) and its data (10); later ones
// carry the number (3) and the data. Without field 10 the result is a null object.
AnyObject ReadDynamicBody(ProtoReader& r) {
  const TypeRegistry& reg = TypeRegistry::Get();
  const TypeInfo* type = nullptr;
  int64_t pendingNumber = -1;
  AnyObject result;
  while (int f = r.ReadFieldHeader()) {
    switch (f) {
      case 3:
        r.RequireWire(kVarint);
        type = r.DynamicType(r.Int32(kVarint));
        break;
      case 4:
        r.RequireWire(kVarint);
        pendingNumber = r.Int32(kVarint);
        break;
      case 8: {
        std::string_view name = r.StringView();
        type = reg.ByDynamicName(name);
        if (!type) throw InvalidDataError("Unable to resolve the dynamic type: " + std::string(name));
        // Stored before the data is read, so that objects nested in field 10 can already refer to
        // this number.
        if (pendingNumber >= 0) r.SetDynamicType(pendingNumber, type);
        pendingNumber = -1;
        break;
      }
      case 10: {
        if (!type) throw InvalidDataError("Dynamic object data before its type.");
        if (type == TypeRegistry::StringType()) {
          result = AnyObject(r.String());
          break;
        }
        const uint8_t* outer = r.StartSub();
        // A repeated field 10 continues from the result so far when that is of the root's type.
        result = reg.RootOf(type)->read(result, r);
        r.EndSub(outer);
        break;
      }
      case 1:
      case 2:
        // Object references are not part of our format.
        throw InvalidDataError("Object references are not supported in dynamic objects.");
      default:
        r.SkipField();
    }
  }
  return result;
}

}  // namespace ser
