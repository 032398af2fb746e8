#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>

#include "engine/core/ActivityStamp.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/core/detail/EngineState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/detail/UiSystem.h"

using engine_detail::CurrentUi;

namespace engine_detail {
UiSystem& CurrentUi() { return Ui(CurrentState()); }
UiSystem* TryCurrentUi() {
  EngineState* s = TryCurrentState();
  return s && s->subsystems ? &Ui(*s) : nullptr;
}
}  // namespace engine_detail

Vector2 UiDisplay::Size() { return CurrentUi().display; }
void UiDisplay::SetSize(Vector2 pixels) {
  if (!(pixels.x > 0 && pixels.y > 0)) throw ArgumentOutOfRangeError("pixels", "The display size must be above 0.");
  UiSystem& ui = CurrentUi();
  if (pixels.x == ui.display.x && pixels.y == ui.display.y) return;
  ui.display = pixels;
  ui.MarkAllDirty();
}

// ---- Canvas ----

Canvas::Canvas() = default;
Canvas::Canvas(const Canvas& other)
    : UiBehaviour(other),
      renderMode(other.renderMode),
      worldCamera(other.worldCamera),
      planeDistance(other.planeDistance),
      sortingLayerID(other.sortingLayerID),
      targetDisplay(other.targetDisplay),
      overrideSorting(other.overrideSorting),
      sortingOrder_(other.sortingOrder_) {}
Canvas::~Canvas() = default;

void Canvas::Awake() {
  UiSystem& ui = CurrentUi();
  ui.canvases.push_back(this);
  ui.canvasAt.emplace(GetTransform().Get(), this);
  ++ui.canvasEpoch;
  // A new canvas takes over graphics and layouts from the unit it was made in.
  MarkLayoutDirty();
}

void Canvas::OnEnable() {
  DriveRootRect();
  MarkSwitched();
}
void Canvas::OnDisable() { MarkSwitched(); }

// A root's switch decides its rect and what it draws. A nested canvas's passes read no switch:
// they draw and sort as before (menus switch off the layers under the top one), so its root is
// laid out again and no pass is walked for it.
void Canvas::MarkSwitched() const {
  UiSystem* ui = engine_detail::TryCurrentUi();
  if (!ui) return;
  if (IsRootCanvas()) {
    ui->MarkDirty(GetTransform().Get());
  } else {
    ui->MarkMoved(GetTransform().Get());
  }
}

void Canvas::OnDestroy() {
  UiSystem& ui = CurrentUi();
  // Its graphics and layouts go to the unit above (marked while it is still in the tree), and the
  // pass around it draws what it held.
  MarkLayoutDirty();
  if (const Transform* parent = GetTransform()->ParentPtr()) ui.MarkDirty(parent);
  auto& v = ui.canvases;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  ++ui.canvasEpoch;
  const Transform* at = GetTransform().Get();
  if (auto it = ui.canvasAt.find(at); it != ui.canvasAt.end() && it->second == this) {
    ui.canvasAt.erase(it);
    for (Canvas* c : v)
      if (c->GetTransform().Get() == at) {
        ui.canvasAt.emplace(at, c);
        break;
      }
  }
  for (Graphic* g : graphics_) {
    if (!g) continue;
    g->canvas_ = nullptr;
    g->depth_ = -1;
    g->canvasSlot_ = g->depthSlot_ = -1;
    if (ui.attached.count(g)) ui.orphans.push_back(g);
  }
  for (Graphic* g : byDepth_)
    if (g) g->depthSlot_ = -1;
  graphics_.clear();
  byDepth_.clear();
  holes_ = depthHoles_ = 0;
  ui.ForgetRectangles(this);
}

void Canvas::Register(Graphic* g) {
  const size_t slot = static_cast<size_t>(g->canvasSlot_);
  if (g->canvasSlot_ >= 0 && slot < graphics_.size() && graphics_[slot] == g) return;
  g->canvasSlot_ = static_cast<int>(graphics_.size());
  graphics_.push_back(g);
}

void Canvas::Unregister(Graphic* g) {
  if (g->canvasSlot_ >= 0 && static_cast<size_t>(g->canvasSlot_) < graphics_.size() &&
      graphics_[static_cast<size_t>(g->canvasSlot_)] == g) {
    graphics_[static_cast<size_t>(g->canvasSlot_)] = nullptr;
    ++holes_;
  }
  g->canvasSlot_ = -1;
  if (g->depthSlot_ >= 0 && static_cast<size_t>(g->depthSlot_) < byDepth_.size() &&
      byDepth_[static_cast<size_t>(g->depthSlot_)] == g) {
    byDepth_[static_cast<size_t>(g->depthSlot_)] = nullptr;
    ++depthHoles_;
  }
  g->depthSlot_ = -1;
}

void Canvas::Compact() const {
  auto close = [](std::vector<Graphic*>& list, size_t& holes, int Graphic::*slot) {
    if (!holes) return;
    size_t w = 0;
    for (Graphic* g : list) {
      if (!g) continue;
      g->*slot = static_cast<int>(w);
      list[w++] = g;
    }
    list.resize(w);
    holes = 0;
  };
  close(graphics_, holes_, &Graphic::canvasSlot_);
  close(byDepth_, depthHoles_, &Graphic::depthSlot_);
}

Canvas* Canvas::ParentCanvas() const {
  const Transform* parent = GetTransform()->ParentPtr();
  if (!parent) return nullptr;
  UiSystem& ui = CurrentUi();
  // Kept while no canvas joined or left and no transform changed parent.
  const uint64_t tree = HierarchyStamp::Now();
  if (parentFound_.epoch != ui.canvasEpoch || parentFound_.tree != tree || !parentFound_.known) {
    parentFound_ = {ui.NearestCanvas(parent), tree, ui.canvasEpoch, true};
  }
  return parentFound_.canvas;
}

Canvas* UiSystem::CanvasOn(const Transform* t) const {
  if (canvasAt.empty() || !t) return nullptr;
  auto it = canvasAt.find(t);
  return it == canvasAt.end() || it->second->IsDestroyed() ? nullptr : it->second;
}

// Inlined into its two callers here: every marked transform asks, and most answers come from
// the first slot looked at.
[[gnu::always_inline]] inline Canvas* UiSystem::TopCanvas(const Transform* t, Canvas** nearestFound) {
  // Besides the answer for `t`, the walk gives the one for its parent (the canvas on `t` itself
  // left out): the siblings marked one after another (a resized rect's children) then stop at it.
  Canvas *top = nullptr, *nearest = nullptr, *parentTop = nullptr, *parentNearest = nullptr;
  const Transform* from = t;
  const uint64_t tree = HierarchyStamp::Now();
  for (; t; t = t->ParentPtr()) {
    if (const TopFound& f = topFound_[TopFoundSlot(t)]; f.at == t && f.epoch == canvasEpoch && f.tree == tree) {
      if (t == from) {
        if (nearestFound) *nearestFound = f.nearest;
        return f.top;
      }
      if (f.top) top = parentTop = f.top;
      if (!nearest) nearest = f.nearest;
      if (!parentNearest) parentNearest = f.nearest;
      break;
    }
    if (Canvas* c = CanvasOn(t)) {
      top = c;
      if (!nearest) nearest = c;
      if (t != from) {
        parentTop = c;
        if (!parentNearest) parentNearest = c;
      }
    }
  }
  if (from) {
    // The transform's own answer last: when both share a slot, it is the one asked for next.
    if (const Transform* parent = from->ParentPtr())
      topFound_[TopFoundSlot(parent)] = {parent, tree, canvasEpoch, parentTop, parentNearest};
    topFound_[TopFoundSlot(from)] = {from, tree, canvasEpoch, top, nearest};
  }
  if (nearestFound) *nearestFound = nearest;
  return top;
}

Canvas* UiSystem::TopCanvas(const Transform* t) { return TopCanvas(t, nullptr); }

Canvas* UiSystem::NearestCanvas(const Transform* t) const {
  for (; t; t = t->ParentPtr())
    if (Canvas* c = CanvasOn(t)) return c;
  return nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->ParentCanvas()) c = p;
  return const_cast<Canvas*>(c);
}

int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* p = c->ParentCanvas();
    if (!p) break;
    c = p;
  }
  return c->sortingOrder_;
}

int Canvas::EffectiveSortingLayer() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* p = c->ParentCanvas();
    if (!p) break;
    c = p;
  }
  return c->sortingLayerID;
}

float Canvas::ScaleFactor() const { return RootCanvas()->scaleFactor_; }
RenderMode Canvas::EffectiveRenderMode() const { return RootCanvas()->renderMode; }

const UiCamera* Canvas::EventCamera() const {
  const Canvas* root = RootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera.Get();
}

void Canvas::DriveRootRect() {
  if (!IsRootCanvas()) return;
  RectTransform* rt = Rect();
  if (!rt) return;
  Vector2 display = CurrentUi().display;
  float factor = 1.0f;
  if (Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
    factor = scaler->FactorFor(display);
  }
  scaleFactor_ = factor;
  // A world-space canvas is placed by its owner; a camera canvas without a camera acts as an overlay.
  if (renderMode == RenderMode::WorldSpace) return;
  const UiCamera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  Vector2 size{display.x / factor, display.y / factor};
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  // Written only when they differ, so an unchanged display and camera change nothing.
  auto place = [rt](Vector3 position, Quaternion rotation, float scale) {
    const Transform* parent = rt->ParentPtr();
    const Vector3 local = parent ? parent->InverseTransformPoint(position) : position;
    const Vector3 at = rt->LocalPosition();
    if (at.x != local.x || at.y != local.y || at.z != local.z) rt->SetPosition(position);
    const Quaternion q = rotation.Normalized();
    const Quaternion want = parent ? Quaternion::Normalize(Quaternion::Inverse(parent->Rotation()) * q) : q;
    const Quaternion has = rt->LocalRotation();
    if (has.x != want.x || has.y != want.y || has.z != want.z || has.w != want.w) rt->SetRotation(rotation);
    const Vector3 s = rt->LocalScale();
    if (s.x != scale || s.y != scale || s.z != scale) rt->SetLocalScale({scale, scale, scale});
  };
  if (cam) {
    Vector3 centre = cam->ScreenToWorldPoint({display.x / 2, display.y / 2, planeDistance});
    Vector3 left = cam->ScreenToWorldPoint({0, display.y / 2, planeDistance});
    Vector3 right = cam->ScreenToWorldPoint({display.x, display.y / 2, planeDistance});
    place(centre, cam->CameraRotation(), Vector3::Distance(left, right) / size.x);
  } else {
    place({display.x / 2, display.y / 2, 0}, Quaternion::Identity(), factor);
  }
}

void Canvas::ForceUpdateCanvases() { CurrentUi().RebuildAll(); }

// ---- CanvasScaler ----

float CanvasScaler::FactorFor(Vector2 display) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 1.0f;
  float lw = std::log2(display.x / referenceResolution.x);
  float lh = std::log2(display.y / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::pow(2.0f, lw + (lh - lw) * m);
}

// ---- CanvasGroup ----

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
void CanvasGroup::Awake() {
  CurrentUi().groups.push_back(this);
  ++CurrentUi().partsEpoch;
  MarkBelow();
}
void CanvasGroup::OnDestroy() {
  MarkBelow();
  auto& v = CurrentUi().groups;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  ++CurrentUi().partsEpoch;
}

void CanvasGroup::MarkBelow() const {
  if (UiSystem* ui = engine_detail::TryCurrentUi()) ui->MarkSubtree(GetTransform().Get());
}

uint64_t CanvasGroup::LayoutSignature() const {
  return UiSignature().Add(Enabled()).Add(blocksRaycasts).Add(ignoreParentGroups).value;
}

void CanvasScaler::OnDestroy() { MarkLayoutDirty(); }

uint64_t CanvasScaler::LayoutSignature() const {
  return UiSignature()
      .Add(Enabled())
      .Add(static_cast<int>(uiScaleMode))
      .Add(referenceResolution)
      .Add(matchWidthOrHeight)
      .Add(scaleFactor)
      .value;
}

uint64_t Canvas::LayoutSignature() const {
  UiSignature sig;
  // Of a nested canvas, layout and passes read only whether it sorts on its own (a change there is
  // also seen by the sorting check, which marks the passes it moves between).
  if (!IsRootCanvas()) return sig.Add(false).Add(overrideSorting).value;
  // A camera canvas without a camera is laid out and hit as an overlay.
  const bool cameraLess = renderMode == RenderMode::ScreenSpaceCamera && !worldCamera;
  sig.Add(true)
      .Add(Enabled())
      .Add(static_cast<int>(cameraLess ? RenderMode::ScreenSpaceOverlay : renderMode))
      .Add(worldCamera.Get())
      .Add(planeDistance)
      .Add(overrideSorting)
      .Add(sortingLayerID);
  // A root's place comes from its parents (world space) or its camera, neither of which reports.
  const Transform& t = *GetTransform();
  sig.Add(t.Position()).Add(t.Rotation()).Add(t.LossyScale());
  if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
    Vector2 d = CurrentUi().display;
    sig.Add(worldCamera->CameraPosition())
        .Add(worldCamera->CameraRotation())
        .Add(worldCamera->ScreenToWorldPoint({0, d.y / 2, planeDistance}))
        .Add(worldCamera->ScreenToWorldPoint({d.x, d.y / 2, planeDistance}));
  }
  return sig.value;
}

CanvasGroup::Effect CanvasGroup::Of(const GameObject& obj) {
  Effect e;
  const auto& groups = CurrentUi().groups;
  if (groups.empty()) return e;
  for (const Transform* t = obj.GetTransform().Get(); t; t = t->ParentPtr()) {
    bool stop = false;
    for (const CanvasGroup* g : groups) {
      if (g->GetTransform().Get() != t || !g->Enabled() || g->IsDestroyed()) continue;
      e.alpha *= g->alpha_;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return e;
}

// ---- rebuild ----

namespace {
bool IsUnder(const Transform* t, const Transform* root) {
  for (; t; t = t->ParentPtr())
    if (t == root) return true;
  return false;
}

}  // namespace

void UiSystem::Mark(const Transform* t, bool order) {
  if (rebuildingRoot_ && IsUnder(t, rebuildingRoot_)) {
    rebuildChanged_ = true;
    rebuildOrder_ = rebuildOrder_ || order;
    return;
  }
  Canvas* nearest = nullptr;
  if (Canvas* top = TopCanvas(t, &nearest)) {
    top->layoutDirty_ = true;
    if (order) nearest->passDirty_ = true;
    return;
  }
  if (rebuildingLoose_) {
    rebuildChanged_ = true;
  } else {
    looseDirty = true;
  }
  // Outside every canvas: what changed may hold canvases (a parent moved, a group above them). A
  // transform without children holds none (one on it would have been found above): objects being
  // built, before they join a canvas, mark many of those.
  if (t && t->ChildCount() == 0) return;
  for (Canvas* c : canvases) {
    if ((c->layoutDirty_ && (c->orderDirty_ || !order)) || !IsUnder(c->GetTransform().Get(), t)) continue;
    c->layoutDirty_ = true;
    c->orderDirty_ = c->orderDirty_ || order;
  }
}

void UiSystem::MarkSubtree(const Transform* t) {
  MarkDirty(t);
  if (!t || t->ChildCount() == 0) return;  // the canvas on `t` itself is the nearest: marked
  for (Canvas* c : canvases)
    if (!c->passDirty_ && !c->IsDestroyed() && IsUnder(c->GetTransform().Get(), t)) c->passDirty_ = true;
}

void UiSystem::MarkAllDirty() {
  looseDirty = true;
  for (Canvas* c : canvases) c->layoutDirty_ = c->orderDirty_ = true;
}

void UiSystem::Watch(const UiBehaviour* b, bool order) {
  if (!recording_) return;
  if (b->watchEpoch_ == watchEpoch_) {
    // Already read by layout: it may decide order as well.
    if (order)
      for (UiWatch& w : *recording_)
        if (w.item == b) w.order = true;
    return;
  }
  const_cast<UiBehaviour*>(b)->watchEpoch_ = watchEpoch_;
  // A reference that has not expired still refers to the item at that address (its storage is
  // not reused while the reference exists), so it stands for a new one.
  if (lastWatchedAt_ < lastWatched_.size() && lastWatched_[lastWatchedAt_].item == b &&
      !lastWatched_[lastWatchedAt_].alive.expired()) {
    recording_->push_back({b, std::move(lastWatched_[lastWatchedAt_].alive), 0, order});
    ++lastWatchedAt_;
    return;
  }
  recording_->push_back({b, b->shared_from_this(), 0, order});
}

bool UiSystem::Changed(const std::vector<UiWatch>& watched) const {
  for (const UiWatch& w : watched)
    if (w.alive.expired() || w.item->IsDestroyed() || w.item->LayoutSignature() != w.signature) return true;
  return false;
}

void UiSystem::RebuildLayout() { Rebuild(); }

bool UiSystem::LayoutPending(const Transform* t) {
  if (Canvas* top = TopCanvas(t)) return top->layoutDirty_ || Changed(top->watched_);
  return looseDirty || Changed(looseWatched);
}

void UiSystem::RebuildAll() {
  MarkAllDirty();
  Rebuild();
}

// Graphics moved under another canvas since they registered follow it; the canvas they join is
// laid out again too.
void UiSystem::Rehome(Canvas& c) {
  c.Compact();
  auto graphics = c.graphics_;
  for (Graphic* g : graphics) {
    Canvas* now = NearestCanvas(g->GetTransform().Get());
    if (now == &c) continue;
    c.Unregister(g);
    g->canvas_ = now;
    if (now) {
      now->Register(g);
      MarkDirty(now->GetTransform().Get());
    } else {
      orphans.push_back(g);
      looseDirty = true;
    }
  }
}

Canvas* UiSystem::PassHead(Canvas* c) const {
  while (!c->overrideSorting)
    if (Canvas* above = c->ParentCanvas()) {
      c = above;
    } else {
      break;
    }
  return c;
}

void UiSystem::CheckSorting(Canvas& c) {
  const int8_t now = c.overrideSorting ? 1 : 0;
  if (c.seenOverride_ == now) return;
  c.seenOverride_ = now;
  c.passDirty_ = true;
  c.RootCanvas()->layoutDirty_ = true;
  if (Canvas* above = c.ParentCanvas()) above->passDirty_ = true;
}

void UiSystem::CheckWatched(Canvas& root) {
  const Transform* rootTransform = root.GetTransform().Get();
  for (const UiWatch& w : root.watched_) {
    // A part that is gone marked what it reached when it went.
    const bool gone = w.alive.expired() || w.item->IsDestroyed();
    if (!gone && w.item->LayoutSignature() == w.signature) continue;
    root.layoutDirty_ = true;
    if (gone || !w.order) continue;
    const auto* group = dynamic_cast<const CanvasGroup*>(w.item);
    const Transform* at = group ? group->GetTransform().Get() : nullptr;
    if (at && IsUnder(at, rootTransform)) {
      MarkSubtree(at);
    } else {
      root.orderDirty_ = true;
      return;
    }
  }
}

void UiSystem::Rebuild() {
  // Settings held in public fields: compared with what the last rebuild read.
  if (!looseDirty && Changed(looseWatched)) looseDirty = true;
  // The list lives on between frames, so that a layout step allocates nothing (a step started from
  // within this one finds it taken and makes its own).
  struct Lend {
    std::vector<Canvas*>& home;
    std::vector<Canvas*> list;
    explicit Lend(std::vector<Canvas*>& h) : home(h), list(std::move(h)) { list.clear(); }
    ~Lend() { home = std::move(list); }
  } lent(roots_);
  std::vector<Canvas*>& roots = lent.list;
  for (Canvas* c : canvases) {
    if (c->IsDestroyed()) continue;
    CheckSorting(*c);
    if (!c->IsRootCanvas()) continue;
    if (!c->orderDirty_) CheckWatched(*c);
    roots.push_back(c);
  }
  bool any = looseDirty;
  for (const Canvas* c : roots) any = any || c->layoutDirty_;
  if (!any) return;
  // Graphics change canvas only with the tree: those of the marked passes are looked at. While no
  // pass is marked and no root's order is dirty (frames that only move things), none is.
  bool anyPass = false;
  for (Canvas* c : canvases)
    if (!c->IsDestroyed() && c->passDirty_) {
      PassHead(c)->walk_ = true;
      anyPass = true;
    }
  bool anyOrder = false;
  for (const Canvas* c : roots) anyOrder = anyOrder || c->orderDirty_;
  if (anyPass || anyOrder) {
    for (Canvas* c : canvases)
      if (!c->IsDestroyed() && (c->RootCanvas()->orderDirty_ || PassHead(c)->walk_)) Rehome(*c);
    for (Canvas* c : canvases) c->walk_ = false;
  }
  // Graphics made before the canvas above them find it now.
  const uint64_t tree = HierarchyStamp::Now();
  if (!orphans.empty() && (!orphansSearched_ || orphansTree_ != tree || orphansEpoch_ != canvasEpoch)) {
    orphansSearched_ = true;
    orphansTree_ = tree;
    orphansEpoch_ = canvasEpoch;
    auto waiting = std::move(orphans);
    orphans.clear();
    for (Graphic* g : waiting) {
      if (Canvas* now = NearestCanvas(g->GetTransform().Get())) {
        g->canvas_ = now;
        now->Register(g);
        MarkDirty(now->GetTransform().Get());
      } else {
        orphans.push_back(g);
      }
    }
  }
  if (looseDirty) RebuildUnit(nullptr);
  for (Canvas* c : roots)
    if (c->layoutDirty_ && !c->IsDestroyed()) RebuildUnit(c);
}

const UiSystem::UnitParts& UiSystem::PartsOf(Canvas* root) {
  UnitParts& parts = unitParts_[root];
  const uint64_t tree = HierarchyStamp::Now();
  // The loose unit's parts also hang on which canvases are destroyed (a destroyed canvas no longer
  // holds what is under it), which no stamp follows: those are looked for every time.
  if (root && parts.known && parts.tree == tree && parts.canvasEpoch == canvasEpoch && parts.partsEpoch == partsEpoch)
    return parts;
  const Transform* rootTransform = root ? root->GetTransform().Get() : nullptr;
  auto inUnit = [&](const Component& c) {
    return root ? IsUnder(c.GetTransform().Get(), rootTransform) : NearestCanvas(c.GetTransform().Get()) == nullptr;
  };
  parts = UnitParts{tree, canvasEpoch, partsEpoch, true, {}, {}, {}, {}, {}};
  for (LayoutGroup* g : layoutGroups)
    if (inUnit(*g)) parts.layouts.push_back(g);
  for (ContentSizeFitter* f : fitters)
    if (inUnit(*f)) parts.fits.push_back(f);
  if (root) {
    for (Canvas* c : canvases)
      if (IsUnder(c->GetTransform().Get(), rootTransform)) parts.members.push_back(c);
    for (CanvasGroup* g : groups) {
      const Transform* at = g->GetTransform().Get();
      if (IsUnder(at, rootTransform) || IsUnder(rootTransform, at)) parts.groups.push_back(g);
    }
  }
  return parts;
}

const UiSystem::UnitParts& UiSystem::PartsAgain(Canvas* root, const UnitParts& had) {
  // The entry found before is where the registry keeps it; it stands while its stamps do.
  if (root && had.known && had.tree == HierarchyStamp::Now() && had.canvasEpoch == canvasEpoch &&
      had.partsEpoch == partsEpoch)
    return had;
  return PartsOf(root);
}

void UiSystem::RebuildUnit(Canvas* root) {
  const Transform* rootTransform = root ? root->GetTransform().Get() : nullptr;
  std::vector<UiWatch>& watched = root ? root->watched_ : looseWatched;
  lastWatched_.swap(watched);
  lastWatchedAt_ = 0;
  watched.clear();
  ++watchEpoch_;
  recording_ = &watched;
  rebuildingRoot_ = rootTransform;
  rebuildingLoose_ = !root;
  rebuildChanged_ = false;
  rebuildOrder_ = false;

  // The lists live on in the scratch between rebuilds, so that a rebuild allocates nothing.
  UnitScratch scratch = std::move(scratch_);
  auto live = [](const auto& from, auto& to) {
    to.clear();
    for (auto* part : from)
      if (!part->IsDestroyed()) to.push_back(part);
  };
  const UnitParts* parts = &PartsOf(root);
  live(parts->layouts, scratch.layouts);
  live(parts->fits, scratch.fits);
  for (LayoutGroup* g : scratch.layouts) Watch(g);
  for (ContentSizeFitter* f : scratch.fits) Watch(f);
  Layout(scratch.layouts, scratch.fits);
  if (root) {
    // Looked up again: the layout may have changed the tree or the registries.
    parts = &PartsAgain(root, *parts);
    live(parts->members, scratch.members);
    // When nothing ran but the drive's look-up, the scaler it found is the one standing.
    const bool quiet = RebuildCanvases(*root, scratch.members, parts->drive);
    Ref<CanvasScaler> found;
    if (!quiet) found = root->GetComponent<CanvasScaler>();
    const CanvasScaler* scaler = quiet ? parts->drive.reads.scaler : found.Get();
    // Canvas groups in the unit and above its root decide what its graphics' hit tests keep.
    live(PartsAgain(root, *parts).groups, scratch.groups);
    if (!TakeLastWatched(*root, scratch.members, scaler, scratch.groups)) {
      for (Canvas* c : scratch.members) Watch(c, c == root);
      if (scaler) Watch(scaler);
      for (CanvasGroup* g : scratch.groups) Watch(g, true);
    }
  }
  scratch_ = std::move(scratch);
  recording_ = nullptr;
  lastWatched_.clear();
  rebuildingRoot_ = nullptr;
  rebuildingLoose_ = false;
  for (UiWatch& w : watched) w.signature = w.item->LayoutSignature();
  // A rebuild that moved or resized something may read different sizes when run again (a text
  // wraps in the width its group just gave it): the next frame lays the unit out once more, until
  // a rebuild changes nothing, as rebuilding every frame would.
  if (root) {
    root->layoutDirty_ = rebuildChanged_;
    root->orderDirty_ = rebuildOrder_;
  } else {
    looseDirty = rebuildChanged_;
  }
  rebuildChanged_ = false;
  rebuildOrder_ = false;
}

namespace {
// parent * TRS(t, q, s) for an affine parent (last row 0 0 0 1): the same products, summed in the
// same order, as the full 4 x 4 steps, less the terms that are zero.
Matrix4x4 Compose(const Matrix4x4& parent, Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 local = Matrix4x4::Rotate(q);
  const float scale[3] = {s.x, s.y, s.z}, move[3] = {t.x, t.y, t.z};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) local.m[i][j] *= scale[j];
    local.m[i][3] = move[i];
  }
  Matrix4x4 out;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 3; ++k) sum += parent.m[i][k] * local.m[k][j];
      if (j == 3) sum += parent.m[i][3];
      out.m[i][j] = sum;
    }
  return out;
}
}  // namespace

void UiWalkPose::Ensure() const {
  if (known) return;
  if (parent) {
    parent->Ensure();
    const Quaternion local = at->LocalRotation();
    rotation = Quaternion::Normalize(parent->rotation * local);
    world = Compose(parent->world, at->LocalPosition(), local, at->LocalScale());
  } else {
    rotation = at->Rotation();
    world = at->LocalToWorldMatrix();
  }
  known = true;
}

// Collects the graphics of a canvas in tree order, descending into nested canvases that share
// its sorting (they draw in the same pass), and refreshes their hit caches on the way.
void UiSystem::DrawOrder(const UiWalkPose& at, const UiCamera* camera, std::vector<Graphic*>& out) {
  const GameObject& g = *at.at->GetGameObject();
  if (!g.ActiveInHierarchy()) return;
  auto add = [&](Graphic* graphic) {
    graphic->RefreshCache(at, camera);
    out.push_back(graphic);
  };
  if (const RectTransform* rt = RectTransform::Of(at.at)) {
    // The rect knows its attached graphics; several on one object draw in component order.
    const std::vector<Graphic*>& own = rt->graphics_;
    if (own.size() == 1) {
      add(own.front());
    } else if (!own.empty()) {
      for (const Ref<Component>& c : g.Components())
        if (std::find(own.begin(), own.end(), c.Get()) != own.end()) add(static_cast<Graphic*>(c.Get()));
    }
  } else if (!attached.empty()) {
    // Attached graphics are the enabled ones; the set spares a cast per component.
    for (const Ref<Component>& c : g.Components())
      if (attached.count(c.Get())) add(static_cast<Graphic*>(c.Get()));
  }
  for (const Ref<Transform>& child : at.at->Children()) {
    // A hidden subtree draws nothing: it is passed before any look-up.
    if (!child->GetGameObject()->ActiveInHierarchy()) continue;
    Canvas* nested = CanvasOn(child.Get());
    if (nested && nested->overrideSorting) continue;
    UiWalkPose next{child.Get(), &at, std::max(at.newest, child->Version()), at.blocks};
    if (!groupsAt_.empty()) {
      if (auto it = groupsAt_.find(child.Get()); it != groupsAt_.end()) {
        next.blocks = (it->second.ignoreParents || next.blocks) && it->second.blocks;
      }
    }
    DrawOrder(next, camera, out);
  }
}

void UiSystem::RefreshRectangles(const std::vector<Canvas*>& members, const UiCamera* camera) {
  // Seen through a camera, or without a rect, a graphic keeps no rectangle.
  if (camera) return;
  // The poses from a pass's first canvas down to the last graphic reworked: graphics next to each
  // other in draw order share most of their path, which is worked out once (a deque keeps the
  // poses where they are as it grows).
  std::vector<const Transform*> path, chainPath;
  std::deque<UiWalkPose> chain;
  for (const Canvas* c : members) {
    // The pose as the draw-order walk reaches it: from the canvas its pass starts at, down.
    const Canvas* start = c;
    while (!start->overrideSorting)
      if (Canvas* above = NearestCanvas(start->GetTransform()->ParentPtr())) {
        start = above;
      } else {
        break;
      }
    const Transform* top = start->GetTransform().Get();
    for (Graphic* g : c->GraphicsByDepth()) {
      const Transform* t = g->GetTransform().Get();
      if (!t || !RectTransform::Of(t)) continue;
      // Unchanged when nothing on the path up to the scene root was written since.
      const uint64_t newest = t->ChainVersion();
      if (g->rectangleStamp_ != Graphic::kNoRectangle && newest <= g->rectangleStamp_) continue;
      path.clear();
      for (const Transform* p = t; p; p = p->ParentPtr()) {
        path.push_back(p);
        if (p == top) break;
      }
      if (path.back() != top) continue;  // moved out of its canvas: the order rebuild follows
      std::reverse(path.begin(), path.end());
      size_t shared = 0;
      while (shared < path.size() && shared < chainPath.size() && path[shared] == chainPath[shared]) ++shared;
      chain.resize(shared, UiWalkPose{nullptr, nullptr, 0, true});
      chainPath.resize(shared);
      for (size_t i = shared; i < path.size(); ++i) {
        const UiWalkPose* parent = chain.empty() ? nullptr : &chain.back();
        const uint64_t stamp = parent ? std::max(parent->newest, path[i]->Version()) : path[i]->ChainVersion();
        chain.emplace_back(path[i], parent, stamp, true);
        chainPath.push_back(path[i]);
      }
      // Blocking and filters stand as the last order rebuild left them.
      chain.back().blocks = g->groupBlocks_;
      g->RefreshCache(chain.back(), camera);
      chain.back().blocks = true;
    }
  }
}

void UiSystem::OweRectangles(Canvas& root) {
  if (std::find(rectanglesOwed.begin(), rectanglesOwed.end(), &root) != rectanglesOwed.end()) return;
  rectanglesOwed.push_back(&root);
  ++owedAnywhere;
}

void UiSystem::ForgetRectangles(const Canvas* root) {
  auto it = std::find(rectanglesOwed.begin(), rectanglesOwed.end(), root);
  if (it == rectanglesOwed.end()) return;
  rectanglesOwed.erase(it);
  --owedAnywhere;
}

void engine_detail::SettleOwedRectangles() {
  if (UiSystem::owedAnywhere.load(std::memory_order_relaxed) == 0) return;
  if (UiSystem* ui = TryCurrentUi(); ui && !ui->rectanglesOwed.empty()) ui->SettleRectangles();
}

void UiSystem::SettleRectangles() {
  std::vector<Canvas*> roots;
  roots.swap(rectanglesOwed);
  owedAnywhere -= roots.size();
  std::vector<Canvas*> members;
  for (Canvas* root : roots) {
    const Transform* rootTransform = root->GetTransform().Get();
    members.clear();
    for (Canvas* m : canvases)
      if (!m->IsDestroyed() && IsUnder(m->GetTransform().Get(), rootTransform)) members.push_back(m);
    RefreshRectangles(members, root->EventCamera());
  }
}

bool UiSystem::DriveRoot(Canvas& root, RootDrive& drive) {
  const Transform* rect = root.Rect();
  const bool overlay = root.renderMode == RenderMode::ScreenSpaceOverlay ||
                       (root.renderMode == RenderMode::ScreenSpaceCamera && !root.worldCamera);
  if (!rect || !overlay) {
    drive.still = drive.looked = false;
    root.DriveRootRect();
    return false;
  }
  // Everything the drive reads: the display, the scaler's settings, the root's place in the tree
  // and the newest write on its chain (its own pose, anchors, pivot and size, its parents' poses).
  const CanvasScaler* sc = nullptr;
  Ref<CanvasScaler> found;
  if (drive.looked && drive.lookedUp == ActivityStamp::Now() && drive.reads.rect == rect) {
    sc = drive.reads.scaler;
  } else {
    found = root.GetComponent<CanvasScaler>();
    sc = found.Get();
  }
  RootDrive::Reads now;
  now.rect = rect;
  now.tree = HierarchyStamp::Now();
  now.canvasEpoch = canvasEpoch;
  now.chain = rect->ChainVersion();
  now.display[0] = std::bit_cast<uint32_t>(display.x);
  now.display[1] = std::bit_cast<uint32_t>(display.y);
  now.renderMode = static_cast<uint8_t>(root.renderMode);
  now.scaler = sc;
  if (sc) {
    now.scalerOn = sc->Enabled();
    now.scaleMode = static_cast<uint8_t>(sc->uiScaleMode);
    now.scaling[0] = std::bit_cast<uint32_t>(sc->referenceResolution.x);
    now.scaling[1] = std::bit_cast<uint32_t>(sc->referenceResolution.y);
    now.scaling[2] = std::bit_cast<uint32_t>(sc->matchWidthOrHeight);
    now.scaling[3] = std::bit_cast<uint32_t>(sc->scaleFactor);
  }
  const uint64_t lookedUp = ActivityStamp::Now();
  if (drive.still && drive.reads == now) {
    drive.lookedUp = lookedUp;
    drive.looked = true;
    return true;
  }
  root.DriveRootRect();
  // A drive that wrote something may write again from what it wrote (a position read back
  // through the parent): only one that wrote nothing is known to write nothing next time. What it
  // ran may have changed the components, so the scaler is looked up again next time.
  drive.reads = now;
  drive.still = rect->ChainVersion() == now.chain && HierarchyStamp::Now() == now.tree;
  drive.looked = false;
  return false;
}

bool UiSystem::TakeLastWatched(const Canvas& root, const std::vector<Canvas*>& members, const CanvasScaler* scaler,
                               const std::vector<CanvasGroup*>& groups) {
  // Only before anything else was recorded: a part recorded already would be passed over.
  if (!recording_ || !recording_->empty() || lastWatchedAt_ != 0) return false;
  const std::vector<UiWatch>& last = lastWatched_;
  if (last.size() != members.size() + (scaler ? 1 : 0) + groups.size()) return false;
  size_t i = 0;
  auto same = [&](const UiBehaviour* item, bool order) {
    const UiWatch& w = last[i++];
    return w.item == item && w.order == order && !w.alive.expired();
  };
  for (const Canvas* c : members)
    if (!same(c, c == &root)) return false;
  if (scaler && !same(scaler, false)) return false;
  for (const CanvasGroup* g : groups)
    if (!same(g, true)) return false;
  recording_->swap(lastWatched_);
  return true;
}

bool UiSystem::RebuildCanvases(Canvas& root, const std::vector<Canvas*>& members, RootDrive& drive) {
  bool quiet = root.IsActiveAndEnabled() && DriveRoot(root, drive);
  const bool full = root.orderDirty_ || rebuildOrder_;
  rebuildOrder_ = false;
  if (full) {
    // The walk below reworks every drawn graphic's rectangle.
    ForgetRectangles(&root);
    OrderPasses(root, members, nullptr);
    quiet = false;
  } else {
    dirtyHeads_.clear();
    for (Canvas* c : members) {
      if (!c->passDirty_) continue;
      Canvas* head = PassHead(c);
      if (!head->walk_) {
        head->walk_ = true;
        dirtyHeads_.push_back(head);
      }
    }
    if (!dirtyHeads_.empty()) {
      OrderPasses(root, members, &dirtyHeads_);
      quiet = false;
    }
    for (Canvas* head : dirtyHeads_) head->walk_ = false;
    // Rectangles of the passes not walked: seen through a camera, a graphic keeps none to owe.
    if (!root.EventCamera()) OweRectangles(root);
  }
  for (Canvas* c : members) c->passDirty_ = false;
  return quiet;
}

void UiSystem::OrderPasses(Canvas& root, const std::vector<Canvas*>& members, const std::vector<Canvas*>* heads) {
  // The canvases whose graphics a walk below reaches: every member, or those of the walked passes.
  auto redone = [&](Canvas* c) { return !heads || PassHead(c)->walk_; };
  for (Canvas* c : members)
    if (redone(c))
      for (Graphic* g : c->Graphics()) g->depth_ = -1;
  groupsAt_.clear();
  for (const CanvasGroup* cg : groups) {
    if (!cg->Enabled() || cg->IsDestroyed()) continue;
    GroupMark& mark = groupsAt_[cg->GetTransform().Get()];
    mark.blocks = mark.blocks && cg->blocksRaycasts;
    mark.ignoreParents = mark.ignoreParents || cg->ignoreParentGroups;
  }
  const UiCamera* camera = root.EventCamera();
  std::vector<Graphic*> order;
  for (Canvas* c : members) {
    if (!c->GetGameObject()->ActiveInHierarchy()) continue;
    if (c != &root && !c->overrideSorting) continue;
    if (heads && !c->walk_) continue;
    order.clear();
    const Transform& t = *c->GetTransform();
    DrawOrder({&t, nullptr, t.ChainVersion(), CanvasGroup::Of(*t.GetGameObject()).blocksRaycasts}, camera, order);
    for (size_t i = 0; i < order.size(); ++i) order[i]->depth_ = static_cast<int>(i);
  }
  for (Canvas* c : members) {
    if (!redone(c)) continue;
    for (Graphic* g : c->byDepth_)
      if (g) g->depthSlot_ = -1;
    c->byDepth_.clear();
    c->depthHoles_ = 0;
    for (Graphic* g : c->Graphics())
      if (g->depth_ >= 0) c->byDepth_.push_back(g);
    std::stable_sort(c->byDepth_.begin(), c->byDepth_.end(),
                     [](const Graphic* a, const Graphic* b) { return a->depth_ > b->depth_; });
    for (size_t i = 0; i < c->byDepth_.size(); ++i) c->byDepth_[i]->depthSlot_ = static_cast<int>(i);
  }
}
