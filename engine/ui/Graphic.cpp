/*
 * Keeps graphics attached to their canvas, answers hit tests from values cached when canvases are
 * rebuilt, and measures text into lines and quads. Attach and Detach keep three places in step:
 * the UiSystem's lists, the RectTransform's list of graphics and the canvas itself. RefreshCache
 * stores the rectangle, group flag and filters that ContainsSettled and Raycast read later. Text
 * goes from VisibleText through TextMetrics::Clusters to TextMetrics::Lines, and both the
 * preferred sizes and BuildMesh rest on that path, so layout and mesh break lines by the same
 * rules.
 */
#include "engine/ui/Graphic.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

#include "engine/core/detail/EngineState.h"
#include "engine/text/FontFace.h"
#include "engine/ui/detail/UiSystem.h"

// ---- Graphic ----

Graphic::Graphic() = default;
// Copies settings only. Canvas, depth, slots, registration and hit cache keep their defaults, so a
// copy belongs to no canvas until its own OnEnable attaches it.
Graphic::Graphic(const Graphic& other)
    : UiBehaviour(other), color(other.color), raycastTarget(other.raycastTarget), material(other.material) {}

void Graphic::OnEnable() { Attach(); }
void Graphic::OnDisable() { Detach(); }
void Graphic::OnDestroy() { Detach(); }

// Enters the graphic in the toolkit's set, its rect's list and either a canvas or the orphans. The
// canvas is looked up once here and kept in canvas_, so Detach leaves the same canvas that was
// joined.
void Graphic::Attach() {
  UiSystem& ui = engine_detail::CurrentUi();
  canvas_ = ui.NearestCanvas(GetTransform().Get());
  // Numbers grow with each attach, so a graphic switched off and on again gets a higher one than
  // before.
  registration_ = ++ui.registrations;
  ui.attached.insert(static_cast<const Component*>(this));
  if (RectTransform* rt = Rect();
      rt && std::find(rt->graphics_.begin(), rt->graphics_.end(), this) == rt->graphics_.end()) {
    rt->graphics_.push_back(this);
  }
  if (canvas_) {
    canvas_->Register(this);
  } else {
    // With no canvas above, the graphic waits in the orphans list; it still counts as attached,
    // which Detach relies on.
    ui.orphans.push_back(this);
  }
  MarkLayoutDirty();
}

// Undoes Attach, and runs for both OnDisable and OnDestroy, so it has to stand being called twice.
// An orphan has no canvas but is still in the attached set, so it gets past the early return.
// Without a current UiSystem only the rect's list and the canvas are cleaned up.
void Graphic::Detach() {
  UiSystem* ui = engine_detail::TryCurrentUi();
  // Switched off before it is destroyed: nothing of it is left to take off, and its going changed
  // nothing the toolkit keeps.
  if (ui && !canvas_ && !ui->attached.count(static_cast<const Component*>(this))) return;
  if (RectTransform* rt = Rect()) std::erase(rt->graphics_, this);
  if (ui) {
    ui->attached.erase(static_cast<const Component*>(this));
    ui->orphans.erase(std::remove(ui->orphans.begin(), ui->orphans.end(), this), ui->orphans.end());
    ui->MarkDirty(GetTransform().Get());
  }
  if (canvas_) canvas_->Unregister(this);
  canvas_ = nullptr;
  depth_ = -1;
}

// Group flag and filters are taken afresh on each call, while the rectangle is reused when nothing
// on the path moved. A cached rectangle exists only for an unrotated graphic on a canvas without a
// camera; the others are tested through RectTransformUtility.
void Graphic::RefreshCache(const UiWalkPose& at, const UiCamera* camera) {
  groupBlocks_ = at.blocks;
  filters_.clear();
  const auto& filters = engine_detail::CurrentUi().filters;
  if (!filters.empty()) {
    // Walks from the graphic itself up to the root, so filters on its own object count too and the
    // nearest ones are asked first.
    for (const Transform* t = GetTransform().Get(); t; t = t->ParentPtr()) {
      for (const auto& [c, f] : filters)
        if (c->GetTransform().Get() == t) filters_.push_back({c, f});
    }
  }
  RectTransform* rt = Rect();
  // Dropping the stamp as well forces a fresh computation once the graphic can be cached again.
  if (!rt || !canvas_ || camera) {
    screenAligned_ = false;
    rectangleStamp_ = kNoRectangle;
    return;
  }
  // kNoRectangle is the largest uint64_t, so without the first test any pose would look older than
  // the stamp and the rectangle would never be computed.
  if (rectangleStamp_ != kNoRectangle && at.newest <= rectangleStamp_) return;
  at.Ensure();
  // Stamped before the rotation test, so a rotated graphic also remembers its outcome and is not
  // examined again until something changes.
  rectangleStamp_ = Transform::ChangeCounter();
  screenAligned_ = false;
  if (!(at.rotation == Quaternion::Identity())) return;
  auto corners = rt->LocalCorners();
  for (Vector3& v : corners) v = at.world.MultiplyPoint3x4(v);
  // Corners 0 and 2 are opposite; taking the minimum and maximum keeps the bounds in order when a
  // negative scale mirrors the rectangle.
  xmin_ = std::min(corners[0].x, corners[2].x);
  xmax_ = std::max(corners[0].x, corners[2].x);
  ymin_ = std::min(corners[0].y, corners[2].y);
  ymax_ = std::max(corners[0].y, corners[2].y);
  screenAligned_ = true;
}

bool Graphic::ContainsScreenPoint(Vector2 p, const UiCamera* cam) const {
  engine_detail::SettleOwedRectangles();
  return ContainsSettled(p, cam);
}

bool Graphic::ContainsSettled(Vector2 p, const UiCamera* cam) const {
  // Lower edges are inside and upper edges outside, so a point on the shared edge of two adjoining
  // rectangles hits one of them: with 0..100 and 100..200, x = 100 belongs to the second.
  if (screenAligned_ && !cam) return p.x >= xmin_ && p.x < xmax_ && p.y >= ymin_ && p.y < ymax_;
  RectTransform* rt = Rect();
  return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, p, cam);
}

bool Graphic::Raycast(Vector2 p, const UiCamera* cam) const {
  if (!groupBlocks_) return false;
  for (const auto& [c, f] : filters_) {
    // The list dates from the last refresh, so a filter switched off or destroyed since then is
    // passed over here.
    if (!c->Enabled() || c->IsDestroyed()) continue;
    if (!f->IsRaycastLocationValid(p, cam)) return false;
  }
  return true;
}

// ---- RaycastFilterBehaviour ----

// Graphics keep the filters above them from the last rebuild; a filter may sit above any canvas.
void RaycastFilterBehaviour::OnEnable() {
  UiSystem& ui = engine_detail::CurrentUi();
  // The pair holds this object under two types: the Component is used to find its place in the
  // hierarchy, the filter to ask about a point.
  ui.filters.push_back({this, this});
  ui.MarkAllDirty();
}
void RaycastFilterBehaviour::OnDisable() {
  UiSystem& ui = engine_detail::CurrentUi();
  auto& v = ui.filters;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it->first == this) {
      v.erase(it);
      break;
    }
  }
  ui.MarkAllDirty();
}

// ---- Image ----

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

// Takes in the sprite's size besides its pointer, so resizing the same sprite changes the
// signature too.
uint64_t Image::LayoutSignature() const {
  UiSignature sig;
  sig.Add(Enabled()).Add(sprite.Get());
  if (sprite) sig.Add(sprite->size);
  return sig.value;
}

void Image::SetNativeSize() {
  RectTransform* rt = Rect();
  if (!sprite || !rt) return;
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, sprite->size.x);
  rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, sprite->size.y);
}

// ---- TextMetrics ----

namespace {
constexpr float kAdvance = 0.5f, kWideAdvance = 1.0f, kSpaceAdvance = 0.25f;

// A break iterator carries its text and position while it runs, so each thread has its own pair,
// built on first use and kept for reuse.
struct Breakers {
  std::unique_ptr<icu::BreakIterator> chars, lines;
  Breakers() {
    UErrorCode e = U_ZERO_ERROR;
    chars.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), e));
    // ICU calls do nothing when handed a failed status, so the code is reset to let the second
    // iterator be created independently of the first.
    e = U_ZERO_ERROR;
    lines.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), e));
  }
};

Breakers& ThreadBreakers() {
  thread_local Breakers b;
  return b;
}

// Runs fn(boundary) over the boundaries of `it` on UTF-8 text (byte offsets).
template <class Fn>
void ForBoundaries(icu::BreakIterator& it, std::string_view text, Fn&& fn) {
  // On an ICU failure fn is never called, so callers see no boundaries. The UText refers to the
  // caller's bytes without copying them, so text must stay alive during the walk.
  UErrorCode e = U_ZERO_ERROR;
  UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &e);
  if (U_FAILURE(e)) return;
  it.setText(ut, e);
  if (U_SUCCESS(e)) {
    for (int32_t b = it.first(); b != icu::BreakIterator::DONE; b = it.next()) fn(static_cast<size_t>(b));
  }
  utext_close(ut);
}

// Tabs and line breaks are controls and count as zero width here, so code that gives a tab an
// advance must deal with it before asking.
bool ZeroWidth(UChar32 c) { return u_iscntrl(c) || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF; }

// The fixed model's advance of a cluster starting with `c`.
float FixedAdvanceOf(UChar32 c, float size) {
  // Must come before the ZeroWidth test, which would swallow the tab. At size 20 a space or tab
  // takes 5, an ideographic space 20 and a Latin letter 10.
  if (c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0) {
    return c == 0x3000 ? kWideAdvance * size : kSpaceAdvance * size;
  }
  if (ZeroWidth(c)) return 0;
  int w = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  if (w == U_EA_WIDE || w == U_EA_FULLWIDTH) return kWideAdvance * size;
  return kAdvance * size;
}

// A cluster's advance set in `face`: the sum of its characters' glyph advances, as a renderer
// pens them one after another (controls and zero-width characters take none).
float FaceAdvanceOf(const FontFace& face, std::string_view cluster, float size) {
  float em = 0;
  const int32_t n = static_cast<int32_t>(cluster.size());
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    U8_NEXT(cluster.data(), i, n, c);
    // U8_NEXT gives a negative value for malformed bytes; they are measured as the replacement
    // character.
    if (c < 0) c = 0xFFFD;
    if (c == '\t') c = ' ';
    if (!ZeroWidth(c)) em += face.Advance(static_cast<char32_t>(c));
  }
  return em * size;
}

// A tail shorter than p compares unequal, but `at` must not exceed the length of s, or substr
// throws.
bool StartsWith(std::string_view s, size_t at, std::string_view p) { return s.substr(at, p.size()) == p; }
}  // namespace

void TextMetrics::SetFace(std::shared_ptr<const FontFace> face) {
  UiSystem& ui = engine_detail::CurrentUi();
  if (ui.textFace == face) return;
  ui.textFace = std::move(face);
  ui.MarkAllDirty();
}

const FontFace* TextMetrics::Face() {
  const UiSystem* ui = engine_detail::TryCurrentUi();
  return ui ? ui->textFace.get() : nullptr;
}

// Each cluster spans two neighbouring boundaries: "ab" has boundaries 0, 1 and 2 and yields [0,1)
// and [1,2). Newline and space are judged by the first character, and a CR LF pair is a single
// cluster, hence one line break. Newlines keep an advance of 0.
std::vector<TextMetrics::Cluster> TextMetrics::Clusters(std::string_view text, float fontSize) {
  std::vector<Cluster> out;
  if (text.empty()) return out;
  const FontFace* face = Face();
  size_t prev = 0;
  bool first = true;
  ForBoundaries(*ThreadBreakers().chars, text, [&](size_t b) {
    // The first boundary is the start of the text and closes nothing; it only sets where the first
    // cluster begins.
    if (first) {
      first = false;
      prev = b;
      return;
    }
    int32_t i = static_cast<int32_t>(prev);
    UChar32 c;
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    Cluster cl{prev, b, 0, false, false};
    if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029) {
      cl.newline = true;
    } else {
      cl.advance = face ? FaceAdvanceOf(*face, text.substr(prev, b - prev), fontSize)
                        : FixedAdvanceOf(c < 0 ? 0xFFFD : c, fontSize);
      cl.space = c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
    }
    out.push_back(cl);
    prev = b;
  });
  return out;
}

// Fills lines greedily. With the fixed model at size 10 and width 12, "aa bb" reaches 12.5 after
// the space; the next b would make 17.5, so the line ends at the break before it with width 10,
// and "bb" forms the second line. Empty text gives no lines at all.
std::vector<TextMetrics::Line> TextMetrics::Lines(std::string_view text, float fontSize, float width, bool wrap) {
  std::vector<Line> lines;
  std::vector<Cluster> cl = Clusters(text, fontSize);
  if (cl.empty()) return lines;
  size_t n = cl.size();
  std::vector<char> breakable(n, 0);
  wrap = wrap && width > 0;
  if (wrap) {
    // Boundaries and cluster starts both rise, so one forward pass matches them. A boundary inside
    // a cluster or at the end of the text marks nothing.
    size_t k = 0;
    ForBoundaries(*ThreadBreakers().lines, text, [&](size_t b) {
      while (k < n && cl[k].begin < b) ++k;
      if (k < n && cl[k].begin == b) breakable[k] = 1;
    });
  }
  // Trailing spaces stay in the line's range but not in its width, so they do not shift centred or
  // right-aligned text.
  auto finish = [&](size_t start, size_t end) {
    size_t last = end;
    while (last > start && cl[last - 1].space) --last;
    float w = 0;
    for (size_t k = start; k < last; ++k) w += cl[k].advance;
    lines.push_back({start, end, w});
  };
  size_t i = 0;
  bool endedWithNewline = false;
  while (i < n) {
    size_t start = i, end = n, next = n, lastBreak = start;
    float running = 0;
    endedWithNewline = false;
    for (size_t j = start; j < n; ++j) {
      const Cluster& c = cl[j];
      if (c.newline) {
        end = j;
        next = j + 1;
        endedWithNewline = true;
        break;
      }
      if (wrap && breakable[j] && j > start) lastBreak = j;
      // Spaces may run past the edge without forcing a break. Requiring j > start leaves at least
      // one cluster on each line, so the outer loop advances even when a cluster is wider than the
      // box. The small slack absorbs rounding in the sum.
      if (wrap && !c.space && j > start && running + c.advance > width + 1e-4f) {
        end = next = lastBreak > start ? lastBreak : j;
        break;
      }
      running += c.advance;
    }
    finish(start, end);
    i = next;
  }
  // A final newline opens an empty last line: "a\n" counts as two lines.
  if (endedWithNewline) lines.push_back({n, n, 0});
  return lines;
}

float TextMetrics::Width(std::string_view text, float fontSize) {
  float w = 0;
  for (const Line& l : Lines(text, fontSize, 0, false)) w = std::max(w, l.width);
  return w;
}

// Matches tags one at a time without checking that they pair up; matching is case-sensitive.
// "<color=red>Hi</color>" skips 11 bytes, keeps "Hi" and drops the closing tag. Other text in
// angle brackets is kept.
std::string TextMetrics::StripTags(std::string_view s) {
  static const char* const kOpen[] = {"<b>",  "<i>",  "<s>",      "<u>",     "</b>",       "</i>",
                                      "</s>", "</u>", "</color>", "</size>", "</material>"};
  static const char* const kValued[] = {"<color=", "<size=", "<material="};
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      size_t skip = 0;
      for (const char* t : kOpen) {
        if (StartsWith(s, i, t)) skip = std::char_traits<char>::length(t);
      }
      if (!skip) {
        for (const char* t : kValued) {
          if (!StartsWith(s, i, t)) continue;
          // A valued tag that is never closed leaves skip at 0, so its characters are shown as
          // they are.
          size_t close = s.find('>', i);
          if (close != std::string_view::npos) skip = close - i + 1;
        }
      }
      if (skip) {
        i += skip;
        continue;
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

// ---- Text ----

std::string Text::VisibleText() const {
  const std::string& raw = text_.IsNull() ? std::string() : text_.Value();
  return supportRichText ? TextMetrics::StripTags(raw) : raw;
}

float Text::PreferredWidth() const { return TextMetrics::Width(VisibleText(), static_cast<float>(fontSize)); }

int Text::LineCount(float width) const {
  return static_cast<int>(TextMetrics::Lines(VisibleText(), static_cast<float>(fontSize), width, true).size());
}

// Without a rect the width is 0, which Lines treats as no wrapping.
int Text::LineCount() const {
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  RectTransform* rt = Rect();
  float width = rt ? rt->Width() : 0;
  return static_cast<int>(TextMetrics::Lines(VisibleText(), static_cast<float>(fontSize), width, wrap).size());
}

// Depends on the rect's current width when wrapping, so the width has to be settled before the
// height is asked for. Three lines at size 14 and spacing 1 give 42.
float Text::PreferredHeight() const { return LineCount() * LineHeight(); }

// The version counter stands for the string, so the text itself need not be hashed. Alignment and
// colour are absent because measuring does not read them.
uint64_t Text::LayoutSignature() const {
  return UiSignature()
      .Add(Enabled())
      .Add(textVersion_)
      .Add(fontSize)
      .Add(lineSpacing)
      .Add(supportRichText)
      .Add(static_cast<int>(horizontalOverflow))
      .Add(static_cast<int>(verticalOverflow))
      .value;
}

std::vector<UiVertex> Text::BuildMesh() const {
  std::vector<UiVertex> verts;
  std::string shown = VisibleText();
  float size = static_cast<float>(fontSize);
  RectTransform* rt = Rect();
  ::Rect r = rt ? rt->GetRect() : ::Rect();
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  // Line ranges are indices into this cluster list, so both calls must get the same text and size.
  auto clusters = TextMetrics::Clusters(shown, size);
  auto lines = TextMetrics::Lines(shown, size, r.width, wrap);
  float lh = LineHeight();
  float total = lh * static_cast<float>(lines.size());
  // Relies on TextAnchor's numbering: MiddleRight is 5, giving row 1 and column 2.
  int a = static_cast<int>(alignment);
  int row = a / 3, col = a % 3;
  // Y grows upward, so this is the upper edge of the first line and later lines go down from it.
  // For a middle row in a rect from 0 to 100 with two lines of 14, top is 50 + 14 = 64.
  float top = row == 0 ? r.YMax() : row == 1 ? r.y + r.height / 2 + total / 2 : r.YMin() + total;
  for (size_t l = 0; l < lines.size(); ++l) {
    const auto& line = lines[l];
    float x = col == 0 ? r.XMin() : col == 1 ? r.x + r.width / 2 - line.width / 2 : r.XMax() - line.width;
    float y1 = top - lh * static_cast<float>(l), y0 = y1 - lh;
    for (size_t k = line.begin; k < line.end; ++k) {
      const auto& c = clusters[k];
      // Spaces and zero-width clusters get no quad, but the pen still moves by their advance
      // below.
      if (!c.space && c.advance > 0) {
        float x1 = x + c.advance;
        verts.push_back({{x, y0, 0}, color, {0, 0}});
        verts.push_back({{x, y1, 0}, color, {0, 1}});
        verts.push_back({{x1, y1, 0}, color, {1, 1}});
        verts.push_back({{x1, y0, 0}, color, {1, 0}});
      }
      x += c.advance;
    }
  }
  // Effects run in component order, each receiving the vertices as the one before left them.
  for (const Ref<Component>& c : GetGameObject()->Components()) {
    if (auto* e = dynamic_cast<BaseMeshEffect*>(c.Get()); e && e->Enabled() && !e->IsDestroyed()) e->ModifyMesh(verts);
  }
  return verts;
}
