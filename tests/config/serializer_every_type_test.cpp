// Every type of the type table, every member set: the encoding decodes against the emitted .proto
// with no field protoc does not know, and every member of the record shows up by name.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/ProtocCheck.h"
#include "tests/config/gen/Records.h"

namespace {

using namespace ser;

const SeqOps& Seq(const TypeDesc& t) { return *static_cast<const SeqOps*>(t.ops); }
const MapOps& Maps(const TypeDesc& t) { return *static_cast<const MapOps*>(t.ops); }
const PairOps& PairOpsOf(const TypeDesc& t) { return *static_cast<const PairOps*>(t.ops); }
const RefOps& Refs(const TypeDesc& t) { return *static_cast<const RefOps*>(t.ops); }

// A record of the namespace a restricted dynamic-object member asks for ("Ns.Sub.").
AnyObject RecordOfNamespace(const char* prefix) {
  const TypeRegistry& reg = TypeRegistry::Get();
  std::string want(prefix);
  for (int k = 0; k < reg.Count(); ++k) {
    const TypeInfo* t = reg.ByKey(k);
    std::string dyn(t->dynName);
    std::string name = dyn.substr(0, dyn.find(','));
    if (t->desc->shape != Shape::Record || name.compare(0, want.size(), want) != 0 ||
        name.find('.', want.size()) != std::string::npos)
      continue;
    Instance inst = t->desc->record->ops->create();
    return AnyObject::FromBox(inst, *t->boxType, t->desc->record->root->ops->dynamicType(inst.get()));
  }
  return AnyObject();
}

void Fill(const TypeDesc& t, void* v, const FieldDesc* field, bool nested);

// Every member of the record and of its bases. Records met inside are made but left at their
// constructor values: each of them is a type of the table and is filled as a root of its own.
void FillRecord(const RecordDesc& d, void* root) {
  for (const RecordDesc* level = &d; level; level = level->base) {
    void* self = level->ops->self(root);
    for (int i = 0; i < level->fieldCount; ++i) {
      const FieldDesc& f = level->fields[i];
      Fill(*f.type, static_cast<char*>(self) + f.offset, &f, true);
    }
  }
}

void Fill(const TypeDesc& t, void* v, const FieldDesc* field, bool nested) {
  switch (t.shape) {
    case Shape::Int32:
    case Shape::IntEnum:
      *static_cast<int32_t*>(v) = 7;
      return;
    case Shape::Int64:
      *static_cast<int64_t*>(v) = int64_t(1) << 40;
      return;
    case Shape::Byte:
    case Shape::ByteEnum:
      *static_cast<uint8_t*>(v) = 3;
      return;
    case Shape::Bool:
      *static_cast<bool*>(v) = true;
      return;
    case Shape::Float:
      *static_cast<float*>(v) = 2.5f;
      return;
    case Shape::Double:
      *static_cast<double*>(v) = 2.25;
      return;
    case Shape::String:
      *static_cast<Str*>(v) = Str("s");
      return;
    case Shape::Bytes:
      *static_cast<Bytes*>(v) = NewBytes({1, 2});
      return;
    case Shape::DateTime:
      *static_cast<DateTime*>(v) = DateTime(DateTime::UnixEpochTicks + TimeSpan::TicksPerDay, DateTimeKind::Utc);
      return;
    case Shape::TimeSpan:
      *static_cast<TimeSpan*>(v) = TimeSpan(TimeSpan::TicksPerSecond);
      return;
    case Shape::Object:
      *static_cast<AnyObject*>(v) = field && field->only ? RecordOfNamespace(field->only) : AnyObject(Str("x"));
      return;
    case Shape::Record: {
      Instance inst = t.record->ops->create();
      if (!nested) FillRecord(*t.record, inst.get());
      Refs(t).store(v, inst);
      return;
    }
    case Shape::Value:
      if (!nested) FillRecord(*t.record, v);
      return;
    case Shape::List:
    case Shape::Array: {
      Instance held = Seq(t).copyNew(nullptr);
      void* vec = held.get();
      Seq(t).adopt(v, std::move(held));
      struct Ctx {
        const TypeDesc& elem;
      } ctx{*t.a};
      Seq(t).append(vec, &ctx, [](void* c, void* e) { Fill(static_cast<Ctx*>(c)->elem, e, nullptr, true); });
      return;
    }
    case Shape::Map: {
      void* m = Maps(t).ensure(v);
      struct Ctx {
        const TypeDesc& t;
      } ctx{t};
      Maps(t).entry(m, false, &ctx, [](void* c, void* k, void* val) {
        const TypeDesc& mt = static_cast<Ctx*>(c)->t;
        Fill(*mt.a, k, nullptr, true);
        Fill(*mt.b, val, nullptr, true);
      });
      return;
    }
    case Shape::Pair:
      Fill(*t.a, PairOpsOf(t).first(v), nullptr, true);
      Fill(*t.b, PairOpsOf(t).second(v), nullptr, true);
      return;
  }
}

// A filled value of the entry's type, boxed as the type table holds it.
AnyObject FilledValue(const TypeInfo& t) {
  if (t.desc->shape == Shape::Record) {
    const RecordDesc& d = *t.desc->record;
    Instance inst = d.ops->create();
    FillRecord(d, inst.get());
    return AnyObject::FromBox(inst, *t.boxType, d.root->ops->dynamicType(inst.get()));
  }
  std::shared_ptr<void> box = t.makeBox(nullptr);
  Fill(*t.desc, box.get(), nullptr, false);
  return AnyObject::FromBox(box, *t.boxType, *t.type);
}

TEST(SerializerEveryType, EveryMemberOfEveryTypeDecodesWithTheEmittedProto) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  const TypeRegistry& reg = TypeRegistry::Get();
  // protoc shows a field it does not know by its number instead of its name
  const std::regex unknown(R"((^|\n)\s*[0-9]+(: | \{))");
  for (int k = 0; k < reg.Count(); ++k) {
    const TypeInfo& t = *reg.ByKey(k);
    SCOPED_TRACE(t.name);
    AnyObject value = FilledValue(t);
    ProtoWriter w;
    reg.RootOf(&t)->write(value, w);
    ListVec<uint8_t> bytes = w.Take();
    std::string message = reg.RootOf(&t)->protoName;
    std::string proto = message.rfind("shorehold_test.", 0) == 0 ? "shorehold_test.proto" : "shorehold.proto";
    std::string text = config_test::ProtocDecode(message, bytes, proto);
    EXPECT_FALSE(std::regex_search(text, unknown)) << text;
    if (t.desc->shape == Shape::Record || t.desc->shape == Shape::Value) {
      for (const RecordDesc* level = t.desc->record; level; level = level->base) {
        for (int i = 0; i < level->fieldCount; ++i) {
          if (!level->fields[i].OnWire()) continue;  // JSON-only: no proto field
          std::string name = level->fields[i].name;
          EXPECT_TRUE(text.find(name + ": ") != std::string::npos || text.find(name + " {") != std::string::npos)
              << name << " missing in\n"
              << text;
        }
      }
    }
  }
}

}  // namespace

// The emptiness test the loaders use agrees with the writer: for every record type, as its
// constructor makes it and with any one member set, a record writes nothing exactly when the
// test says so.
TEST(SerializerEveryType, WritesNothingAgreesWithTheWriter) {
  const TypeRegistry& reg = TypeRegistry::Get();
  int records = 0;
  for (int k = 0; k < reg.Count(); ++k) {
    const TypeInfo& t = *reg.ByKey(k);
    if (t.desc->shape != Shape::Record) continue;
    ++records;
    const RecordDesc& d = *t.desc->record;
    auto check = [&](const Instance& inst, const char* member) {
      SCOPED_TRACE(std::string(t.name) + (member ? std::string(".") + member : std::string(" as made")));
      ProtoWriter w;
      reg.RootOf(&t)->write(AnyObject::FromBox(inst, *t.boxType, d.root->ops->dynamicType(inst.get())), w);
      EXPECT_EQ(WritesNothing(*d.root, inst.get()), w.Buffer().empty());
    };
    check(d.ops->create(), nullptr);
    for (const RecordDesc* level = &d; level; level = level->base) {
      for (int i = 0; i < level->fieldCount; ++i) {
        const FieldDesc& f = level->fields[i];
        Instance inst = d.ops->create();
        Fill(*f.type, static_cast<char*>(level->ops->self(inst.get())) + f.offset, &f, true);
        check(inst, f.name);
      }
    }
  }
  EXPECT_GT(records, 0);
}
