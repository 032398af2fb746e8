#include "ui/router/MenuScene.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/TimeManager.h"
#include "services/api/C_ApiManager.h"
#include "services/currency/C_Currency.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "services/download/DownloadManager.h"
#include "services/download/VMF_AssetBundleManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/startup/C_ResourceManager.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/AutoLogin.h"
#include "ui/screens/hub/BgCenter.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/hub/DownloadManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Battle.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/maps/CampaignRank.h"
#include "ui/screens/maps/PopupTrialMap.h"
#include "ui/screens/maps/PveMap.h"
#include "ui/screens/maps/SelectMap.h"
#include "ui/screens/popups/DownloadAssetBundle.h"
#include "ui/screens/popups/Feature.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/screens/popups/PopupChestRewardCells.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/screens/popups/PopupListButton.h"
#include "ui/screens/popups/PopupNewFeed.h"
#include "ui/screens/popups/PopupOffer.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupOkSetting.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/popups/PopupWatchAds.h"
#include "ui/screens/popups/PromotionPackage.h"
#include "ui/screens/quests/MailBox.h"
#include "ui/screens/quests/PopupChangeQuest.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/screens/quests/PopupDailyQuest.h"
#include "ui/screens/quests/Quest.h"
#include "ui/screens/quests/SlotMachine.h"
#include "ui/screens/settings/CustomControl.h"
#include "ui/screens/settings/Setting.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/shell/C_LayerManager.h"
#include "ui/shell/ScreenSets.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/UITextContent.h"

namespace {

// Places a part of the bar's strip `x` from the screen's middle, its middle 50 below the top edge,
// so the bar stays along the top whatever the display's height.
void AlongTop(const Ref<GameObject>& g, float x, Vector2 size) {
  RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({x, -50});
}

// The top bar: the bar component and the currency display, shown by the stack when a layer asks.
// Along the top edge: the account block (avatar, name, flag, level, experience) or, over a titled
// screen, the close button and the title; the download manager's button; the energy widget with
// the leaderboard buttons or, offline, the offline indicator beside it; gold and cash.
void RegisterTopBar() {
  const std::string path = LayerTemplates::PathOf("E_TopBar");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    const Color strip{0.1f, 0.12f, 0.16f, 1}, dim{0.05f, 0.06f, 0.08f, 1}, fill{0.95f, 0.75f, 0.2f, 1};
    Ref<GameObject> root = T::Root("E_TopBar");
    root->SetActive(false);
    Ref<C_Topbar> bar = root->AddComponent<C_Topbar>();
    bar->alphaView = root->AddComponent<CanvasGroup>();
    Ref<Image> back = T::AddPanel(root, "Strip", strip);
    AlongTop(back->GetGameObject(), 0, {1920, 100});
    bar->BackgroundImg = back;
    bar->canvasGroup = back->GetGameObject()->AddComponent<CanvasGroup>();

    Ref<GameObject> profile = RectTransform::Create("Profile", root->GetTransform());
    AlongTop(profile, -640, {600, 100});
    bar->ProfileObj = profile;
    bar->ProfileBtn = T::AddButton(profile, "ProfileBtn", Str(""));
    T::Place(bar->ProfileBtn->GetGameObject(), {-250, 0}, {80, 80});
    // The avatar fills the profile button, its frame over it; neither takes the press.
    for (bool frame : {false, true}) {
      Ref<Image> picture = T::AddPanel(bar->ProfileBtn->GetGameObject(), frame ? "Border" : "Avatar", Color::White());
      RectTransform::Of(picture->GetTransform().Get())->Stretch();
      (frame ? bar->BorderImg : bar->AvatarImg) = picture;
    }
    bar->BorderImg->SetEnabled(false);
    bar->RegionImg = T::AddPanel(profile, "Region", Color::White());
    T::Place(bar->RegionImg->GetGameObject(), {-172, 22}, {48, 32});
    bar->DisplayNameTxt = T::AddText(profile, "DisplayName", Str(""));
    T::Place(bar->DisplayNameTxt->GetGameObject(), {40, 22}, {360, 40});
    T::Style(bar->DisplayNameTxt, 30, Color::White(), TextAnchor::MiddleLeft);
    // The level after the level's icon, under the flag.
    T::Place(T::AddPanel(profile, "LevelIcon", Color::White())->GetGameObject(), {-188, -22}, {26, 26});
    bar->LevelTxt = T::AddText(profile, "Level", Str(""));
    T::Place(bar->LevelTxt->GetGameObject(), {-152, -22}, {44, 40});
    T::Style(bar->LevelTxt, 28, fill);
    // The level-up effect plays over the level once an experience bar animation has ended.
    Ref<GameObject> levelUp = RectTransform::Create("LevelUpEffect", profile->GetTransform());
    T::Place(levelUp, {-152, -22}, {44, 40});
    bar->levelUpAnimator = levelUp->AddComponent<Animator>();
    bar->levelUpAnimator->SetEnabled(false);
    Ref<Image> expBack = T::AddPanel(profile, "ExpBack", dim);
    T::Place(expBack->GetGameObject(), {60, -22}, {380, 30});
    for (bool second : {true, false}) {
      Ref<Image> bar2 = T::AddPanel(expBack->GetGameObject(), second ? "Exp2" : "Exp", second ? dim : fill);
      RectTransform::Of(bar2->GetTransform().Get())->Stretch();
      bar2->type = ImageType::Filled;
      bar2->fillMethod = FillMethod::Horizontal;
      bar2->SetFillAmount(0);
      (second ? bar->Exp2Img : bar->ExpImg) = bar2;
    }
    bar->ExpTxt = T::AddText(expBack->GetGameObject(), "ExpText", Str(""));
    RectTransform::Of(bar->ExpTxt->GetTransform().Get())->Stretch();
    T::Style(bar->ExpTxt, 22, Color::White());
    // The bar's name at its left end.
    Ref<Text> expCaption = T::AddText(expBack->GetGameObject(), "ExpCaption", UITextContent::GetI2(Str("EXP")));
    T::Place(expCaption->GetGameObject(), {-150, 0}, {70, 30});
    T::Style(expCaption, 20, Color::White());
    expCaption->raycastTarget = false;
    bar->Exp2Txt = bar->ExpTxt;
    bar->ChangeNameFreeButton = T::AddButton(profile, "ChangeNameFreeButton", UITextContent::GetI2(Str("FREE")));
    T::Place(bar->ChangeNameFreeButton->GetGameObject(), {260, 22}, {90, 44});
    bar->ChangeNameFreeButton->GetGameObject()->SetActive(false);

    bar->CloseBtn = T::AddButton(root, "CloseBtn", Str("<"));
    AlongTop(bar->CloseBtn->GetGameObject(), -900, {80, 80});
    // The title ends short of the download manager's button.
    bar->LayerNameTxt = T::AddText(root, "LayerName", Str(""));
    AlongTop(bar->LayerNameTxt->GetGameObject(), -590, {500, 80});
    T::Style(bar->LayerNameTxt, 40, Color::White(), TextAnchor::MiddleLeft);

    // The two places of the energy and offline widgets, over the main menu and over a world map.
    bar->mainmenuParent = RectTransform::Create("MainMenuParent", root->GetTransform());
    AlongTop(bar->mainmenuParent, 0, {1920, 100});
    bar->worldMapParent = RectTransform::Create("WorldMapParent", root->GetTransform());
    AlongTop(bar->worldMapParent, 0, {1920, 100});
    Ref<GameObject> energy = RectTransform::Create("Energy", bar->mainmenuParent->GetTransform());
    AlongTop(energy, 0, {360, 80});
    bar->myEnergy = energy;
    bar->EnergyButton = T::AddButton(energy, "EnergyButton", Str(""));
    T::Place(bar->EnergyButton->GetGameObject(), {-150, 0}, {60, 60});
    bar->energyHave = T::AddText(energy, "EnergyHave", Str(""));
    T::Place(bar->energyHave->GetGameObject(), {-20, 0}, {160, 60});
    T::Style(bar->energyHave, 30, Color::White());
    // The time to the next energy point, behind a clock so it does not read as part of the count.
    bar->energyCountDown = T::AddFigure(energy, "EnergyCountDown", "ClockIcon", {120, 0}, {140, 40}, 24);
    bar->energyCountDown->SetText(Str("00:00"));

    bar->myOfflineMode = RectTransform::Create("OfflineMode", bar->mainmenuParent->GetTransform());
    AlongTop(bar->myOfflineMode, 260, {140, 60});
    bar->OfflineButton =
        T::AddButton(bar->myOfflineMode, "OfflineButton", UITextContent::GetI2(Str("ui_player_offline")));
    RectTransform::Of(bar->OfflineButton->GetTransform().Get())->Stretch();
    T::Style(bar->OfflineButton->GetGameObject()->GetComponentInChildren<Text>(true), 22, Color::Red());
    bar->OfflineButton->GetGameObject()->SetActive(false);
    // A button on the strip, captioned with what it opens, the caption wrapped onto a second line
    // where a language names it in longer words; `half` puts it in the strip's upper (1) or
    // lower (-1) half.
    const auto side = [&](const char* name, const Str& caption, float x, int half = 0) {
      Ref<Button> b = T::AddButton(root, name, caption);
      AlongTop(b->GetGameObject(), x, {140, half ? 42.0f : 60.0f});
      RectTransform::Of(b->GetTransform().Get())->SetAnchoredPosition({x, -50.0f + 23.0f * static_cast<float>(half)});
      b->GetGameObject()->GetComponent<Image>()->color = dim;
      if (Ref<Text> label = b->GetGameObject()->GetComponentInChildren<Text>(true)) {
        T::Style(label, half ? 16 : 18, Color::White());
        label->horizontalOverflow = HorizontalWrapMode::Wrap;
      }
      return b;
    };
    // The two leaderboard buttons, which show together over a world map, one over the other
    // where the offline indicator stands, which replaces them.
    bar->LeaderBoardNewButton = side("LeaderBoardNewButton", LayerName::Ranking(), 260, 1);
    bar->LeaderboardButton = side("LeaderboardButton", LayerName::Ranking(), 260, -1);
    bar->LeaderboardButton->GetGameObject()->SetActive(false);
    bar->DownloadManagerButton = side("DownloadManagerButton", LayerName::DownloadManager(), -255);
    // The mark of a background download at work, in the button's corner.
    bar->DownloadManagerImg = T::AddPanel(bar->DownloadManagerButton->GetGameObject(), "Active", Color::Green());
    T::Place(bar->DownloadManagerImg->GetGameObject(), {62, 22}, {12, 12});
    bar->DownloadManagerImg->SetEnabled(false);

    // Each amount is a touch of its own, which opens the shop on that currency's tab.
    Ref<C_Currency> currency = root->AddComponent<C_Currency>();
    const auto amount = [&](const char* button, const char* name, float x, Color colour, Ref<Button>& touch) {
      touch = T::AddButton(root, button, Str(""));
      touch->GetGameObject()->GetComponent<Image>()->color = strip;
      AlongTop(touch->GetGameObject(), x, {280, 60});
      Ref<Text> text = T::AddText(touch->GetGameObject(), name, Str("0"));
      RectTransform::Of(text->GetTransform().Get())->Stretch();
      T::Style(text, 30, colour);
      // The amount's currency, by its icon at the purse's left end.
      T::Place(T::AddPanel(touch->GetGameObject(), std::string(name) + "Icon", Color::White())->GetGameObject(),
               {-110, 0}, {44, 44});
      return text;
    };
    currency->GoldTxt = amount("GoldBtn", "Gold", 480, fill, currency->GoldBtn);
    currency->CashTxt = amount("CashBtn", "Cash", 780, Color::Green(), currency->CashBtn);
    // Each amount's count-up effect, off until an amount first grows.
    for (auto [text, effect] : {std::pair{currency->GoldTxt, &currency->goldEffectObject},
                                std::pair{currency->CashTxt, &currency->cashEffectObject}}) {
      *effect = text->GetGameObject()->AddComponent<Animator>();
      (*effect)->SetEnabled(false);
    }
    Ref<E_Topbar> entity = root->AddComponent<E_Topbar>();
    entity->Canvas = root->GetComponent<Canvas>();
    entity->Components = NewArray<Ref<VMF_UIComponent>>({bar, currency});
    return root;
  });
}

// The asset manager and the package cache the screens take item models, icons and layer
// templates from. They outlive the scene, as the battle scenes use them too (the asset manager
// empties its model caches when a battle map loads), so a menu scene loaded again keeps the ones
// made first.
void EnsureAssetManagers() {
  if (AssetsManager::Instance() && VMF_AssetBundleManager::Instance()) return;
  Ref<GameObject> holder = GameObject::Create("AssetsManager");
  EngineObject::DontDestroyOnLoad(holder);
  if (!VMF_AssetBundleManager::Instance()) holder->AddComponent<VMF_AssetBundleManager>();
  if (!AssetsManager::Instance()) holder->AddComponent<AssetsManager>();
}

// The run's background download manager, with the packages it knows in the places its download
// of everything relies on: the maps after the first (a map's place is the campaign progress that
// reaches it), the arsenal's models, and the second soldier set before the holiday background. It
// outlives the scene like the asset managers. The start-up prepares its lists once the
// configuration is in; the menus after a battle prepare them when they choose their first screen.
void EnsureDownloadManager() {
  if (DownloadManager::Instance()) return;
  Ref<GameObject> holder = GameObject::Create("DownloadManager");
  EngineObject::DontDestroyOnLoad(holder);
  Ref<DownloadManager> downloads = holder->AddComponent<DownloadManager>();
  const auto fill = [](std::vector<Ref<FileInfo>>& list, std::initializer_list<const char*> names) {
    for (const char* name : names) list.push_back(New<FileInfo>(name));
  };
  fill(downloads->MapDatas, {"scene_shorehold2", "scene_shorehold3", "scene_shorehold4", "scene_shorehold5",
                             "scene_shorehold6", "scene_shorehold7"});
  fill(downloads->ArsenalDatas,
       {AssetBundleName::FMShoreholdPrimary, AssetBundleName::FMShoreholdSecondary, AssetBundleName::FMTurret,
        AssetBundleName::FMSupporter, AssetBundleName::FMAmmo, AssetBundleName::FMAccessory});
  fill(downloads->OtherDatas, {AssetBundleName::Bot2, AssetBundleName::Background3});
}

void BuildMenu(Scene&) {
  EnsureAssetManagers();
  EnsureDownloadManager();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Ref<GameObject> root = RectTransform::Create("E_FeatureManager");
  root->SetActive(false);
  Ref<Canvas> canvas = root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<TimeManager>();
  Ref<C_ApiManager> api = root->AddComponent<C_ApiManager>();
  Ref<C_DataManager> data = root->AddComponent<C_DataManager>();
  Ref<C_UIManager> router = root->AddComponent<C_UIManager>();
  router->routes = MenuRoutes::All();
  router->parts = MenuRoutes::Parts();
  Ref<C_LayerManager> stack = root->AddComponent<C_LayerManager>();
  stack->canvas = canvas;
  stack->TopBars = NewArray<Str>({Str("E_TopBar")});
  Ref<C_UserInfo> userInfo = root->AddComponent<C_UserInfo>();
  Ref<C_ResourceManager> resources = root->AddComponent<C_ResourceManager>();
  Ref<C_LocalDatabaseManager> database = root->AddComponent<C_LocalDatabaseManager>();
  Ref<E_FeatureManager> entity = root->AddComponent<E_FeatureManager>();
  entity->ApiManager = api;
  entity->DataManager = data;
  entity->UIManager = router;
  entity->LayerManager = stack;
  entity->UserInfo = userInfo;
  entity->ResourceManager = resources;
  entity->LocalDatabase = database;
  entity->Components = NewArray<Ref<VMF_UIComponent>>({api, data, router, stack, userInfo, resources, database});
  root->SetActive(true);
}

void BuildIntro(Scene&) { GameObject::Create("SplashScreen")->AddComponent<SceneSplashScreen>(); }

void BuildStart(Scene&) { GameObject::Create("Permission")->AddComponent<UniHandlerPermission>(); }

}  // namespace

void MenuScene::Register() {
  E_LMainMenu::RegisterTemplate();
  E_LDownloadData::RegisterTemplate();
  E_LVersionCheck::RegisterTemplate();
  E_LAutoLogin::RegisterTemplate();
  E_LDownloadManager::RegisterTemplate();
  E_DownloadAssetBundle::RegisterTemplate();
  E_LPromotionPackage::RegisterTemplate();
  E_LPopupEnergy::RegisterTemplate();
  E_LPopupDailyGift::RegisterTemplate();
  E_LPopupDailyQuest::RegisterTemplate();
  E_LPopupPower::RegisterTemplate();
  E_LPopupChangeQuest::RegisterTemplate();
  E_LQuest::RegisterTemplate();
  E_LMailBox::RegisterTemplate();
  E_LSlotMachine::RegisterTemplate();
  E_LPopupWatchAds::RegisterTemplate();
  E_LPopupNewFeed::RegisterTemplate();
  E_LPopupOffer::RegisterTemplate();
  E_LBgCenter::RegisterTemplate();
  E_LFeature::RegisterTemplate();
  E_LPopupListButton::RegisterTemplate();
  E_LPopupOk::RegisterTemplate();
  E_LPopupOkeSetting::RegisterTemplate();
  E_LPopupConfirm::RegisterTemplate();
  E_LLoading::RegisterTemplate();
  E_LPopupReward::RegisterTemplate();
  E_LPopupLevel::RegisterTemplate();
  E_LPopupChestReward_New::RegisterTemplate();
  E_LPopupChestReward::RegisterTemplate();
  E_LLoadingMap::RegisterTemplate();
  E_LCampaign::RegisterTemplate();
  E_LCampaignRank::RegisterTemplate();
  E_LBattle::RegisterTemplate();
  E_LSetting::RegisterTemplate();
  E_LCustomControl::RegisterTemplate();
  E_LTutorial::RegisterTemplate();
  E_LTutorialChest::RegisterTemplate();
  E_LTutorialTurret::RegisterTemplate();
  E_LSelectMap::RegisterTemplate();
  E_LPopupTrialMap::RegisterTemplate();
  E_LPVE::RegisterTemplate();
  RegisterTopBar();
  if (!SceneManager::IsRegistered(kName)) SceneManager::Register(kName, &BuildMenu);
  if (!SceneManager::IsRegistered(kIntro)) SceneManager::Register(kIntro, &BuildIntro);
  if (!SceneManager::IsRegistered(kStart)) SceneManager::Register(kStart, &BuildStart);
}

Ref<E_FeatureManager> MenuScene::Root() { return EngineObject::FindObjectOfType<E_FeatureManager>(true); }
