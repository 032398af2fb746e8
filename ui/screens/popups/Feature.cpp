/*
 * Drives a news popup whose text and layout follow a status number, a version panel, an offline
 * banner and two start-up scene changes. The popup receives its status and hide action through its
 * outgoing set between SocketLink and SocketUnlink, and closing it resets the pending feature id
 * before it hides. The version panel compares the configured version code with the running one
 * when it is created. The remaining components act on their own when they are enabled, started or
 * awakened.
 */
#include "ui/screens/popups/Feature.h"

#include <string>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "framework/VMF_Helper.h"
#include "services/SocialSignIn.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

#define SHOREHOLD_UI_SET SocketO_LFeature
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LFeatureRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// The text with every "{0}" replaced by `value`.
Str ReplaceFirstArgument(const Str& text, const Str& value) {
  // Null text and null values are treated as empty.
  std::string out = text.ValueOr("");
  const std::string v = value.ValueOr("");
  // The search resumes after the inserted value, so a value that itself contains "{0}" can't loop
  // forever. In "New: {0}!" with "Bay" the match is at 5, the text becomes "New: Bay!" and the
  // search goes on from 8.
  for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + v.size())) {
    out.replace(at, 3, v);
  }
  return Str(out);
}

// Does nothing for a missing text or one whose transform is not a RectTransform.
void Place(const Ref<Text>& text, Vector2 size, Vector3 position) {
  if (!text) return;
  Ref<RectTransform> rect = text->GetTransform().As<RectTransform>();
  if (!rect) return;
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition3D(position);
}

}  // namespace

// ---- feature popup --------------------------------------------------------------------------

void C_LFeature::SocketLink() {
  // Bound to the bare pointer, so SocketUnlink has to drop both rows before the component goes.
  SocketO->MessageStatus->Register(Bind<&C_LFeature::OnMessageStatus>(this));
  SocketO->HideAction->Register(Bind<&C_LFeature::SetHideAction>(this));
}

void C_LFeature::OnComponentCreate() {
  if (closeBtn) closeBtn->onClick.AddListener(UiCall<>::Bind<&C_LFeature::HandleCloseBtnClicked>(SelfRef(this)));
}

void C_LFeature::SocketUnlink() {
  SocketO->MessageStatus->UnRegister();
  SocketO->HideAction->UnRegister();
}

void C_LFeature::OnComponentDestroy() { SocketO->Dispose(); }

// Statuses 0 to 2 change only the text, while 3 and 4 also set the title and rearrange the box. A
// status outside 0 to 4 leaves the popup as it is.
void C_LFeature::OnMessageStatus(int32_t status) {
  switch (status) {
    case 0: {
      // Without player data the name is looked up for score 0.
      int32_t score = Config::PlayerData ? Config::PlayerData->ShoreHoldScore : 0;
      contentTxt->SetText(ReplaceFirstArgument(PopupContent::worldmap_noti_unlock_newmap(),
                                               ConfigDataHelper::GetShoreHoldNameByScore(score)));
      break;
    }
    case 1:
      contentTxt->SetText(PopupContent::worldmap_noti_unlock_Special());
      break;
    case 2:
      contentTxt->SetText(PopupContent::ui_map_comingsoon());
      break;
    case 3:
      // The connection notice does without the portrait and gives the text a box of its own size
      // near the middle.
      if (yuriImg) yuriImg->SetEnabled(false);
      Place(contentTxt, {785.3657f, 496.0854f}, {-1, 4, 0});
      titleTxt->SetText(PopupContent::code_PopupContent_InternetConnection());
      contentTxt->SetText(PopupContent::code_PopupContent_NetworkError_new());
      break;
    case 4:
      // The text is the same as for status 1; the title, the hidden portrait and the moved close
      // button set this case apart.
      contentTxt->SetText(PopupContent::worldmap_noti_unlock_Special());
      VMF_Helper::SetActive(yuriImg, false);
      if (closeBtn) {
        if (Ref<RectTransform> rect = closeBtn->GetTransform().As<RectTransform>()) {
          rect->SetAnchoredPosition3D({-369, 67.3f, 0});
        }
      }
      titleTxt->SetText(UITextContent::GetI2(Str("ui_boss_title")));
      Place(contentTxt, {785.366f, 302.8417f}, {0, 0, 0});
      break;
    default:
      break;
  }
}

void C_LFeature::HandleCloseBtnClicked() {
  // The id is cleared first, so the hide action already sees -1. That action runs before the layer
  // is asked to hide.
  if (Config::PlayerData) Config::PlayerData->ShowFeatureId = -1;
  if (hideAction) hideAction();
  SocketO->HideThis->Publish();
}

void E_LFeature::SocketLink() {
  C_LFeature = GetComponent<::C_LFeature>();
  // Publishing right after adding the listener applies the canvas setting once at link time; later
  // publishes apply it again.
  canvasSetting.AddListener(Bind<&E_LFeature::ResetCanvasFromPiggyToShop>(this));
  canvasSetting.Publish();
}

void E_LFeature::SocketUnlink() { canvasSetting.RemoveListener(Bind<&E_LFeature::ResetCanvasFromPiggyToShop>(this)); }

void E_LFeature::ResetCanvasFromPiggyToShop() {
  if (!Canvas) return;
  // While the piggy bank notice is set, the canvas is switched off; otherwise it gets sorting
  // order 50. This method never switches the canvas back on.
  if (Config::PlayerData && Config::PlayerData->PiggyBankShopNtf) {
    Canvas->SetEnabled(false);
  } else {
    Canvas->SetSortingOrder(50);
  }
}

void E_LFeature::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LFeature");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LFeature");
    using T = LayerTemplates;
    Ref<::C_LFeature> component = root->AddComponent<::C_LFeature>();
    // A box in the middle over a shaded screen: the portrait on the left, the title over the
    // news on the right, the close button in the box's corner.
    RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    T::Place(T::AddPanel(root, "Box", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject(), {0, 0}, {1200, 620});
    component->titleTxt = T::AddText(root, "Title", Str(""));
    T::Place(component->titleTxt->GetGameObject(), {160, 220}, {760, 80});
    T::Style(component->titleTxt, 40, Color::White());
    component->contentTxt = T::AddText(root, "Content", Str(""));
    T::Place(component->contentTxt->GetGameObject(), {160, -40}, {760, 400});
    T::Style(component->contentTxt, 30, Color::White(), TextAnchor::UpperLeft);
    Ref<GameObject> portrait = RectTransform::Create("Yuri", root->GetTransform());
    T::Place(portrait, {-390, -20}, {340, 520});
    component->yuriImg = portrait->AddComponent<Image>();
    // The portrait is decoration and shouldn't take pointer hits.
    component->yuriImg->raycastTarget = false;
    component->closeBtn = T::AddButton(root, "CloseButton", Str("X"));
    // The box reaches 600 to the right and 310 up. The button spans 510 to 590 and 220 to 300, so
    // it sits 10 units inside the corner.
    T::Place(component->closeBtn->GetGameObject(), {550, 260}, {80, 80});
    T::Style(component->closeBtn->GetGameObject()->GetComponentInChildren<Text>(true), 32, Color::White());
    Ref<E_LFeature> entity = root->AddComponent<E_LFeature>();
    LayerTemplates::Finish(entity, {component}, false, 0, false);
    return root;
  });
}

// ---- version panel ---------------------------------------------------------------------------

bool C_VersionHelper::CheckGameVersionCode(const Ref<Korvane::ConfigData::Models::VersionData>& data) {
  return !data || data->AndroidCode <= Config::VCode;
}

// Compares for equality, not order, so a newer running version also gives false.
bool C_VersionHelper::CheckGameVersion(const Ref<Korvane::ConfigData::Models::VersionData>& data) {
  return !data || data->Android == Config::Version;
}

void C_VersionHelper::ShowVersion() {
  Ref<Korvane::ConfigData::Models::VersionData> data = ConfigDataHelper::GetVersionData();
  if (versionTxt)
    versionTxt->SetText(ReplaceFirstArgument(UITextContent::VersionUpdate(), data ? data->Android : Str("")));
  if (updatePnl) updatePnl->SetActive(true);
}

void C_VersionHelper::OpenStoreClicked() {
  if (std::shared_ptr<UrlOpener> browser = PlatformServices::Browser())
    browser->OpenURL(Config::AndroidUrl.ValueOr(""));
}

void C_VersionHelper::OnComponentCreate() {
  if (openStoreBtn) {
    openStoreBtn->onClick.AddListener(UiCall<>::Bind<&C_VersionHelper::OpenStoreClicked>(SelfRef(this)));
  }
  // The decision rests on the numeric code alone; the version text is only shown.
  if (!CheckGameVersionCode(ConfigDataHelper::GetVersionData())) ShowVersion();
}

void C_VersionHelper::OnComponentDestroy() {
  if (openStoreBtn) {
    openStoreBtn->onClick.RemoveListener(UiCall<>::Bind<&C_VersionHelper::OpenStoreClicked>(SelfRef(this)));
  }
}

// ---- offline banner and the start-up scenes ---------------------------------------------------

void UI_OfflineMode::OnEnable() { StartCoroutine(Widen()); }

Routine UI_OfflineMode::Widen() {
  // Waits for the end of the frame, so a text set during the frame of enabling is the one
  // measured.
  co_await WaitForEndOfFrame();
  if (!offlineTxt || offlineTxt->GetText().ValueOr("").empty()) co_return;
  // Counts UTF-16 units rather than bytes, so 30 Cyrillic letters count as 30, not 60. Exactly 40
  // units keep the narrow layout; 41 widen it.
  if (offlineTxt->GetText().Utf16Length() <= 40) co_return;
  if (offlineMode) offlineMode->SetSizeDelta({370, 95});
  if (iconOffline) iconOffline->SetAnchoredPosition3D({-143.6f, 2.4f, 0});
  if (Ref<RectTransform> rect = offlineTxt->GetTransform().As<RectTransform>()) {
    rect->SetAnchoredPosition3D({22.99999f, 2.1f, 0});
  }
}

void UniHandlerPermission::Start() { StartCoroutine(LoadIntro()); }

Routine UniHandlerPermission::LoadIntro() {
  // Lets one frame pass before the load is asked for.
  co_await WaitForNextFrame();
  // Single mode replaces the loaded scenes, including the one this object belongs to.
  SceneManager::LoadSceneAsync("scene_Intro", LoadSceneMode::Single);
}

// Asks for the next scene already in Awake, without the frame's wait that LoadIntro has.
void SceneSplashScreen::Awake() { SceneManager::LoadSceneAsync("scene_Feature", LoadSceneMode::Single); }
