#include "ui/headless/UiSnapshot.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/Errors.h"
#include "engine/io/OutputFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/text/FontFace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/GuideMask.h"

namespace {

const char* const kFontPath = FontFace::DefaultPath();
constexpr double kPi = 3.14159265358979323846;
// A frame's name: its largest letters, and the smallest still worth drawing (a pixel between
// lines).
constexpr double kLabelSize = 12;
constexpr double kLabelSmallest = 5;

// The faces of every picture, the game's and its fallbacks for the scripts it lacks, with each
// code point's face, glyph index and advance (at size 1) looked up once. Lives as long as the
// process; the drawing's own faces on them are made for each picture (Paint).
class Font {
 public:
  struct GlyphInfo {
    uint8_t face = 0;
    uint32_t index = 0;
    double advance = 0;
  };

  static Font& Get() {
    static Font font;
    return font;
  }

  const std::vector<FT_Face>& FreeTypeFaces() const { return faces_; }
  double Ascent() const { return ascent_; }
  double Descent() const { return descent_; }

  // Callers hold Lock(). A code point no face has takes the game's face's missing glyph.
  const GlyphInfo& GlyphOf(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    GlyphInfo info;
    for (size_t k = 0; k < faces_.size(); ++k) {
      const uint32_t index = FT_Get_Char_Index(faces_[k], cp);
      if (index == 0) continue;
      info.face = static_cast<uint8_t>(k);
      info.index = index;
      break;
    }
    FT_Face face = faces_[info.face];
    const double units = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    if (FT_Load_Glyph(face, info.index, FT_LOAD_NO_SCALE) == 0) info.advance = face->glyph->advance.x / units;
    return glyphs_.emplace(cp, info).first->second;
  }
  std::mutex& Lock() { return lock_; }

 private:
  Font() {
    if (FT_Init_FreeType(&library_) != 0) throw IOError("pictures: FreeType did not start");
    FT_Face face = nullptr;
    if (FT_New_Face(library_, kFontPath, 0, &face) != 0) {
      FT_Done_FreeType(library_);
      throw IOError(std::string("pictures: cannot load the font ") + kFontPath);
    }
    faces_.push_back(face);
    const double units = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    ascent_ = face->ascender / units;
    descent_ = -face->descender / units;
    // The fallbacks the toolkit measures with, in its order; one not on the machine is left out.
    for (const std::string& path : FontFace::FallbackPaths()) {
      FT_Face fallback = nullptr;
      if (faces_.size() < 255 && FT_New_Face(library_, path.c_str(), 0, &fallback) == 0) faces_.push_back(fallback);
    }
  }

  FT_Library library_ = nullptr;
  std::vector<FT_Face> faces_;
  double ascent_ = 0, descent_ = 0;
  std::unordered_map<char32_t, GlyphInfo> glyphs_;
  std::mutex lock_;
};

// The next code point of UTF-8 `s` from `i` (a malformed byte reads as U+FFFD).
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

::Rect BoundsOf(const std::array<Vector2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return ::Rect::MinMaxRect(x0, y0, x1, y1);
}

::Rect Intersect(const ::Rect& a, const ::Rect& b) {
  float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return ::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

bool SameColour(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// What the graphics of one canvas inherit from the objects above them.
struct Inherited {
  float alpha = 1;
  bool clipped = false;
  ::Rect clip;
  // The object's local-to-world matrix, carried down the walk.
  Matrix4x4 world;
};

// What a component is to a picture, found once per dynamic type (callers hold the font's lock).
enum class Role : uint8_t { None, Canvas, Group, RectMask, Mask, Text, RawImage, Image, Graphic };

Role RoleOf(const Component& c) {
  static std::unordered_map<const std::type_info*, Role> roles;
  const std::type_info* type = &typeid(c);
  auto it = roles.find(type);
  if (it != roles.end()) return it->second;
  Role role = Role::None;
  if (dynamic_cast<const Canvas*>(&c)) {
    role = Role::Canvas;
  } else if (dynamic_cast<const CanvasGroup*>(&c)) {
    role = Role::Group;
  } else if (dynamic_cast<const RectMask2D*>(&c)) {
    role = Role::RectMask;
  } else if (dynamic_cast<const Mask*>(&c)) {
    role = Role::Mask;
  } else if (dynamic_cast<const Text*>(&c)) {
    role = Role::Text;
  } else if (dynamic_cast<const RawImage*>(&c)) {
    role = Role::RawImage;
  } else if (dynamic_cast<const Image*>(&c)) {
    role = Role::Image;
  } else if (dynamic_cast<const Graphic*>(&c)) {
    role = Role::Graphic;
  }
  roles.emplace(type, role);
  return role;
}

bool IsGraphic(Role r) { return r >= Role::Text; }

// `world` times the local pose of `t`; most rects only move, which needs no matrix product.
void Descend(Matrix4x4& world, const Transform& t) {
  const Vector3 p = t.LocalPosition(), s = t.LocalScale();
  const Quaternion q = t.LocalRotation();
  if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1 && s.x == 1 && s.y == 1 && s.z == 1) {
    for (int i = 0; i < 3; ++i) world.m[i][3] += world.m[i][0] * p.x + world.m[i][1] * p.y + world.m[i][2] * p.z;
    return;
  }
  world = world * Matrix4x4::TRS(p, q, s);
}

class Walk {
 public:
  Walk(UiSnapshot::DrawList& out, Font& font, float scale)
      : out_(out),
        font_(font),
        scale_(scale),
        display_(UiDisplay::Size()),
        measuredInFace_(TextMetrics::Face() && TextMetrics::Face()->Path() == kFontPath) {}

  // Draws `canvas` (a root or a nested canvas with its own sorting) and the graphics below it.
  void Canvas(const ::Canvas& canvas) {
    cam_ = canvas.EventCamera();
    // A screen canvas without a camera is laid out and hit as an overlay, so it is drawn as one.
    if (canvas.EffectiveRenderMode() == RenderMode::WorldSpace && !cam_) return;
    root_ = &canvas;
    Inherited state;
    Transform* parent = canvas.GetTransform()->ParentPtr();
    if (parent) {
      state.alpha = CanvasGroup::Of(*parent->GetGameObject()).alpha;
      state.world = parent->LocalToWorldMatrix();
    } else {
      state.world = Matrix4x4::Identity();
    }
    for (Transform* t = parent; t; t = t->ParentPtr()) {
      if (const RectTransform* rt = RectTransform::Of(t); rt && ClipsChildren(*t->GetGameObject())) {
        ::Rect r = BoundsOf(Pixels(rt->LocalToWorldMatrix(), *rt));
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
      }
    }
    Visit(*canvas.GetTransform(), state);
  }

 private:
  static bool ClipsChildren(const GameObject& g) {
    for (const Ref<Component>& c : g.Components()) {
      Role role = RoleOf(*c);
      if ((role == Role::RectMask || role == Role::Mask) && c->Enabled()) return true;
    }
    return false;
  }

  Vector2 Pixel(Vector3 world) const {
    Vector2 s = cam_ ? RectTransformUtility::WorldToScreenPoint(cam_, world) : Vector2(world.x, world.y);
    return {s.x * scale_, (display_.y - s.y) * scale_};
  }

  std::array<Vector2, 4> Pixels(const Matrix4x4& world, const RectTransform& rt) const {
    std::array<Vector3, 4> c = rt.LocalCorners();
    return {Pixel(world.MultiplyPoint3x4(c[0])), Pixel(world.MultiplyPoint3x4(c[1])),
            Pixel(world.MultiplyPoint3x4(c[2])), Pixel(world.MultiplyPoint3x4(c[3]))};
  }

  void Visit(const Transform& t, Inherited state) {
    const GameObject& g = *t.GetGameObject();
    if (!g.ActiveInHierarchy()) return;
    Descend(state.world, t);
    bool clips = false, hideOwnGraphic = false, graphics = false;
    for (const Ref<Component>& c : g.Components()) {
      const Component* comp = c.Get();
      if (!comp->Enabled()) continue;
      switch (RoleOf(*comp)) {
        case Role::Canvas:
          // A nested canvas with its own sorting is drawn on its own, in its place.
          if (comp != root_ && static_cast<const ::Canvas*>(comp)->overrideSorting) return;
          break;
        case Role::Group: {
          auto* group = static_cast<const CanvasGroup*>(comp);
          state.alpha = group->ignoreParentGroups ? group->Alpha() : state.alpha * group->Alpha();
          break;
        }
        case Role::RectMask:
          clips = true;
          break;
        case Role::Mask:
          clips = true;
          hideOwnGraphic = !static_cast<const Mask*>(comp)->showMaskGraphic;
          break;
        case Role::None:
          break;
        default:
          graphics = true;
          break;
      }
    }
    const RectTransform* rt = RectTransform::Of(&t);
    if (graphics && !hideOwnGraphic && rt) {
      for (const Ref<Component>& c : g.Components()) {
        Role role = RoleOf(*c);
        if (!IsGraphic(role)) continue;
        auto* graphic = static_cast<const Graphic*>(c.Get());
        if (graphic->Enabled() && graphic->Depth() >= 0 && !graphic->Culled()) Emit(*graphic, role, *rt, state);
      }
    }
    if (clips && rt) {
      ::Rect r = BoundsOf(Pixels(state.world, *rt));
      state.clip = state.clipped ? Intersect(state.clip, r) : r;
      state.clipped = true;
    }
    for (const Ref<Transform>& child : t.Children()) Visit(*child, state);
  }

  // Names a frame, on the first line its corner has free.
  void Named(UiSnapshot::Item& item, std::string name) {
    const ::Rect at = BoundsOf(item.corners);
    for (const UiSnapshot::Item& earlier : out_.items) {
      if (&earlier == &item || earlier.kind != UiSnapshot::Item::Kind::Outline || earlier.label.empty()) continue;
      const ::Rect there = BoundsOf(earlier.corners);
      if (std::fabs(there.x - at.x) < 1 && std::fabs(there.y - at.y) < 1)
        item.labelLine = std::max(item.labelLine, earlier.labelLine + 1);
    }
    item.label = std::move(name);
  }

  UiSnapshot::Item& Add(UiSnapshot::Item::Kind kind, const std::array<Vector2, 4>& corners, Color colour,
                        const Inherited& state) {
    UiSnapshot::Item& item = out_.items.emplace_back();
    item.kind = kind;
    item.corners = corners;
    item.color = colour;
    item.clipped = state.clipped;
    item.clip = state.clip;
    item.source = source_;
    return item;
  }

  void Emit(const Graphic& graphic, Role role, const RectTransform& rt, const Inherited& state) {
    source_ = &graphic;
    const float alpha = graphic.RenderAlpha() * state.alpha;
    if (role == Role::Text) return EmitText(static_cast<const ::Text&>(graphic), alpha, state);
    Color colour = graphic.color;
    colour.a *= alpha;
    if (colour.a <= 0) return;
    std::array<Vector2, 4> c = Pixels(state.world, rt);
    if (role == Role::RawImage) {
      auto& raw = static_cast<const RawImage&>(graphic);
      Add(UiSnapshot::Item::Kind::Checker, c, colour, state).label = raw.texture ? raw.texture->name : "";
      if (raw.texture) EmitSeen(raw, c, colour, state);
      return;
    }
    auto* image = role == Role::Image ? static_cast<const Image*>(&graphic) : nullptr;
    if (image && image->type != ImageType::Filled && EmitGuideMask(*image, colour, state)) return;
    if (image && image->type == ImageType::Filled && !EmitFilled(*image, c, colour, state)) return;
    if (image && image->type != ImageType::Filled && WantsArt(*image)) {
      // Art that is not here: its place as a neutral frame named after its object, so the picture
      // says what would stand there instead of a block in the tint.
      Named(Add(UiSnapshot::Item::Kind::Outline, c, Color{0.62f, 0.64f, 0.68f, colour.a}, state),
            graphic.GetGameObject()->Name());
      return;
    }
    if (!image || image->type != ImageType::Filled) Add(UiSnapshot::Item::Kind::Fill, c, colour, state);
    if (image && image->sprite) {
      Color edge{colour.r * 0.5f, colour.g * 0.5f, colour.b * 0.5f, colour.a};
      Add(UiSnapshot::Item::Kind::Outline, c, edge, state);
    }
  }

  // A tutorial's guide mask darkens all but the hole over its target, as the player sees it: its
  // frame round the hole. False for an image that is no mask, or a mask without a hole.
  bool EmitGuideMask(const Image& image, Color colour, const Inherited& state) {
    Ref<GuideMask> mask = image.GetGameObject()->GetComponent<GuideMask>();
    if (!mask || !mask->Enabled()) return false;
    const Vector2 lo = mask->TargetMin(), hi = mask->TargetMax();
    if (!(hi.x > lo.x && hi.y > lo.y)) return false;
    auto at = [&](float x, float y) { return Pixel(state.world.MultiplyPoint3x4(Vector3(x, y, 0))); };
    for (const ::Rect& part : mask->Frame()) {
      if (!(part.width > 0 && part.height > 0)) continue;
      Add(UiSnapshot::Item::Kind::Fill,
          {at(part.XMin(), part.YMin()), at(part.XMin(), part.YMax()), at(part.XMax(), part.YMax()),
           at(part.XMax(), part.YMin())},
          colour, state);
    }
    return true;
  }

  // An image stands for art when it keeps the untinted white, with a sprite (whose pixels no
  // headless run has) or without one: a flat or tinted panel is an image given a colour of its own.
  static bool WantsArt(const Image& image) {
    const Color& c = image.color;
    return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f;
  }

  // A raw image showing a camera's picture (the camera rendering into a texture of the image's
  // texture name and size; of several, the one nearest the image in the tree) carries what that
  // camera sees: each renderer in view, as the outline of its box on the picture and its object's
  // name, so a preview shows which model it holds and where.
  void EmitSeen(const RawImage& raw, const std::array<Vector2, 4>& c, Color colour, const Inherited& state) {
    const Camera* camera = CameraOf(raw);
    // A camera that cannot project (no field of view) shows nothing on the picture.
    if (!camera || !(camera->FieldOfView() > 0 && camera->FieldOfView() < 180)) return;
    enum { LL, UL, UR, LR };
    auto onPicture = [&](Vector3 v) { return c[LL] + (c[LR] - c[LL]) * v.x + (c[UL] - c[LL]) * v.y; };
    for (const Ref<Renderer>& r : GameObject::FindObjectsOfType<Renderer>()) {
      const GameObject& g = *r->GetGameObject();
      if (!r->Enabled() || !(camera->CullingMask() & (1 << g.Layer()))) continue;
      const Bounds b = r->WorldBounds();
      const Vector3 lo = b.Min(), hi = b.Max();
      constexpr float kFar = std::numeric_limits<float>::max();
      float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
      bool inFront = true;
      for (int i = 0; i < 8 && inFront; ++i) {
        Vector3 v =
            camera->WorldToViewportPoint(Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
        inFront = v.z > 0;
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      }
      // A box reaching behind the camera has no honest outline; one wholly off the picture none.
      if (!inFront || x1 < 0 || y1 < 0 || x0 > 1 || y0 > 1) continue;
      x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f), x1 = std::min(x1, 1.0f), y1 = std::min(y1, 1.0f);
      std::array<Vector2, 4> box{onPicture({x0, y0, 0}), onPicture({x0, y1, 0}), onPicture({x1, y1, 0}),
                                 onPicture({x1, y0, 0})};
      Add(UiSnapshot::Item::Kind::Outline, box, Color{0.85f, 0.85f, 0.85f, colour.a}, state).label = g.Name();
    }
  }

  static const Camera* CameraOf(const RawImage& raw) {
    std::vector<const Transform*> mine;
    for (const Transform* t = raw.GetTransform().Get(); t; t = t->Parent().Get()) mine.push_back(t);
    const Camera* best = nullptr;
    size_t bestDepth = 0;
    for (const Ref<Camera>& camera : Camera::AllCameras()) {
      const auto& target = camera->TargetTexture();
      if (!camera->IsActiveAndEnabled() || !target || target->Name() != raw.texture->name ||
          target->Width() != raw.texture->width || target->Height() != raw.texture->height)
        continue;
      // The depth of the deepest ancestor shared with the image (0: none shared).
      size_t depth = 0;
      for (const Transform* t = camera->GetTransform().Get(); t && !depth; t = t->Parent().Get()) {
        auto at = std::find(mine.begin(), mine.end(), t);
        if (at != mine.end()) depth = static_cast<size_t>(mine.end() - at);
      }
      if (!best || depth > bestDepth) best = camera.Get(), bestDepth = depth;
    }
    return best;
  }

  // False when nothing of the image shows.
  bool EmitFilled(const Image& image, std::array<Vector2, 4> c, Color colour, const Inherited& state) {
    const float f = image.FillAmount();
    if (f <= 0) return false;
    enum { LL, UL, UR, LR };
    const int origin = image.fillOrigin;
    switch (image.fillMethod) {
      case FillMethod::Horizontal:
        if (origin == 1) {
          c[UL] = Lerp(c[UR], c[UL], f), c[LL] = Lerp(c[LR], c[LL], f);
        } else {
          c[UR] = Lerp(c[UL], c[UR], f), c[LR] = Lerp(c[LL], c[LR], f);
        }
        Add(UiSnapshot::Item::Kind::Fill, c, colour, state);
        return true;
      case FillMethod::Vertical:
        if (origin == 1) {
          c[LL] = Lerp(c[UL], c[LL], f), c[LR] = Lerp(c[UR], c[LR], f);
        } else {
          c[UL] = Lerp(c[LL], c[UL], f), c[UR] = Lerp(c[LR], c[UR], f);
        }
        Add(UiSnapshot::Item::Kind::Fill, c, colour, state);
        return true;
      default:
        break;
    }
    // Radial fills: the centre and the start direction by origin, on the picture (y down, so a
    // growing angle turns clockwise).
    ::Rect b = BoundsOf(c);
    const double left = b.XMin(), right = b.XMax(), top = b.YMin(), bottom = b.YMax();
    const double midX = (left + right) / 2, midY = (top + bottom) / 2;
    double cx = midX, cy = midY, start = 0, full = 2 * kPi;
    const int o = ((origin % 4) + 4) % 4;
    if (image.fillMethod == FillMethod::Radial360) {
      static constexpr double starts[4] = {kPi / 2, 0, -kPi / 2, kPi};  // bottom, right, top, left
      start = starts[o];
    } else if (image.fillMethod == FillMethod::Radial180) {
      full = kPi;
      static constexpr double starts[4] = {kPi, -kPi / 2, 0, kPi / 2};  // bottom, left, top, right edge
      const double xs[4] = {midX, left, midX, right}, ys[4] = {bottom, midY, top, midY};
      cx = xs[o], cy = ys[o], start = starts[o];
    } else {
      full = kPi / 2;
      static constexpr double starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // corners from the lower left
      const double xs[4] = {left, left, right, right}, ys[4] = {bottom, top, top, bottom};
      cx = xs[o], cy = ys[o], start = starts[o];
    }
    UiSnapshot::Item& item = Add(UiSnapshot::Item::Kind::Sector, c, colour, state);
    item.centre = {static_cast<float>(cx), static_cast<float>(cy)};
    item.from = image.fillClockwise ? start : start + full;
    item.sweep = (image.fillClockwise ? 1 : -1) * full * f;
    return true;
  }

  // A line of a text is one run at the face's own advances, placed where the toolkit's mesh put
  // the line: its start, middle or end by the text's alignment. When the toolkit measures with
  // this picture's face, the pen follows its advances, so the line ends where the layout and its
  // check saw it end; under the fixed text model every cluster measures alike, so the pen takes
  // the face's advances (placing glyphs in the fixed quads would let narrow letters stand apart
  // and wide ones overlap).
  struct LineCluster {
    std::string_view text;
    bool visible;
    std::array<Vector2, 4> quad;
    Color colour;
    double advance;  // the toolkit's, in font sizes
  };

  void EmitText(const ::Text& text, float alpha, const Inherited& inherited) {
    std::vector<UiVertex> verts = text.BuildMesh();
    if (verts.empty()) return;
    const Inherited state = ClippedToRect(text, inherited);
    // Which cluster each quad of the mesh shows: the mesh has a quad for every cluster that is
    // not a space and has an advance, line after line in text order.
    const std::string shown = text.VisibleText();
    auto clusters = TextMetrics::Clusters(shown, static_cast<float>(text.fontSize));
    const double spacing = text.lineSpacing > 0 ? text.lineSpacing : 1.0;
    const int column = static_cast<int>(text.alignment) % 3;  // 0 left, 1 centre, 2 right
    const float size = text.fontSize > 0 ? static_cast<float>(text.fontSize) : 1.0f;
    const Matrix4x4& m = state.world;
    std::vector<LineCluster> line;
    size_t quad = 0;
    for (size_t k = 0; k < clusters.size(); ++k) {
      const TextMetrics::Cluster& cluster = clusters[k];
      if (cluster.newline) {
        FlushLine(line, spacing, column, state);
        continue;
      }
      std::string_view piece = std::string_view(shown).substr(cluster.begin, cluster.end - cluster.begin);
      if (cluster.space || cluster.advance <= 0) {
        if (!line.empty()) line.push_back({piece, false, {}, {}, cluster.advance / size});
        continue;
      }
      if ((quad + 1) * 4 > verts.size()) break;
      const UiVertex* v = &verts[quad++ * 4];
      Color colour = v[0].color;
      colour.a *= alpha;
      std::array<Vector2, 4> c{Pixel(m.MultiplyPoint3x4(v[0].position)), Pixel(m.MultiplyPoint3x4(v[1].position)),
                               Pixel(m.MultiplyPoint3x4(v[2].position)), Pixel(m.MultiplyPoint3x4(v[3].position))};
      // A wrapped line starts where the quads step down.
      if (!line.empty()) {
        const LineCluster& first = line.front();
        const double height = std::hypot(first.quad[1].x - first.quad[0].x, first.quad[1].y - first.quad[0].y);
        if (std::abs(MidY(c) - MidY(first.quad)) > height / 2) FlushLine(line, spacing, column, state);
      }
      line.push_back({piece, true, c, colour, cluster.advance / size});
    }
    FlushLine(line, spacing, column, state);
  }

  static double MidY(const std::array<Vector2, 4>& c) { return (c[0].y + c[2].y) / 2.0; }

  // A text's glyphs stay inside its rect along each axis its settings hold them to: wrapped lines
  // across, truncated ones down; an overflowing axis runs on past the rect (the masks above still
  // cut it).
  Inherited ClippedToRect(const ::Text& text, const Inherited& state) const {
    const RectTransform* rt = RectTransform::Of(text.GetTransform().Get());
    const bool across = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool down = text.verticalOverflow == VerticalWrapMode::Truncate;
    if (!rt || (!across && !down)) return state;
    constexpr float kFar = 1e7f;
    const ::Rect box = BoundsOf(Pixels(state.world, *rt));
    const ::Rect own = ::Rect::MinMaxRect(across ? box.XMin() : -kFar, down ? box.YMin() : -kFar,
                                          across ? box.XMax() : kFar, down ? box.YMax() : kFar);
    Inherited clipped = state;
    clipped.clip = state.clipped ? Intersect(state.clip, own) : own;
    clipped.clipped = true;
    return clipped;
  }

  void FlushLine(std::vector<LineCluster>& line, double spacing, int column, const Inherited& state) {
    while (!line.empty() && !line.back().visible) line.pop_back();
    if (line.empty()) return;
    const LineCluster& first = line.front();
    const LineCluster& last = line.back();
    const double px = std::hypot(first.quad[1].x - first.quad[0].x, first.quad[1].y - first.quad[0].y) / spacing;
    // The pen positions of every cluster at the face's advances.
    std::vector<double> pen(line.size() + 1, 0);
    for (size_t i = 0; i < line.size(); ++i) {
      double width = 0;
      if (measuredInFace_) {
        width = line[i].advance * px;
      } else {
        for (size_t b = 0; b < line[i].text.size();)
          width += font_.GlyphOf(NextCodePoint(line[i].text, b)).advance * px;
      }
      pen[i + 1] = pen[i] + width;
    }
    const double left = std::min(first.quad[0].x, first.quad[1].x);
    const double right = std::max(last.quad[2].x, last.quad[3].x);
    const double width = pen.back();
    const double x0 = column == 0 ? left : column == 2 ? right - width : (left + right - width) / 2;
    const double baseline = MidY(first.quad) + (font_.Ascent() - font_.Descent()) / 2 * px;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i].visible && line[i].colour.a > 0)
        GlyphRun(line[i].text, x0 + pen[i], baseline, px, line[i].quad, line[i].colour, state);
    }
    line.clear();
  }

  // The cluster's glyphs from `x` on the baseline; appended to the run before when that one has
  // the same colour, size and clip.
  void GlyphRun(std::string_view cluster, double x, double baseline, double px, const std::array<Vector2, 4>& c,
                Color colour, const Inherited& state) {
    const size_t first = out_.glyphs.size();
    for (size_t i = 0; i < cluster.size();) {
      const Font::GlyphInfo& glyph = font_.GlyphOf(NextCodePoint(cluster, i));
      UiSnapshot::Glyph& g = out_.glyphs.emplace_back();
      g.index = glyph.index;
      g.face = glyph.face;
      g.x = x;
      g.y = baseline;
      x += glyph.advance * px;
    }
    if (!out_.items.empty()) {
      UiSnapshot::Item& last = out_.items.back();
      if (last.kind == UiSnapshot::Item::Kind::Glyphs && last.glyphEnd == first && last.fontSize == px &&
          SameColour(last.color, colour) && last.clipped == state.clipped &&
          (!state.clipped || (last.clip.x == state.clip.x && last.clip.y == state.clip.y &&
                              last.clip.width == state.clip.width && last.clip.height == state.clip.height))) {
        last.glyphEnd = out_.glyphs.size();
        return;
      }
    }
    UiSnapshot::Item& item = Add(UiSnapshot::Item::Kind::Glyphs, c, colour, state);
    item.fontSize = px;
    item.glyphBegin = first;
    item.glyphEnd = out_.glyphs.size();
  }

  UiSnapshot::DrawList& out_;
  Font& font_;
  float scale_;
  Vector2 display_;
  // The toolkit measures texts with the face this picture draws.
  bool measuredInFace_;
  const UiCamera* cam_ = nullptr;
  const ::Canvas* root_ = nullptr;
  // The graphic being emitted.
  const Graphic* source_ = nullptr;
};

// Every canvas from `c` up to its root is enabled and active.
bool Shown(const Canvas& c) {
  for (const Canvas* p = &c; p;) {
    if (!p->IsActiveAndEnabled()) return false;
    Transform* parent = p->GetTransform()->ParentPtr();
    p = nullptr;
    for (Transform* t = parent; t && !p; t = t->ParentPtr())
      if (Ref<Canvas> up = t->GetGameObject()->GetComponent<Canvas>()) p = up.Get();
  }
  return true;
}

void Polygon(cairo_t* cr, const std::array<Vector2, 4>& c) {
  cairo_move_to(cr, c[0].x, c[0].y);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, c[i].x, c[i].y);
  cairo_close_path(cr);
}

void Source(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Checker(cairo_t* cr, const UiSnapshot::Item& item) {
  constexpr double kSquare = 8;
  cairo_save(cr);
  Polygon(cr, item.corners);
  cairo_clip(cr);
  ::Rect b = BoundsOf(item.corners);
  // Dark and of low contrast: the screens lay texts and panels over their 3D views, and white
  // letters must stay readable on the squares.
  cairo_set_source_rgba(cr, 0.17, 0.18, 0.2, item.color.a);
  cairo_paint(cr);
  cairo_set_source_rgba(cr, 0.23, 0.24, 0.27, item.color.a);
  const int cols = static_cast<int>(std::ceil(b.width / kSquare)),
            rows = static_cast<int>(std::ceil(b.height / kSquare));
  for (int y = 0; y < rows; ++y)
    for (int x = y % 2; x < cols; x += 2)
      cairo_rectangle(cr, b.XMin() + x * kSquare, b.YMin() + y * kSquare, kSquare, kSquare);
  cairo_fill(cr);
  if (!item.label.empty()) {
    cairo_set_font_size(cr, 12);
    cairo_set_source_rgba(cr, 0.62, 0.64, 0.68, item.color.a);
    cairo_move_to(cr, b.XMin() + 2, b.YMin() + 12);
    cairo_show_text(cr, item.label.c_str());
  }
  cairo_restore(cr);
}

// Sizes each frame's name to its frame: no wider than the frame, and ending above any caption
// drawn inside it (a button's text under its art-less image), so the name never crowds what the
// screen says; a name with no room left is not drawn.
void FitNames(UiSnapshot::DrawList& list, Font& font) {
  using Item = UiSnapshot::Item;
  for (Item& item : list.items) {
    if (item.kind != Item::Kind::Outline || item.label.empty()) continue;
    const ::Rect b = BoundsOf(item.corners);
    double advance = 0;
    for (size_t i = 0; i < item.label.size();) advance += font.GlyphOf(NextCodePoint(item.label, i)).advance;
    double size = kLabelSize;
    if (advance > 0) size = std::min(size, (b.width - 4) / advance);
    auto top = [&](double px) { return b.YMin() + (px + 1) * item.labelLine; };
    const double left = b.XMin() + 2, right = left + advance * size;
    for (const Item& caption : list.items) {
      if (caption.kind != Item::Kind::Glyphs || caption.glyphBegin == caption.glyphEnd) continue;
      const UiSnapshot::Glyph& first = list.glyphs[caption.glyphBegin];
      const UiSnapshot::Glyph& last = list.glyphs[caption.glyphEnd - 1];
      const double inkLeft = first.x, inkRight = last.x + caption.fontSize * 0.6;
      const double inkTop = first.y - caption.fontSize * 0.75, inkBottom = first.y + caption.fontSize * 0.2;
      if (inkRight <= left || inkLeft >= right || inkBottom <= b.YMin() || inkTop >= b.YMax()) continue;
      if (inkTop < top(size) + size) size = std::min(size, (inkTop - b.YMin()) / (item.labelLine + 1) - 1);
    }
    item.labelSize = size >= kLabelSmallest ? size : 0;
  }
}

}  // namespace

const char* UiSnapshot::FontPath() { return kFontPath; }

UiSnapshot::DrawList UiSnapshot::Collect(float scale) {
  if (!(scale > 0) || scale > 8) throw ArgumentError("a picture's scale must be above 0 and at most 8");
  Font& font = Font::Get();
  Canvas::ForceUpdateCanvases();
  DrawList list;
  // Room for a busy screen, so the lists rarely grow while they fill.
  list.items.reserve(512);
  list.glyphs.reserve(2048);
  const Vector2 display = UiDisplay::Size();
  list.width = std::max(1, static_cast<int>(std::lround(display.x * scale)));
  list.height = std::max(1, static_cast<int>(std::lround(display.y * scale)));
  std::vector<Ref<Canvas>> canvases = EngineObject::FindObjectsOfType<Canvas>();
  std::erase_if(canvases,
                [](const Ref<Canvas>& c) { return !(c->IsRootCanvas() || c->overrideSorting) || !Shown(*c); });
  std::stable_sort(canvases.begin(), canvases.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
    int la = a->EffectiveSortingLayer(), lb = b->EffectiveSortingLayer();
    return la != lb ? la < lb : a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
  });
  std::lock_guard lock(font.Lock());
  Walk walk(list, font, scale);
  for (const Ref<Canvas>& canvas : canvases) walk.Canvas(*canvas);
  FitNames(list, font);
  return list;
}

void UiSnapshot::Paint(const DrawList& list, Pixels& into) {
  Font& font = Font::Get();
  if (into.width != list.width || into.height != list.height) {
    into.width = list.width;
    into.height = list.height;
    into.argb.assign(static_cast<size_t>(list.width) * list.height, 0);
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(into.argb.data()), CAIRO_FORMAT_ARGB32, into.width, into.height, into.width * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  // Let go with the picture: no font of cairo's stays held between pictures, so another part of
  // the program that clears cairo's font caches meanwhile (the battle's pictures do) finds none
  // in use.
  std::vector<cairo_font_face_t*> faces;
  for (FT_Face f : font.FreeTypeFaces()) faces.push_back(cairo_ft_font_face_create_for_ft_face(f, 0));
  cairo_set_font_face(cr, faces.front());
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  std::vector<cairo_glyph_t> glyphs;
  for (const Item& item : list.items) {
    if (item.clipped) {
      cairo_save(cr);
      cairo_rectangle(cr, item.clip.x, item.clip.y, item.clip.width, item.clip.height);
      cairo_clip(cr);
    }
    switch (item.kind) {
      case Item::Kind::Fill:
        Source(cr, item.color);
        Polygon(cr, item.corners);
        cairo_fill(cr);
        break;
      case Item::Kind::Outline: {
        // Half a pixel inside, so the line covers whole pixels of the rect's edge.
        ::Rect b = BoundsOf(item.corners);
        Source(cr, item.color);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, std::max(0.0f, b.width - 1), std::max(0.0f, b.height - 1));
        cairo_stroke(cr);
        if (!item.label.empty() && item.labelSize > 0) {
          // The name stays inside its frame.
          cairo_save(cr);
          cairo_rectangle(cr, b.x, b.y, b.width, b.height);
          cairo_clip(cr);
          cairo_set_font_size(cr, item.labelSize);
          cairo_move_to(cr, b.XMin() + 2, b.YMin() + item.labelSize + (item.labelSize + 1) * item.labelLine);
          cairo_show_text(cr, item.label.c_str());
          cairo_restore(cr);
        }
        break;
      }
      case Item::Kind::Sector: {
        cairo_save(cr);
        Polygon(cr, item.corners);
        cairo_clip(cr);
        ::Rect b = BoundsOf(item.corners);
        const double radius = std::hypot(b.width, b.height) + 1;
        Source(cr, item.color);
        cairo_move_to(cr, item.centre.x, item.centre.y);
        if (item.sweep >= 0) {
          cairo_arc(cr, item.centre.x, item.centre.y, radius, item.from, item.from + item.sweep);
        } else {
          cairo_arc_negative(cr, item.centre.x, item.centre.y, radius, item.from, item.from + item.sweep);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
      }
      case Item::Kind::Checker:
        Checker(cr, item);
        break;
      case Item::Kind::Glyphs: {
        Source(cr, item.color);
        // Each stretch of glyphs of one face is shown in that face.
        const size_t end = std::min(item.glyphEnd, list.glyphs.size());
        for (size_t i = item.glyphBegin; i < end;) {
          const uint8_t face = list.glyphs[i].face;
          glyphs.clear();
          for (; i < end && list.glyphs[i].face == face; ++i)
            glyphs.push_back({list.glyphs[i].index, list.glyphs[i].x, list.glyphs[i].y});
          cairo_set_font_face(cr, faces[face < faces.size() ? face : 0]);
          cairo_set_font_size(cr, item.fontSize);
          cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        }
        cairo_set_font_face(cr, faces.front());
        break;
      }
    }
    if (item.clipped) cairo_restore(cr);
  }
  cairo_destroy(cr);
  for (cairo_font_face_t* f : faces) cairo_font_face_destroy(f);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

namespace {
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

UiSnapshot::Pixels UiSnapshot::Render(float scale) {
  Pixels pixels;
  Paint(Collect(scale), pixels);
  return pixels;
}

namespace {

// The tree drawn and encoded as a PNG into `png`.
cairo_status_t EncodeTree(float scale, std::vector<uint8_t>& png) {
  UiSnapshot::Pixels pixels = UiSnapshot::Render(scale);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.argb.data()), CAIRO_FORMAT_ARGB32,
                                          pixels.width, pixels.height, pixels.width * 4);
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, &AppendPng, &png);
  cairo_surface_destroy(surface);
  return status;
}

}  // namespace

std::vector<uint8_t> UiSnapshot::EncodePng(float scale) {
  std::vector<uint8_t> png;
  const cairo_status_t status = EncodeTree(scale, png);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw IOError(std::string("cannot encode the picture: ") + cairo_status_to_string(status));
  }
  return png;
}

void UiSnapshot::WritePng(const std::string& path, float scale, const std::string& within) {
  // Encoded in memory and written through the output folder's safe write: a link planted at the
  // path is replaced, never followed, and a stop part-way leaves the earlier picture whole.
  std::vector<uint8_t> png;
  const cairo_status_t status = EncodeTree(scale, png);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw IOError("cannot write the picture " + path + ": " + cairo_status_to_string(status));
  }
  const std::filesystem::path file(path);
  if (file.filename().empty()) throw IOError("cannot write the picture " + path + ": not a file name");
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (!within.empty()) {
    OutputFolder(within, folder.lexically_relative(within).string()).Write(file.filename().string(), png);
    return;
  }
  if (!std::filesystem::is_directory(folder)) throw IOError("cannot write the picture " + path + ": no such folder");
  OutputFolder(folder.string()).Write(file.filename().string(), png);
}
