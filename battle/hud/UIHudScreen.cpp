/*
 * Builds the battle HUD in code: the helpers make the panels' object trees and fill their
 * components' public fields, and Build puts them on one canvas and returns the references. Most
 * panels are switched off before their component is added and on again once its fields are set, so
 * that the component wakes with its references in place. Templates are registered first, because
 * the target and arrow panels fetch theirs while being built. The order of calls in Build is also
 * the sibling order on the canvas, which decides what is drawn and hit on top.
 */
#include "battle/hud/UIHudScreen.h"

#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/hud/UICashEffect.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIDamageEffect.h"
#include "battle/hud/UIDynamicCrosshair.h"
#include "battle/hud/UILeaderboard.h"
#include "battle/hud/UIManagerWeapon.h"
#include "battle/hud/UIReloaderLine.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UIWarning.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/HudParts.h"
#include "battle/player/UITouchPad.h"
#include "battle/support/SpecialAccessoryUI.h"
#include "engine/anim/Controller.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"

namespace {

using code_built::MakeRect;

// The same keys serve to register and to fetch, so BuildTargets and BuildArrows find what
// RegisterTemplates stored.
constexpr const char* kMarkerTemplate = "HUD/TargetIndicator";
constexpr const char* kWarningIconTemplate = "HUD/WarningIcon";
// Full-screen rects are centred, so positions on them run from -960 to 960 across and from -540 to
// 540 upwards.
constexpr Vector2 kScreen{1920, 1080};
// The crosshairs the weapons' configuration names.
constexpr const char* kCrosshairs[] = {"crosshair_rifle", "crosshair_scope", "crosshair_rocket", "crosshair_bow"};

// A crosshair: four arms around a centre; through the scope the arms draw in and the centre stays.
Ref<GameObject> BuildCrosshair(const std::string& name) {
  Ref<GameObject> g = RectTransform::Create(name);
  g->GetTransform().As<RectTransform>()->SetSizeDelta({45, 45});
  auto item = g->AddComponent<UICrosshairItem>();
  // Each arm is anchored to one point on the edge of the 45 by 45 root. Resizing the root
  // therefore moves the arms apart or together, while they keep their own size of 6 by 6.
  auto arm = [&](const char* part, Vector2 anchor) {
    Ref<GameObject> a = RectTransform::Create(part, g->GetTransform());
    auto rect = a->GetTransform().As<RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta({6, 6});
    // Decorative images are taken out of the hit test; otherwise they would swallow touches meant
    // for the touch pad underneath.
    a->AddComponent<Image>()->raycastTarget = false;
    return rect;
  };
  item->TopRectTransform = arm("Top", {0.5f, 1});
  item->BottomRectTransform = arm("Bottom", {0.5f, 0});
  item->RightRectTransform = arm("Right", {1, 0.5f});
  item->LeftRectTransform = arm("Left", {0, 0.5f});
  item->OriginalRectTransform = arm("Centre", {0.5f, 0.5f});
  item->TopScale = item->BottomScale = item->RightScale = item->LeftScale = Vector3(0.5f, 0.5f, 1);
  return g;
}

// The component is added while its object is off, and staticCrosshair is assigned before the
// object goes on again. Added to an active object, the component would wake with that field still
// empty.
Ref<UIDynamicCrosshair> BuildCrosshairPanel(const Ref<GameObject>& canvas) {
  Ref<GameObject> g = MakeRect("UIDynamicCrosshair", canvas, {0, 0}, {300, 300});
  g->SetActive(false);
  auto crosshair = g->AddComponent<UIDynamicCrosshair>();
  crosshair->staticCrosshair = MakeRect("StaticCrosshair", g, {0, 0}, {45, 45});
  crosshair->staticCrosshair->AddComponent<Image>()->raycastTarget = false;
  g->SetActive(true);
  return crosshair;
}

// The arc sits in a holder beside the weapon's crosshair, which it hides during a reload.
Ref<UIReloaderLine> BuildReloadArc(const Ref<UIDynamicCrosshair>& crosshair) {
  // The holder hangs under the crosshair panel, not on the canvas, so the arc disappears whenever
  // that whole panel is switched off. This is also why the crosshair has to be built first.
  Ref<GameObject> holder = MakeRect("ReloaderLine", crosshair->GetGameObject(), {0, 0}, {160, 160});
  Ref<GameObject> g = MakeRect("UIReloaderLine", holder, {0, 0}, {160, 160});
  g->SetActive(false);
  auto line = g->AddComponent<UIReloaderLine>();
  line->reloadLineImg = MakeRect("Arc", g, {0, 0}, {160, 160})->AddComponent<Image>();
  // With a radial fill one number from 0 to 1 sets how much of the circle is drawn; at 1 the ring
  // is closed.
  line->reloadLineImg->type = ImageType::Filled;
  line->reloadLineImg->fillMethod = FillMethod::Radial360;
  line->reloadLineImg->raycastTarget = false;
  line->reloadLineImg->SetFillAmount(1);
  // The end dot lies 80 units above the centre of a square 160 wide, which is on the rim of the
  // arc. Turning the container carries the dot round that rim, so it can follow the tip of the
  // fill.
  line->circleContainer = MakeRect("Turn", g, {0, 0}, {160, 160})->GetTransform().As<RectTransform>();
  line->circalfillcolor =
      MakeRect("End", line->circleContainer->GetGameObject(), {0, 80}, {10, 10})->AddComponent<Image>();
  line->circalfillcolor->raycastTarget = false;
  g->SetActive(true);
  return line;
}

// The marker plays its hit on the trigger and calls for its sound as the hit starts.
Ref<UIBulletDropHit> BuildHitMarker(const Ref<GameObject>& canvas) {
  Ref<GameObject> g = MakeRect("UIBulletDropHit", canvas, {0, 0}, {80, 80});
  g->SetActive(false);
  auto marker = g->AddComponent<UIBulletDropHit>();
  auto controller = std::make_shared<AnimatorController>("BulletDropHit");
  controller->AddTrigger("hit");
  auto hitClip = std::make_shared<AnimationClip>("Hit", 0.3f);
  // The event is tied to its handler by this string alone, so a renamed handler has to be renamed
  // here too.
  hitClip->AddEvent(0, "PlaySoundHit");
  AnimatorControllerLayer& base = controller->AddLayer("Base Layer");
  base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, WrapMode::Loop));
  base.AddState("Hit", hitClip);
  base.AddTransition("Idle", "Hit").If("hit");
  // An exit time of 1.0 is one full pass of the clip, so the marker falls back to Idle after 0.3
  // seconds without a further signal and is ready for the next trigger.
  base.AddTransition("Hit", "Idle").ExitTime(1.0f);
  marker->bulletDropHitAnimator = g->AddComponent<Animator>(controller);
  marker->myAudio = g->AddComponent<AudioSource>();
  marker->myClips = {std::make_shared<AudioClip>("hit_0", 0.2f), std::make_shared<AudioClip>("hit_1", 0.2f)};
  MakeRect("Mark", g, {0, 0}, {80, 80})->AddComponent<Image>()->raycastTarget = false;
  g->SetActive(true);
  return marker;
}

// The fade group of a panel under `screen`, made when the panel has none.
template <class Panel>
Ref<CanvasGroup> FadeOf(const Ref<Transform>& screen) {
  // The search includes inactive panels. A panel that is not there gives an empty reference, so a
  // screen without it still builds. An existing group is reused, which keeps one alpha per panel.
  Ref<Panel> panel = screen->GetGameObject()->GetComponentInChildren<Panel>(true);
  if (!panel) return {};
  Ref<CanvasGroup> group = panel->GetGameObject()->template GetComponent<CanvasGroup>();
  return group ? group : panel->GetGameObject()->template AddComponent<CanvasGroup>();
}

// The new panel goes on `canvas`, while `screen` is only searched for the three panels to fade.
// One that is added to the screen later stays unlinked.
Ref<UIBulletTrail> BuildTrailPanel(const Ref<GameObject>& canvas, const Ref<Transform>& screen) {
  Ref<GameObject> g = MakeRect("UIBulletTrail", canvas, {0, 0}, kScreen);
  g->SetActive(false);
  auto trail = g->AddComponent<UIBulletTrail>();
  Ref<GameObject> skip = MakeRect("Skip", g, {800, 440}, {200, 80});
  auto face = skip->AddComponent<Image>();
  trail->skipButton = skip->AddComponent<Button>();
  trail->skipButton->targetGraphic = face;
  code_built::Caption("Caption", skip, {0, 0}, {200, 80}, "Skip");
  // Only the button's object is hidden; the object with the component stays on and can bring the
  // button back.
  skip->SetActive(false);
  trail->uiLeaderBoard = FadeOf<UILeaderboard>(screen);
  trail->uiControl = FadeOf<UIControl>(screen);
  trail->uiShoreHold = FadeOf<UIShoreHold>(screen);
  g->SetActive(true);
  return trail;
}

// A marker: its icon, its "!" text and the body that grows at the screen edge.
Ref<GameObject> BuildMarker() {
  Ref<GameObject> g = RectTransform::Create("TargetIndicator");
  g->GetTransform().As<RectTransform>()->SetSizeDelta({60, 60});
  // Unlike the panels, the marker is handed back switched off, so its component does not wake
  // here.
  g->SetActive(false);
  auto marker = g->AddComponent<UITargetIndicator>();
  // Scaling or hiding the body leaves the root, which carries the component and the marker's
  // position, as it is.
  Ref<GameObject> body = MakeRect("Body", g, {0, 0}, {60, 60});
  marker->childObj = body;
  marker->myImage = MakeRect("Icon", body, {0, 0}, {35, 35})->AddComponent<Image>();
  marker->myImage->raycastTarget = false;
  marker->myText = code_built::Caption("Mark", body, {0, 0}, {60, 60}, "!");
  marker->myText->color = marker->myColor;
  return g;
}

Ref<GameObject> BuildWarningIcon() {
  Ref<GameObject> g = RectTransform::Create("WarningIcon");
  g->GetTransform().As<RectTransform>()->SetSizeDelta({48, 48});
  MakeRect("Picture", g, {0, 0}, {48, 48})->AddComponent<Image>()->raycastTarget = false;
  return g;
}

// The marker template must be registered before this runs, because it is fetched during the build.
Ref<UITarget> BuildTargets(const Ref<GameObject>& canvas) {
  Ref<GameObject> g = MakeRect("UITarget", canvas, {0, 0}, kScreen);
  g->SetActive(false);
  auto target = g->AddComponent<UITarget>();
  target->targetIndicatorPanelRect = g->GetTransform().As<RectTransform>();
  target->uiTargetPrefab = Templates::Get(kMarkerTemplate);
  // The finder's window shows the markers of its own panel for a while.
  target->targetIndicatorPanelRoot = MakeRect("FinderMarks", g, {0, 0}, kScreen);
  // Bot and skill marks have roots of their own, so switching this one does not touch them.
  target->targetIndicatorPanelRoot->SetActive(false);
  target->targetIndicatorBotPanelRoot = MakeRect("BotMarks", g, {0, 0}, kScreen);
  target->targetIndicatorSkillPanelRoot = MakeRect("SkillMarks", g, {0, 0}, kScreen);
  g->SetActive(true);
  return target;
}

Ref<UIWarning> BuildBanner(const Ref<GameObject>& canvas) {
  Ref<GameObject> g = MakeRect("UIWarning", canvas, {0, 300}, {900, 80});
  g->SetActive(false);
  auto warning = g->AddComponent<UIWarning>();
  warning->uiWarningObj = MakeRect("Banner", g, {0, 0}, {900, 80});
  warning->uiWarningObj->AddComponent<Image>()->raycastTarget = false;
  warning->warningText = code_built::Caption("Text", warning->uiWarningObj, {0, 0}, {880, 70}, "");
  warning->uiWarningObj->SetActive(false);
  // The button stands clear of the banner: the banner ends 450 to the right of the centre, the
  // button covers 460 to 540. Each is hidden on its own, while the object with the component stays
  // on.
  warning->ToggleBossWarningObj = MakeRect("BossWarning", g, {500, 0}, {80, 80});
  auto face = warning->ToggleBossWarningObj->AddComponent<Image>();
  warning->ToggleBossWarningBtn = warning->ToggleBossWarningObj->AddComponent<Button>();
  warning->ToggleBossWarningBtn->targetGraphic = face;
  warning->ToggleBossWarningObj->SetActive(false);
  g->SetActive(true);
  return warning;
}

Ref<UIWarningManager> BuildArrows(const Ref<GameObject>& canvas, int count) {
  Ref<GameObject> g = MakeRect("UIWarningManager", canvas, {0, 0}, kScreen);
  g->SetActive(false);
  auto manager = g->AddComponent<UIWarningManager>();
  Ref<GameObject> arrows = MakeRect("Arrows", g, {0, 0}, kScreen);
  manager->WarningCanvas = arrows->GetTransform();
  Ref<GameObject> pool = MakeRect("Pool", arrows, {0, 0}, {300, 300});
  manager->IconPoolGroup = pool->GetTransform();
  for (int i = 0; i < count; ++i) {
    // A slot is 300 wide with its pointer 150 above the centre, so turning the slot moves the
    // pointer along a circle of radius 150 around the middle of the screen. The group gives each
    // arrow its own alpha.
    Ref<GameObject> slot = MakeRect("Arrow" + std::to_string(i), pool, {0, 0}, {300, 300});
    slot->AddComponent<CanvasGroup>();
    MakeRect("Pointer", slot, {0, 150}, {40, 40})->AddComponent<Image>()->raycastTarget = false;
  }
  Ref<GameObject> icons = MakeRect("Icons", g, {0, 0}, kScreen);
  manager->IconOnscreenGroup = icons->GetTransform();
  manager->DisplayRect = icons->GetTransform().As<RectTransform>();
  manager->IconPrefab = Templates::Get(kWarningIconTemplate);
  // The icon over a threat in view is part of this screen's warnings.
  manager->showOnScreen = true;
  g->SetActive(true);
  return manager;
}

// The pad over the whole screen: one touch area whose presses and drags feed the pad.
Ref<UITouchPad> BuildTouchPad(const Ref<GameObject>& canvas) {
  Ref<GameObject> area = MakeRect("TouchArea", canvas, {0, 0}, kScreen);
  // The image is fully transparent but stays in the hit test, unlike the decorative ones: the
  // event trigger needs a surface that can be touched.
  area->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  auto trigger = area->AddComponent<EventTrigger>();
  // The pad sits on a second object without an image. The helper joins the two, with the area's
  // trigger as its source and the pad as its receiver, and both are set before anything on this
  // object wakes.
  Ref<GameObject> g = MakeRect("UITouchPad", canvas, {0, 0}, kScreen);
  g->SetActive(false);
  g->AddComponent<Touchpad>();
  auto pad = g->AddComponent<UITouchPad>();
  auto helper = g->AddComponent<UITouchPadHelper>();
  helper->touchSystems = {trigger};
  helper->UITouchPad = pad;
  g->SetActive(true);
  return pad;
}

// A weapon slot: its face takes presses; the icon, the rounds, the highlight of the equipped weapon
// and the out-of-ammunition mark lie on it.
Ref<UIBattle::UIWeaponItem> BuildWeaponItem(const std::string& name, const Ref<GameObject>& parent, Vector2 at) {
  // The item is not switched off here. BuildWeaponBar calls this under a bar that is off, so the
  // item wakes together with the bar.
  Ref<GameObject> g = MakeRect(name, parent, at, {160, 90});
  auto item = g->AddComponent<UIBattle::UIWeaponItem>();
  // The face and the event trigger share one object. The images laid over it are out of the hit
  // test, so a press on the icon still reaches the trigger.
  g->AddComponent<Image>()->color = Color(0, 0, 0, 0.4f);
  item->myEventTrigger = g->AddComponent<EventTrigger>();
  item->highlightObj = MakeRect("Highlight", g, {0, 0}, {160, 90});
  item->highlightObj->AddComponent<Image>()->raycastTarget = false;
  item->highlightObj->SetActive(false);
  item->iconImg = MakeRect("Icon", g, {-30, 10}, {90, 50})->AddComponent<Image>();
  item->iconImg->raycastTarget = false;
  item->ammoTxt = code_built::Caption("Ammo", g, {0, -30}, {150, 28}, "");
  item->outOfAmmoImg = MakeRect("OutOfAmmo", g, {0, 0}, {160, 90})->AddComponent<Image>();
  item->outOfAmmoImg->raycastTarget = false;
  // Here the image component is disabled and its object stays active, so showing the mark means
  // enabling the component.
  item->outOfAmmoImg->SetEnabled(false);
  item->colors = {Color::White(), Color(0.5f, 0.5f, 0.5f, 1)};
  return item;
}

// The bar of secondary weapons: the current weapon, with the list of three slots above it.
Ref<UIManagerWeapon> BuildWeaponBar(const Ref<GameObject>& canvas) {
  Ref<GameObject> g = MakeRect("UIManagerWeapon", canvas, {760, -200}, {180, 400});
  g->SetActive(false);
  auto bar = g->AddComponent<UIManagerWeapon>();
  bar->UICurrentWeapon = BuildWeaponItem("CurrentWeapon", g, {0, -150});
  bar->contentObj = MakeRect("WeaponList", g, {0, 60}, {180, 290});
  // The slots land at 95, 0 and -95; at a height of 90 they leave gaps of 5 and fit the list's
  // 290. On the bar the list covers -85 to 205 and the current weapon -195 to -105, so the open
  // list leaves the current weapon uncovered.
  for (int i = 0; i < 3; ++i)
    bar->UIWeapons.push_back(BuildWeaponItem("Slot" + std::to_string(i), bar->contentObj, {0, 95.0f - 95.0f * i}));
  // A click switches to the next weapon, a long press opens the list.
  bar->HandleClickSwitchWeapon();
  g->SetActive(true);
  return bar;
}

// The cash counter at the top with the icon that flies to it from the middle of the screen.
Ref<UICashEffect> BuildCashEffect(const Ref<GameObject>& canvas) {
  Ref<GameObject> g = MakeRect("UICashEffect", canvas, {0, 0}, kScreen);
  g->SetActive(false);
  auto effect = g->AddComponent<UICashEffect>();
  Ref<GameObject> counter = MakeRect("CashCounter", g, {-560, 480}, {200, 50});
  // This point is a child of the counter, while the start point and the flying icon are children
  // of the panel, so their local positions have different origins: (-70, 0) here is (-630, 480) on
  // the panel.
  effect->movePoint = MakeRect("CashIcon", counter, {-70, 0}, {40, 40})->GetTransform().As<RectTransform>();
  effect->movePoint->GetGameObject()->AddComponent<Image>()->raycastTarget = false;
  effect->myCash = code_built::Caption("Cash", counter, {20, 0}, {140, 50}, "0");
  effect->currentPoint = MakeRect("FlyFrom", g, {0, 0}, {40, 40})->GetTransform().As<RectTransform>();
  Ref<GameObject> icon = MakeRect("FlyingCash", g, {0, 0}, {40, 40});
  icon->AddComponent<Image>()->raycastTarget = false;
  effect->myAnimator = icon->AddComponent<Animator>();
  icon->SetActive(false);
  g->SetActive(true);
  return effect;
}

}  // namespace

// Names already present are skipped, so this can run again for a further battle screen.
void UIHudScreen::RegisterTemplates() {
  if (!Templates::Contains(kMarkerTemplate)) Templates::Register(kMarkerTemplate, &BuildMarker);
  if (!Templates::Contains(kWarningIconTemplate)) Templates::Register(kWarningIconTemplate, &BuildWarningIcon);
  SpecialAccessoryUI::RegisterTemplate();
  for (const char* name : kCrosshairs) {
    const std::string path = std::string("Crosshairs/") + name;
    // The lambda copies the pointer, which leads to a string literal, so the name stays valid
    // however late the template is built.
    if (!Templates::Contains(path)) Templates::Register(path, [name] { return BuildCrosshair(name); });
  }
}

// Each call adds a new canvas under `parent`; only the templates are guarded against repetition.
UIHudScreen::Parts UIHudScreen::Build(const Ref<Transform>& parent, int arrows) {
  RegisterTemplates();
  Ref<GameObject> canvas = RectTransform::Create("HudCanvas", parent);
  canvas->AddComponent<Canvas>()->SetSortingOrder(-1);
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  Parts parts;
  // The touch area first, so every widget over it is drawn (and hit) before it.
  parts.touchPad = BuildTouchPad(canvas);
  parts.crosshair = BuildCrosshairPanel(canvas);
  parts.reloaderLine = BuildReloadArc(parts.crosshair);
  parts.bulletDropHit = BuildHitMarker(canvas);
  parts.bulletTrail = BuildTrailPanel(canvas, parent);
  parts.target = BuildTargets(canvas);
  parts.warnings = BuildArrows(canvas, arrows);
  parts.warning = BuildBanner(canvas);
  parts.damageEffect = UIDamageEffect::CreatePanel(canvas->GetTransform());
  parts.weaponBar = BuildWeaponBar(canvas);
  parts.cashEffect = BuildCashEffect(canvas);
  // As the last sibling the lamp is drawn over the full-screen layers before it, so its image must
  // not take touches either.
  parts.fireAssist = MakeRect("UIFireAssist", canvas, {0, -90}, {24, 24})->AddComponent<UIFireAssist>();
  parts.fireAssist->myImage = parts.fireAssist->GetGameObject()->AddComponent<Image>();
  parts.fireAssist->myImage->raycastTarget = false;
  return parts;
}
