#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/detail/EngineState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/UiSystem.h"

using engine_detail::CurrentUi;

namespace engine_detail {
UiSystem& CurrentUi() { return Ui(CurrentState()); }
}  // namespace engine_detail

Vector2 UiDisplay::Size() { return CurrentUi().display; }
void UiDisplay::SetSize(Vector2 pixels) {
  if (!(pixels.x > 0 && pixels.y > 0)) throw ArgumentOutOfRangeError("pixels", "The display size must be above 0.");
  CurrentUi().display = pixels;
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

void Canvas::Awake() { CurrentUi().canvases.push_back(this); }

void Canvas::OnEnable() { DriveRootRect(); }
void Canvas::OnDisable() {}

void Canvas::OnDestroy() {
  auto& v = CurrentUi().canvases;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  UiSystem& ui = CurrentUi();
  for (Graphic* g : graphics_) {
    g->canvas_ = nullptr;
    g->depth_ = -1;
    if (ui.attached.count(g)) ui.orphans.push_back(g);
  }
  graphics_.clear();
  byDepth_.clear();
}

void Canvas::Register(Graphic* g) {
  if (std::find(graphics_.begin(), graphics_.end(), g) == graphics_.end()) graphics_.push_back(g);
}

void Canvas::Unregister(Graphic* g) {
  graphics_.erase(std::remove(graphics_.begin(), graphics_.end(), g), graphics_.end());
  byDepth_.erase(std::remove(byDepth_.begin(), byDepth_.end(), g), byDepth_.end());
}

namespace {
Canvas* ParentCanvas(const Canvas& c) { return CurrentUi().NearestCanvas(c.GetTransform()->ParentPtr()); }
}  // namespace

Canvas* UiSystem::CanvasOn(const Transform* t) const {
  for (Canvas* c : canvases)
    if (c->GetTransform().Get() == t && !c->IsDestroyed()) return c;
  return nullptr;
}

Canvas* UiSystem::NearestCanvas(const Transform* t) const {
  for (; t; t = t->ParentPtr())
    if (Canvas* c = CanvasOn(t)) return c;
  return nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::RootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = ParentCanvas(*c)) c = p;
  return const_cast<Canvas*>(c);
}

int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* p = ParentCanvas(*c);
    if (!p) break;
    c = p;
  }
  return c->sortingOrder_;
}

int Canvas::EffectiveSortingLayer() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* p = ParentCanvas(*c);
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
  if (cam) {
    Vector3 centre = cam->ScreenToWorldPoint({display.x / 2, display.y / 2, planeDistance});
    Vector3 left = cam->ScreenToWorldPoint({0, display.y / 2, planeDistance});
    Vector3 right = cam->ScreenToWorldPoint({display.x, display.y / 2, planeDistance});
    float scale = Vector3::Distance(left, right) / size.x;
    rt->SetPosition(centre);
    rt->SetRotation(cam->CameraRotation());
    rt->SetLocalScale({scale, scale, scale});
  } else {
    rt->SetPosition({display.x / 2, display.y / 2, 0});
    rt->SetRotation(Quaternion::Identity());
    rt->SetLocalScale({factor, factor, factor});
  }
}

void Canvas::ForceUpdateCanvases() { CurrentUi().RebuildCanvases(); }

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
void CanvasGroup::Awake() { CurrentUi().groups.push_back(this); }
void CanvasGroup::OnDestroy() {
  auto& v = CurrentUi().groups;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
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
// Assigns depths in tree order to the graphics of `canvas`, descending into nested canvases that
// share its sorting (they draw in the same pass).
void DrawOrder(const UiSystem& ui, const Transform& t, std::vector<Graphic*>& out) {
  const GameObject& g = *t.GetGameObject();
  if (!g.ActiveInHierarchy()) return;
  for (const Ref<Component>& c : g.Components()) {
    // Attached graphics are the enabled ones; the set spares a cast per component.
    if (ui.attached.count(c.Get())) out.push_back(static_cast<Graphic*>(c.Get()));
  }
  for (const Ref<Transform>& child : t.Children()) {
    Canvas* nested = ui.CanvasOn(child.Get());
    if (nested && nested->overrideSorting) continue;
    DrawOrder(ui, *child, out);
  }
}
}  // namespace

void UiSystem::RebuildCanvases() {
  auto canvases = this->canvases;
  for (Canvas* c : canvases) {
    if (c->IsDestroyed()) continue;
    if (c->IsActiveAndEnabled()) c->DriveRootRect();
    // Graphics moved under another canvas since they registered follow it.
    auto graphics = c->graphics_;
    for (Graphic* g : graphics) {
      Canvas* now = NearestCanvas(g->GetTransform().Get());
      if (now != c) {
        c->Unregister(g);
        g->canvas_ = now;
        if (now) {
          now->Register(g);
        } else {
          orphans.push_back(g);
        }
      }
    }
  }
  // Graphics made before the canvas above them find it now.
  if (!orphans.empty()) {
    auto waiting = std::move(orphans);
    orphans.clear();
    for (Graphic* g : waiting) {
      if (Canvas* now = NearestCanvas(g->GetTransform().Get())) {
        g->canvas_ = now;
        now->Register(g);
      } else {
        orphans.push_back(g);
      }
    }
  }
  for (Canvas* c : canvases) {
    if (c->IsDestroyed()) continue;
    for (Graphic* g : c->graphics_) g->depth_ = -1;
  }
  for (Canvas* c : canvases) {
    if (c->IsDestroyed() || !c->GetGameObject()->ActiveInHierarchy()) continue;
    if (!c->IsRootCanvas() && !c->overrideSorting) continue;
    std::vector<Graphic*> order;
    DrawOrder(*this, *c->GetTransform(), order);
    for (size_t i = 0; i < order.size(); ++i) order[i]->depth_ = static_cast<int>(i);
  }
  for (Canvas* c : canvases) {
    if (c->IsDestroyed()) continue;
    c->byDepth_.clear();
    for (Graphic* g : c->graphics_) {
      if (g->depth_ < 0) continue;
      g->RefreshCache();
      c->byDepth_.push_back(g);
    }
    std::stable_sort(c->byDepth_.begin(), c->byDepth_.end(),
                     [](const Graphic* a, const Graphic* b) { return a->depth_ > b->depth_; });
  }
}
