/*
 * Fits objects to the screen, to their texts or to points in the world by writing rectangle sizes,
 * anchors, scales and vertex colours. Decisions by aspect ratio are made once, when the object
 * wakes, while the cut-out layout runs again whenever the orientation changes. Text sizing,
 * pulsing and world following poll in Update, some of them only on every few frames. TextFlatten
 * keeps state between calls: Flatten stores where the texts were and Restore needs that record.
 * References that are not set are generally skipped.
 */
#include "ui/shell/LayoutHelpers.h"

#include <cmath>
#include <limits>

#include "engine/text/Culture.h"
#include "ui/BattleHooks.h"

namespace {
// Rounds to two decimals, which gives the ratio search a tolerance of about 0.005: 274.997 becomes
// 275, while 14.222 becomes 14.22 and does not count as whole.
double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
Color Blend(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// ---- aspect ratio ----

Vector2 AspectRatio::GetAspectRatio(int x, int y) {
  const float r = static_cast<float>(x) / static_cast<float>(y);
  int i = 1;
  float m = r;
  // Tries the smallest multiplier first, so the pair comes out reduced. For 2400 x 1080 r is
  // 2.2222; the products for 1 to 8 all have a fraction, and 9 gives 20, so the result is (20, 9).
  for (; i <= y; ++i) {
    m = r * static_cast<float>(i);
    if (Round2(m) == std::round(static_cast<double>(m))) break;
  }
  // When no product was whole the loop ends with i at y + 1 while m still belongs to y, so i is
  // set back to match m.
  if (i > y) i = y;
  return {static_cast<float>(Round2(m)), static_cast<float>(i)};
}

std::pair<int, int> AspectRatio::OfScreen() {
  const Vector2 ratio = GetAspectRatio(Screen::Width(), Screen::Height());
  return {static_cast<int>(ratio.x), static_cast<int>(ratio.y)};
}

void ScaleWithResolution::Awake() {
  const auto [a, b] = AspectRatio::OfScreen();
  if (a < 18) return;
  // The two odd pairs are what the tolerant search yields for ratios close to 13:6: 2436 x 1125
  // gives 274.997 at 127, hence (275, 127), and 1792 x 828 gives 145.005 at 67, hence (145, 67).
  if (b == 9 || (a == 275 && b == 127) || (a == 145 && b == 67)) GetTransform()->SetLocalScale(scale);
}

void ImageAspectRatio::Awake() {
  if (!myRectTransform) return;
  const auto ratio = AspectRatio::OfScreen();
  auto place = [&](Vector2 position, Vector2 size) {
    myRectTransform->SetAnchoredPosition(position);
    myRectTransform->SetSizeDelta(size);
  };
  if (ratio == std::pair{18, 9})
    place(Position189, WidthHeight189);
  else if (ratio == std::pair{16, 9})
    place(Position169, WidthHeight169);
  else if (ratio == std::pair{4, 3})
    place(Position43, WidthHeight43);
}

// ---- display cut-out ----

void C_NotchHelper::ChangeCutouts() {
  currentScreenOrientation = Screen::Orientation();
  Layout();
}

void C_NotchHelper::Update() {
  // Layout work is done only when the orientation differs from the stored one; ChangeCutouts
  // stores the new value, so one turn causes one layout.
  if (Screen::Orientation() != currentScreenOrientation) ChangeCutouts();
}

void C_NotchHelper::Layout() {
  const bool right = currentScreenOrientation == ScreenOrientation::LandscapeRight;
  const bool left = currentScreenOrientation == ScreenOrientation::LandscapeLeft;
  const std::vector<Rect>& cutouts = Screen::Cutouts();
  if (currentScreenOrientation == screenOrientation && !cutouts.empty()) {
    // Only the first cut-out is considered, even when the display reports several.
    const Rect cut = cutouts.front();
    const float W = static_cast<float>(Screen::Width()), H = static_cast<float>(Screen::Height());
    for (size_t i = 0; i < myRectTransforms.size(); ++i) {
      const Ref<RectTransform>& rect = myRectTransforms[i];
      // The three lists run in parallel by index, so a rectangle without a condition or a range is
      // passed over.
      if (!rect || i >= conditionTypes.size() || i >= detectSize.size()) continue;
      float low = 0, high = 0;
      switch (conditionTypes[i]) {
        case 0:
          // With H = 1080, a cut-out at y = 432 that is 216 high spans 0.4 to 0.6. Condition 0
          // tests both values against detectSize, condition 1 only 0.6 and condition 2 only 0.4.
          low = cut.y / H, high = (cut.y + cut.height) / H;
          break;
        case 1:
          low = high = (cut.y + cut.height) / H;
          break;
        case 2:
          low = high = cut.y / H;
          break;
        default:
          // This continues the for loop, not the switch, so an unknown condition leaves the
          // rectangle as it is.
          continue;
      }
      if (low < detectSize[i].x || high > detectSize[i].y) continue;
      // The cut-out is taken to lie at the right end here and at the left end in the other branch.
      // With W = 2400, one starting at x = 2310 makes the rectangle's right anchor 0.9625; one
      // from 0 to 90 makes the left anchor 0.0375.
      if (right) {
        rect->SetAnchorMax({cut.x / W, 1});
        rect->SetAnchoredPosition3D(Vector3::Zero());
      } else if (left) {
        rect->SetAnchorMin({(cut.x + cut.width) / W, 0});
        rect->SetAnchoredPosition3D(Vector3::Zero());
      }
    }
    return;
  }
  // Restoring stops at the first rectangle without a stored anchor.
  for (size_t i = 0; i < myRectTransforms.size(); ++i) {
    const Ref<RectTransform>& rect = myRectTransforms[i];
    if (!rect) continue;
    if (i >= defaultAnchorMins.size()) break;
    if (right)
      rect->SetAnchorMax(defaultAnchorMins[i]);
    else if (left)
      rect->SetAnchorMin(defaultAnchorMins[i]);
    rect->SetAnchoredPosition3D(Vector3::Zero());
  }
}

// ---- sizing to text ----

void ChangeSize::Update() {
  if (!inforSizeDelta || !nameTxt) return;
  const float width = nameTxt->PreferredWidth();
  // A text 449 wide gets the fixed size, while one of 450 gets a width of 650 and keeps the height
  // the background already has.
  if (width < 450)
    inforSizeDelta->SetSizeDelta({620, 102.5f});
  else
    inforSizeDelta->SetSizeDelta({width + 200, inforSizeDelta->SizeDelta().y});
}

void SizeFitAlltext::OnTextChange() {
  // On an inactive object the call does nothing and no sizing is queued for later.
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(SizeAtEndOfFrame());
}

void SizeFitAlltext::CaculatorSize() {
  for (const SizeFitAllValue& value : SizeFitValues) {
    if (!value.Text || !value.BgrectTranform) continue;
    // With NormalSize 200 and spacing 30, a text 180 wide gives 210, while one of 150 gives 180
    // and is raised to 200. The background's height is kept.
    float width = value.Text->Width() + value.spacing;
    if (width < static_cast<float>(NormalSize)) width = static_cast<float>(NormalSize);
    value.BgrectTranform->SetSizeDelta({width, value.BgrectTranform->SizeDelta().y});
  }
}

void SizeFitAlltext::Start() {
  if (SetOnStart) StartCoroutine(SizeAtEndOfFrame());
}

void SizeFitAlltext::Update() {
  if (!SetOnUpdate) return;
  const int rate = static_cast<int>(UpdateRate);
  // The cast drops the fraction, so a rate of 0.5 becomes 0 and sizes on every frame; testing for
  // that first also keeps the modulo from dividing by zero.
  if (rate <= 0 || Time::FrameCount() % rate == 0) CaculatorSize();
}

Routine SizeFitAlltext::SizeAtEndOfFrame() {
  co_await WaitForEndOfFrame();
  CaculatorSize();
}

void ContentSizeFitterHelper::Awake() {
  if (!rectT) rectT = GetComponent<RectTransform>();
  if (rectT) height = rectT->Height();
}

void ContentSizeFitterHelper::OnRectTransformDimensionsChangeEvent(bool isActive) {
  // Zero stands for not measured yet. Once a height is known it is kept, so later changes of the
  // rectangle do not alter it.
  if (height == 0 && rectT) height = rectT->Height();
  maintainParentSize = isActive;
  if (!targetParent) {
    // Climbs to the nearest ancestor that has a RectTransform and keeps it in targetParent, so
    // later calls skip the search.
    for (Ref<Transform> t = GetTransform()->Parent(); t && !targetParent; t = t->Parent())
      targetParent = t->GetComponent<RectTransform>();
  }
  if (!targetParent) return;
  // With height 120, parentSizeOffset (900, 80) and moreHeight 20, opening gives (900, 220) and
  // closing gives (900, 80).
  if (maintainParentSize)
    targetParent->SetSizeDelta({parentSizeOffset.x, height + parentSizeOffset.y + moreHeight});
  else
    targetParent->SetSizeDelta({parentSizeOffset.x, parentSizeOffset.y});
  if (isActive && targetParentParent) {
    // Reads the size just written to targetParent, so it must come after that step: 220 from the
    // example above plus 80 makes 300.
    targetParentParent->SetSizeDelta(
        {targetParentParent->SizeDelta().x, targetParent->SizeDelta().y + parentSizeOffset.y});
    targetParentParent->SetAnchoredPosition({0, std::fabs(targetParent->AnchoredPosition().y) - 69});
  }
}

void GridSpacingCount::Awake() {
  if (!gridLayoutGroup) return;
  // The count is taken once, on waking; children switched on or off later do not change the
  // spacing.
  j = 0;
  const Ref<Transform>& grid = gridLayoutGroup->GetTransform();
  for (int i = 0; i < grid->ChildCount(); ++i)
    if (grid->GetChild(i)->GetGameObject()->ActiveInHierarchy()) ++j;
  if (j == 4) {
    gridLayoutGroup->spacing = {30, 45};
    gridLayoutGroup->padding.top = 23;
  } else {
    gridLayoutGroup->spacing = {30, 20};
  }
}

// ---- text colour and placement ----

void GradientText::ModifyMesh(std::vector<UiVertex>& vertices) {
  if (!IsActiveAndEnabled() || vertices.empty()) return;
  float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
  for (const UiVertex& v : vertices) {
    lowest = std::fmin(lowest, v.position.y);
    highest = std::fmax(highest, v.position.y);
  }
  const float span = highest - lowest;
  // With vertices from y = 10 to y = 30, one at 20 gets an even mix. If all share one height the
  // span is 0, and the test avoids a division by zero and gives them bottomColor. The vertex's
  // previous colour, alpha included, is replaced.
  for (UiVertex& v : vertices) v.color = Blend(bottomColor, topColor, span > 0 ? (v.position.y - lowest) / span : 0.0f);
}

void TextFlatten::ClearArrays() {
  parents.assign(texts.size(), nullptr);
  siblingIndexes.assign(texts.size(), 0);
}

// Must run while the texts are in their own places: called when they are lifted, it would store
// targetTransform as their parent and lose the way back.
void TextFlatten::Remember() {
  ClearArrays();
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i]) continue;
    Transform* t = texts[i]->GetTransform().Get();
    parents[i] = t->Parent();
    siblingIndexes[i] = t->GetSiblingIndex();
  }
}

void TextFlatten::Flatten() {
  // Without this guard a second call would run Remember on texts that are already lifted.
  if (flattened_) return;
  Remember();
  for (const Ref<Animator>& a : stopAnimators)
    if (a) a->SetEnabled(false);
  for (const Ref<Canvas>& c : disableCanvases)
    if (c) c->SetEnabled(false);
  for (const Ref<Text>& text : texts) {
    if (!text) continue;
    text->GetTransform()->SetParent(targetTransform, true);
    text->GetTransform()->SetAsLastSibling();
  }
  flattened_ = true;
}

void TextFlatten::Restore() {
  if (!flattened_) return;
  for (size_t i = 0; i < texts.size(); ++i) {
    // A text added to the list after Remember has no stored parent, so it stays where it is.
    if (!texts[i] || i >= parents.size()) continue;
    texts[i]->GetTransform()->SetParent(parents[i], true);
    texts[i]->GetTransform()->SetSiblingIndex(siblingIndexes[i]);
  }
  for (const Ref<Animator>& a : stopAnimators)
    if (a) a->SetEnabled(true);
  for (const Ref<Canvas>& c : disableCanvases)
    if (c) c->SetEnabled(true);
  flattened_ = false;
}

// ---- scaling ----

void NotiSCale::ScaleNoti() {
  if (!Toggle || !NotiImg) return;
  if (Toggle->IsOn()) {
    NotiImg->SetAnchoredPosition({0, 5.1f});
    NotiImg->SetLocalScale({1.2f, 1.2f, 0});
  } else {
    NotiImg->SetAnchoredPosition({0, 0});
    NotiImg->SetLocalScale({1, 1, 0});
  }
}

void UIScaleReward::Start() {
  // The format shows up to six decimals and drops trailing zeros: 1.5 appears as 1.5 and 2 as 2.
  if (myText) myText->SetText(NumberFormat::Format(static_cast<double>(IMedalScale::Scale()), "0.######"));
}

void UIScaleTransform::OnDisable() {
  if (myTransform) myTransform->SetLocalScale(myScale);
}

void ScaleObj::OnEnable() {
  myTrans = GetTransform();
  scaleValue = maxScale;
}

void ScaleObj::Update() {
  // The limits are tested before the step, so the shown scale can pass a limit by one step.
  // Setting the value back to the limit matters: after a long frame, a shorter step back could
  // leave it outside, and the direction would flip again. From 1 with a step of 0.016, the frames
  // show 1.016, then 0.984.
  if (scaleValue < minScale) {
    scaleValue = minScale;
    mulValue = -mulValue;
  } else if (scaleValue > maxScale) {
    scaleValue = maxScale;
    mulValue = -mulValue;
  }
  scaleValue += Time::DeltaTime() * mulValue * scaleSpeed;
  if (myTrans) myTrans->SetLocalScale({scaleValue, scaleValue, scaleValue});
}

// ---- following the world ----

void BillboardHelper::Update() {
  if (Time::FrameCount() % 3 != 0) return;
  // The camera is kept between frames and looked up again only when the reference is empty.
  if (!CurrentCamera) CurrentCamera = Camera::Main();
  if (!CurrentCamera) return;
  const Vector3 cam = CurrentCamera->GetTransform()->Position();
  const Vector3 own = GetTransform()->Position();
  // Leaving out the height difference keeps the object upright. A camera straight above or below
  // then gives a zero vector, which has no direction to turn to, so the rotation stays.
  const Vector3 toward{cam.x - own.x, 0, cam.z - own.z};
  if (toward.x == 0 && toward.z == 0) return;
  GetTransform()->SetRotation(Quaternion::LookRotation(toward));
}

void UIFixedObj::Awake() {
  rect = GetComponent<RectTransform>();
  Canvas* own = GetComponentInParent<Canvas>().Get();
  Canvas* root = own ? own->RootCanvas() : nullptr;
  if (!root) return;
  // The reference area the markers are kept in; a canvas without a scaler is its own size.
  if (Ref<CanvasScaler> scaler = root->GetComponent<CanvasScaler>()) {
    scalerX = scaler->referenceResolution.x;
    scalerY = scaler->referenceResolution.y;
  } else if (Ref<RectTransform> area = root->GetComponent<RectTransform>()) {
    scalerX = area->Width();
    scalerY = area->Height();
  }
}

void UIFixedObj::Update() {
  const Ref<Camera> cam = Camera::Main();
  if (!cam || !obj || !rect) return;
  Canvas* own = GetComponentInParent<Canvas>().Get();
  Canvas* root = own ? own->RootCanvas() : nullptr;
  Ref<RectTransform> area = root ? root->GetComponent<RectTransform>() : nullptr;
  if (!area) return;
  const Vector3 screen = cam->WorldToScreenPoint(obj->Position());
  Vector2 p;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {screen.x, screen.y}, root->worldCamera.Get(),
                                                                p))
    return;
  const float w = rect->Width(), h = rect->Height();
  const float halfX = scalerX / 2, halfY = scalerY / 2;
  // p is treated as the marker's top left corner, with its width running right and its height
  // down. In a 1920 x 1080 area, a marker 200 wide at x = 900 would end at 1100, past 960, so it
  // moves to 760; one 100 high at y = -500 moves up to -440.
  if (p.x + w > halfX) p.x = halfX - w;
  if (p.x < -halfX) p.x = -halfX;
  if (p.y > halfY) p.y = halfY;
  if (p.y - h < -halfY) p.y = -halfY + h;
  rect->SetLocalPosition({p.x, p.y, 0});
}

void UI_FollowObj::Update() {
  const Ref<Camera> cam = Camera::Main();
  if (!cam || !obj || !image || !ui_Canvas) return;
  const Vector3 screen = cam->WorldToScreenPoint(obj->Position());
  Vector2 local;
  if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*ui_Canvas, {screen.x, screen.y}, UI_Camera.Get(),
                                                               local))
    image->SetAnchoredPosition(local);
}

void FollowWorldObj::Update() {
  const Ref<Camera> cam = Camera::Main();
  if (!cam || !worldPos || !rectTrans) return;
  const Vector3 screen = cam->WorldToScreenPoint(worldPos->Position());
  // Unlike UI_FollowObj, this converts nothing to a canvas's local space: the screen pixels become
  // the position directly. A point at (800, 450) with offset (10, 20) gives (810, 470, 0).
  rectTrans->SetPosition({screen.x + offset.x, screen.y + offset.y, 0});
}
