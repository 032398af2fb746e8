#pragma once
// Graphics: what a canvas draws and ray casts hit. Nothing is drawn headless; the state is kept
// so it can be read back, and texts are measured (TextMetrics) by the face the engine is given,
// or by a fixed model when it has none, so layout formulas can be checked.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Str.h"
#include "engine/ui/Canvas.h"

class FontFace;
class Material;

// Lets a component on a graphic's object or above it refuse hits (masks, custom hit areas).
struct UiWalkPose;

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const UiCamera* cam) const = 0;
};

// A component filter: registered with the toolkit while enabled, so graphics below find it.
class RaycastFilterBehaviour : public UiBehaviour, public ICanvasRaycastFilter {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class Graphic : public UiBehaviour {
 public:
  Graphic();
  Graphic(const Graphic& other);

  Color color = Color::White();
  bool raycastTarget = true;
  // The material drawn with (frames, glows); none for the default one. Shared, as an asset is:
  // copies of the graphic use the same material.
  std::shared_ptr<Material> material;

  // The alpha the graphic is drawn with on top of its colour's (fades set it); 1 unless changed.
  // Run-time state: a copy starts at 1.
  float RenderAlpha() const { return renderAlpha_; }
  void SetRenderAlpha(float alpha) { renderAlpha_ = alpha; }

  // Place in draw order within its canvas; -1 while not drawn.
  int Depth() const { return depth_; }
  bool Culled() const { return culled_; }
  void SetCulled(bool culled) { culled_ = culled; }
  Canvas* GetCanvas() const { return canvas_; }

  // Whether the screen point lies on this graphic's rectangle (seen through `cam`).
  bool ContainsScreenPoint(Vector2 screenPoint, const UiCamera* cam) const;
  // The same once the owed hit rectangles are worked out (a caster testing many graphics settles
  // them once first).
  bool ContainsSettled(Vector2 screenPoint, const UiCamera* cam) const;
  // The graphic's own hit test, after the rectangle test: canvas groups that do not block and
  // raycast filters above refuse. Override for custom hit areas.
  virtual bool Raycast(Vector2 screenPoint, const UiCamera* cam) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Canvas;
  friend struct UiSystem;
  void Attach();
  void Detach();
  // The hit cache from where the canvas rebuild's walk reached this graphic (`camera`: the
  // canvas's event camera). The rectangle is worked out again only when a pose or rect on the
  // path changed since it was last worked out.
  void RefreshCache(const UiWalkPose& at, const UiCamera* camera);

  Canvas* canvas_ = nullptr;
  float renderAlpha_ = 1.0f;
  int depth_ = -1;
  // Places in its canvas's graphics and pick-order lists (-1: not there).
  int canvasSlot_ = -1;
  int depthSlot_ = -1;
  int registration_ = 0;
  bool culled_ = false;
  // Filled when the canvases are rebuilt.
  bool screenAligned_ = false;
  static constexpr uint64_t kNoRectangle = ~uint64_t{0};
  uint64_t rectangleStamp_ = kNoRectangle;  // the change counter when the rectangle was worked out
  float xmin_ = 0, ymin_ = 0, xmax_ = 0, ymax_ = 0;
  bool groupBlocks_ = true;
  std::vector<std::pair<const Component*, const ICanvasRaycastFilter*>> filters_;
};

struct UiSprite {
  std::string name;
  Vector2 size;
};

struct UiTexture {
  std::string name;
  int width = 0, height = 0;
};

enum class ImageType : uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  Ref<UiSprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // Sizes the rect to the sprite (no sprite: unchanged).
  void SetNativeSize();

 protected:
  // The sprite, whose size is the image's preferred size.
  uint64_t LayoutSignature() const override;

 private:
  float fillAmount_ = 1.0f;
};

class RawImage : public Graphic {
 public:
  Ref<UiTexture> texture;
  ::Rect uvRect{0, 0, 1, 1};
};

// Alignment numbered 0..8 row by row from the upper left.
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

struct UiVertex {
  Vector3 position;
  Color color;
  Vector2 uv;
};

// The text model: the advance of a grapheme cluster is the sum of its characters' advances in the
// engine's face (SetFace; controls and zero-width characters take none, a tab a space's) times
// the font size; with no face, the fixed model: 0.5 x font size, 1.0 x for East-Asian wide and
// full-width characters, 0.25 x for a space. Lines are size x line spacing high; wrapping at
// line-break opportunities (a word longer than the line breaks between clusters); rich-text tags
// are not measured.
struct TextMetrics {
  // The face the current engine's texts are measured with (null: the fixed model, the start).
  // A change lays every canvas out again.
  static void SetFace(std::shared_ptr<const FontFace> face);
  static const FontFace* Face();
  struct Cluster {
    size_t begin, end;  // byte range in the measured text
    float advance;
    bool space, newline;
  };
  struct Line {
    size_t begin, end;  // cluster indices
    float width;        // without trailing spaces
  };
  // The clusters of `text` (tags already removed).
  static std::vector<Cluster> Clusters(std::string_view text, float fontSize);
  // Lines for a box `width` wide; width <= 0 or no wrapping: lines end only at newlines.
  static std::vector<Line> Lines(std::string_view text, float fontSize, float width, bool wrap);
  static float Width(std::string_view text, float fontSize);
  // `text` without the rich-text tags b, i, s, u, color, size and material.
  static std::string StripTags(std::string_view text);
};

class BaseMeshEffect;

class Text : public Graphic {
 public:
  const Str& GetText() const { return text_; }
  void SetText(Str text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++textVersion_;
  }
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font;
  bool supportRichText = true;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  // The shown characters (tags removed when rich text is on).
  std::string VisibleText() const;
  // Width of the longest line, lines ending only at newlines.
  float PreferredWidth() const;
  // Height of the lines in the current rect width (unwrapped with Overflow).
  float PreferredHeight() const;
  int LineCount() const;
  int LineCount(float width) const;
  float LineHeight() const { return fontSize * lineSpacing; }
  // Four vertices per visible cluster (lower-left, upper-left, upper-right, lower-right), placed
  // by the alignment in the rect, after the mesh effects of this object have run.
  std::vector<UiVertex> BuildMesh() const;

 protected:
  // What its preferred size depends on.
  uint64_t LayoutSignature() const override;

 private:
  Str text_ = "";
  uint64_t textVersion_ = 0;
};

// A component that edits the vertices of the graphic on its object.
class BaseMeshEffect : public UiBehaviour {
 public:
  virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;
};
