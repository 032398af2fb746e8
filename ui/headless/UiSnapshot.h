#pragma once
// Pictures of the widget tree, for reviewing screens without a device: the active canvases in
// sorting order, each canvas's graphics in draw order, drawn with cairo into a PNG. Images are
// rects in their colour (filled images cut by their fill amount; a tinted sprite, which has no
// pixels here, gets a 1 px outline); an image left in the untinted white stands for art that is
// not here and is drawn as a grey frame with its object's name, raw images a checkerboard with
// the texture's name (and, when a
// camera renders into that texture, each renderer it sees as an outline with its name), texts
// one glyph run per line at the face's own advances, placed where the toolkit's text mesh puts
// the line (its start, middle or end by the alignment), so the picture follows the toolkit's
// lines and the letters stand as the font spaces them, cut at the text's rect along the axes its
// overflow settings keep (wrapped across, truncated down). Masks clip their subtrees. When the
// toolkit measures with this face (TextMetrics::SetFace with FontFace::Default(), as the menu
// driver does), its lines end exactly where the picture's do.
//
// One font face, loaded from the DejaVu Sans file (FontFace::DefaultPath) without any font
// configuration, grey antialiasing and no hinting: a picture depends only on the tree and the
// cairo version.
//
//   UiSnapshot::WritePng("menu.png");           // the display's size
//   UiSnapshot::WritePng("menu.png", 0.5f);     // half of it
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

class Graphic;

struct UiSnapshot {
  // One glyph of a text run, at its baseline origin in picture pixels.
  struct Glyph {
    uint32_t index = 0;
    double x = 0, y = 0;
    // The face it is drawn in: 0 the game's, then its fallbacks in order (FontFace's).
    uint8_t face = 0;
  };

  // What a graphic becomes on the picture; corners in picture pixels (y down), lower-left,
  // upper-left, upper-right, lower-right as the toolkit gives them.
  struct Item {
    enum class Kind : uint8_t {
      Fill,     // the quad in the colour
      Outline,  // a 1 px frame along the quad
      Sector,   // the part of the quad inside the circle sector (centre, from, sweep)
      Checker,  // a checkerboard over the quad, `label` in its corner
      Glyphs,   // glyphs [glyphBegin, glyphEnd) at `fontSize` pixels in the colour
    };
    Kind kind = Kind::Fill;
    std::array<Vector2, 4> corners{};
    Color color;
    // An axis-aligned clip in picture pixels (from the masks above), when `clipped`.
    bool clipped = false;
    ::Rect clip;
    // Sector: centre, start angle and signed sweep in radians (cairo's: clockwise on the picture).
    Vector2 centre;
    double from = 0, sweep = 0;
    double fontSize = 0;
    size_t glyphBegin = 0, glyphEnd = 0;
    std::string label;
    // The label's line in its frame: frames sharing a corner (an image and its art-less child
    // over the same rect) stack their names rather than print them over each other.
    int labelLine = 0;
    // The label's letter size in picture pixels: at most 12, less where the name would not fit
    // its frame's width or would reach a caption inside the frame (0: no room, not drawn).
    double labelSize = 12;
    // The graphic drawn (the text of a glyph run, the image of its fill, outline or frame, the raw
    // image of a checkerboard and of what its camera sees), so a reader of the drawing can tell
    // what lies over what.
    const Graphic* source = nullptr;
  };

  // The picture's drawing, in order.
  struct DrawList {
    int width = 0, height = 0;
    std::vector<Item> items;
    std::vector<Glyph> glyphs;
  };

  // A picture: 32-bit premultiplied ARGB pixels (cairo's), rows top to bottom.
  struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
  };

  // Walks the current engine's canvases (their layout brought up to date first); `scale` is
  // picture pixels per display pixel, above 0 and at most 8.
  static DrawList Collect(float scale = 1.0f);
  // Draws `list` over a black picture of its size, reusing `into`'s pixels when it has that size.
  static void Paint(const DrawList& list, Pixels& into);
  // Collect and Paint.
  static Pixels Render(float scale = 1.0f);
  // Draws the tree as a PNG's bytes; IOError when it cannot be encoded.
  static std::vector<uint8_t> EncodePng(float scale = 1.0f);
  // Draws the tree into a PNG at `path`; IOError when it cannot be written. Given `within`, the
  // path's folder is one inside that folder (made when missing) and a link that leads it out is
  // refused with ArgumentError, as the data folder's own files are.
  static void WritePng(const std::string& path, float scale = 1.0f, const std::string& within = "");

  // The font file the pictures use (IOError from the calls above when it is missing).
  static const char* FontPath();
};
