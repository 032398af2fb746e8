/*
 * Sizes and places the children of layout groups, fits rects to their content, and lets masks
 * refuse hits outside their rects. UiSystem::Layout drives the work: groups run deepest first,
 * fitters follow, and groups run again if there were fitters. Groups and fitters ask LayoutUtility
 * for sizes, which reads components through Read and so puts them under watch. Groups and fitters
 * list themselves in the current UiSystem while enabled.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/detail/UiSystem.h"

using engine_detail::CurrentUi;

namespace {
// Counts the ancestors, so a root is at 0 and a child is always deeper than its parent; the
// rebuild order rests on this.
int TreeDepth(const Component& c) {
  int d = 0;
  for (const Transform* t = c.GetTransform()->ParentPtr(); t; t = t->ParentPtr()) ++d;
  return d;
}

// Keeps sibling order, which becomes the arrangement order. Children without a RectTransform,
// inactive ones and those whose element opts out take up no slot and no spacing.
std::vector<RectTransform*> LayoutChildren(const Transform& parent) {
  std::vector<RectTransform*> out;
  for (const Ref<Transform>& c : parent.Children()) {
    auto* r = RectTransform::Of(c.Get());
    if (!r || !r->GetGameObject()->ActiveInHierarchy() || LayoutUtility::Ignored(*r)) continue;
    out.push_back(r);
  }
  return out;
}

// Offset of a block of `size` inside `space` for an alignment column (0, 1, 2) or row.
float Align(int slot, float space, float size) { return slot == 0 ? 0 : slot == 1 ? (space - size) / 2 : space - size; }
}  // namespace

// ---- utility ----

namespace {
// Each component whose settings a layout reads is watched: the canvas is laid out again when they
// change.
template <class T>
Ref<T> Read(const GameObject& g) {
  Ref<T> c = g.GetComponent<T>();
  if (c) CurrentUi().Watch(c.Get());
  return c;
}
}  // namespace

// The element is read, and so watched, even when it is disabled or not ignoring; switching either
// setting later can then be noticed.
bool LayoutUtility::Ignored(const RectTransform& rect) {
  Ref<LayoutElement> e = Read<LayoutElement>(*rect.GetGameObject());
  return e && e->Enabled() && e->ignoreLayout;
}

namespace {
// The first source that applies wins: element, group, text, image, then the rect's present size. A
// negative preferred value on an element means unset and falls through to the next source, while 0
// is a real size. Sources after the deciding one are not read, so this call does not watch them.
float PreferredOf(const RectTransform& rect, RectAxis axis) {
  bool h = axis == RectAxis::Horizontal;
  const GameObject& g = *rect.GetGameObject();
  if (Ref<LayoutElement> e = Read<LayoutElement>(g); e && e->Enabled()) {
    float v = h ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return v;
  }
  if (Ref<LayoutGroup> lg = Read<LayoutGroup>(g); lg && lg->IsActiveAndEnabled()) {
    return h ? lg->PreferredSize().x : lg->PreferredSize().y;
  }
  if (Ref<Text> t = Read<Text>(g); t && t->Enabled()) return h ? t->PreferredWidth() : t->PreferredHeight();
  if (Ref<Image> i = Read<Image>(g); i && i->Enabled() && i->sprite) return h ? i->sprite->size.x : i->sprite->size.y;
  return h ? rect.Width() : rect.Height();
}
}  // namespace

// A layout element's minimum is a floor under whatever else the rect prefers.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
  // With a minimum of 50 and a preferred size of 30 the result is 50.
  return std::max(GetMinSize(rect, axis), PreferredOf(rect, axis));
}

// Only an enabled LayoutElement can set a minimum; a negative value means unset and yields 0.
float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
  if (Ref<LayoutElement> e = Read<LayoutElement>(*rect.GetGameObject()); e && e->Enabled()) {
    float v = axis == RectAxis::Horizontal ? e->minWidth : e->minHeight;
    if (v >= 0) return v;
  }
  return 0;
}

// ---- groups ----

void LayoutGroup::OnEnable() {
  CurrentUi().layoutGroups.push_back(this);
  // Raised whenever the list of groups or of fitters changes, so a change in either can be told
  // from this one number.
  ++CurrentUi().partsEpoch;
  MarkLayoutDirty();
}
void LayoutGroup::OnDisable() {
  MarkLayoutDirty();
  auto& v = CurrentUi().layoutGroups;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  ++CurrentUi().partsEpoch;
}

// Enabled is included because a disabled group stops arranging. A new setting that affects the
// arrangement has to be added here or in the derived signature, or changing it leaves the value
// the same.
uint64_t LayoutGroup::LayoutSignature() const {
  return UiSignature()
      .Add(Enabled())
      .Add(padding.left)
      .Add(padding.right)
      .Add(padding.top)
      .Add(padding.bottom)
      .Add(static_cast<int>(childAlignment))
      .value;
}

// Folds in the base signature, so padding, alignment and the enabled state still count.
uint64_t HorizontalOrVerticalLayoutGroup::LayoutSignature() const {
  return UiSignature()
      .Add(LayoutGroup::LayoutSignature())
      .Add(spacing)
      .Add(childControlWidth)
      .Add(childControlHeight)
      .Add(childForceExpandWidth)
      .Add(childForceExpandHeight)
      .Add(reverseArrangement)
      .value;
}

uint64_t GridLayoutGroup::LayoutSignature() const {
  return UiSignature()
      .Add(LayoutGroup::LayoutSignature())
      .Add(cellSize)
      .Add(spacing)
      .Add(static_cast<int>(startAxis))
      .Add(static_cast<int>(constraint))
      .Add(constraintCount)
      .value;
}

uint64_t LayoutElement::LayoutSignature() const {
  return UiSignature()
      .Add(Enabled())
      .Add(ignoreLayout)
      .Add(minWidth)
      .Add(minHeight)
      .Add(preferredWidth)
      .Add(preferredHeight)
      .Add(flexibleWidth)
      .Add(flexibleHeight)
      .value;
}

uint64_t ContentSizeFitter::LayoutSignature() const {
  return UiSignature().Add(Enabled()).Add(static_cast<int>(horizontalFit)).Add(static_cast<int>(verticalFit)).value;
}

// Serves both directions by naming the stacking axis main and the other cross. Sizes of all
// children are gathered first, because expansion and alignment need the total before the first
// child can be placed.
void HorizontalOrVerticalLayoutGroup::Arrange(bool vertical) {
  RectTransform* self = Rect();
  if (!self) return;
  auto children = LayoutChildren(*self);
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  ::Rect r = self->GetRect();
  RectAxis main = vertical ? RectAxis::Vertical : RectAxis::Horizontal;
  RectAxis cross = vertical ? RectAxis::Horizontal : RectAxis::Vertical;
  bool controlMain = vertical ? childControlHeight : childControlWidth;
  bool controlCross = vertical ? childControlWidth : childControlHeight;
  bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;
  float padMainStart = vertical ? padding.top : padding.left;
  float padMain = vertical ? padding.top + padding.bottom : padding.left + padding.right;
  float padCross = vertical ? padding.left + padding.right : padding.top + padding.bottom;
  float padCrossStart = vertical ? padding.left : padding.top;
  float spaceMain = (vertical ? r.height : r.width) - padMain;
  float spaceCross = (vertical ? r.width : r.height) - padCross;

  std::vector<float> mainSizes, crossSizes;
  float total = 0, maxCross = 0;
  for (RectTransform* c : children) {
    // A child whose size is not controlled keeps the size it has now; the same value is written
    // back when it is placed.
    float m = controlMain ? LayoutUtility::GetPreferredSize(*c, main) : (vertical ? c->Height() : c->Width());
    float x = controlCross ? LayoutUtility::GetPreferredSize(*c, cross) : (vertical ? c->Width() : c->Height());
    // Expansion across only raises a size to the available space; a child that prefers more keeps
    // its larger size.
    if (controlCross && expandCross) x = std::max(x, spaceCross);
    mainSizes.push_back(m);
    crossSizes.push_back(x);
    total += m;
    maxCross = std::max(maxCross, x);
  }
  size_t n = children.size();
  // Gaps lie between children only, so one child or none has no gap.
  float gaps = n > 1 ? spacing * static_cast<float>(n - 1) : 0;
  // Spare room is shared equally. With width 200, padding 10 on each side, spacing 10 and two
  // children of 50, 70 is left over, so each grows by 35 to 85 and they start at 10 and 105. When
  // the children already overflow they are not shrunk.
  if (controlMain && expandMain && n > 0 && total + gaps < spaceMain) {
    float extra = (spaceMain - total - gaps) / static_cast<float>(n);
    for (float& m : mainSizes) m += extra;
    total = spaceMain - gaps;
  }
  // Padding on both axes is part of the recorded size; the stacking axis lands in y for a vertical
  // group and in x for a horizontal one.
  preferred_ = vertical ? Vector2(maxCross + padCross, total + gaps + padMain)
                        : Vector2(total + gaps + padMain, maxCross + padCross);

  // The alignment number splits into row a / 3 and column a % 3, and the direction decides which
  // one steers the main axis. UpperRight is 2, so a horizontal group packs its children to the
  // right and keeps them at the top.
  int a = static_cast<int>(childAlignment);
  int mainSlot = vertical ? a / 3 : a % 3, crossSlot = vertical ? a % 3 : a / 3;
  float cursor = padMainStart + Align(mainSlot, spaceMain, total + gaps);
  for (size_t i = 0; i < n; ++i) {
    RectTransform* c = children[i];
    // Each child is aligned across by its own size, so children of different cross sizes need not
    // share an offset.
    float crossAt = padCrossStart + Align(crossSlot, spaceCross, crossSizes[i]);
    if (vertical) {
      c->SetInsetAndSizeFromParentEdge(RectEdge::Top, cursor, mainSizes[i]);
      c->SetInsetAndSizeFromParentEdge(RectEdge::Left, crossAt, crossSizes[i]);
    } else {
      c->SetInsetAndSizeFromParentEdge(RectEdge::Left, cursor, mainSizes[i]);
      c->SetInsetAndSizeFromParentEdge(RectEdge::Top, crossAt, crossSizes[i]);
    }
    cursor += mainSizes[i] + spacing;
  }
}

// Works out columns and rows, then the size of the occupied block, and aligns that block as a
// whole. Children take the cell size whatever they prefer.
void GridLayoutGroup::CalculateLayout() {
  RectTransform* self = Rect();
  if (!self) return;
  auto children = LayoutChildren(*self);
  ::Rect r = self->GetRect();
  int n = static_cast<int>(children.size());
  int cols = 1, rows = 1;
  // At least 1, as the count is used as a divisor below.
  int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cols = count;
    // Integer division rounded up: 7 children in 3 columns need 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    cols = (n + rows - 1) / rows;
  } else {
    float w = r.width - padding.left - padding.right;
    // One spacing is added because n columns have only n - 1 gaps. Width 320 with cells of 100 and
    // spacing 10 gives 330 / 110 = 3 columns; the small slack keeps rounding from losing the
    // third. One column is used even when a cell does not fit.
    cols = std::max(1, static_cast<int>(std::floor((w + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
    rows = (n + cols - 1) / cols;
  }
  // With no children the rounded-up divisions give 0; raising both to 1 keeps the divisions by
  // rows and cols below valid.
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  // Fewer children than columns narrow the block, so two children in a grid of three columns are
  // aligned as two.
  int usedCols = std::min(cols, std::max(n, 1)), usedRows = n == 0 ? 0 : rows;
  // Filling downward may need fewer columns than fit: 4 children with 3 columns available get 2
  // rows, and then occupy only 2 columns.
  if (startAxis == Axis::Vertical && constraint != Constraint::FixedColumnCount) usedCols = (n + rows - 1) / rows;
  float blockW = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
  float blockH = usedRows * cellSize.y + std::max(0, usedRows - 1) * spacing.y;
  preferred_ = {padding.left + padding.right + blockW, padding.top + padding.bottom + blockH};
  int a = static_cast<int>(childAlignment);
  float x0 = padding.left + Align(a % 3, r.width - padding.left - padding.right, blockW);
  float y0 = padding.top + Align(a / 3, r.height - padding.top - padding.bottom, blockH);
  for (int i = 0; i < n; ++i) {
    // Horizontal fills row by row, vertical column by column. With 3 columns, child 4 goes to
    // column 1, row 1; with 2 vertical rows, child 3 does.
    int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
    int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
    children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Left, x0 + col * (cellSize.x + spacing.x), cellSize.x);
    children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Top, y0 + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

// ---- fitter ----

void ContentSizeFitter::OnEnable() {
  CurrentUi().fitters.push_back(this);
  ++CurrentUi().partsEpoch;
  MarkLayoutDirty();
}
void ContentSizeFitter::OnDisable() {
  MarkLayoutDirty();
  auto& v = CurrentUi().fitters;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  ++CurrentUi().partsEpoch;
}

// Width is fitted before height, because a wrapped text counts its lines in the rect's current
// width and would otherwise report the height for the old one.
void ContentSizeFitter::Fit() {
  RectTransform* rt = Rect();
  if (!rt) return;
  auto fit = [&](FitMode mode, RectAxis axis) {
    // Returns before any size is written, so an unconstrained axis keeps what anchors or a parent
    // group gave it.
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : [&] {
      // The rect's own size is no preference here: only a group, text, image or element counts.
      const GameObject& g = *rt->GetGameObject();
      bool has = Read<LayoutGroup>(g) || Read<Text>(g) || Read<LayoutElement>(g) || Read<Image>(g);
      return has ? LayoutUtility::GetPreferredSize(*rt, axis)
                 : (axis == RectAxis::Horizontal ? rt->Width() : rt->Height());
    }();
    rt->SetSizeWithCurrentAnchors(axis, size);
  };
  fit(horizontalFit, RectAxis::Horizontal);
  fit(verticalFit, RectAxis::Vertical);
}

// ---- rebuild ----

void UiSystem::Layout(const std::vector<LayoutGroup*>& groups, const std::vector<ContentSizeFitter*>& fits) {
  if (groups.empty() && fits.empty()) return;
  // Sorted copies leave the caller's lists as they were. The sort is stable, so components at
  // equal depth keep the order they were given in.
  auto ordered = groups;
  auto fitted = fits;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const LayoutGroup* a, const LayoutGroup* b) { return TreeDepth(*a) > TreeDepth(*b); });
  std::stable_sort(fitted.begin(), fitted.end(), [](const ContentSizeFitter* a, const ContentSizeFitter* b) {
    return TreeDepth(*a) > TreeDepth(*b);
  });
  // Children first, so a parent sees its children's sizes; the second pass re-aligns after fits.
  int passes = fitted.empty() ? 1 : 2;
  for (int pass = 0; pass < passes; ++pass) {
    for (LayoutGroup* g : ordered)
      if (!g->IsDestroyed() && g->IsActiveAndEnabled()) g->CalculateLayout();
    // Fitters run once, between the two passes, so the last step is always an arrangement that
    // sees the fitted sizes.
    if (pass == 0) {
      for (ContentSizeFitter* f : fitted)
        if (!f->IsDestroyed() && f->IsActiveAndEnabled()) f->Fit();
    }
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate() { CurrentUi().RebuildAll(); }

// ---- masks ----

namespace {
// False without a RectTransform, so an active mask that has none refuses every point.
bool InsideOwnRect(const UiBehaviour& b, Vector2 p, const UiCamera* cam) {
  RectTransform* rt = b.Rect();
  return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, p, cam);
}
}  // namespace

// Called from Graphic::Raycast for graphics on the mask's object or below it. An inactive or
// disabled mask accepts any point, so it no longer restricts hits.
bool RectMask2D::IsRaycastLocationValid(Vector2 p, const UiCamera* cam) const {
  return !IsActiveAndEnabled() || InsideOwnRect(*this, p, cam);
}
bool Mask::IsRaycastLocationValid(Vector2 p, const UiCamera* cam) const {
  return !IsActiveAndEnabled() || InsideOwnRect(*this, p, cam);
}
