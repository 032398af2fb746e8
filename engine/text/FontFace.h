#pragma once
// A font face's horizontal metrics, read straight from its TrueType/OpenType file or the first
// face of a collection file (the character map, the horizontal metrics and the header's units),
// so texts can be measured by the advances the face itself sets them at: the layout, its checks
// and the pictures drawn with the same file then agree on where every line ends.
//
// Advances are in em (multiply by the font size for pixels): unhinted, as the face's design units
// give them. A character the face has no glyph for takes the face's missing-glyph advance, as a
// renderer draws it. The file is outside input: every offset is checked against the file before
// it is read, and a face that breaks the format is refused whole.
//
//   auto face = FontFace::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
//   float width = face->Advance(U'W') * 20;  // pixels at size 20
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FontFace {
 public:
  // The face in the file at `path`: IOError when the file cannot be read, InvalidDataError when
  // it is not a well-formed face (naming the file and what is wrong).
  static std::shared_ptr<const FontFace> Load(const std::string& path);
  // The face the game's texts are set in, loaded once per process from DefaultPath(); IOError or
  // InvalidDataError as Load (tried again on the next call). It falls back, for the characters it
  // has no glyph for, on the faces of FallbackPaths() that are on the machine and load.
  static std::shared_ptr<const FontFace> Default();
  static const char* DefaultPath();
  // The faces of the scripts the game's face lacks, asked in order: Chinese, Japanese and Korean,
  // Devanagari, Thai.
  static const std::vector<std::string>& FallbackPaths();
  // `primary` asking `fallbacks`, in order, for a character it has no glyph for.
  static std::shared_ptr<const FontFace> WithFallbacks(const FontFace& primary,
                                                       std::vector<std::shared_ptr<const FontFace>> fallbacks);

  const std::string& Path() const { return path_; }
  // The glyph of this face for `c` (0, the missing glyph, when it has none).
  uint32_t GlyphIndex(char32_t c) const;
  // The face `c` is drawn in: this one when it has a glyph for it, else the first fallback that
  // has, else this one (which draws its missing glyph).
  const FontFace& FaceFor(char32_t c) const;
  const std::vector<std::shared_ptr<const FontFace>>& Fallbacks() const { return fallbacks_; }
  // The advance of the glyph drawn for `c` (in the face FaceFor gives), in em.
  float Advance(char32_t c) const {
    const FontFace& face = FaceFor(c);
    return face.AdvanceOfGlyph(face.GlyphIndex(c));
  }
  float AdvanceOfGlyph(uint32_t glyph) const;
  // Above and below the baseline, in em (both positive for a usual face).
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }

 private:
  FontFace() = default;

  struct Group {
    char32_t first, last;
    uint32_t glyph;  // of `first`; the group's characters follow on
  };

  std::string path_;
  float ascent_ = 0, descent_ = 0;
  // Glyph of every character of the basic plane, and the groups beyond it in character order.
  std::vector<uint16_t> basic_;
  std::vector<Group> beyond_;
  std::vector<float> advances_;  // per glyph, in em
  std::vector<std::shared_ptr<const FontFace>> fallbacks_;
};
