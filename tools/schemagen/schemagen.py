#!/usr/bin/env python3
"""Schema generator: reads config schema files and emits C++ declarations and descriptor rows.

Outputs (all under --out); the list depends on the schema file names and, with
--records-per-unit, on the number of records of each file (--list-outputs prints it):
  <prefix>/Forward.h        every enumeration (with its name table), a forward declaration of
                            every record
  <prefix>/<stem>.h         per schema file: its record structs and record traits
  <prefix>/Records.h        all of the above (an umbrella)
  <prefix>/<stem>.gen.cpp   per schema file: the no-argument constructors and the constant
                            descriptor rows of its records; when the file has more records than
                            --records-per-unit, the rows go to <stem>.<n>.gen.cpp instead (n from
                            1), as few units as hold them, so that no compile has to take them all
  <prefix>/TypeTable.gen.cpp  the type table (keys, dynamic-object names, proto names)
  <proto>                   the .proto description of every declared type

No encoding logic is emitted: the rules live in the serializer's runtime (config/serializer).
Standard library only.
"""
import argparse
import os
import re
import sys

PRIMS = {
    "int32": "int32_t",
    "int64": "int64_t",
    "byte": "uint8_t",
    "bool": "bool",
    "float": "float",
    "double": "double",
    "string": "::Str",
    "bytes": "::Bytes",
    "datetime": "::DateTime",
    "timespan": "::TimeSpan",
    "object": "::AnyObject",
}
SCALARS = {"int32", "int64", "byte", "bool", "float", "double"}
PROTO_PRIM = {
    "int32": "int32",
    "int64": "int64",
    "byte": "uint32",
    "bool": "bool",
    "float": "float",
    "double": "double",
    "string": "string",
    "bytes": "bytes",
}
OPTIONS = {"inline", "pair", "noread", "always", "only"}


class SchemaError(Exception):
    pass


class Loc:
    def __init__(self, path, line):
        self.path = path
        self.line = line

    def __str__(self):
        return "%s:%d" % (self.path, self.line)


# ---------------------------------------------------------------- types


class T:
    """A type expression: kind in prim, named, list, array, map, pair."""

    def __init__(self, kind, name=None, args=()):
        self.kind = kind
        self.name = name
        self.args = tuple(args)
        self.decl = None  # resolved Enum or Record for 'named'

    def __repr__(self):
        return self.text()

    def text(self):
        if self.kind in ("prim", "named"):
            return self.name
        return "%s<%s>" % (self.kind, ", ".join(a.text() for a in self.args))

    def ident(self):
        """An identifier-safe spelling, used for proto message names."""
        if self.kind == "prim":
            return self.name
        if self.kind == "named":
            return self.name.replace(".", "_")
        head = {"list": "List", "array": "Array", "map": "Map", "pair": "Pair"}[self.kind]
        return head + "_" + "_".join(a.ident() for a in self.args)

    def is_enum(self):
        return self.kind == "named" and isinstance(self.decl, Enum)

    def is_record(self):
        return self.kind == "named" and isinstance(self.decl, Record)

    def is_value_record(self):
        return self.is_record() and self.decl.value


def parse_type(text, loc):
    pos = [0]
    s = text.replace(" ", "")

    def ident():
        m = re.match(r"[A-Za-z_][A-Za-z0-9_.]*", s[pos[0]:])
        if not m:
            raise SchemaError("%s: bad type '%s'" % (loc, text))
        pos[0] += len(m.group(0))
        return m.group(0)

    def expect(c):
        if s[pos[0]:pos[0] + 1] != c:
            raise SchemaError("%s: expected '%s' in type '%s'" % (loc, c, text))
        pos[0] += 1

    def one():
        name = ident()
        if name in ("list", "array", "map", "pair") and s[pos[0]:pos[0] + 1] == "<":
            expect("<")
            args = [one()]
            while s[pos[0]:pos[0] + 1] == ",":
                pos[0] += 1
                args.append(one())
            expect(">")
            want = 1 if name in ("list", "array") else 2
            if len(args) != want:
                raise SchemaError("%s: %s takes %d type argument(s)" % (loc, name, want))
            return T(name, args=args)
        if name in PRIMS:
            return T("prim", name)
        return T("named", name)

    t = one()
    if pos[0] != len(s):
        raise SchemaError("%s: trailing text in type '%s'" % (loc, text))
    return t


# ---------------------------------------------------------------- declarations


class Enum:
    def __init__(self, name, ns, width, loc, src):
        self.name = name
        self.ns = ns
        self.width = width
        self.members = []
        self.loc = loc
        self.src = src

    def cpp(self):
        return "::%s::%s" % (self.ns, self.name) if self.ns else "::" + self.name


class Member:
    def __init__(self, tag, name, type_, default, options, loc):
        self.tag = tag
        self.name = name
        self.type = type_
        self.default = default
        self.options = options
        self.loc = loc
        self.only = None


class Record:
    def __init__(self, name, ns, value, base, include_tag, loc, src):
        self.name = name
        self.ns = ns
        self.value = value
        self.base_name = base
        self.base = None
        self.include_tag = include_tag
        self.subtypes = []  # (tag, Record)
        self.members = []
        self.ops = []
        self.fields = []
        self.ctors = []  # Ctor
        self.loc = loc
        self.src = src

    @property
    def cname(self):
        """C++ identifier of the struct (nested names are flattened with '_')."""
        return self.name.replace(".", "_")

    def cpp(self):
        return "::%s::%s" % (self.ns, self.cname) if self.ns else "::" + self.cname

    def root(self):
        r = self
        while r.base is not None:
            r = r.base
        return r

    def polymorphic(self):
        return self.base is not None or bool(self.subtypes)


class Ctor:
    """A plain field constructor: one parameter per named member, assigned after `R()`."""

    def __init__(self, explicit, names, loc):
        self.explicit = explicit
        self.names = names
        self.loc = loc
        self.params = []  # (C++ type, parameter name, member name), filled by resolve


class TypeDecl:
    def __init__(self, type_, loc, src):
        self.type = type_
        self.loc = loc
        self.src = src


class Schema:
    def __init__(self):
        self.enums = []
        self.records = []
        self.types = []
        self.file_includes = {}  # schema path -> extra #include lines of its header
        self.by_name = {}
        self.files = []  # (path, stem)

    def add(self, decl):
        if decl.name in self.by_name:
            raise SchemaError("%s: '%s' is already declared at %s" % (decl.loc, decl.name, self.by_name[decl.name].loc))
        self.by_name[decl.name] = decl


def strip_comment(line):
    out = []
    in_str = False
    for i, c in enumerate(line):
        if c == '"' and (i == 0 or line[i - 1] != "\\"):
            in_str = not in_str
        if c == "#" and not in_str:
            break
        out.append(c)
    return "".join(out).strip()


def split_members_line(text):
    """TAG NAME TYPE [= DEFAULT] [OPTIONS]; TYPE may contain spaces inside <>."""
    m = re.match(r"(\d+)\s+([A-Za-z_][A-Za-z0-9_]*)\s+(.*)$", text)
    if not m:
        return None
    tag, name, rest = m.group(1), m.group(2), m.group(3)
    depth = 0
    i = 0
    while i < len(rest):
        c = rest[i]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c.isspace() and depth == 0:
            break
        i += 1
    type_text = rest[:i]
    tail = rest[i:].strip()
    default = None
    if tail.startswith("="):
        tail = tail[1:].strip()
        if tail.startswith('"'):
            j = 1
            while j < len(tail) and not (tail[j] == '"' and tail[j - 1] != "\\"):
                j += 1
            default = tail[: j + 1]
            tail = tail[j + 1:].strip()
        else:
            parts = tail.split(None, 1)
            default = parts[0]
            tail = parts[1] if len(parts) > 1 else ""
    options = tail.split() if tail else []
    return int(tag), name, type_text, default, options


def parse_file(schema, path, emit):
    stem = os.path.splitext(os.path.basename(path))[0]
    src = (path, stem, emit)
    if emit:
        schema.files.append((path, stem))
    ns = ""
    assembly = "Shorehold"
    cur = None  # Enum or Record
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for no, raw in enumerate(lines, 1):
        loc = Loc(path, no)
        line = strip_comment(raw)
        if not line:
            continue
        if cur is not None:
            if line == "}":
                cur = None
                continue
            if isinstance(cur, Enum):
                m = re.match(r"([A-Za-z_][A-Za-z0-9_]*)\s*(?:=\s*(-?(?:0x[0-9A-Fa-f]+|\d+)))?\s*,?$", line)
                if not m:
                    raise SchemaError("%s: bad enum member '%s'" % (loc, line))
                if m.group(2) is not None:
                    val = int(m.group(2), 0)
                else:
                    val = cur.members[-1][1] + 1 if cur.members else 0
                if any(n == m.group(1) for n, _ in cur.members):
                    raise SchemaError("%s: duplicate enum member '%s'" % (loc, m.group(1)))
                lo, hi = (0, 255) if cur.width == "byte" else (-(2 ** 31), 2 ** 31 - 1)
                if not lo <= val <= hi:
                    raise SchemaError("%s: value %d does not fit %s" % (loc, val, cur.width))
                cur.members.append((m.group(1), val))
                continue
            # record body
            raw_s = raw.strip()
            if raw_s.startswith("op "):
                cur.ops.append(raw_s[3:].strip())
                continue
            if raw_s.startswith("field "):
                cur.fields.append(raw_s[6:].strip())
                continue
            if line.startswith("ctor ") or line == "ctor":
                words = line.split()[1:]
                explicit = bool(words) and words[0] == "explicit"
                if explicit:
                    words = words[1:]
                if not words:
                    raise SchemaError("%s: 'ctor' names at least one member" % loc)
                for w in words:
                    if not re.match(r"[A-Za-z_][A-Za-z0-9_]*$", w):
                        raise SchemaError("%s: bad member name '%s' in 'ctor'" % (loc, w))
                if len(set(words)) != len(words):
                    raise SchemaError("%s: a member is named twice in 'ctor'" % loc)
                cur.ctors.append(Ctor(explicit, words, loc))
                continue
            # `json NAME TYPE [= DEFAULT]`: a member of the JSON form only, with no tag.
            json_only = line.startswith("json ")
            parts = split_members_line("0 " + line[5:] if json_only else line)
            if parts is None:
                raise SchemaError("%s: bad member line '%s'" % (loc, line))
            tag, name, type_text, default, options = parts
            if json_only and options:
                raise SchemaError("%s: a JSON-only member takes no options" % loc)
            only = None
            if "only" in options:
                i = options.index("only")
                if i + 1 >= len(options):
                    raise SchemaError("%s: 'only' needs a namespace" % loc)
                only = options[i + 1]
                del options[i:i + 2]
            for o in options:
                if o not in OPTIONS or o == "only":
                    raise SchemaError("%s: unknown option '%s'" % (loc, o))
            if not json_only and (tag < 1 or tag > 536870911):
                raise SchemaError("%s: tag %d out of range" % (loc, tag))
            mem = Member(tag, name, parse_type(type_text, loc), default, options, loc)
            mem.only = only
            cur.members.append(mem)
            continue
        m = re.match(r"namespace\s+([A-Za-z_][A-Za-z0-9_:]*)$", line)
        if m:
            ns = m.group(1)
            continue
        m = re.match(r'assembly\s+"([^"]+)"$', line)
        if m:
            assembly = m.group(1)
            continue
        m = re.match(r'include\s+"([^"]+)"$', line)
        if m:
            if emit:
                schema.file_includes.setdefault(path, []).append(m.group(1))
            continue
        m = re.match(r"enum\s+([A-Za-z_][A-Za-z0-9_]*)\s*:\s*(byte|int32)\s*\{$", line)
        if m:
            cur = Enum(m.group(1), ns, m.group(2), loc, src)
            cur.assembly = assembly
            schema.add(cur)
            schema.enums.append(cur)
            continue
        m = re.match(
            r"record\s+([A-Za-z_][A-Za-z0-9_.]*)(\s+value)?(?:\s*:\s*([A-Za-z_][A-Za-z0-9_.]*)\s+include\s+(\d+))?\s*\{$",
            line)
        if m:
            cur = Record(m.group(1), ns, bool(m.group(2)), m.group(3), int(m.group(4)) if m.group(4) else None, loc, src)
            cur.assembly = assembly
            if cur.value and cur.base_name:
                raise SchemaError("%s: a value record cannot have a base" % loc)
            schema.add(cur)
            schema.records.append(cur)
            continue
        m = re.match(r"type\s+(.+)$", line)
        if m:
            t = parse_type(m.group(1), loc)
            if t.kind not in ("list", "array", "map", "pair"):
                raise SchemaError("%s: 'type' declares a list, array, map or pair" % loc)
            d = TypeDecl(t, loc, src)
            d.assembly = assembly
            schema.types.append(d)
            continue
        raise SchemaError("%s: cannot parse '%s'" % (loc, line))
    if cur is not None:
        raise SchemaError("%s: '%s' is not closed" % (cur.loc, cur.name))


# ---------------------------------------------------------------- resolution


def resolve_type(schema, t, loc):
    if t.kind == "named":
        d = schema.by_name.get(t.name)
        if d is None:
            raise SchemaError("%s: unknown type '%s'" % (loc, t.name))
        t.decl = d
    for a in t.args:
        resolve_type(schema, a, loc)
    if t.kind in ("list", "array"):
        e = t.args[0]
        if e.kind == "prim" and e.name == "byte":
            raise SchemaError("%s: %s<byte> is the byte array; use 'bytes'" % (loc, t.kind))
        if e.kind == "prim" and e.name in ("object", "bytes"):
            raise SchemaError("%s: %s of %s is not supported" % (loc, t.kind, e.name))
        if e.kind in ("list", "array", "map"):
            raise SchemaError("%s: a list or array cannot hold a %s directly" % (loc, e.kind))
    if t.kind in ("map", "pair"):
        k = t.args[0]
        if k.kind not in ("prim", "named") or (k.kind == "prim" and k.name in ("bytes", "object")) or k.is_record():
            raise SchemaError("%s: unsupported key type '%s'" % (loc, k.text()))
        v = t.args[1]
        if v.kind == "prim" and v.name == "object":
            raise SchemaError("%s: object values in maps are not supported" % loc)


def resolve(schema):
    for r in schema.records:
        if r.base_name:
            b = schema.by_name.get(r.base_name)
            if not isinstance(b, Record):
                raise SchemaError("%s: base '%s' is not a record" % (r.loc, r.base_name))
            if b.value:
                raise SchemaError("%s: base '%s' is a value record" % (r.loc, r.base_name))
            r.base = b
            b.subtypes.append((r.include_tag, r))
    for r in schema.records:
        seen = {}
        for m in r.members:
            if m.tag in seen:
                raise SchemaError("%s: tag %d already used by '%s'" % (m.loc, m.tag, seen[m.tag]))
            if m.tag:
                seen[m.tag] = m.name
            resolve_type(schema, m.type, m.loc)
            check_default(r, m)
            if "always" in m.options and not (
                    (m.type.kind == "prim" and m.type.name in SCALARS) or m.type.is_enum()):
                raise SchemaError("%s: 'always' applies to scalar and enum members" % m.loc)
            if m.only is not None and not (m.type.kind == "prim" and m.type.name == "object"):
                raise SchemaError("%s: 'only' applies to object members" % m.loc)
            if ("inline" in m.options or "pair" in m.options) and m.type.kind != "map":
                raise SchemaError("%s: '%s' applies to maps only" % (m.loc, " ".join(m.options)))
        names = [m.name for m in r.members]
        if len(set(names)) != len(names):
            raise SchemaError("%s: duplicate member names" % r.loc)
        for tag, s in r.subtypes:
            if tag in seen:
                raise SchemaError("%s: include tag %d clashes with member '%s' of %s" % (s.loc, tag, seen[tag], r.name))
        tags = [t for t, _ in r.subtypes]
        if len(set(tags)) != len(tags):
            raise SchemaError("%s: duplicate include tags" % r.loc)
        r.subtypes.sort(key=lambda x: x[0])
        # a cycle through bases
        cur, hops = r, 0
        while cur.base is not None:
            cur = cur.base
            hops += 1
            if hops > 64:
                raise SchemaError("%s: base cycle" % r.loc)
        if r.value:
            for m in r.members:
                if m.default is not None:
                    raise SchemaError("%s: value records take zero defaults only" % m.loc)
    for r in schema.records:
        resolve_ctors(r)
    seen_types = {}
    for d in schema.types:
        resolve_type(schema, d.type, d.loc)
        key = d.type.text()
        if key in seen_types:
            raise SchemaError("%s: type %s is already declared at %s" % (d.loc, key, seen_types[key]))
        seen_types[key] = d.loc


CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t
class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend
goto if inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private
protected public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while xor xor_eq
""".split())


def field_decl(text):
    """(C++ type, name) of a `field` line such as `Str TransactionID;` or `int32_t N = 0;`."""
    m = re.match(r"(.+?)\s+([A-Za-z_][A-Za-z0-9_]*)\s*(?:=[^;]*|\{[^;]*\})?;$", text)
    if not m or re.match(r"(static|constexpr|using|friend|typedef)\b", m.group(1)):
        return None
    return m.group(1).strip(), m.group(2)


def ctor_param_name(member):
    """The parameter name of a member: its first letter in lower case (`IP` -> `iP`), with a
    trailing underscore when that spells a C++ keyword (`Default` -> `default_`)."""
    name = member[:1].lower() + member[1:]
    return name + "_" if name in CPP_KEYWORDS else name


def resolve_ctors(r):
    """Each `ctor` names members of the record (or of its bases) and plain `field` members."""
    avail = {}
    chain = []
    cur = r
    while cur is not None:
        chain.append(cur)
        cur = cur.base
    for rec in reversed(chain):
        for m in rec.members:
            avail[m.name] = cpp_type(m.type)
        for f in rec.fields:
            d = field_decl(f)
            if d is not None:
                avail[d[1]] = d[0]
    sigs = {}
    for c in r.ctors:
        for n in c.names:
            if n not in avail:
                raise SchemaError("%s: 'ctor' names '%s', which is no member of %s" % (c.loc, n, r.name))
            c.params.append((avail[n], ctor_param_name(n), n))
        sig = tuple(t for t, _, _ in c.params)
        if sig in sigs:
            raise SchemaError("%s: a constructor with these parameter types is already declared at %s" % (
                c.loc, sigs[sig]))
        sigs[sig] = c.loc


def check_default(r, m):
    d = m.default
    if d is None:
        return
    t = m.type
    if d == "new":
        if t.kind in ("list", "array", "map") or (t.is_record() and not t.is_value_record()) or (
                t.kind == "prim" and t.name == "bytes"):
            return
        raise SchemaError("%s: '= new' needs a list, array, map, bytes or record member" % m.loc)
    if d in ("min", "max"):
        if t.kind == "prim" and t.name in ("datetime", "timespan"):
            return
        raise SchemaError("%s: '= %s' is for date-times and time spans" % (m.loc, d))
    if d.startswith('"'):
        if t.kind == "prim" and t.name == "string":
            return
        raise SchemaError("%s: string default on a non-string member" % m.loc)
    if d in ("true", "false"):
        if t.kind == "prim" and t.name == "bool":
            return
        raise SchemaError("%s: bool default on a non-bool member" % m.loc)
    if t.is_enum():
        if re.match(r"-?\d+$", d) or any(n == d for n, _ in t.decl.members):
            return
        raise SchemaError("%s: '%s' is no member of %s" % (m.loc, d, t.decl.name))
    if t.kind == "prim" and t.name in ("int32", "int64", "byte") and re.match(r"-?\d+$", d):
        return
    if t.kind == "prim" and t.name in ("float", "double") and re.match(r"-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$", d):
        return
    raise SchemaError("%s: default '%s' does not suit type %s" % (m.loc, d, t.text()))


# ---------------------------------------------------------------- C++ spelling


def cpp_type(t):
    if t.kind == "prim":
        return PRIMS[t.name]
    if t.kind == "named":
        if isinstance(t.decl, Enum):
            return t.decl.cpp()
        if t.decl.value:
            return t.decl.cpp()
        return "::Ref<%s>" % t.decl.cpp()
    if t.kind == "list":
        return "::List<%s>" % cpp_type(t.args[0])
    if t.kind == "array":
        return "::Array<%s>" % cpp_type(t.args[0])
    if t.kind == "map":
        return "::Map<%s, %s>" % (cpp_type(t.args[0]), cpp_type(t.args[1]))
    if t.kind == "pair":
        return "std::pair<%s, %s>" % (cpp_type(t.args[0]), cpp_type(t.args[1]))
    raise AssertionError(t.kind)


def cpp_default(m):
    """In-class initialiser text, or None when the constructor must make it."""
    t, d = m.type, m.default
    if d is None:
        if t.kind == "prim" and t.name in SCALARS:
            return "false" if t.name == "bool" else "0"
        if t.is_enum():
            return "{}"
        return None
    if d == "new":
        if t.kind == "list":
            return "::NewList<%s>()" % cpp_type(t.args[0])
        if t.kind == "array":
            return "::NewArray<%s>()" % cpp_type(t.args[0])
        if t.kind == "map":
            return "::NewMap<%s, %s>()" % (cpp_type(t.args[0]), cpp_type(t.args[1]))
        if t.kind == "prim" and t.name == "bytes":
            return "::NewBytes()"
        return None  # a record: made by the constructor, where the type is complete
    if d == "min":
        return "%s::MinValue()" % PRIMS[t.name]
    if d == "max":
        return "%s::MaxValue()" % PRIMS[t.name]
    if d.startswith('"'):
        return "::Str(%s)" % d
    if d in ("true", "false"):
        return d
    if t.is_enum():
        if re.match(r"-?\d+$", d):
            return "static_cast<%s>(%s)" % (t.decl.cpp(), d)
        return "%s::%s" % (t.decl.cpp(), d)
    if t.name == "float":
        return "%sf" % (d if ("." in d or "e" in d or "E" in d) else d + ".0")
    if t.name == "double":
        return d if ("." in d or "e" in d or "E" in d) else d + ".0"
    if t.name == "int64":
        return "int64_t(%s)" % d
    if t.name == "int32" and d == "-2147483648":
        return "INT32_MIN"
    return d


def ctor_inits(r):
    out = []
    for m in r.members:
        if m.default == "new" and m.type.is_record():
            out.append("%s(::New<%s>())" % (m.name, m.type.decl.cpp()))
    return out


def open_ns(ns):
    return "namespace %s {" % ns if ns else ""


def close_ns(ns):
    return "}  // namespace %s" % ns if ns else ""


def ordered_records(records):
    """Bases before subtypes, value records before the records that hold them by value."""
    deps = {}
    for r in records:
        d = set()
        if r.base is not None:
            d.add(r.base)
        for m in r.members:
            for t in walk_types(m.type):
                if t.is_value_record():
                    d.add(t.decl)
        d.discard(r)
        deps[r] = d
    out, state = [], {}

    def visit(r, chain):
        s = state.get(r)
        if s == 2:
            return
        if s == 1:
            raise SchemaError("%s: value records hold each other in a cycle (%s)" % (
                r.loc, " -> ".join(x.name for x in chain + [r])))
        state[r] = 1
        for d in sorted(deps.get(r, ()), key=lambda x: records_index.get(x, -1)):
            if d in deps:
                visit(d, chain + [r])
        state[r] = 2
        out.append(r)

    records_index = {r: i for i, r in enumerate(records)}
    for r in records:
        visit(r, [])
    return out


def walk_types(t):
    yield t
    for a in t.args:
        yield from walk_types(a)


def is_inline_map(t, options=()):
    """Entry form of a record member map: inline or pair (nested maps are always pair)."""
    if "inline" in options:
        return True
    if "pair" in options:
        return False
    k, v = t.args
    key_ok = k.kind == "prim" and k.name in ("int32", "string")
    val_ok = (v.kind == "prim" and v.name in ("int32", "float", "bool", "string")) or (
        v.is_record() and not v.is_value_record())
    return key_ok and val_ok


# ---------------------------------------------------------------- emitters


HEAD = "// Generated by tools/schemagen from the config schema files. Do not edit."


def emit_enum(e, L):
    L.append(open_ns(e.ns))
    L.append("enum class %s : %s {" % (e.name, "uint8_t" if e.width == "byte" else "int32_t"))
    for n, v in e.members:
        L.append("  %s = %d," % (n, v))
    L.append("};")
    L.append(close_ns(e.ns))
    L.append("template <>")
    L.append("struct ser::EnumInfo<%s> {" % e.cpp())
    L.append("  static constexpr bool isEnum = true;")
    L.append('  static constexpr const char* name = "%s";' % e.name)
    L.append("  static constexpr ser::EnumMember members[] = {")
    for n, v in e.members:
        L.append('      {"%s", %d},' % (n, v))
    if not e.members:
        L.append('      {"", 0},')
    L.append("  };")
    L.append("  static constexpr int count = %d;" % len(e.members))
    L.append("};")
    L.append("")


def nested_outers(records):
    outers = {}
    for r in records:
        if "." in r.name:
            outer = r.name.rsplit(".", 1)[0]
            outers.setdefault(outer, []).append(r)
    return outers


def emit_forward_h(schema, use_prefix):
    """Every enumeration of the set, and a forward declaration of every record: what a record
    header needs of the other areas."""
    L = [HEAD, "#pragma once", "#include <cstdint>", "", '#include "config/serializer/SchemaTypes.h"']
    if use_prefix:
        L.append('#include "%s/Forward.h"' % use_prefix)
    L.append("")
    for e in schema.enums:
        if e.src[2]:
            emit_enum(e, L)
    recs = [r for r in schema.records if r.src[2]]
    for r in recs:
        L.append("%s struct %s; %s" % (open_ns(r.ns), r.cname, close_ns(r.ns)))
    # outer holders for nested names whose outer part is not a record
    for outer, inner in nested_outers(recs).items():
        if outer not in schema.by_name:
            ns = inner[0].ns
            L.append(open_ns(ns))
            L.append("// Holder of the nested record names under %s (not itself a record)." % outer)
            L.append("struct %s {" % outer.replace(".", "_"))
            for r in inner:
                L.append("  using %s = %s;" % (r.name.rsplit(".", 1)[1], r.cpp()))
            L.append("};")
            L.append(close_ns(ns))
    return "\n".join(L) + "\n"


def emit_area_h(schema, prefix, path, stem):
    """The record structs and traits of one schema file."""
    recs = [r for r in schema.records if r.src[0] == path]
    L = ["// Generated by tools/schemagen from %s. Do not edit." % os.path.basename(path), "#pragma once",
         "#include <cstdint>", "#include <utility>", "", '#include "base/Base.h"',
         '#include "config/serializer/AnyObject.h"', '#include "%s/Forward.h"' % prefix]
    deps = set()
    for r in recs:
        if r.base is not None and r.base.src[0] != path:
            deps.add(r.base.src[1])
        for m in r.members:
            for t in walk_types(m.type):
                if t.is_value_record() and t.decl.src[0] != path:
                    deps.add(t.decl.src[1])
    for d in sorted(deps):
        L.append('#include "%s/%s.h"' % (prefix, d))
    for inc in schema.file_includes.get(path, []):
        L.append('#include "%s"' % inc)
    L.append("")
    outers = nested_outers(recs)
    for r in ordered_records(recs):
        L.append(open_ns(r.ns))
        head = "struct %s" % r.cname
        if r.base is not None:
            head += " : public %s" % r.base.cpp()
        L.append(head + " {")
        for m in r.members:
            init = cpp_default(m)
            L.append("  %s %s%s;" % (cpp_type(m.type), m.name, " = " + init if init else ""))
        if r.members:
            L.append("")
        if r.value:
            # Stays an aggregate unless an operation declares a constructor.
            if r.ctors or any(re.match(r"(explicit\s+)?%s\s*\(" % re.escape(r.cname), op) for op in r.ops):
                L.append("  %s() = default;" % r.cname)
        else:
            L.append("  %s();" % r.cname)
        if r.subtypes and r.base is None:
            L.append("  %s(const %s&) = default;" % (r.cname, r.cname))
            L.append("  %s(%s&&) = default;" % (r.cname, r.cname))
            L.append("  %s& operator=(const %s&) = default;" % (r.cname, r.cname))
            L.append("  %s& operator=(%s&&) = default;" % (r.cname, r.cname))
            L.append("  virtual ~%s() = default;" % r.cname)
        for c in r.ctors:
            L.append("  %s%s(%s);" % ("explicit " if c.explicit else "", r.cname,
                                       ", ".join("%s %s" % (t, p) for t, p, _ in c.params)))
        for inner in outers.get(r.name, []):
            L.append("  using %s = %s;" % (inner.name.rsplit(".", 1)[1], inner.cpp()))
        for op in r.ops:
            L.append("  " + op)
        for f in r.fields:
            L.append("  " + f)
        L.append("};")
        L.append(close_ns(r.ns))
        L.append("template <>")
        L.append("struct ser::RecordTraits<%s> {" % r.cpp())
        L.append("  static constexpr bool isRecord = true;")
        L.append('  static constexpr const char* name = "%s";' % r.name)
        L.append("  static constexpr bool isValue = %s;" % ("true" if r.value else "false"))
        L.append("  static constexpr bool polymorphic = %s;" % ("true" if r.polymorphic() else "false"))
        L.append("  using Root = %s;" % r.root().cpp())
        L.append("  using Base = %s;" % (r.base.cpp() if r.base is not None else "void"))
        L.append("  static const ser::RecordDesc desc;")
        L.append("};")
        L.append("")
    return "\n".join(L) + "\n"


def emit_umbrella_h(schema, prefix):
    L = [HEAD, "// Every record of the set; code of one area includes that area's header instead.", "#pragma once"]
    L.append('#include "%s/Forward.h"' % prefix)
    for _, stem in schema.files:
        L.append('#include "%s/%s.h"' % (prefix, stem))
    return "\n".join(L) + "\n"


def nonzero_default(m):
    """Whether the no-argument constructor gives a scalar, enum or time-span member a value
    other than zero."""
    t, d = m.type, m.default
    if d is None:
        return False
    if t.is_enum():
        if re.match(r"-?\d+$", d):
            return int(d) != 0
        return dict(t.decl.members).get(d, 0) != 0
    if t.kind != "prim":
        return False
    if t.name == "bool":
        return d == "true"
    if t.name in ("int32", "int64", "byte", "float", "double"):
        return float(d) != 0
    return t.name == "timespan" and d in ("min", "max")


def field_row(r, m):
    form = "ser::MapForm::Auto"
    if m.type.kind == "map":
        form = "ser::MapForm::Inline" if is_inline_map(m.type, m.options) else "ser::MapForm::Pair"
    # A member left out at zero reads back as its constructor value: one whose constructor value
    # is not zero is written at zero too, so that a 0 read or set survives the next round trip.
    always = "true" if "always" in m.options or nonzero_default(m) else "false"
    only = '"%s."' % m.only.replace("::", ".") if m.only else "nullptr"
    return '{"%s", ser::TypeOf<%s>::desc, offsetof(%s, %s), %d, %s, %s, %s}' % (
        m.name, cpp_type(m.type), r.cpp(), m.name, m.tag, form, always, only)


def desc_ref(r):
    return "&ser::RecordTraits<%s>::desc" % r.cpp()


def referenced_files(schema, recs):
    """Schema files whose records the rows of `recs` name (their traits must be complete)."""
    out = set()
    for r in recs:
        out.add(r.src[0])
        if r.base is not None:
            out.add(r.base.src[0])
        out.add(r.root().src[0])
        for _, sub in r.subtypes:
            out.add(sub.src[0])
        for m in r.members:
            for t in walk_types(m.type):
                if t.is_record():
                    out.add(t.decl.src[0])
    return out


def row_units(schema, path, per_unit):
    """The records of a schema file in units for their rows: one unit, or as few units of at most
    `per_unit` records as hold them, in declaration order and about the same size."""
    recs = [r for r in schema.records if r.src[0] == path]
    if per_unit <= 0 or len(recs) <= per_unit:
        return [recs]
    count = -(-len(recs) // per_unit)
    size = -(-len(recs) // count)
    return [recs[i:i + size] for i in range(0, len(recs), size)]


def source_names(schema, path, stem, per_unit):
    """The generated sources of a schema file: <stem>.gen.cpp, then one per further unit of rows."""
    units = row_units(schema, path, per_unit)
    if len(units) == 1:
        return [stem + ".gen.cpp"]
    return [stem + ".gen.cpp"] + ["%s.%d.gen.cpp" % (stem, i + 1) for i in range(len(units))]


def file_sources(schema, path, stem, per_unit):
    """(name, text) of each generated source of a schema file: the no-argument and field
    constructors, the descriptor rows of its records and its type-table entries, together or,
    past `per_unit` records, the rows with their records' entries in units of their own."""
    recs = [r for r in schema.records if r.src[0] == path]
    units = row_units(schema, path, per_unit)
    names = source_names(schema, path, stem, per_unit)
    main = table_symbol(schema, stem)
    if len(units) == 1:
        return [(names[0], file_source(schema, path, recs, recs, main, per_unit))]
    out = [(names[0], file_source(schema, path, recs, [], main, per_unit))]
    for i, (name, unit) in enumerate(zip(names[1:], units)):
        out.append((name, file_source(schema, path, [], unit, "%s_%d" % (main, i + 1), per_unit)))
    return out


def file_source(schema, path, ctor_recs, row_recs, table, per_unit):
    """One generated source of a schema file: the constructors of `ctor_recs`, the descriptor rows
    of `row_recs` and the type-table array `table` (None: no array)."""
    with_table = table is not None
    L = ["// Generated by tools/schemagen from %s. Do not edit." % os.path.basename(path), "#include <cstddef>", ""]
    stems = {p: st for p, st in schema.files}
    files = referenced_files(schema, ctor_recs) | referenced_files(schema, row_recs) | {path}
    if with_table:
        for d in schema.types:
            if d.src[0] == path:
                files |= {t.decl.src[0] for t in walk_types(d.type) if t.is_record()}
    for f in sorted(files, key=lambda p: stems.get(p, "")):
        if f in stems:
            L.append('#include "%s/%s.h"' % (schema.prefix, stems[f]))
    L.append('#include "config/serializer/TypeRegistry.h"')
    L.append("")
    for r in ctor_recs:
        if not r.value:
            inits = ctor_inits(r)
            L.append("%s::%s()%s {}" % (r.cpp(), r.cname, (" : " + ", ".join(inits)) if inits else ""))
    for r in ctor_recs:
        for c in r.ctors:
            L.append("%s::%s(%s) : %s() {" % (r.cpp(), r.cname, ", ".join("%s %s" % (t, p) for t, p, _ in c.params),
                                             r.cname))
            for _, p, n in c.params:
                L.append("  this->%s = %s;" % (n, p))
            L.append("}")
    L.append("")
    if row_recs:
        L += record_rows(row_recs)
    if table is not None:
        mine = table_arrays(schema, per_unit)[1].get(table, [])
        L.append("extern const ser::TypeInfo %s[];" % table)
        L.append("const ser::TypeInfo %s[] = {" % table)
        for text in mine:
            L.append("    %s," % text)
        if not mine:
            L.append("    ser::TypeInfo{},")
        L.append("};")
    return "\n".join(L) + "\n"


def record_rows(recs):
    """The field rows, declaration orders, subtype includes and record descriptors of `recs`."""
    L = []
    # Records with a virtual destructor are not standard-layout; their members still sit at fixed
    # offsets (no virtual bases), which is all the rows use.
    L.append("#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"")
    L.append("")
    L.append("namespace {")
    for r in recs:
        wire = sorted(r.members, key=lambda m: m.tag)
        if wire:
            L.append("constexpr ser::FieldDesc kFields_%s[] = {" % r.cname)
            for m in wire:
                L.append("    %s," % field_row(r, m))
            L.append("};")
            L.append("constexpr uint16_t kDeclared_%s[] = {%s};" % (
                r.cname, ", ".join(str(wire.index(m)) for m in r.members)))
        if r.subtypes:
            L.append("constexpr ser::IncludeDesc kIncludes_%s[] = {%s};" % (
                r.cname, ", ".join("{%d, %s}" % (tag, desc_ref(sub)) for tag, sub in r.subtypes)))
    L.append("}  // namespace")
    L.append("")
    for r in recs:
        wire = r.members
        L.append("const ser::RecordDesc ser::RecordTraits<%s>::desc{" % r.cpp())
        L.append('    "%s", %s, %d, %s, %s, %d, %s, %s, %s, %s, &ser::RecordOpsOf<%s>::ops};' % (
            r.name,
            "kFields_%s" % r.cname if wire else "nullptr", len(wire),
            "kDeclared_%s" % r.cname if wire else "nullptr",
            "kIncludes_%s" % r.cname if r.subtypes else "nullptr", len(r.subtypes),
            desc_ref(r.base) if r.base is not None else "nullptr",
            desc_ref(r.root()),
            "true" if r.value else "false",
            "true" if r.polymorphic() else "false",
            r.cpp()))
    L.append("")
    return L


def outputs(schema, per_unit):
    """The generated files of a type set: by the schema file names and their record counts."""
    outs = ["Forward.h", "Records.h", "TypeTable.gen.cpp"]
    for path, st in schema.files:
        outs += ["%s.h" % st] + source_names(schema, path, st, per_unit)
    return outs


def box_type(decl):
    """The C++ type of a type-table entry."""
    if isinstance(decl, Enum):
        return decl.cpp()
    return decl.cpp() if decl.value else "::Ref<%s>" % decl.cpp()


def dyn_name(decl):
    if isinstance(decl, (Enum, Record)):
        ns = decl.ns.replace("::", ".")
        return "%s%s, %s" % (ns + "." if ns else "", decl.name, decl.assembly)
    return "%s, %s" % (decl.type.text(), decl.assembly)


def table_entries(schema):
    """The type-table entries in key order: (schema path, initialiser text)."""
    entries = []  # (path, cpp type, name, dyn, proto, root)
    index = {}
    for e in schema.enums:
        if e.src[2]:
            index[e.name] = len(entries)
            entries.append((e.src[0], e.cpp(), e.name, dyn_name(e), "Enum_" + e.name, None))
    for r in schema.records:
        if r.src[2]:
            index[r.name] = len(entries)
            entries.append((r.src[0], None, r, dyn_name(r), r.name.replace(".", "_"), r.root().name))
    for d in schema.types:
        if d.src[2]:
            entries.append((d.src[0], cpp_type(d.type), d.type.text(), dyn_name(d), d.type.ident(), None))
    out = []
    for path, cpp, name, dyn, proto, root in entries:
        if isinstance(name, Record):
            r = name
            cppt = r.cpp() if r.value else "::Ref<%s>" % r.cpp()
            root_idx = index.get(root, -1) if root != r.name else -1
            out.append((path, 'ser::MakeTypeInfo<%s>("%s", "%s", "%s.%s", %d)' % (
                cppt, r.name, dyn, schema.package, proto, root_idx), r))
        else:
            out.append((path, 'ser::MakeTypeInfo<%s>("%s", "%s", "%s.%s", -1)' % (
                cpp, name, dyn, schema.package, proto), None))
    return out


def table_arrays(schema, per_unit):
    """Where each type-table entry is defined: a list, in key order, of (array symbol, index),
    and each array symbol's entries in order. A record's entry sits in the source of its rows, so
    that the instantiations it needs are made once; the others in the file's first source."""
    stems = {p: st for p, st in schema.files}
    unit_of = {}
    for path, stem in schema.files:
        units = row_units(schema, path, per_unit)
        if len(units) > 1:
            for i, unit in enumerate(units):
                for r in unit:
                    unit_of[id(r)] = "%s_%d" % (table_symbol(schema, stem), i + 1)
    placement = []
    arrays = {}
    for path, text, rec in table_entries(schema):
        symbol = unit_of.get(id(rec), table_symbol(schema, stems[path])) if rec is not None else table_symbol(
            schema, stems[path])
        arrays.setdefault(symbol, []).append(text)
        placement.append((symbol, len(arrays[symbol]) - 1))
    return placement, arrays


def table_symbol(schema, stem):
    return "kTypes_%s_%s" % (schema.set_name, stem)


def emit_type_table(schema, prefix, set_name, package, per_unit):
    """The key order over the entries that each schema file's sources define."""
    L = ["// Generated by tools/schemagen: the type table of the '%s' type set. Do not edit." % set_name,
         '#include "config/serializer/TypeRegistry.h"', ""]
    placement, arrays = table_arrays(schema, per_unit)
    symbols = []
    for path, stem in schema.files:
        units = row_units(schema, path, per_unit)
        symbols.append(table_symbol(schema, stem))
        if len(units) > 1:
            symbols += ["%s_%d" % (table_symbol(schema, stem), i + 1) for i in range(len(units))]
    for symbol in symbols:
        L.append("extern const ser::TypeInfo %s[];" % symbol)
    L += ["", "namespace {", "", "const ser::TypeInfo* const kTypes[] = {"]
    entries = placement
    for symbol, n in placement:
        L.append("    &%s[%d]," % (symbol, n))
    if not entries:
        L.append("    nullptr,")
    L.append("};")
    L.append("")
    L.append("}  // namespace")
    L.append("")
    count = len(entries)
    if set_name == "main":
        L.append("const ser::TypeSet& ser::MainTypeSet() {")
        L.append('  static const ser::TypeSet set{"main", kTypes, %d};' % count)
        L.append("  return set;")
        L.append("}")
    else:
        L.append("namespace {")
        L.append('const ser::TypeSet kSet{"%s", kTypes, %d};' % (set_name, count))
        L.append("const ser::TypeSetRegistrar kRegistrar(kSet);")
        L.append("}  // namespace")
    return "\n".join(L) + "\n"


# ---------------------------------------------------------------- proto


class ProtoOut:
    def __init__(self, package):
        self.package = package
        self.messages = {}  # name -> text
        self.order = []

    def ref(self, name):
        return ".%s.%s" % (self.package, name)

    def add(self, name, body):
        if name in self.messages:
            return
        self.messages[name] = None
        self.order.append(name)
        self.messages[name] = "message %s {\n%s}\n" % (name, body)

    def scalar(self, t):
        """Proto type of a non-repeated value; registers helper messages as needed."""
        if t.kind == "prim":
            if t.name in PROTO_PRIM:
                return PROTO_PRIM[t.name]
            if t.name == "datetime":
                return self.ref("DateTimeValue")
            if t.name == "timespan":
                return self.ref("TimeSpanValue")
            if t.name == "object":
                return self.ref("DynamicObject")
        if t.is_enum():
            return "uint32" if t.decl.width == "byte" else "int32"
        if t.is_record():
            # A subtype travels through its root's message (include field first).
            return self.ref(t.decl.root().name.replace(".", "_"))
        if t.kind == "map":
            return self.ref(self.pair(t))
        raise SchemaError("no proto form for %s" % t.text())

    def pair(self, t):
        """Entry message of a pair-form map (or a pair type); returns its name."""
        k, v = t.args
        name = "Pair_%s_%s" % (k.ident(), v.ident())
        if name not in self.messages:
            self.messages[name] = None  # reserve against recursion
            body = "  optional %s key = 1;\n" % self.scalar(k)
            body += self.value_field(v, "value", 2)
            del self.messages[name]
            self.add(name, body)
        return name

    def value_field(self, v, fname, tag):
        if v.kind in ("list", "array"):
            return "  repeated %s %s = %d;\n" % (self.scalar(v.args[0]), fname, tag)
        if v.kind == "map":
            return "  repeated %s %s = %d;\n" % (self.ref(self.pair(v)), fname, tag)
        return "  optional %s %s = %d;\n" % (self.scalar(v), fname, tag)

    def member(self, m):
        t = m.type
        if t.kind in ("list", "array"):
            return "  repeated %s %s = %d;\n" % (self.scalar(t.args[0]), m.name, m.tag)
        if t.kind == "map":
            if is_inline_map(t, m.options):
                # An explicit entry message rather than a proto map, so that protoc's text
                # shows exactly which of key and value were written.
                k, v = t.args
                kp = self.scalar(k)
                name = "Entry_%s_%s" % (k.ident(), v.ident())
                if name not in self.messages:
                    self.add(name, "  optional %s key = 1;\n%s" % (kp, self.value_field(v, "value", 2)))
                return "  repeated %s %s = %d;\n" % (self.ref(name), m.name, m.tag)
            return "  repeated %s %s = %d;\n" % (self.ref(self.pair(t)), m.name, m.tag)
        return "  optional %s %s = %d;\n" % (self.scalar(t), m.name, m.tag)


def emit_proto(schema, package):
    p = ProtoOut(package)
    time_body = ("  optional sint64 value = 1;\n  optional uint32 scale = 2;\n  optional uint32 kind = 3;\n")
    p.add("DateTimeValue", time_body)
    p.add("TimeSpanValue", time_body)
    p.add("DynamicObject", "  optional int32 ExistingTypeKey = 3;\n  optional int32 NewTypeKey = 4;\n"
          "  optional string TypeName = 8;\n  optional bytes ObjectData = 10;\n")
    for e in schema.enums:
        if e.src[2]:
            p.add("Enum_" + e.name, "  optional %s value = 1;\n" % ("uint32" if e.width == "byte" else "int32"))
    for r in schema.records:
        if not r.src[2]:
            continue
        body = ""
        for m in sorted(r.members, key=lambda m: m.tag):
            if m.tag:  # JSON-only members have no wire field
                body += p.member(m)
        for tag, s in r.subtypes:
            body += "  optional %s %s = %d;\n" % (p.ref(s.name.replace(".", "_")), s.name.replace(".", "_"), tag)
        p.add(r.name.replace(".", "_"), body)
    for d in schema.types:
        if not d.src[2]:
            continue
        t = d.type
        if t.kind == "pair":
            name = p.pair(t)
            if name != t.ident():
                raise AssertionError(name)
        elif t.kind in ("list", "array"):
            p.add(t.ident(), "  repeated %s item = 1;\n" % p.scalar(t.args[0]))
        elif t.kind == "map":
            p.add(t.ident(), "  repeated %s entry = 1;\n" % p.ref(p.pair(t)))
    out = ["// Generated by tools/schemagen from the config schema files. Do not edit.",
           'syntax = "proto2";', "package %s;" % package, ""]
    for name in p.order:
        out.append(p.messages[name])
    return "\n".join(out)


# ---------------------------------------------------------------- main


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="output root (added to the include path)")
    ap.add_argument("--prefix", required=True, help="include prefix of the generated headers, e.g. config/gen")
    ap.add_argument("--set", default="main", help="type set name: 'main' for the program, another for tests")
    ap.add_argument("--proto", required=True, help="path of the .proto to write")
    ap.add_argument("--package", default="shorehold", help="proto package")
    ap.add_argument("--use", action="append", default=[], help="schema file whose types may be referenced, not emitted")
    ap.add_argument("--use-prefix", default=None, help="include prefix of the generated headers of --use schemas")
    ap.add_argument("--list-outputs", action="store_true", help="print the files that would be written")
    ap.add_argument("--records-per-unit", type=int, default=0,
                    help="past this many records of one file, its rows compile in units of their own (0: never)")
    ap.add_argument("schemas", nargs="*")
    a = ap.parse_args(argv)
    schemas = sorted(a.schemas, key=os.path.basename)
    schema = Schema()
    schema.prefix = a.prefix
    schema.set_name = a.set
    schema.package = a.package
    try:
        for u in a.use:
            parse_file(schema, u, False)
        for s in schemas:
            parse_file(schema, s, True)
        stems = [st for _, st in schema.files]
        if len(set(stems)) != len(stems):
            raise SchemaError("two schema files share a name")
        resolve(schema)
        if a.use:
            for r in schema.records:
                if r.src[2]:
                    for m in r.members:
                        for t in walk_types(m.type):
                            if t.is_record() and not t.decl.src[2]:
                                raise SchemaError("%s: records of --use schemas cannot be held here" % m.loc)
        base = os.path.join(a.out, a.prefix)
        if a.list_outputs:
            print(";".join(os.path.join(base, o) for o in outputs(schema, a.records_per_unit)))
            return 0
        write_if_changed(os.path.join(base, "Forward.h"), emit_forward_h(schema, a.use_prefix if a.use else None))
        write_if_changed(os.path.join(base, "Records.h"), emit_umbrella_h(schema, a.prefix))
        for path, stem in schema.files:
            write_if_changed(os.path.join(base, stem + ".h"), emit_area_h(schema, a.prefix, path, stem))
            for name, text in file_sources(schema, path, stem, a.records_per_unit):
                write_if_changed(os.path.join(base, name), text)
        write_if_changed(os.path.join(base, "TypeTable.gen.cpp"),
                         emit_type_table(schema, a.prefix, a.set, a.package, a.records_per_unit))
        write_if_changed(a.proto, emit_proto(schema, a.package))
    except SchemaError as e:
        print("schemagen: error: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
