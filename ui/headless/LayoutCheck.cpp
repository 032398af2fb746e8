#include "ui/headless/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/headless/UiSnapshot.h"
#include "ui/shell/Layer.h"
#include "ui/texts/TermFallbacks.h"
#include "ui/texts/UITextContent.h"

namespace {

// How far (in screen pixels) a text may pass its rect, or two texts meet, before it counts: the
// text model rounds nothing, so a hair is noise, not a fault.
constexpr float kSlack = 1.0f;

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return !(x1 - x0 > 0 && y1 - y0 > 0); }
  Box Cut(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool Holds(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

float Area(const Box& b) { return b.Empty() ? 0 : (b.x1 - b.x0) * (b.y1 - b.y0); }

const UiCamera* CameraOf(const GameObject& g) {
  Ref<Canvas> canvas = g.GetComponentInParent<Canvas>(true);
  return canvas ? canvas->EventCamera() : nullptr;
}

// The screen box around points given in the world.
template <size_t N>
Box ScreenBox(const std::array<Vector3, N>& world, const UiCamera* cam) {
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vector3& w : world) {
    Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, w);
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

Box RectBox(const RectTransform& rt, const UiCamera* cam) { return ScreenBox(rt.WorldCorners(), cam); }

Box DisplayBox() {
  const Vector2 display = UiDisplay::Size();
  return {0, 0, display.x, display.y};
}

// What the masks above `g` (and its own) leave of the screen, the display's edges being the
// outermost mask (a strip scrolled sideways shows only part of itself); without `display`, the
// masks alone.
Box ClipOf(const GameObject& g, bool display = true) {
  Box clip = display ? DisplayBox() : Box{-1e30f, -1e30f, 1e30f, 1e30f};
  const UiCamera* cam = CameraOf(g);
  for (Transform* t = g.GetTransform().Get(); t; t = t->ParentPtr()) {
    const GameObject& up = *t->GetGameObject();
    bool masks = false;
    for (const Ref<Component>& c : up.Components())
      masks =
          masks || ((dynamic_cast<const RectMask2D*>(c.Get()) || dynamic_cast<const Mask*>(c.Get())) && c->Enabled());
    const RectTransform* rt = RectTransform::Of(t);
    if (masks && rt) clip = clip.Cut(RectBox(*rt, cam));
  }
  return clip;
}

// The graphic is drawn: active and enabled, in a canvas that is shown, not faded out.
bool Shown(const Graphic& g) {
  if (!g.IsActiveAndEnabled() || g.Depth() < 0 || g.Culled()) return false;
  const Canvas* canvas = g.GetCanvas();
  if (!canvas || !GraphicRaycaster::CanvasChainEnabled(*canvas)) return false;
  return g.color.a * g.RenderAlpha() * CanvasGroup::Of(*g.GetGameObject()).alpha > 0.01f;
}

std::string PathOf(const GameObject& g, const GameObject& screen) {
  std::string path;
  const Transform* top = screen.GetTransform().Get();
  const Transform* t = g.GetTransform().Get();
  for (; t && t != top; t = t->ParentPtr()) path = t->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
  // Outside the screen: the whole path from its scene root.
  if (!t) path = "(outside) " + path;
  return path.empty() ? g.Name() : path;
}

std::string Size(float w, float h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f x %.0f", w, h);
  return buf;
}

bool Inside(const GameObject& g, const GameObject& root) {
  for (const Transform* t = g.GetTransform().Get(); t; t = t->ParentPtr())
    if (t == root.GetTransform().Get()) return true;
  return false;
}

// Whether anything under `g` (itself included) can be hit by a press.
bool CatchesPresses(const GameObject& g) {
  for (const Ref<Graphic>& graphic : g.GetComponentsInChildren<Graphic>())
    if (graphic->raycastTarget && graphic->IsActiveAndEnabled()) return true;
  return false;
}

// Whether any graphic of `g` or under it is drawn: a faded-out control shows no edge to overlap.
bool Drawn(const GameObject& g) {
  for (const Ref<Graphic>& graphic : g.GetComponentsInChildren<Graphic>())
    if (Shown(*graphic)) return true;
  return false;
}

struct ShownControl {
  const GameObject* object;
  Box box;                              // its rect on the screen, cut by the masks
  std::vector<const GameObject*> hits;  // what a press at its centre meets, topmost first
};

// Where in `hits` (topmost first) the first object of `g` or under it lies; hits.size() when none.
size_t RankOf(const std::vector<const GameObject*>& hits, const GameObject& g) {
  size_t i = 0;
  while (i < hits.size() && !Inside(*hits[i], g)) ++i;
  return i;
}

// Whether box `i` lies within box `o`, give or take the slack.
bool Within(const Box& i, const Box& o) {
  return i.x0 >= o.x0 - kSlack && i.y0 >= o.y0 - kSlack && i.x1 <= o.x1 + kSlack && i.y1 <= o.y1 + kSlack;
}

// Whether `inner` lies within `outer` on the screen and is drawn above it where it lies: then
// `outer` is a backdrop that takes the presses around `inner` (a close catcher behind a popup's
// buttons), not a control that `inner` eats part of.
bool InFrontOf(const ShownControl& inner, const ShownControl& outer) {
  return Within(inner.box, outer.box) && RankOf(inner.hits, *inner.object) < RankOf(inner.hits, *outer.object);
}

// Whether `box` (what the masks leave of a shown thing) is partly on the display and partly past
// its edges: a panel placed half off the screen hides what it holds there.
bool PartlyOffScreen(const Box& box) {
  const Box display = DisplayBox();
  if (box.Cut(display).Empty()) return false;
  return box.x0 < display.x0 - kSlack || box.y0 < display.y0 - kSlack || box.x1 > display.x1 + kSlack ||
         box.y1 > display.y1 + kSlack;
}

// The nearest object at or above `g`, below the screen's own object, that is a button with a rect
// (none when no button holds it).
const GameObject* ControlHolding(const GameObject& g, const GameObject& screen) {
  for (const Transform* t = g.GetTransform().Get(); t && t != screen.GetTransform().Get(); t = t->ParentPtr()) {
    const GameObject& up = *t->GetGameObject();
    if (up.GetComponent<Button>() && RectTransform::Of(t)) return &up;
  }
  return nullptr;
}

struct ShownText {
  const Text* text;
  std::string path;
  Box lines;  // the shown lines on the screen, cut by the masks
  Box rect;   // its rect on the screen
};

// Whether two texts' rects stand in one place: each lies over nine tenths of the other. A row of
// values its layout never spread (every cell at the row's origin) draws them over each other
// even where the lines of a short value and a long one, aligned apart, happen not to meet.
bool OnePlace(const Box& a, const Box& b) {
  const float both = Area(a.Cut(b));
  return both > 0 && both >= 0.9f * Area(a) && both >= 0.9f * Area(b);
}

// What the checks hold against what is drawn after it: a shown text's lines or a shown control's
// rect, and how a finding names it.
struct Drawing {
  const GameObject* object;
  Box box;
  std::string what;
};

// Where a drawing item lies on the screen (screen pixels, y up, as the boxes above), cut by the
// masks it was drawn in.
Box ScreenBoxOf(const UiSnapshot::Item& item) {
  const float height = UiDisplay::Size().y;
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vector2& c : item.corners) {
    b.x0 = std::min(b.x0, c.x), b.x1 = std::max(b.x1, c.x);
    b.y0 = std::min(b.y0, height - c.y), b.y1 = std::max(b.y1, height - c.y);
  }
  if (item.clipped)
    b = b.Cut({item.clip.XMin(), height - item.clip.YMax(), item.clip.XMax(), height - item.clip.YMin()});
  return b;
}

// An item that hides what lies under it: a flat colour (an image, a filled bar) mostly opaque. A
// camera's picture keeps its own transparency and art frames stand for pixels not here, so
// neither counts.
bool Hides(const UiSnapshot::Item& item) {
  using K = UiSnapshot::Item::Kind;
  return item.source && (item.kind == K::Fill || item.kind == K::Sector) && item.color.a >= 0.5f;
}

// Whether `g` belongs to a top bar.
bool OnTopBar(const GameObject& g) {
  for (const Transform* t = g.GetTransform().Get(); t; t = t->ParentPtr())
    if (t->GetGameObject()->GetComponent<E_VMF_UI_TopBar>()) return true;
  return false;
}

// The drawings that something else hides. A shown top bar's band is the bar's whatever the stack's
// order: a popup drawn over it still puts its content on the purse and the back button, which a
// player reads there, so the bar counts as drawn over every screen it shows with, and hides a text
// of theirs over its centre or a quarter of it and more. A control is also hidden by a backdrop of
// its own screen (four times its size and more) drawn after it over its centre, which presses
// still reach through: a decoration on a button (its icon, a lock) is part of its look.
void DrawnOver(const std::vector<Drawing>& drawings, bool controls, const UiSnapshot::DrawList& list,
               const GameObject& screen, const std::string& name, std::vector<std::string>& out) {
  for (const Drawing& d : drawings) {
    size_t last = list.items.size();
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].source && Inside(*list.items[i].source->GetGameObject(), *d.object)) last = i;
    if (last == list.items.size()) continue;
    const Vector2 centre{(d.box.x0 + d.box.x1) * 0.5f, (d.box.y0 + d.box.y1) * 0.5f};
    for (size_t j = 0; j < list.items.size(); ++j) {
      const UiSnapshot::Item& item = list.items[j];
      if (!Hides(item)) continue;
      const GameObject& over = *item.source->GetGameObject();
      // The top bar lies over the screens it shows with, not over itself.
      const bool bar = OnTopBar(over) && !OnTopBar(*d.object);
      if (Inside(over, *d.object) || (!bar && (j <= last || !controls || !Inside(over, screen)))) continue;
      const Box cover = ScreenBoxOf(item);
      const Box both = cover.Cut(d.box);
      if (both.x1 - both.x0 <= kSlack || both.y1 - both.y0 <= kSlack) continue;
      const bool hidden = controls ? cover.Holds(centre) && Area(cover) >= 4 * Area(d.box)
                                   : cover.Holds(centre) || Area(both) >= 0.25f * Area(d.box);
      if (!hidden) continue;
      out.push_back(name + ": " + d.what + " lies under " + PathOf(over, screen) + ", drawn over it");
      break;
    }
  }
}

// What a press at `at` would hit, topmost first.
std::vector<RaycastResult> HitsAt(EventSystem& events, Vector2 at) {
  PointerEventData e;
  e.position = at;
  std::vector<RaycastResult> hits;
  events.RaycastAll(e, hits);
  return hits;
}

bool CoversTheDisplay(const Box& box) {
  const Box display = DisplayBox();
  return box.x0 <= display.x0 && box.y0 <= display.y0 && box.x1 >= display.x1 && box.y1 >= display.y1;
}

// Points a little inside the display's four corners.
std::array<Vector2, 4> DisplayCorners() {
  const Box d = DisplayBox();
  const float inX = (d.x1 - d.x0) * 0.02f, inY = (d.y1 - d.y0) * 0.02f;
  return {Vector2{d.x0 + inX, d.y0 + inY}, Vector2{d.x1 - inX, d.y0 + inY}, Vector2{d.x0 + inX, d.y1 - inY},
          Vector2{d.x1 - inX, d.y1 - inY}};
}

// ---- figures and their captions ----

// Whether `s` reads as a figure alone: digits with the marks figures carry ("+5", "10%", "1/5",
// "2,000", "00:07", "x3"), and no word.
bool ReadsAsNumber(const std::string& s) {
  bool digit = false;
  for (const char c : s) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != 'x' && c != 'X' && !std::strchr(" +-/%.,:()\n\t", c))
      return false;
  }
  return digit;
}

// Whether `s` holds a word a player reads as a caption: two letters in a row, or one ideograph
// (a Chinese or Japanese word may be one character).
bool HasWord(const std::string& s) {
  int run = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c >= 0xE3 && c < 0xF0) return true;  // from U+3000: the ideographs and kana
    run = c >= 0x80 || std::isalpha(c) ? run + 1 : 0;
    if (run >= 2) return true;
    i += length;
  }
  return false;
}

// What tells a player what a figure counts: a word, or an icon (a picture: a sprite, or art not
// here, which the pictures draw as a frame named after it; a flat panel of a colour is none).
struct Caption {
  const GameObject* object;
  Box box;
  const GameObject* control;  // the button it is set in, or none
  bool icon;
};

std::vector<Caption> CaptionsOf(const GameObject& screen, const std::vector<ShownText>& texts) {
  std::vector<Caption> out;
  for (const ShownText& t : texts)
    if (HasWord(t.text->VisibleText()))
      out.push_back({t.text->GetGameObject().Get(), t.lines, ControlHolding(*t.text->GetGameObject(), screen), false});
  for (const Ref<Image>& image : screen.GetComponentsInChildren<Image>()) {
    const Color& c = image->color;
    if (!Shown(*image) || !(image->sprite || (c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f))) continue;
    const GameObject& g = *image->GetGameObject();
    const RectTransform* rt = RectTransform::Of(g.GetTransform().Get());
    if (!rt) continue;
    const Box box = RectBox(*rt, CameraOf(g)).Cut(ClipOf(g));
    if (!box.Empty()) out.push_back({&g, box, ControlHolding(g, screen), true});
  }
  return out;
}

// Whether `caption` stands on the figure's line, not far from it: a row's caption and its value
// may stand at the two ends of a stat panel's row.
bool OnItsLine(const Box& caption, const Box& figure) {
  constexpr float kRowReach = 600;
  const float h = std::min(caption.y1 - caption.y0, figure.y1 - figure.y0);
  const float across = std::min(caption.y1, figure.y1) - std::max(caption.y0, figure.y0);
  const float gapX = std::max(caption.x0, figure.x0) - std::min(caption.x1, figure.x1);
  return across >= 0.5f * h && gapX <= kRowReach;
}

// Whether `caption` stands right over or under the figure, across the same column.
bool OverOrUnder(const Box& caption, const Box& figure) {
  const float lineH = std::max(caption.y1 - caption.y0, figure.y1 - figure.y0);
  const float gapX = std::max(caption.x0, figure.x0) - std::min(caption.x1, figure.x1);
  const float gapY = std::max(caption.y0, figure.y0) - std::min(caption.y1, figure.y1);
  return gapX < 0 && gapY <= 2 * lineH;
}

// Whether another figure of `figures` stands on the figure's line between it and `caption`: a
// player reads a figure by its nearest neighbour, so a value whose only neighbour is another value
// ("5" beside "0/18") reads as part of that value, not as what the row's far caption names.
bool FigureBetween(const Box& caption, const Box& figure, const std::vector<Box>& figures) {
  const float from = std::min(caption.x1, figure.x1), to = std::max(caption.x0, figure.x0);
  for (const Box& other : figures) {
    if (other.x0 == figure.x0 && other.y0 == figure.y0 && other.x1 == figure.x1 && other.y1 == figure.y1) continue;
    if (OnItsLine(other, figure) && other.x0 >= from - kSlack && other.x1 <= to + kSlack) return true;
  }
  return false;
}

// Whether `caption` heads the column of a table that the figure stands in, the column taken as
// `column` (the figure's lines, or its cell): above the figure, a few rows up at most, over most
// of the column, and of about the column's width. Either will do: a short figure set at its
// cell's side ("0" under "Required") stands under its heading by its cell, a short heading over
// a wide cell by the figure's lines.
bool HeadsItsColumn(const Box& caption, const Box& figure, const Box& column) {
  const float lineH = figure.y1 - figure.y0;
  const float captionW = caption.x1 - caption.x0, columnW = column.x1 - column.x0;
  const float across = std::min(caption.x1, column.x1) - std::max(caption.x0, column.x0);
  return caption.y0 >= figure.y1 - kSlack && caption.y0 - figure.y1 <= 10 * lineH &&
         across >= 0.5f * std::min(captionW, columnW) && captionW <= 4 * columnW && columnW <= 4 * captionW;
}

// Whether `caption` tells what the figure at `figure` counts, the figure set in `control` (none
// outside a button). A figure in a button (a price, an amount) takes its caption or icon from
// inside the button, other than the button's own face. Any other figure takes a word on its line
// with no other figure between (the label of a row, even one a press opens); a word right over or
// under it (a card's name over its amount; a word set in another button there, as a Buy under a
// price, is that button's); a table's column heading; or an icon on its line, of its size or a
// little larger, that no other button holds. A picture that the figure stands on is its backdrop,
// not its icon.
bool Tells(const Caption& caption, const GameObject& figureObject, const Box& figure, const Box& cell,
           const GameObject* control, const std::vector<Box>& figures) {
  const Vector2 centre{(figure.x0 + figure.x1) * 0.5f, (figure.y0 + figure.y1) * 0.5f};
  if (caption.object == &figureObject || (caption.icon && caption.box.Holds(centre))) return false;
  if (control) return caption.object != control && Inside(*caption.object, *control);
  if (!caption.icon)
    return (OnItsLine(caption.box, figure) && !FigureBetween(caption.box, figure, figures)) ||
           (!caption.control && (OverOrUnder(caption.box, figure) || HeadsItsColumn(caption.box, figure, figure) ||
                                 HeadsItsColumn(caption.box, figure, cell)));
  const float h = figure.y1 - figure.y0;
  return !caption.control && caption.box.y1 - caption.box.y0 <= 2.5f * h && OnItsLine(caption.box, figure);
}

// The figures of the screen as a player reads them: each figure, but two set in the cells either
// side of a slash's on one line ("79", "/", "19005": what an item has against what is asked) read
// as one value, as "0/18" in one text does.
std::vector<Box> FiguresAsRead(const std::vector<ShownText>& texts) {
  std::vector<const ShownText*> figures, slashes;
  for (const ShownText& t : texts) {
    const std::string shown = t.text->VisibleText();
    const size_t first = shown.find_first_not_of(' '), last = shown.find_last_not_of(' ');
    if (ReadsAsNumber(shown))
      figures.push_back(&t);
    else if (first != std::string::npos && shown.substr(first, last - first + 1) == "/")
      slashes.push_back(&t);
  }
  std::vector<Box> out;
  std::vector<bool> joined(figures.size(), false);
  for (const ShownText* slash : slashes) {
    const float reach = slash->lines.y1 - slash->lines.y0;
    size_t left = figures.size(), right = figures.size();
    for (size_t i = 0; i < figures.size(); ++i) {
      const ShownText& f = *figures[i];
      if (joined[i] || !OnItsLine(f.lines, slash->lines)) continue;
      const float before = slash->rect.x0 - f.rect.x1, after = f.rect.x0 - slash->rect.x1;
      if (f.lines.x1 <= slash->lines.x0 + kSlack && before >= -kSlack && before <= reach) left = i;
      if (f.lines.x0 >= slash->lines.x1 - kSlack && after >= -kSlack && after <= reach) right = i;
    }
    if (left == figures.size() || right == figures.size() || left == right) continue;
    const Box& a = figures[left]->lines;
    const Box& b = figures[right]->lines;
    out.push_back({std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)});
    joined[left] = joined[right] = true;
  }
  for (size_t i = 0; i < figures.size(); ++i)
    if (!joined[i]) out.push_back(figures[i]->lines);
  return out;
}

// A figure drawn with nothing that says what it counts.
void UncaptionedNumbers(const GameObject& screen, const std::string& name, const std::vector<ShownText>& texts,
                        std::vector<std::string>& out) {
  const std::vector<Caption> captions = CaptionsOf(screen, texts);
  const std::vector<Box> figures = FiguresAsRead(texts);
  for (const ShownText& t : texts) {
    const std::string shown = t.text->VisibleText();
    if (!ReadsAsNumber(shown)) continue;
    const GameObject& g = *t.text->GetGameObject();
    const GameObject* control = ControlHolding(g, screen);
    if (std::none_of(captions.begin(), captions.end(),
                     [&](const Caption& c) { return Tells(c, g, t.lines, t.rect, control, figures); }))
      out.push_back(name + ": number \"" + shown + "\" at " + t.path +
                    " stands with no caption or icon in its row or button");
  }
}

// ---- chosen tabs ----

// What a player sees of a toggle apart from its words: each shown graphic under it, by its path,
// with its colour, fill and type style.
std::map<std::string, std::string> LookOf(const Toggle& toggle) {
  std::map<std::string, std::string> look;
  const GameObject& root = *toggle.GetGameObject();
  for (const Ref<Graphic>& graphic : root.GetComponentsInChildren<Graphic>()) {
    if (!Shown(*graphic)) continue;
    const Color& c = graphic->color;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f %.2f", c.r, c.g, c.b,
                  c.a * graphic->RenderAlpha() * CanvasGroup::Of(*graphic->GetGameObject()).alpha);
    std::string seen = buf;
    if (const auto* image = dynamic_cast<const Image*>(graphic.Get()))
      seen += " fill " + std::to_string(image->FillAmount()) + (image->sprite ? " " + image->sprite->name : "");
    if (const auto* text = dynamic_cast<const Text*>(graphic.Get()))
      seen += " style " + std::to_string(static_cast<int>(text->fontStyle)) + " " + std::to_string(text->fontSize);
    const GameObject& part = *graphic->GetGameObject();
    look[&part == &root ? std::string() : PathOf(part, root)] += seen + ";";
  }
  return look;
}

// The rows of tabs of the screen as a player sees them: the shown toggles of each group, and those
// of no group that stand side by side under one parent.
std::vector<std::vector<const Toggle*>> TabRows(const GameObject& screen) {
  std::map<const void*, std::vector<const Toggle*>> rows;
  for (const Ref<Toggle>& t : screen.GetComponentsInChildren<Toggle>()) {
    const GameObject& g = *t->GetGameObject();
    const RectTransform* rt = RectTransform::Of(g.GetTransform().Get());
    if (!t->IsActiveAndEnabled() || !rt || !Drawn(g) || RectBox(*rt, CameraOf(g)).Cut(ClipOf(g)).Empty()) continue;
    const void* row = t->Group() ? static_cast<const void*>(t->Group()) : g.GetTransform()->ParentPtr();
    rows[row].push_back(t.Get());
  }
  std::vector<std::vector<const Toggle*>> out;
  for (auto& [row, toggles] : rows)
    if (toggles.size() >= 2) out.push_back(std::move(toggles));
  return out;
}

// A row of tabs whose chosen tab looks like one that is not chosen: a player cannot tell which
// page is open.
void UnmarkedTabs(const GameObject& screen, const std::string& name, std::vector<std::string>& out) {
  for (const std::vector<const Toggle*>& row : TabRows(screen)) {
    const auto on = std::find_if(row.begin(), row.end(), [](const Toggle* t) { return t->IsOn(); });
    if (on == row.end()) continue;
    const auto chosen = LookOf(**on);
    for (const Toggle* t : row)
      if (!t->IsOn() && LookOf(*t) == chosen) {
        out.push_back(name + ": tab " + PathOf(*(*on)->GetGameObject(), screen) + " is chosen and looks like tab " +
                      PathOf(*t->GetGameObject(), screen) + ": nothing marks it");
        break;
      }
  }
}

// Whether a shown text is a raw catalogue key: a key a screen asked the catalogue for that has no
// term, or a text that reads as a key. Free text the server sent (a mail titled "Supply drop 1")
// is shown as stored: its lookup keeps it out of the missing keys, and only a sent text that
// reads as a key (one the catalogue lacks) counts. The missing keys are the whole run's: a key
// asked for before the catalogue was loaded is missing no more once the catalogue has its term
// ("Level" reads "Level").
bool RawKey(const std::string& shown, const std::set<std::string>& missingKeys) {
  if (missingKeys.count(shown) && Localization::DefaultTerm(Str(shown)).IsNullOrEmpty()) return true;
  return LayoutCheck::LooksLikeKey(shown);
}

}  // namespace

bool LayoutCheck::LooksLikeKey(const std::string& text) {
  // Words of one case joined by underscores, nothing else: "bazooka_power", "UI_UPGRADE_PRE".
  // Mixed case ("RT_No1", a player's name) and any blank read as text, and so does a name with no
  // word of letters alone ("x86_64", a device's).
  if (text.find('_') == std::string::npos || text.front() == '_' || text.back() == '_') return false;
  bool lower = false, upper = false, word = false;
  bool letters = false, digits = false;  // in the part since the last separator
  for (char c : text) {
    if (c >= 'a' && c <= 'z') {
      lower = letters = true;
    } else if (c >= 'A' && c <= 'Z') {
      upper = letters = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '_' || c == '/' || c == '.') {
      word = word || (letters && !digits);
      letters = digits = false;
    } else {
      return false;
    }
  }
  word = word || (letters && !digits);
  return lower != upper && word;
}

std::vector<std::string> LayoutCheck::Run(const GameObject& screen, const std::string& name) {
  Canvas::ForceUpdateCanvases();
  std::vector<std::string> out;
  const std::vector<std::string> missing = UITextContent::MissingKeys();
  const std::set<std::string> missingKeys(missing.begin(), missing.end());
  const Str language = Localization::CurrentLanguage();
  for (const std::string& key : TermFallbacks::Take())
    out.push_back(name + ": key \"" + key + "\" has no " + language.ValueOr("") + " term; it is shown in English");
  std::vector<ShownText> texts;
  for (const Ref<Text>& text : screen.GetComponentsInChildren<Text>()) {
    if (!Shown(*text)) continue;
    const std::string shown = text->VisibleText();
    if (shown.find_first_not_of(" \t\n") == std::string::npos) continue;
    const GameObject& g = *text->GetGameObject();
    const RectTransform* rt = RectTransform::Of(g.GetTransform().Get());
    if (!rt) continue;
    const Box clip = ClipOf(g);
    const UiCamera* cam = CameraOf(g);
    const Box box = RectBox(*rt, cam);
    const ::Rect r = rt->GetRect();
    const bool roomless = !(r.width > 0 && r.height > 0);
    // Scrolled out of its view (a rect with no room: its place).
    if (roomless ? !clip.Holds({box.x0, box.y0}) : box.Cut(clip).Empty()) continue;
    const std::string path = PathOf(g, screen);
    const std::string at = name + ": text \"" + shown + "\" at " + path;
    if (RawKey(shown, missingKeys)) out.push_back(at + " is a raw catalogue key");
    if (roomless) {
      out.push_back(at + " has no room: its rect is " + Size(r.width, r.height));
      continue;
    }
    const bool wraps = text->horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool truncates = text->verticalOverflow == VerticalWrapMode::Truncate;
    const float width = text->PreferredWidth(), height = text->PreferredHeight();
    if (!wraps && width > r.width + kSlack)
      out.push_back(at + " runs out of its rect across: " + Size(width, height) + " in " + Size(r.width, r.height));
    if (height > r.height + kSlack)
      out.push_back(at + (truncates ? " is cut off by its rect: " : " runs out of its rect downwards: ") +
                    Size(r.width, height) + " in " + Size(r.width, r.height));
    const std::vector<UiVertex> verts = text->BuildMesh();
    if (verts.empty()) continue;
    const Matrix4x4 world = g.GetTransform()->LocalToWorldMatrix();
    Box lines{1e30f, 1e30f, -1e30f, -1e30f};
    for (const UiVertex& v : verts) {
      Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, world.MultiplyPoint3x4(v.position));
      lines.x0 = std::min(lines.x0, p.x), lines.y0 = std::min(lines.y0, p.y);
      lines.x1 = std::max(lines.x1, p.x), lines.y1 = std::max(lines.y1, p.y);
    }
    // A text set in a button (its caption, its price: its rect centred in the button) stays inside
    // the button: a player reads what lies beside a box as the box's neighbour, not its price. A
    // label placed beside its button (a marker's name under it) is its own.
    if (const GameObject* control = ControlHolding(g, screen)) {
      const Box own = RectBox(*RectTransform::Of(control->GetTransform().Get()), cam).Cut(clip);
      const Box shownLines = lines.Cut(clip);
      if (own.Holds({(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f}) && !shownLines.Empty() &&
          !Within(shownLines, own))
        out.push_back(at + " runs out of its button " + PathOf(*control, screen));
    }
    // A truncated text draws nothing past its rect's bottom.
    Box drawn = lines;
    if (truncates) drawn.y0 = std::max(drawn.y0, box.y0), drawn.y1 = std::min(drawn.y1, box.y1);
    if (PartlyOffScreen(drawn.Cut(ClipOf(g, false)))) out.push_back(at + " runs off the screen");
    lines = lines.Cut(clip);
    if (!lines.Empty()) texts.push_back({text.Get(), path, lines, box.Cut(clip)});
  }
  UncaptionedNumbers(screen, name, texts, out);
  UnmarkedTabs(screen, name, out);
  std::vector<Drawing> shownTexts;
  for (const ShownText& t : texts)
    shownTexts.push_back(
        {t.text->GetGameObject().Get(), t.lines, "text \"" + t.text->VisibleText() + "\" at " + t.path});
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Box both = texts[i].lines.Cut(texts[j].lines);
      const bool overlap = both.x1 - both.x0 > kSlack && both.y1 - both.y0 > kSlack;
      if (overlap || OnePlace(texts[i].rect, texts[j].rect))
        out.push_back(name + ": texts \"" + texts[i].text->VisibleText() + "\" at " + texts[i].path + " and \"" +
                      texts[j].text->VisibleText() + "\" at " + texts[j].path +
                      (overlap ? " overlap" : " share one place"));
    }
  }
  EventSystem* events = EventSystem::Current();
  std::vector<ShownControl> pressable;
  for (const Ref<Selectable>& control : screen.GetComponentsInChildren<Selectable>()) {
    if (!control->IsActiveAndEnabled() || !control->IsInteractable()) continue;
    if (UiGate::Check(*control) != UiRefusalReason::None) continue;
    const GameObject& g = *control->GetGameObject();
    const RectTransform* rt = RectTransform::Of(g.GetTransform().Get());
    if (!rt) continue;
    const Box clip = ClipOf(g);
    const std::string at = name + ": control " + PathOf(g, screen);
    if (Drawn(g) && PartlyOffScreen(RectBox(*rt, CameraOf(g)).Cut(ClipOf(g, false))))
      out.push_back(at + " runs off the screen");
    const std::array<Vector3, 4> corners = rt->WorldCorners();
    const Vector2 centre = RectTransformUtility::WorldToScreenPoint(CameraOf(g), (corners[0] + corners[2]) * 0.5f);
    if (!clip.Holds(centre)) continue;  // scrolled out of its view
    const ::Rect r = rt->GetRect();
    if (!(r.width > 0 && r.height > 0)) {
      out.push_back(at + " has no room to be pressed: its rect is " + Size(r.width, r.height));
      continue;
    }
    if (!events) continue;
    std::vector<RaycastResult> hits = HitsAt(*events, centre);
    // A backdrop over the whole display that closes its popup is pressed anywhere off the panel
    // shown over it: a corner of the display reaches it when its centre does not.
    if (!hits.empty() && hits.front().gameObject && !Inside(*hits.front().gameObject, g) &&
        CoversTheDisplay(RectBox(*rt, CameraOf(g))))
      for (const Vector2 corner : DisplayCorners()) {
        std::vector<RaycastResult> there = HitsAt(*events, corner);
        if (!there.empty() && there.front().gameObject && Inside(*there.front().gameObject, g)) {
          hits = std::move(there);
          break;
        }
      }
    if (hits.empty() || !hits.front().gameObject) {
      out.push_back(at + " takes no press at its centre: nothing there catches the pointer");
      continue;
    }
    const GameObject& hit = *hits.front().gameObject;
    Ref<GameObject> handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hits.front().gameObject);
    // A control with nothing of its own to catch a press (a row's selection toggle) is pressed
    // through the row that holds it.
    if (Inside(hit, g) || (handler && handler.Get() == &g) || (handler && Inside(g, *handler) && !CatchesPresses(g))) {
      if (Drawn(g)) {
        ShownControl shown{&g, RectBox(*rt, CameraOf(g)).Cut(clip), {}};
        for (const RaycastResult& h : hits)
          if (h.gameObject) shown.hits.push_back(h.gameObject.Get());
        pressable.push_back(std::move(shown));
      }
      continue;
    }
    // Under another layer's backdrop over the whole display (a modal dialog's, which takes every
    // touch off its box) the screen waits for the dialog: no fault of its own layout.
    if (const RectTransform* over = RectTransform::Of(hit.GetTransform().Get());
        over && !Inside(hit, screen) && CoversTheDisplay(RectBox(*over, CameraOf(hit))))
      continue;
    out.push_back(at + " is covered by " + PathOf(hit, screen));
  }
  // Two controls whose centres both take presses can still lie over each other's edges: a press
  // there goes to whichever is drawn on top, and the picture shows one button eating the other.
  // Touching edges are fine; a control inside another (a row's own button) is part of it, and one
  // drawn wholly in front of another stands on it as on a backdrop.
  for (size_t i = 0; i < pressable.size(); ++i) {
    for (size_t j = i + 1; j < pressable.size(); ++j) {
      const ShownControl &a = pressable[i], &b = pressable[j];
      const Box both = a.box.Cut(b.box);
      const bool meet = both.x1 - both.x0 > kSlack && both.y1 - both.y0 > kSlack;
      // A control held by another (a row's own button, a stage node of an open episode cell) is
      // part of it where it lies within it or wholly apart from it (hanging below it); one laid
      // across its holder's edge covers part of the holder and spills past it.
      const ShownControl* inner = Inside(*a.object, *b.object) ? &a : Inside(*b.object, *a.object) ? &b : nullptr;
      if (inner) {
        const ShownControl& outer = inner == &a ? b : a;
        if (meet && !Within(inner->box, outer.box))
          out.push_back(name + ": control " + PathOf(*inner->object, screen) + " lies across the edge of " +
                        PathOf(*outer.object, screen) + ", which holds it");
        continue;
      }
      if (InFrontOf(a, b) || InFrontOf(b, a)) continue;
      if (meet)
        out.push_back(name + ": controls " + PathOf(*a.object, screen) + " and " + PathOf(*b.object, screen) +
                      " overlap");
    }
  }
  std::vector<Drawing> shownControls;
  for (const ShownControl& c : pressable)
    shownControls.push_back({c.object, c.box, "control " + PathOf(*c.object, screen)});
  const UiSnapshot::DrawList drawn = UiSnapshot::Collect();
  DrawnOver(shownTexts, false, drawn, screen, name, out);
  DrawnOver(shownControls, true, drawn, screen, name, out);
  return out;
}
