// The wire rules of every member shape, over the type and record descriptors.
#include "config/serializer/Wire.h"

#include <string>

namespace ser {

const TypeDesc kInt32Type{Shape::Int32};
const TypeDesc kInt64Type{Shape::Int64};
const TypeDesc kByteType{Shape::Byte};
const TypeDesc kBoolType{Shape::Bool};
const TypeDesc kFloatType{Shape::Float};
const TypeDesc kDoubleType{Shape::Double};
const TypeDesc kByteEnumType{Shape::ByteEnum};
const TypeDesc kIntEnumType{Shape::IntEnum};
const TypeDesc kStringType{Shape::String};
const TypeDesc kBytesType{Shape::Bytes};
const TypeDesc kDateTimeType{Shape::DateTime};
const TypeDesc kTimeSpanType{Shape::TimeSpan};
const TypeDesc kObjectType{Shape::Object};

namespace {

const SeqOps& Seq(const TypeDesc& t) { return *static_cast<const SeqOps*>(t.ops); }
const MapOps& Maps(const TypeDesc& t) { return *static_cast<const MapOps*>(t.ops); }
const PairOps& Pairs(const TypeDesc& t) { return *static_cast<const PairOps*>(t.ops); }
const RefOps& Refs(const TypeDesc& t) { return *static_cast<const RefOps*>(t.ops); }

bool IsScalar(Shape s) { return s <= Shape::IntEnum; }

const void* At(const void* base, uint32_t offset) { return static_cast<const char*>(base) + offset; }
void* At(void* base, uint32_t offset) { return static_cast<char*>(base) + offset; }
const void* SelfOf(const RecordDesc& d, const void* root) { return d.ops->self(const_cast<void*>(root)); }

int ScalarWire(Shape s) { return s == Shape::Float ? kFixed32 : s == Shape::Double ? kFixed64 : kVarint; }

// ------------------------------------------------------------------ writing

// A scalar's value, written also when it is 0 or false (list elements, pair items, roots).
void WriteScalarValue(ProtoWriter& w, Shape s, const void* v) {
  switch (s) {
    case Shape::Bool:
      w.Varint(*static_cast<const bool*>(v) ? 1 : 0);
      return;
    case Shape::Float:
      w.Float(*static_cast<const float*>(v));
      return;
    case Shape::Double:
      w.Double(*static_cast<const double*>(v));
      return;
    case Shape::Int32:
    case Shape::IntEnum:
      w.Int32(*static_cast<const int32_t*>(v));
      return;
    case Shape::Int64:
      w.Int64(*static_cast<const int64_t*>(v));
      return;
    case Shape::Byte:
    case Shape::ByteEnum:
      w.Varint(*static_cast<const uint8_t*>(v));
      return;
    default:
      throw InvalidOperationError("not a scalar");
  }
}

// One scalar as a field of its own: the tag with the scalar's wire type, then the value.
void WriteScalarField(ProtoWriter& w, int tag, Shape s, const void* v) {
  w.Tag(tag, ScalarWire(s));
  WriteScalarValue(w, s, v);
}

bool ScalarIsZero(Shape s, const void* v) {
  switch (s) {
    case Shape::Bool:
      return !*static_cast<const bool*>(v);
    case Shape::Float: {
      float f = *static_cast<const float*>(v);
      return f == 0.0f;  // NaN is written
    }
    case Shape::Double:
      return *static_cast<const double*>(v) == 0.0;
    case Shape::Int32:
    case Shape::IntEnum:
      return *static_cast<const int32_t*>(v) == 0;
    case Shape::Int64:
      return *static_cast<const int64_t*>(v) == 0;
    default:
      return *static_cast<const uint8_t*>(v) == 0;
  }
}

void WriteRecordSub(ProtoWriter& w, int tag, const RecordDesc& d, const void* root) {
  w.Tag(tag, kLengthDelimited);
  size_t tok = w.BeginSub(root);
  WriteRecord(*d.root, root, w);
  w.EndSub(tok);
}

void WriteMember(ProtoWriter& w, int tag, const void* v, const TypeDesc& t, MapForm form);

// One element of a list or array: written also at 0; a null element fails a list and is
// skipped by an array.
void WriteElement(ProtoWriter& w, int tag, const void* e, const TypeDesc& t, bool isArray) {
  switch (t.shape) {
    case Shape::String: {
      const Str& s = *static_cast<const Str*>(e);
      if (s.IsNull()) {
        if (isArray) return;
        throw ArgumentNullError("value");
      }
      w.Tag(tag, kLengthDelimited);
      w.String(*s.Ptr());
      return;
    }
    case Shape::Record: {
      const void* root = Refs(t).get(e);
      if (!root) {
        if (isArray) return;
        throw NullReferenceError("A list element was null; lists of records cannot hold null.");
      }
      WriteRecordSub(w, tag, *t.record, root);
      return;
    }
    case Shape::Value: {
      w.Tag(tag, kLengthDelimited);
      size_t tok = w.BeginSub(nullptr);
      WriteRecord(*t.record, e, w);
      w.EndSub(tok);
      return;
    }
    case Shape::DateTime: {
      w.Tag(tag, kLengthDelimited);
      size_t tok = w.BeginSub(nullptr);
      w.DateTimeBody(*static_cast<const DateTime*>(e));
      w.EndSub(tok);
      return;
    }
    case Shape::TimeSpan: {
      w.Tag(tag, kLengthDelimited);
      size_t tok = w.BeginSub(nullptr);
      w.TimeSpanBody(*static_cast<const TimeSpan*>(e));
      w.EndSub(tok);
      return;
    }
    default:
      if (IsScalar(t.shape)) {
        WriteScalarField(w, tag, t.shape, e);
        return;
      }
      throw InvalidOperationError("unsupported list element type");
  }
}

void WriteSeq(ProtoWriter& w, int tag, const void* v, const TypeDesc& t) {
  const SeqOps& ops = Seq(t);
  const void* vec = ops.vec(v);
  if (!vec) return;
  struct Ctx {
    ProtoWriter& w;
    int tag;
    const TypeDesc& elem;
    bool isArray;
  } ctx{w, tag, *t.a, t.shape == Shape::Array};
  ops.forEach(vec, &ctx, [](void* c, const void* e) {
    Ctx& x = *static_cast<Ctx*>(c);
    WriteElement(x.w, x.tag, e, x.elem, x.isArray);
  });
}

// A key or value inside a pair-form entry: value types always, strings and records when not
// null, a list one field per element, a map one pair-form entry per inner entry.
void WritePairItem(ProtoWriter& w, int tag, const void* v, const TypeDesc& t) {
  switch (t.shape) {
    case Shape::DateTime:
    case Shape::TimeSpan:
    case Shape::Value:
      WriteElement(w, tag, v, t, false);
      return;
    case Shape::String:
      if (!static_cast<const Str*>(v)->IsNull()) WriteElement(w, tag, v, t, false);
      return;
    case Shape::Record:
      if (Refs(t).get(v)) WriteElement(w, tag, v, t, false);
      return;
    case Shape::Bytes: {
      const Bytes& b = *static_cast<const Bytes*>(v);
      if (!b.IsNull()) {
        w.Tag(tag, kLengthDelimited);
        w.LengthDelimited(b->data(), b->size());
      }
      return;
    }
    case Shape::List:
    case Shape::Array:
      WriteSeq(w, tag, v, t);
      return;
    case Shape::Map:
      WriteMember(w, tag, v, t, MapForm::Pair);
      return;
    default:
      if (IsScalar(t.shape)) {
        WriteScalarField(w, tag, t.shape, v);
        return;
      }
      throw InvalidOperationError("unsupported pair item type");
  }
}

// A key or value inside an inline entry: the member rules, and an empty string is left out.
void WriteInlineItem(ProtoWriter& w, int tag, const void* v, const TypeDesc& t) {
  if (t.shape == Shape::String) {
    const Str& s = *static_cast<const Str*>(v);
    if (!s.IsNullOrEmpty()) {
      w.Tag(tag, kLengthDelimited);
      w.String(*s.Ptr());
    }
    return;
  }
  WriteMember(w, tag, v, t, MapForm::Pair);
}

void WriteMapEntries(ProtoWriter& w, int tag, const void* map, const TypeDesc& t, bool inlineForm) {
  struct Ctx {
    ProtoWriter& w;
    int tag;
    const TypeDesc& t;
    bool inlineForm;
  } ctx{w, tag, t, inlineForm};
  Maps(t).forEach(map, &ctx, [](void* c, const void* k, const void* v) {
    Ctx& x = *static_cast<Ctx*>(c);
    x.w.Tag(x.tag, kLengthDelimited);
    size_t tok = x.w.BeginSub(nullptr);
    if (x.inlineForm) {
      WriteInlineItem(x.w, 1, k, *x.t.a);
      WriteInlineItem(x.w, 2, v, *x.t.b);
    } else {
      WritePairItem(x.w, 1, k, *x.t.a);
      WritePairItem(x.w, 2, v, *x.t.b);
    }
    x.w.EndSub(tok);
  });
}

// A record member: left out at its zero (scalars), when null (references), when empty (lists,
// maps); date-times and value records always written.
void WriteMember(ProtoWriter& w, int tag, const void* v, const TypeDesc& t, MapForm form) {
  switch (t.shape) {
    case Shape::String: {
      const Str& s = *static_cast<const Str*>(v);
      if (!s.IsNull()) {
        w.Tag(tag, kLengthDelimited);
        w.String(*s.Ptr());
      }
      return;
    }
    case Shape::Bytes: {
      const Bytes& b = *static_cast<const Bytes*>(v);
      if (!b.IsNull()) {
        w.Tag(tag, kLengthDelimited);
        w.LengthDelimited(b->data(), b->size());
      }
      return;
    }
    case Shape::DateTime:
    case Shape::Value:
      WriteElement(w, tag, v, t, false);
      return;
    case Shape::TimeSpan:
      if (static_cast<const TimeSpan*>(v)->ticks != 0) WriteElement(w, tag, v, t, false);
      return;
    case Shape::Object: {
      const AnyObject& o = *static_cast<const AnyObject*>(v);
      if (!o.IsNull()) {
        w.Tag(tag, kLengthDelimited);
        size_t tok = w.BeginSub(o.Identity());
        WriteDynamicBody(o, w);
        w.EndSub(tok);
      }
      return;
    }
    case Shape::Record: {
      const void* root = Refs(t).get(v);
      if (root) WriteRecordSub(w, tag, *t.record, root);
      return;
    }
    case Shape::List:
    case Shape::Array:
      WriteSeq(w, tag, v, t);
      return;
    case Shape::Map: {
      const void* m = Maps(t).map(v);
      if (!m || Maps(t).count(m) == 0) return;
      WriteMapEntries(w, tag, m, t, form == MapForm::Inline);
      return;
    }
    case Shape::Pair:
      throw InvalidOperationError("unsupported member type");
    default:
      if (!ScalarIsZero(t.shape, v)) {
        WriteScalarField(w, tag, t.shape, v);
      }
      return;
  }
}

// ------------------------------------------------------------------ reading

void ReadScalarValue(ProtoReader& r, int wire, Shape s, void* v) {
  switch (s) {
    case Shape::Bool:
      *static_cast<bool*>(v) = r.Bool(wire);
      return;
    case Shape::Float:
      *static_cast<float*>(v) = r.Float(wire);
      return;
    case Shape::Double:
      *static_cast<double*>(v) = r.Double(wire);
      return;
    case Shape::Int32:
    case Shape::IntEnum:
      *static_cast<int32_t*>(v) = r.Int32(wire);
      return;
    case Shape::Int64:
      *static_cast<int64_t*>(v) = r.Int64(wire);
      return;
    case Shape::Byte:
      *static_cast<uint8_t*>(v) = r.Byte(wire);
      return;
    case Shape::ByteEnum:
      *static_cast<uint8_t*>(v) = r.ByteEnum(wire);
      return;
    default:
      throw InvalidOperationError("not a scalar");
  }
}

std::string Segment(const char* name, long number, bool index) {
  return index ? "[" + std::to_string(number) + "]" : std::string(name) + "(" + std::to_string(number) + ")";
}

// Runs `read` and adds the segment to the path of a malformed-data error it raises.
template <class Fn>
void WithPath(Fn&& read, const char* name, long number, bool index) {
  try {
    read();
  } catch (WireError& e) {
    e.Prepend(Segment(name, number, index));
    throw;
  } catch (const InvalidDataError& e) {
    throw WireError(Segment(name, number, index), e.what());
  }
}

// Reads a record held by reference into the member (or a new instance). A subtype is read
// through its root's routine, which resolves the include fields; data without them fails the
// cast.
void ReadRecordRef(void* v, const TypeDesc& t, ProtoReader& r) {
  const RefOps& ops = Refs(t);
  ops.store(v, ReadRecord(*t.record->root, ops.load(v), r));
}

void ReadMember(ProtoReader& r, int tag, void* v, const TypeDesc& t, MapForm form);

struct ElemCtx {
  ProtoReader& r;
  const TypeDesc& elem;
  size_t index;
};

void FillElement(void* c, void* e) {
  ElemCtx& x = *static_cast<ElemCtx*>(c);
  switch (x.elem.shape) {
    case Shape::String:
      *static_cast<Str*>(e) = x.r.String();
      return;
    case Shape::Record:
      WithPath(
          [&] {
            const uint8_t* outer = x.r.StartSub();
            ReadRecordRef(e, x.elem, x.r);
            x.r.EndSub(outer);
          },
          nullptr, static_cast<long>(x.index), true);
      return;
    case Shape::Value:
    case Shape::DateTime:
    case Shape::TimeSpan:
      ReadMember(x.r, 0, e, x.elem, MapForm::Auto);
      return;
    default:
      throw InvalidOperationError("unsupported list element type");
  }
}

void FillScalar(void* c, void* e) {
  ElemCtx& x = *static_cast<ElemCtx*>(c);
  ReadScalarValue(x.r, static_cast<int>(x.index), x.elem.shape, e);
}

// One element (a packed run for scalars), appended to the vector.
void ReadElementsInto(ProtoReader& r, void* vec, const TypeDesc& seq) {
  const SeqOps& ops = Seq(seq);
  const TypeDesc& elem = *seq.a;
  if (IsScalar(elem.shape)) {
    // For scalars the context's index carries the wire type.
    if (r.Wire() == kLengthDelimited) {
      const uint8_t* outer = r.StartSub();
      ElemCtx ctx{r, elem, static_cast<size_t>(ScalarWire(elem.shape))};
      while (r.HasMore()) ops.append(vec, &ctx, &FillScalar);
      r.EndSub(outer);
    } else {
      ElemCtx ctx{r, elem, static_cast<size_t>(r.Wire())};
      ops.append(vec, &ctx, &FillScalar);
    }
    return;
  }
  ElemCtx ctx{r, elem, ops.size(vec)};
  ops.append(vec, &ctx, &FillElement);
}

struct EntryCtx {
  ProtoReader& r;
  const TypeDesc& t;
  const uint8_t* outer;
};

void FillEntry(void* c, void* key, void* value) {
  EntryCtx& x = *static_cast<EntryCtx*>(c);
  while (int f = x.r.ReadFieldHeader()) {
    if (f == 1) {
      ReadMember(x.r, 1, key, *x.t.a, MapForm::Pair);
    } else if (f == 2) {
      ReadMember(x.r, 2, value, *x.t.b, MapForm::Pair);
    } else {
      x.r.SkipField();
    }
  }
  if (x.outer) x.r.EndSub(x.outer);
}

void ReadMember(ProtoReader& r, int tag, void* v, const TypeDesc& t, MapForm form) {
  switch (t.shape) {
    case Shape::String:
      *static_cast<Str*>(v) = r.String();
      return;
    case Shape::Bytes:
      r.AppendBytes(*static_cast<Bytes*>(v));
      return;
    case Shape::DateTime: {
      const uint8_t* outer = r.StartSub();
      *static_cast<DateTime*>(v) = r.DateTimeBody();
      r.EndSub(outer);
      return;
    }
    case Shape::TimeSpan: {
      const uint8_t* outer = r.StartSub();
      *static_cast<TimeSpan*>(v) = r.TimeSpanBody();
      r.EndSub(outer);
      return;
    }
    case Shape::Object: {
      const uint8_t* outer = r.StartSub();
      *static_cast<AnyObject*>(v) = ReadDynamicBody(r);
      r.EndSub(outer);
      return;
    }
    case Shape::Record: {
      const uint8_t* outer = r.StartSub();
      ReadRecordRef(v, t, r);
      r.EndSub(outer);
      return;
    }
    case Shape::Value: {
      const uint8_t* outer = r.StartSub();
      ReadValueRecord(*t.record, v, r);
      r.EndSub(outer);
      return;
    }
    case Shape::List: {
      // Appends to the list already held (one the constructor made, or an earlier run).
      void* vec = Seq(t).ensure(v);
      do {
        ReadElementsInto(r, vec, t);
      } while (r.TryReadFieldHeader(tag));
      return;
    }
    case Shape::Array: {
      // A run of elements replaces the array by a new one: old elements, then the new ones.
      const SeqOps& ops = Seq(t);
      std::unique_ptr<void, void (*)(void*)> next(ops.copyNew(v), ops.destroy);
      do {
        ReadElementsInto(r, next.get(), t);
      } while (r.TryReadFieldHeader(tag));
      ops.adopt(v, next.release());
      return;
    }
    case Shape::Map: {
      // Inline entries: a later entry with the same key replaces the value in its place.
      // Pair entries: a key already present fails the read.
      void* m = Maps(t).ensure(v);
      EntryCtx ctx{r, t, r.StartSub()};
      Maps(t).entry(m, form == MapForm::Inline, &ctx, &FillEntry);
      return;
    }
    case Shape::Pair:
      throw InvalidOperationError("unsupported member type");
    default:
      ReadScalarValue(r, r.Wire(), t.shape, v);
      return;
  }
}

void ReadField(ProtoReader& r, const FieldDesc& f, void* self) {
  void* v = At(self, f.offset);
  WithPath(
      [&] {
        ReadMember(r, f.tag, v, *f.type, f.form);
        if (f.only) CheckDynamicNamespace(*static_cast<const AnyObject*>(v), f.only, true);
      },
      f.name, f.tag, false);
}

// The field of a tag; fields are in ascending tag order.
const FieldDesc* FindTag(const RecordDesc& d, int tag) {
  int lo = 0;
  int hi = d.fieldCount;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    int t = d.fields[mid].tag;
    if (t == tag) return &d.fields[mid];
    if (t < tag) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return nullptr;
}

bool ReadKnown(const RecordDesc& d, void* self, int f, ProtoReader& r, int& hint) {
  const FieldDesc* fd = nullptr;
  // Fields usually arrive in ascending order: try the one after the last first.
  if (hint < d.fieldCount && d.fields[hint].tag == f) {
    fd = &d.fields[hint];
  } else {
    fd = FindTag(d, f);
  }
  if (!fd) return false;
  hint = static_cast<int>(fd - d.fields) + 1;
  ReadField(r, *fd, self);
  return true;
}

const IncludeDesc* FindInclude(const RecordDesc& d, int tag) {
  for (int i = 0; i < d.includeCount; ++i) {
    if (d.includes[i].tag == tag) return &d.includes[i];
  }
  return nullptr;
}

void WriteField(ProtoWriter& w, const FieldDesc& f, const void* self) {
  const void* v = At(self, f.offset);
  if (f.always) {
    if (f.type->shape == Shape::TimeSpan) {
      WriteElement(w, f.tag, v, *f.type, false);
      return;
    }
    WriteScalarField(w, f.tag, f.type->shape, v);
    return;
  }
  if (f.only) CheckDynamicNamespace(*static_cast<const AnyObject*>(v), f.only, false);
  WriteMember(w, f.tag, v, *f.type, f.form);
}

void ReadSeqRoot(ProtoReader& r, void* v, const TypeDesc& t) {
  while (int f = r.ReadFieldHeader()) {
    if (f == 1) {
      ReadMember(r, 1, v, t, MapForm::Pair);
    } else {
      r.SkipField();
    }
  }
}

}  // namespace

void WriteRecord(const RecordDesc& d, const void* root, ProtoWriter& w) {
  if (d.polymorphic) {
    bool sub = false;
    for (int i = 0; i < d.includeCount && !sub; ++i) {
      const IncludeDesc& inc = d.includes[i];
      if (!inc.sub->ops->isA(root)) continue;
      w.Tag(inc.tag, kLengthDelimited);
      size_t tok = w.BeginSub(nullptr);
      WriteRecord(*inc.sub, root, w);
      w.EndSub(tok);
      sub = true;
    }
    if (!sub && d.ops->dynamicType(root) != *d.ops->type)
      throw UnexpectedSubtypeError(std::string("Unexpected sub-type: ") + d.ops->dynamicType(root).name());
  }
  const void* self = SelfOf(d, root);
  for (int i = 0; i < d.fieldCount; ++i) WriteField(w, d.fields[i], self);
}

Instance ReadRecord(const RecordDesc& d, Instance inst, ProtoReader& r) {
  int includeSeen = 0;
  int hint = 0;
  while (int f = r.ReadFieldHeader()) {
    if (d.includeCount > 0) {
      if (const IncludeDesc* inc = FindInclude(d, f)) {
        // One record is one subtype: a second, different include field is malformed data.
        if (includeSeen != 0 && includeSeen != f)
          throw InvalidDataError("Two different subtype include fields in one record.");
        includeSeen = f;
        const RecordDesc& s = *inc->sub;
        Instance sub;
        if (inst) {
          if (s.ops->isA(inst.get())) {
            sub = inst;
          } else {
            // Base fields came first: carry what was read so far over into a subtype instance.
            sub = s.ops->create();
            d.ops->assignBase(sub.get(), inst.get());
          }
        }
        WithPath(
            [&] {
              const uint8_t* outer = r.StartSub();
              sub = ReadRecord(s, std::move(sub), r);
              r.EndSub(outer);
            },
            s.name, inc->tag, false);
        inst = std::move(sub);
        continue;
      }
    }
    // The instance is created at the first field, known or not.
    if (!inst) inst = d.ops->create();
    if (!ReadKnown(d, d.ops->self(inst.get()), f, r, hint)) r.SkipField();
  }
  if (!inst) inst = d.ops->create();
  return inst;
}

void ReadValueRecord(const RecordDesc& d, void* value, ProtoReader& r) {
  int hint = 0;
  while (int f = r.ReadFieldHeader()) {
    if (!ReadKnown(d, value, f, r, hint)) r.SkipField();
  }
}

const FieldDesc* FindDeclared(const RecordDesc& d, std::string_view name, const RecordDesc** owner) {
  for (const RecordDesc* level = &d; level; level = level->base) {
    for (int i = 0; i < level->fieldCount; ++i) {
      const FieldDesc& f = level->fields[level->declared[i]];
      if (name == f.name) {
        if (owner) *owner = level;
        return &f;
      }
    }
  }
  return nullptr;
}

void* MemberByName(const RecordDesc& d, void* self, std::string_view name, const TypeDesc** type) {
  for (int i = 0; i < d.fieldCount; ++i) {
    const FieldDesc& f = d.fields[d.declared[i]];
    if (name != f.name) continue;
    *type = f.type;
    return At(self, f.offset);
  }
  return nullptr;
}

void WriteRoot(const TypeDesc& t, const void* v, ProtoWriter& w) {
  switch (t.shape) {
    case Shape::Record: {
      const void* root = Refs(t).get(v);
      if (!root) throw NullReferenceError();
      WriteRecord(*t.record->root, root, w);
      return;
    }
    case Shape::Value:
      WriteRecord(*t.record, v, w);
      return;
    case Shape::ByteEnum:
    case Shape::IntEnum:
      w.Tag(1, kVarint);
      WriteScalarValue(w, t.shape, v);
      return;
    case Shape::List:
    case Shape::Array:
      WriteMember(w, 1, v, t, MapForm::Auto);
      return;
    case Shape::Map:
      WriteMember(w, 1, v, t, MapForm::Pair);
      return;
    case Shape::Pair: {
      const PairOps& ops = Pairs(t);
      WritePairItem(w, 1, ops.first(const_cast<void*>(v)), *t.a);
      WritePairItem(w, 2, ops.second(const_cast<void*>(v)), *t.b);
      return;
    }
    default:
      throw InvalidOperationError("not a serialisable root type");
  }
}

void ReadRoot(const TypeDesc& t, void* v, ProtoReader& r) {
  switch (t.shape) {
    case Shape::Record:
      ReadRecordRef(v, t, r);
      return;
    case Shape::Value:
      ReadValueRecord(*t.record, v, r);
      return;
    case Shape::ByteEnum:
    case Shape::IntEnum:
      while (int f = r.ReadFieldHeader()) {
        if (f == 1) {
          ReadScalarValue(r, r.Wire(), t.shape, v);
        } else {
          r.SkipField();
        }
      }
      return;
    case Shape::List:
    case Shape::Array:
      ReadSeqRoot(r, v, t);
      if (!Seq(t).vec(v)) Seq(t).assignEmpty(v);
      return;
    case Shape::Map:
      ReadSeqRoot(r, v, t);
      if (!Maps(t).map(v)) Maps(t).assignEmpty(v);
      return;
    case Shape::Pair: {
      EntryCtx ctx{r, t, nullptr};
      FillEntry(&ctx, Pairs(t).first(v), Pairs(t).second(v));
      return;
    }
    default:
      throw InvalidOperationError("not a serialisable root type");
  }
}

}  // namespace ser
