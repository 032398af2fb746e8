/*
 * Reads a TrueType or OpenType file into glyph advances and a character-to-glyph map, and answers
 * lookups from those without going back to the file. Load takes the whole file into Bytes, whose
 * checked reads turn damaged data into an InvalidDataError, then finds the required tables and
 * fills the face. Characters below 0x10000 land in a flat array, higher ones in sorted ranges.
 * Default loads a primary face once for the process and attaches fallbacks, which FaceFor tries in
 * order when the primary lacks a character.
 */
#include "engine/text/FontFace.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>

#include "base/Errors.h"

namespace {

constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Debian's small faces for the scripts DejaVu Sans lacks (fonts-wqy-microhei, fonts-lohit-deva,
// fonts-tlwg-loma-ttf).
const std::vector<std::string> kFallbackPaths = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf",
    "/usr/share/fonts/truetype/tlwg/Loma.ttf",
};
// Far above any face a game ships (the largest common ones are a few tens of megabytes), so a
// stray path to something huge is refused before it is read in.
constexpr std::streamoff kLargestFile = 64 << 20;

// Big-endian reads over the file's bytes; every read is checked, and a failure names the part.
class Bytes {
 public:
  // Keeps a reference to path, not a copy, so the caller's string must outlive this object.
  Bytes(const std::string& path, std::string data) : path_(path), data_(std::move(data)) {}

  size_t Size() const { return data_.size(); }
  [[noreturn]] void Fail(const std::string& what) const {
    throw InvalidDataError("the font " + path_ + " is not a usable face: " + what);
  }
  // Compares count with the bytes that remain instead of adding it to at, so large values taken
  // from the file cannot wrap the sum.
  void Need(size_t at, size_t count, const char* part) const {
    if (at > data_.size() || count > data_.size() - at) Fail(std::string(part) + " runs past the end of the file");
  }
  // Does no check of its own: call Need first. The unsigned char cast keeps bytes from 0x80 up
  // from turning negative.
  uint32_t U8(size_t at) const { return static_cast<unsigned char>(data_[at]); }
  uint16_t U16(size_t at, const char* part) const {
    Need(at, 2, part);
    return static_cast<uint16_t>(U8(at) << 8 | U8(at + 1));
  }
  int16_t I16(size_t at, const char* part) const { return static_cast<int16_t>(U16(at, part)); }
  uint32_t U32(size_t at, const char* part) const {
    Need(at, 4, part);
    return U8(at) << 24 | U8(at + 1) << 16 | U8(at + 2) << 8 | U8(at + 3);
  }
  // Relies on Find having checked the whole directory with Need beforehand.
  std::string_view Tag(size_t at) const { return std::string_view(data_).substr(at, 4); }

 private:
  const std::string& path_;
  std::string data_;
};

// The offset counts from the start of the file, so readers add field positions straight to it.
// found stays false when an optional table is absent.
struct Table {
  size_t offset = 0, length = 0;
  bool found = false;
};

// The table `tag` of the face whose table directory starts at `face` (0 for a plain file; in a
// collection the tables' offsets count from the start of the file all the same).
Table Find(const Bytes& b, size_t face, std::string_view tag, bool required) {
  // A 12-byte header holds the table count at byte 4, and 16-byte records follow, so in a plain
  // file the third record starts at 12 + 2 * 16 = 44. Within a record the offset is at byte 8 and
  // the length at byte 12.
  const uint16_t count = b.U16(face + 4, "the table directory");
  b.Need(face + 12, size_t{count} * 16, "the table directory");
  for (size_t i = 0; i < count; ++i) {
    const size_t at = face + 12 + i * 16;
    if (b.Tag(at) != tag) continue;
    Table t{b.U32(at + 8, "the table directory"), b.U32(at + 12, "the table directory"), true};
    b.Need(t.offset, t.length, std::string(tag).c_str());
    return t;
  }
  if (required) b.Fail("it has no " + std::string(tag) + " table");
  return {};
}

// The stream opens at its end, so tellg gives the size before anything is allocated. An empty file
// comes back as an empty string and fails later, at Load's first header read.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw IOError("cannot read the font " + path);
  const std::streamoff size = in.tellg();
  if (size < 0) throw IOError("cannot read the font " + path);
  if (size > kLargestFile) throw InvalidDataError("the font " + path + " is too large to be a face");
  std::string data(static_cast<size_t>(size), '\0');
  in.seekg(0);
  // A read that comes up short sets the stream's fail state, so a file that shrank meanwhile is an
  // error, not a half-filled buffer.
  if (!in.read(data.data(), size)) throw IOError("cannot read the font " + path);
  return data;
}

}  // namespace

const char* FontFace::DefaultPath() { return kDefaultPath; }

const std::vector<std::string>& FontFace::FallbackPaths() { return kFallbackPaths; }

std::shared_ptr<const FontFace> FontFace::Default() {
  static std::mutex lock;
  static std::shared_ptr<const FontFace> face;
  // Held through the loading, so threads that arrive during the first call wait for its result
  // instead of loading the fonts again.
  std::lock_guard hold(lock);
  if (face) return face;
  // A failure here reaches the caller and leaves face empty, so the next call tries again.
  std::shared_ptr<const FontFace> primary = Load(kDefaultPath);
  std::vector<std::shared_ptr<const FontFace>> fallbacks;
  for (const std::string& path : kFallbackPaths) {
    // A fallback that is not installed, or not a usable face, leaves its script to the missing
    // glyph, as before it was asked for.
    try {
      fallbacks.push_back(Load(path));
    } catch (const std::exception&) {
    }
  }
  face = WithFallbacks(*primary, std::move(fallbacks));
  return face;
}

std::shared_ptr<const FontFace> FontFace::WithFallbacks(const FontFace& primary,
                                                        std::vector<std::shared_ptr<const FontFace>> fallbacks) {
  // Works on a copy: the primary stays as it was, and any fallbacks it had are replaced in the
  // copy, not extended.
  std::shared_ptr<FontFace> face(new FontFace(primary));
  // FaceFor dereferences the entries without a test, so null ones must go.
  std::erase(fallbacks, nullptr);
  face->fallbacks_ = std::move(fallbacks);
  return face;
}

// Glyph numbers belong to one face, so look the character up again in the face returned. Fallbacks
// are asked for their own glyphs, not for their fallbacks. When none has the character, this face
// is returned and its glyph 0 stands in.
const FontFace& FontFace::FaceFor(char32_t c) const {
  if (GlyphIndex(c) != 0) return *this;
  for (const std::shared_ptr<const FontFace>& f : fallbacks_)
    if (f->GlyphIndex(c) != 0) return *f;
  return *this;
}

std::shared_ptr<const FontFace> FontFace::Load(const std::string& path) {
  const Bytes b(path, ReadWhole(path));
  // A collection ("ttcf") is read for its first face.
  size_t at = 0;
  // A collection header has its face count at byte 8 and the first face's offset at byte 12; a
  // plain file keeps at = 0.
  if (b.U32(0, "the file header") == 0x74746366u) {
    if (b.U32(8, "the collection header") == 0) b.Fail("its collection holds no face");
    at = b.U32(12, "the collection header");
  }
  const uint32_t version = b.U32(at, "the file header");
  if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u /* true */)
    b.Fail("it is not a TrueType or OpenType file");
  std::shared_ptr<FontFace> face(new FontFace());
  face->path_ = path;

  const Table head = Find(b, at, "head", true), hhea = Find(b, at, "hhea", true), maxp = Find(b, at, "maxp", true),
              hmtx = Find(b, at, "hmtx", true), cmap = Find(b, at, "cmap", true);
  const uint16_t units = b.U16(head.offset + 18, "head");
  // The range also rules out a zero divisor for the em-based values below.
  if (units < 16 || units > 16384) b.Fail("its units per em are out of range");
  const float em = static_cast<float>(units);
  face->ascent_ = b.I16(hhea.offset + 4, "hhea") / em;
  // hhea gives the descent as negative below the baseline; the sign is flipped, so -512 at 2048
  // units per em is stored as 0.25.
  face->descent_ = -b.I16(hhea.offset + 6, "hhea") / em;
  const uint16_t metrics = b.U16(hhea.offset + 34, "hhea");
  const uint16_t glyphs = b.U16(maxp.offset + 4, "maxp");
  // At least one metric is needed because the advance loop uses metrics - 1 as its last record.
  if (metrics == 0 || metrics > glyphs) b.Fail("its horizontal metrics do not fit its glyph count");
  if (size_t{metrics} * 4 > hmtx.length) b.Fail("hmtx is shorter than its metrics");
  // Glyphs past the last full metric share its advance.
  face->advances_.resize(glyphs);
  for (size_t g = 0; g < glyphs; ++g) {
    // Each full metric takes 4 bytes, the advance first. With 3 metrics and 5 glyphs, glyphs 2, 3
    // and 4 all read record 2.
    face->advances_[g] = b.U16(hmtx.offset + std::min<size_t>(g, metrics - 1) * 4, "hmtx") / em;
  }

  // The character map: the full-range Unicode subtable when there is one, else the basic-plane one.
  const uint16_t maps = b.U16(cmap.offset + 2, "cmap");
  // Zero means not found; the first subtable of each format in directory order wins.
  size_t basicMap = 0, fullMap = 0;
  for (size_t i = 0; i < maps; ++i) {
    const size_t at = cmap.offset + 4 + i * 8;
    const uint16_t platform = b.U16(at, "cmap"), encoding = b.U16(at + 2, "cmap");
    const size_t sub = cmap.offset + b.U32(at + 4, "cmap");
    const uint16_t format = b.U16(sub, "cmap");
    // Platform 0 is Unicode; platform 3 is Windows, where encoding 1 is the basic plane and 10 the
    // full range.
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (!unicode) continue;
    if (format == 12 && !fullMap) fullMap = sub;
    if (format == 4 && !basicMap) basicMap = sub;
  }
  if (!basicMap && !fullMap) b.Fail("it has no Unicode character map");
  // Full size from the start, so GlyphIndex can index it with any c below 0x10000, and characters
  // the map leaves out read as glyph 0.
  face->basic_.assign(0x10000, 0);
  auto glyphOk = [&](uint32_t g) { return g < glyphs ? g : 0u; };
  if (fullMap) {
    const uint32_t groups = b.U32(fullMap + 12, "cmap format 12");
    b.Need(fullMap + 16, size_t{groups} * 12, "cmap format 12");
    for (size_t i = 0; i < groups; ++i) {
      const size_t at = fullMap + 16 + i * 12;
      const uint32_t first = b.U32(at, "cmap"), last = b.U32(at + 4, "cmap"), glyph = b.U32(at + 8, "cmap");
      // The upper limit on last also keeps ++c in the loop below from wrapping.
      if (first > last || last > 0x10FFFF) b.Fail("a character group of cmap is out of order");
      for (uint32_t c = first; c <= last && c < 0x10000; ++c)
        face->basic_[c] = static_cast<uint16_t>(glyphOk(glyph + (c - first)));
      // A group may straddle 0x10000. With first 0xFFF0, last 0x1000F and glyph 100, the array
      // takes glyphs 100 to 115, and the stored range starts at 0x10000 with glyph 116.
      if (last >= 0x10000)
        face->beyond_.push_back(
            {std::max<char32_t>(first, 0x10000), last, glyph + (std::max<uint32_t>(first, 0x10000) - first)});
    }
    // GlyphIndex searches these by bisection and needs them ordered by first.
    std::sort(face->beyond_.begin(), face->beyond_.end(),
              [](const Group& x, const Group& y) { return x.first < y.first; });
  } else {
    const size_t segments = b.U16(basicMap + 6, "cmap format 4") / 2;
    // Four parallel arrays of 2-byte entries, with 2 bytes of padding after the first. For 2
    // segments they start at 14, 20, 24 and 28 from the subtable.
    const size_t ends = basicMap + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                 ranges = deltas + segments * 2;
    b.Need(ends, segments * 8 + 2, "cmap format 4");
    for (size_t s = 0; s < segments; ++s) {
      const uint32_t last = b.U16(ends + s * 2, "cmap"), first = b.U16(starts + s * 2, "cmap");
      const uint16_t delta = b.U16(deltas + s * 2, "cmap"), range = b.U16(ranges + s * 2, "cmap");
      // 0xFFFF is left out: the format's closing segment uses it as an end mark, not as a
      // character.
      for (uint32_t c = first; c <= last && c < 0xFFFF; ++c) {
        uint32_t g = 0;
        if (range == 0) {
          // The delta works modulo 65536: character 65 with delta 65500 gives 65565, which wraps
          // to glyph 29.
          g = (c + delta) & 0xFFFF;
        } else {
          // A non-zero range is a byte distance from its own entry in the ranges array. From an
          // entry at byte 1000 with range 8, the segment's third character reads byte 1012. A zero
          // found there means no glyph, so no delta is added.
          g = b.U16(ranges + s * 2 + range + (c - first) * 2, "cmap format 4");
          if (g != 0) g = (g + delta) & 0xFFFF;
        }
        face->basic_[c] = static_cast<uint16_t>(glyphOk(g));
      }
    }
  }
  return face;
}

uint32_t FontFace::GlyphIndex(char32_t c) const {
  if (c < 0x10000) return basic_[c];
  // Finds the first range that starts after c, so the one before it is the only candidate; c may
  // still lie in the gap behind that range's end.
  auto it = std::upper_bound(beyond_.begin(), beyond_.end(), c, [](char32_t v, const Group& g) { return v < g.first; });
  if (it == beyond_.begin()) return 0;
  --it;
  if (c > it->last) return 0;
  const uint32_t g = it->glyph + (c - it->first);
  // Load stores the high ranges without checking their glyph numbers, so the limit is applied
  // here: advances_ has one entry per glyph.
  return g < advances_.size() ? g : 0;
}

float FontFace::AdvanceOfGlyph(uint32_t glyph) const {
  // A glyph number out of range gets the advance of glyph 0, the missing glyph, and a face without
  // advances gives 0. The result is in ems, to be scaled by the font size.
  return glyph < advances_.size() ? advances_[glyph] : advances_.empty() ? 0 : advances_[0];
}
