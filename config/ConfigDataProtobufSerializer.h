#pragma once
// ConfigDataProtobufSerializer: the facade through which the program turns a record, list, map,
// pair or enumeration into protobuf bytes and back. ConfigDataSerializer: the serializer behind
// it, with the type table and the dispatch by key. Calls may run on any thread: each call has
// its own writer or reader, and the type table is read-only once built.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "base/Base.h"
#include "config/gen/Records.h"
#include "config/serializer/TypeRegistry.h"
#include "config/serializer/Wire.h"

class ConfigDataSerializer {
 public:
  ConfigDataSerializer() = default;

  // The key of a type (a subtype gives its root's key), or -1 when it is not serialisable.
  static int GetKeyImpl(const std::type_info& type) { return ser::TypeRegistry::Get().KeyOf(type); }
  template <class T>
  static int GetKey() {
    if constexpr (ser::kIsRecordRef<T>) {
      return GetKeyImpl(typeid(typename T::element_type));
    } else {
      return GetKeyImpl(typeid(T));
    }
  }
  // Date-times never carry their time-zone kind on the wire.
  static bool SerializeDateTimeKind() { return false; }

  // Writes `value` with the routine of the key's type. A key without a type writes nothing;
  // a value of another type fails with InvalidCastError.
  static void Serialize(int key, const AnyObject& value, ser::ProtoWriter& w) {
    const ser::TypeInfo* t = ser::TypeRegistry::Get().ByKey(key);
    if (!t) return;
    t->write(value, w);
  }
  // Reads a value of the key's type into `value` (or a new one); null for a key without a type.
  static AnyObject Deserialize(int key, const AnyObject& value, ser::ProtoReader& r) {
    const ser::TypeInfo* t = ser::TypeRegistry::Get().ByKey(key);
    if (!t) return AnyObject();
    return t->read(value, r);
  }
};

class ConfigDataProtobufSerializer {
 public:
  // Null gives null. Errors pass to the caller and no bytes are returned.
  template <class M>
  static Bytes Serialize(const M& t) {
    if constexpr (std::is_same_v<M, AnyObject>) {
      if (t.IsNull()) return Bytes();
      int key = ser::TypeRegistry::Get().KeyOf(t.Type());
      if (key < 0) throw TypeNotExpectedError(std::string("Type is not expected: ") + t.Type().name());
      ser::ProtoWriter w;
      ConfigDataSerializer::Serialize(key, t, w);
      return NewBytes(w.Take());
    } else {
      if constexpr (ser::kIsRecordRef<M> || ser::kIsList<M> || ser::kIsArray<M> || ser::kIsMap<M>) {
        if (t.IsNull()) return Bytes();
      }
      CheckRoot<M>();
      ser::ProtoWriter w;
      ser::RootCodec<M>::Write(t, w);
      return NewBytes(w.Take());
    }
  }

  // Whether a record encodes to no bytes (a record without a single member set), found without
  // encoding it. Null counts as empty.
  template <class R>
  static bool EncodesEmpty(const Ref<R>& record) {
    return record.IsNull() || ser::RecordCodec<R>::WritesNothing(*record);
  }

  // Decodes a root message of type M. Empty input gives a new record (constructor values) or an
  // empty list or map, never null. A null array fails; a result that is not an M fails with
  // InvalidCastError. No partly read object escapes: errors pass to the caller.
  template <class M>
  static M Deserialize(const Bytes& data) {
    if (data.IsNull()) throw ArgumentNullError("buffer");
    return Deserialize<M>(data->data(), data->size());
  }
  template <class M>
  static M Deserialize(const std::vector<uint8_t>& data) {
    return Deserialize<M>(data.data(), data.size());
  }
  template <class M>
  static M Deserialize(const uint8_t* data, size_t size) {
    static_assert(!std::is_same_v<M, AnyObject>, "request a concrete type");
    CheckRoot<M>();
    // The tree read goes into blocks of its own (see DecodeArena).
    ser::DecodeArena arena(size);
    ser::DecodeArena::Scope scope(arena);
    ser::ProtoReader r(data, size);
    if constexpr (ser::kIsRecordRef<M> || ser::kIsValueRecord<M>) {
      // Malformed data fails with a ser::WireError naming the field path from the root.
      const char* root;
      if constexpr (ser::kIsRecordRef<M>) {
        root = ser::RecordTraits<typename M::element_type>::name;
      } else {
        root = ser::RecordTraits<M>::name;
      }
      try {
        return ser::RootCodec<M>::Read(M{}, r);
      } catch (ser::WireError& e) {
        e.Prepend(root);
        throw;
      } catch (const InvalidDataError& e) {
        throw ser::WireError(root, e.what());
      }
    } else {
      return ser::RootCodec<M>::Read(M{}, r);
    }
  }

 private:
  // A map or pair without a key of its own is not expected as a root (lists always are).
  template <class M>
  static void CheckRoot() {
    if constexpr (ser::kIsMap<M> || ser::kIsPair<M>) {
      if (ConfigDataSerializer::GetKey<M>() < 0)
        throw TypeNotExpectedError(std::string("Type is not expected, and no contract can be inferred: ") +
                                   typeid(M).name());
    }
  }
};
