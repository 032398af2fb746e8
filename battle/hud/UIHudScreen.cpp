#include "battle/hud/UIHudScreen.h"

#include <string>

#include "battle/hud/CodeBuiltRects.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UITouchPad.h"
#include "battle/hud/UIWarning.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"

namespace {

using code_built::MakeRect;

constexpr const char* kMarkerTemplate = "HUD/TargetIndicator";
constexpr const char* kWarningIconTemplate = "HUD/WarningIcon";
constexpr Vector2 kScreen{1920, 1080};

// A marker: its icon, its "!" text and the body that grows at the screen edge.
Ref<GameObject> BuildMarker() {
  Ref<GameObject> g = RectTransform::Create("TargetIndicator");
  g->GetTransform().As<RectTransform>()->SetSizeDelta({60, 60});
  g->SetActive(false);
  auto marker = g->AddComponent<UITargetIndicator>();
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

Ref<UITarget> BuildTargets(const Ref<GameObject>& canvas) {
  Ref<GameObject> g = MakeRect("UITarget", canvas, {0, 0}, kScreen);
  g->SetActive(false);
  auto target = g->AddComponent<UITarget>();
  target->targetIndicatorPanelRect = g->GetTransform().As<RectTransform>();
  target->uiTargetPrefab = Templates::Get(kMarkerTemplate);
  // The finder's window shows the markers of its own panel for a while.
  target->targetIndicatorPanelRoot = MakeRect("FinderMarks", g, {0, 0}, kScreen);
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
  warning->ToggleBossWarningObj = MakeRect("BossWarning", g, {500, 0}, {80, 80});
  auto face = warning->ToggleBossWarningObj->AddComponent<Image>();
  warning->ToggleBossWarningBtn = warning->ToggleBossWarningObj->AddComponent<Button>();
  warning->ToggleBossWarningBtn->targetGraphic = face;
  warning->ToggleBossWarningObj->SetActive(false);
  g->SetActive(true);
  return warning;
}

Ref<UIWarningManager> BuildArrows(const Ref<GameObject>& canvas) {
  Ref<GameObject> g = MakeRect("UIWarningManager", canvas, {0, 0}, kScreen);
  g->SetActive(false);
  auto manager = g->AddComponent<UIWarningManager>();
  Ref<GameObject> arrows = MakeRect("Arrows", g, {0, 0}, kScreen);
  manager->WarningCanvas = arrows->GetTransform();
  Ref<GameObject> pool = MakeRect("Pool", arrows, {0, 0}, {300, 300});
  manager->IconPoolGroup = pool->GetTransform();
  for (int i = 0; i < UIHudScreen::kArrows; ++i) {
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
  area->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  auto trigger = area->AddComponent<EventTrigger>();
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

}  // namespace

void UIHudScreen::RegisterTemplates() {
  if (!Templates::Contains(kMarkerTemplate)) Templates::Register(kMarkerTemplate, &BuildMarker);
  if (!Templates::Contains(kWarningIconTemplate)) Templates::Register(kWarningIconTemplate, &BuildWarningIcon);
}

UIHudScreen::Parts UIHudScreen::Build(const Ref<Transform>& parent) {
  RegisterTemplates();
  Ref<GameObject> canvas = RectTransform::Create("HudCanvas", parent);
  canvas->AddComponent<Canvas>()->SetSortingOrder(-1);
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  Parts parts;
  // The touch area first, so every widget over it is drawn (and hit) before it.
  parts.touchPad = BuildTouchPad(canvas);
  parts.target = BuildTargets(canvas);
  parts.warnings = BuildArrows(canvas);
  parts.warning = BuildBanner(canvas);
  return parts;
}
