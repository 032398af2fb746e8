#!/usr/bin/env python3
"""The schema generator's field constructors: the declaration and definition it emits for a
`ctor` line, and the errors of a `ctor` line that cannot be built; a member of the JSON form only;
and the sources of a file with more records than one unit takes."""
import os
import subprocess
import sys
import tempfile

GEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "schemagen", "schemagen.py")

GOOD = """
namespace Demo
enum Kind : byte {
  A
  B
}
record Base {
  1 ID int32
}
record Sub : Base include 100 {
  1 IP string
  2 Default int32
  3 Kinds list<Kind>
  field Str Note;
  field int32_t Count = 0;
  ctor ID IP
  ctor explicit Default
  ctor Kinds Note Count
}
record Spot value {
  1 x float
  2 y float
  ctor x y
}
record Ask {
  json Action string
  1 Id int32
  ctor explicit Action
}
"""


def generate(text, other=None):
    """Runs the generator on demo.schema (and an earlier file, other.schema, when given)."""
    with tempfile.TemporaryDirectory() as root:
        schema = os.path.join(root, "demo.schema")
        with open(schema, "w") as f:
            f.write(text)
        files = [schema]
        if other is not None:
            files.append(os.path.join(root, "a_other.schema"))
            with open(files[-1], "w") as f:
                f.write(other)
        r = subprocess.run([sys.executable, GEN, "--out", root, "--prefix", "gen", "--proto",
                            os.path.join(root, "x.proto")] + files, capture_output=True, text=True)
        out = {}
        if r.returncode == 0:
            for name in ("demo.h", "demo.gen.cpp"):
                with open(os.path.join(root, "gen", name)) as f:
                    out[name] = f.read()
            with open(os.path.join(root, "x.proto")) as f:
                out["x.proto"] = f.read()
        return r, out


def expect(cond, what, detail=""):
    if not cond:
        print("FAILED: %s\n%s" % (what, detail))
        sys.exit(1)


def main():
    r, out = generate(GOOD)
    expect(r.returncode == 0, "a good schema generates", r.stderr)
    h, cpp = out["demo.h"], out["demo.gen.cpp"]
    for line in [
            "  Sub(int32_t iD, ::Str iP);",  # a base member; first letter lowered
            "  explicit Sub(int32_t default_);",  # a keyword gets a trailing underscore
            "  Sub(::List<::Demo::Kind> kinds, Str note, int32_t count);",  # plain fields by their C++ type
            "  Spot() = default;",  # a value record keeps its no-argument constructor
            "  Spot(float x, float y);",
    ]:
        expect(line in h.split("\n"), "header declares %r" % line, h)
    expect("::Demo::Sub::Sub(int32_t iD, ::Str iP) : Sub() {\n  this->ID = iD;\n  this->IP = iP;\n}" in cpp,
           "the definition delegates to the no-argument constructor, then assigns in order", cpp)
    expect("::Demo::Spot::Spot(float x, float y) : Spot() {\n  this->x = x;\n  this->y = y;\n}" in cpp,
           "a value record's constructor", cpp)

    # A JSON-only member: a member in declaration order, a row of tag 0, no proto field.
    expect("  ::Str Action;" in h.split("\n") and "  explicit Ask(::Str action);" in h.split("\n"),
           "the JSON-only member and its constructor", h)
    expect('{"Action", ser::TypeOf<::Str>::desc, offsetof(::Demo::Ask, Action), 0,' in cpp, "its row has tag 0", cpp)
    ask = out["x.proto"].split("message Ask {", 1)[1].split("}", 1)[0]
    expect("Action" not in ask and "Id = 1;" in ask, "the proto message leaves it out", out["x.proto"])

    # A subtype and a held value record whose declarations sit in another file.
    r, out = generate("namespace Demo\nrecord Far : Near include 100 {\n  1 P Pt\n  ctor ID P\n}\n",
                      other="namespace Demo\nrecord Near {\n  1 ID int32\n}\nrecord Pt value {\n  1 x float\n}\n")
    expect(r.returncode == 0, "records of another file as base and as held value", r.stderr)
    expect('#include "gen/a_other.h"' in out["demo.h"] and "  Far(int32_t iD, ::Demo::Pt p);" in out["demo.h"],
           "the other file's header is included and the constructor takes the base member", out.get("demo.h", ""))

    bad = [
        ("ctor Nope", "no member of Sub"),
        ("ctor", "at least one member"),
        ("ctor IP IP", "named twice"),
        ("ctor Default\n  ctor explicit Count", "already declared"),
        ("ctor 1x", "bad member name"),
        ("json Extra int32 always", "takes no options"),
    ]
    for line, message in bad:
        text = GOOD.replace("  ctor ID IP\n", "  %s\n" % line)
        r, _ = generate(text)
        expect(r.returncode == 1 and message in r.stderr and "demo.schema:" in r.stderr,
               "'%s' fails with '%s'" % (line, message), r.stderr)
    # Five records at two per unit: the rows in three units of their own, each record's rows and
    # type-table entry exactly once, the constructors and the enumeration's entry in the first
    # source, the type table pointing into each unit, and --list-outputs naming what is written.
    text = "namespace Demo\nenum Kind : byte {\n  A\n}\n" + "".join(
        "record R%d {\n  1 V int32\n  ctor V\n}\n" % i for i in range(5))
    with tempfile.TemporaryDirectory() as root:
        schema = os.path.join(root, "demo.schema")
        with open(schema, "w") as f:
            f.write(text)
        args = [sys.executable, GEN, "--out", root, "--prefix", "gen", "--proto", os.path.join(root, "x.proto"),
                "--records-per-unit", "2", schema]
        listed = subprocess.run(args + ["--list-outputs"], capture_output=True, text=True)
        r = subprocess.run(args, capture_output=True, text=True)
        expect(r.returncode == 0 and listed.returncode == 0, "a file in units generates", r.stderr + listed.stderr)
        names = sorted(os.path.basename(p) for p in listed.stdout.strip().split(";"))
        expect(names == sorted(["Forward.h", "Records.h", "TypeTable.gen.cpp", "demo.h", "demo.gen.cpp",
                                "demo.1.gen.cpp", "demo.2.gen.cpp", "demo.3.gen.cpp"]),
               "the listed outputs", listed.stdout)
        written = sorted(os.listdir(os.path.join(root, "gen")))
        expect(written == names, "what is written is what is listed", " ".join(written))
        sources = {}
        for n in ("demo.gen.cpp", "demo.1.gen.cpp", "demo.2.gen.cpp", "demo.3.gen.cpp", "TypeTable.gen.cpp"):
            with open(os.path.join(root, "gen", n)) as f:
                sources[n] = f.read()
        for i in range(5):
            rows = [n for n in sources if "ser::RecordTraits<::Demo::R%d>::desc{" % i in sources[n]]
            entries = [n for n in sources if 'MakeTypeInfo<::Ref<::Demo::R%d>>' % i in sources[n]]
            expect(len(rows) == 1 and rows == entries and rows[0] != "demo.gen.cpp",
                   "R%d's rows and type-table entry in one unit" % i, str(rows) + str(entries))
            expect("::Demo::R%d::R%d(int32_t v)" % (i, i) in sources["demo.gen.cpp"],
                   "R%d's constructor in the first source" % i, sources["demo.gen.cpp"])
        expect("MakeTypeInfo<::Demo::Kind>" in sources["demo.gen.cpp"], "the enumeration's entry stays first",
               sources["demo.gen.cpp"])
        for unit in ("kTypes_main_demo_1[", "kTypes_main_demo_2[", "kTypes_main_demo_3[", "kTypes_main_demo["):
            expect("&" + unit in sources["TypeTable.gen.cpp"], "the type table points into %s" % unit,
                   sources["TypeTable.gen.cpp"])
    print("schemagen self-test passed")


if __name__ == "__main__":
    main()
