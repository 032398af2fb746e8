/*
 * Resolves the player's map to a scene, runs a timed progress bar and then starts the scene
 * change, while a second routine or the ticket panel fills the wait. OnComponentCreate launches
 * both sides, which do not wait for each other. LoadBattle moves the step counter along as it goes
 * and ends each failed path through LoadFailed. Show tries the tickets first and falls back to
 * ShowTips, which swaps the panels back and rotates the tips until the component is no longer
 * active.
 */
#include "ui/screens/hub/LoadingMap.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "engine/ui/Graphic.h"
#include "framework/RandomStream.h"
#include "framework/VMF_FileHelper.h"
#include "framework/ZTracking.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/VMF_AssetBundleManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

#define SHOREHOLD_UI_SET SocketO_LoadingMap
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_LoadingMapRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

namespace M = Korvane::ConfigData::Models;
using ModeType = Korvane::ConfigData::Enums::ModeType;
using FuncResult = ZTracking::FuncResult;
constexpr const char* kLoadEntry = "C_LLoadingMap_LoadBattle";

// The file name of a scene path without its folders and extension ("Maps/scene_X.unity" ->
// "scene_X").
std::string SceneOfPath(const std::string& path) {
  // Folders are cut before the extension is looked for, so a dot in a folder name does no harm:
  // "Maps.v2/scene_X" gives "scene_X". Only the last extension goes: "a.b.unity" gives "a.b".
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void SetText(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

// The tutorial step's report, run on a worker; the data manager answers nothing for it.
struct TutorialPlayCall {
  int32_t step;
  void Run() const { C_DataManager::PlayTutorial(step); }
};

// A failed report is dropped on purpose, so that it cannot disturb the screen.
void IgnoreFailure(std::exception_ptr) {}

}  // namespace

void HeldSceneLoad::AllowSceneActivation() {
  // The load itself begins here, not when the object is made, so Progress reads 0 until this call.
  // The test keeps a second call from starting the scene again.
  if (!operation_) operation_ = SceneManager::LoadSceneAsync(scene_, LoadSceneMode::Single);
}

// The value goes to the bar unclamped. While LoadBattle is counting, its next tick overwrites
// whatever is set here.
void C_LLoadingMap::SetLoadingProcess(float value) {
  if (loading) loading->SetFillAmount(value);
}

void C_LLoadingMap::TutorialPlay() {
  // The number is worked out here, before the worker starts: at step 3 it is 3003, even if the
  // load has moved on by the time the report runs.
  auto call = std::make_shared<TutorialPlayCall>(TutorialPlayCall{3000 + step});
  Workers::Run(VelmorFW::EventDriven::Delegate<void()>(VelmorFW::EventDriven::Bind<&TutorialPlayCall::Run>(call)))
      .OnError(&IgnoreFailure);
}

void C_LLoadingMap::OnComponentAwake() {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!centerImage || !assets || !player) return;
  // Ranked solo play keeps a score of its own; the other modes share the second one. The score
  // serves as a zero-based index, so 2 picks the third picture.
  const int32_t score = player->ModeType == ModeType::RankShoreHoldSolo ? player->CurrentRankShoreHoldScore
                                                                        : player->CurrentShoreHoldScore;
  // A stage without a picture keeps the one the screen has.
  if (score >= 0 && static_cast<size_t>(score) < assets->LoadingSources.size())
    centerImage->sprite = PictureOf(assets->LoadingSources[static_cast<size_t>(score)]);
}

void C_LLoadingMap::SocketLink() { ZTracking::Record("C_LLoadingMap_SocketLink", FuncResult::Passed); }

void C_LLoadingMap::SocketUnlink() { ZTracking::Record("C_LLoadingMap_SocketUnlink", FuncResult::Passed); }

void C_LLoadingMap::OnComponentCreate() {
  // The flag is read once, here. Clearing it later does not stop a load that has begun.
  if (IsLoadBattle) StartCoroutine(LoadBattle());
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  // Only a player in a PVE mode can see tickets; without player data the tips run.
  if (player && player->IsPVEMode())
    Show();
  else
    StartCoroutine(ShowTips());
}

void C_LLoadingMap::OnComponentDestroy() { SocketO->Dispose(); }

// The menu is asked for before this screen is told to close. It does not end the calling routine,
// so LoadBattle has to co_return after it.
void C_LLoadingMap::LoadFailed() {
  SocketO->ShowMainMenu->Publish();
  SocketO->HideThis->Publish();
  ZTracking::RecordAlways(kLoadEntry, FuncResult::Failed);
}

Routine C_LLoadingMap::LoadBattle() {
  // The steps are 1 start, 2 map name settled, 3 scene by name or 4 scene from a package, 5 load
  // held, 6 scene let in. 3 and 4 exclude each other, and a failure leaves the step where it
  // stopped. TutorialPlay reports this number.
  step = 1;
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  Str mapName = player ? player->MapName : Str("");
  if (mapName.IsNullOrEmpty()) {
    mapName = Str(kFirstMap);
    // The default is written back too, so that the player's map name agrees with the scene being
    // loaded.
    if (player) player->SetMapName(mapName);
  }
  step = 2;
  std::string scene;
  // The first map takes this way even when it is not registered; the check after the branches
  // catches that case.
  if (mapName.ValueOr("") == kFirstMap || SceneManager::IsRegistered(mapName.ValueOr(""))) {
    // The first map, and every map whose scene the application carries, load by name.
    step = 3;
    scene = mapName.ValueOr("");
  } else {
    step = 4;
    // Packages are requested under the name as it stands but looked up in lower case: "scene_X" is
    // found as "scene_x". Invariant casing keeps the key the same whatever the device's language.
    const std::string key = InvariantCase::ToLower(mapName).ValueOr("");
    Ref<VMF_AssetBundleManager> packages = VMF_AssetBundleManager::Instance();
    std::shared_ptr<AssetPackage> package;
    if (packages) {
      // There is no wait between the request and the lookup, so a package that is not there at
      // once counts as missing.
      packages->LoadAssetBundle(mapName.ValueOr(""));
      package = packages->GetAssetBundle(key);
    }
    const std::vector<std::string> scenes = package ? package->GetAllScenePaths() : std::vector<std::string>();
    if (scenes.empty()) {
      // No map package, or one that holds no map: the player goes back to the menu, and the file
      // goes so that the map is downloaded again.
      LoadFailed();
      try {
        // Runs after LoadFailed, so trouble with the file cannot keep the player from the menu.
        // The key comes from the player's map name, hence the test before it may name a file to
        // delete.
        if (VMF_FileHelper::IsSafeFileName(Str(key))) VMF_FileHelper::DeleteFile(Str(key));
      } catch (const std::exception& e) {
        // Logged and not passed on: the file then simply stays, and the routine ends as it would
        // have anyway.
        Debug::LogError(std::string("C_LLoadingMap: the map package could not be deleted: ") + e.what());
      }
      co_return;
    }
    // Only the first scene of a package is used.
    scene = SceneOfPath(scenes.front());
  }
  // Both branches meet here, so a scene name read from a package is checked just like a map's own
  // name.
  if (!SceneManager::IsRegistered(scene)) {
    // The scene cannot be started: rather than a screen without a way back, the player returns
    // to the menu.
    LoadFailed();
    co_return;
  }
  async = std::make_shared<HeldSceneLoad>(scene);
  step = 5;
  // The bar does not follow the load: the counter runs on its own clock, and the scene comes only
  // once the counter has passed 1. A step that cannot reach 1 lets the scene in at once.
  if (loading && fakeIncreament > 0 && std::isfinite(fakeIncreament)) {
    loading->SetFillAmount(0);
    float counter = 0;
    // A counter of exactly 1 still gets another round. With a step of 0.25 the values are 0.25,
    // 0.5, 0.75, 1 and 1.25, so five waits; the default step and timing take about one second.
    while (counter <= 1 && async->Progress() < 1) {
      counter += fakeIncreament;
      // The last value overshoots 1, so the bar gets the capped one.
      loading->SetFillAmount(std::min(counter, 1.0f));
      co_await WaitForSeconds(fakeTiming);
    }
  }
  async->AllowSceneActivation();
  // Recorded before the next suspension, because the scene change may take this component, and the
  // routine with it, before it resumes.
  ZTracking::Record(kLoadEntry, FuncResult::Passed);
  step = 6;
  co_await WaitForNextFrame();
}

void C_LLoadingMap::Show() {
  List<Ref<services_detail::CM::TicketInfo>> tickets = C_DataManager::GetTicketData();
  if (tickets && !tickets->empty()) {
    // The panels are swapped before it is known whether a ticket fits; if none does, ShowTips
    // swaps them back.
    SetShown(tipObj, false);
    SetShown(ticketObj, true);
    const List<int32_t> mainMode = ConfigDataHelper::GetTicketShorehold();
    Ref<AssetsManager> assets = AssetsManager::Instance();
    // Bounds the index into ticketTransforms, should fewer slots have been set up than the
    // constant allows.
    const size_t slots = std::min(kTicketSlots, ticketTransforms.size());
    size_t placed = 0;
    for (const Ref<services_detail::CM::TicketInfo>& ticket : *tickets) {
      if (placed >= slots) break;
      // Unequipped and used-up tickets are passed over without using a slot. If the first ticket
      // has amount 0 and the next two fit, those two take slots 0 and 1.
      if (!ticket || ticket->State != Korvane::ConfigData::Enums::TicketState::Equipped || ticket->Amount <= 0)
        continue;
      Ref<M::Ticket> config = ConfigDataHelper::GetTicketById(ticket->Id);
      // A missing main-mode list rejects every ticket, which leads to the tips.
      if (!config || !config->TicketAttribute || !mainMode ||
          std::find(mainMode->begin(), mainMode->end(), ticket->Id) == mainMode->end())
        continue;
      // A ticket whose model cannot be placed leaves its slot to the next one.
      if (assets && assets->GetGameObjectTicketBy(config, ticketTransforms[placed])) ++placed;
    }
    if (placed > 0) return;
  }
  StartCoroutine(ShowTips());
}

Routine C_LLoadingMap::ShowTips() {
  SetShown(ticketObj, false);
  SetShown(tipObj, true);
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  // The tutorial has one fixed text, with the product name filled in, so the routine ends here
  // instead of rotating.
  if (player && player->ModeType == ModeType::Tutorial) {
    SetShown(iconImg ? iconImg->GetGameObject() : nullptr, false);
    SetText(titleTxt, UITextContent::GetI2(Str("shared_Tips_Title_0")));
    SetText(contentTxt, UITextContent::StringFormat(UITextContent::GetI2(Str("ui_tut_0")),
                                                    {FormatArg(C_ApiManager::ProductName())}));
    co_return;
  }
  const List<Ref<M::Tips>> tips = ConfigDataHelper::GetListTips();
  // Ending here also guarantees a count of at least 1 below, which both the random range and the
  // clamp need.
  if (!tips || tips->empty()) co_return;
  List<int32_t> candidates;
  if (player) {
    Ref<M::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(player->CurrentShoreHoldScore);
    const List<Ref<M::FightLevelConfig>> levels =
        stage && stage->FightConfig ? stage->FightConfig->FightLevels : List<Ref<M::FightLevelConfig>>();
    const int32_t progress = player->CurrentShoreHoldProgress;
    // The progress is a zero-based index into the stage's fight levels. Without a matching level
    // the candidates stay unset, and the draw is made from the whole list.
    if (levels && progress >= 0 && static_cast<size_t>(progress) < levels->size() && (*levels)[progress])
      candidates = (*levels)[progress]->Tips;
  }
  Ref<AssetsManager> assets = AssetsManager::Instance();
  // Tested again after each wait, so a screen switched off during one shows no further tip.
  while (IsActiveAndEnabled()) {
    const int32_t count = static_cast<int32_t>(tips->size());
    // Candidates are positions in the tip list, not tip ids. Each draw is independent, so the same
    // tip may come twice running.
    int32_t pick = candidates && !candidates->empty()
                       ? (*candidates)[RandomStream::Shared().Range(0, static_cast<int>(candidates->size()))]
                       : RandomStream::Shared().Range(0, count);
    // Candidates come from configuration and may point past the list: with 30 tips, a value of 40
    // becomes 29.
    pick = std::clamp(pick, 0, count - 1);
    // An empty entry changes nothing, so the previous tip stays for another showTime.
    if (const Ref<M::Tips>& tip = (*tips)[pick]) {
      std::shared_ptr<Sprite> picture =
          assets ? assets->GetSpriteByName("Tip/Tip" + std::to_string(tip->Id)) : std::shared_ptr<Sprite>();
      if (iconImg) {
        iconImg->sprite = PictureOf(picture);
        // A tip without a picture hides the icon, and the next one that has a picture brings it
        // back.
        iconImg->GetGameObject()->SetActive(picture != nullptr);
      }
      SetText(contentTxt, UITextContent::GetI2(tip->Content));
      SetText(titleTxt, UITextContent::GetI2(tip->Title));
      // Set for each tip, so the illustration also disappears when the next tip has another id.
      if (!BigTip.empty()) SetShown(BigTip[0], tip->Id == kBigTipId);
    }
    co_await WaitForSeconds(showTime);
  }
}

// Inside this class the member hides the type of the same name; "::" reaches the type.
void E_LLoadingMap::SocketLink() { C_LLoadingMap = GetComponent<::C_LLoadingMap>(); }

void E_LLoadingMap::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LLoadingMap");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LLoadingMap");
    Ref<Image> backdrop = LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour);
    RectTransform::Of(backdrop->GetTransform().Get())->Stretch();
    // It covers the battle while it is prepared, so it takes the presses too.
    backdrop->raycastTarget = true;
    Ref<::C_LLoadingMap> screen = root->AddComponent<::C_LLoadingMap>();
    screen->centerImage = LayerTemplates::AddPanel(root, "CenterImage", Color::White());
    LayerTemplates::Place(screen->centerImage->GetGameObject(), {0, 80}, {1280, 640});

    Ref<Image> tips = LayerTemplates::AddPanel(root, "Tip", Color(0, 0, 0, 0.6f));
    LayerTemplates::Place(tips->GetGameObject(), {0, -300}, {1400, 160});
    screen->tipObj = tips->GetGameObject();
    screen->iconImg = LayerTemplates::AddPanel(screen->tipObj, "Icon", Color::White());
    LayerTemplates::Place(screen->iconImg->GetGameObject(), {-620, 0}, {128, 128});
    screen->titleTxt = LayerTemplates::AddText(screen->tipObj, "Title", Str(""));
    LayerTemplates::Place(screen->titleTxt->GetGameObject(), {80, 40}, {1180, 50});
    LayerTemplates::Style(screen->titleTxt, 36, Color::White(), TextAnchor::MiddleLeft);
    screen->contentTxt = LayerTemplates::AddText(screen->tipObj, "Content", Str(""));
    LayerTemplates::Place(screen->contentTxt->GetGameObject(), {80, -30}, {1180, 80});
    LayerTemplates::Style(screen->contentTxt, 28, Color::White(), TextAnchor::UpperLeft);
    Ref<Image> bigTip = LayerTemplates::AddPanel(root, "BigTip", Color::White());
    // The same place and size as CenterImage, so the illustration takes over its area while shown.
    LayerTemplates::Place(bigTip->GetGameObject(), {0, 80}, {1280, 640});
    bigTip->GetGameObject()->SetActive(false);
    screen->BigTip = {bigTip->GetGameObject()};

    Ref<Image> tickets = LayerTemplates::AddPanel(root, "Ticket", Color(0, 0, 0, 0));
    LayerTemplates::Place(tickets->GetGameObject(), {0, -300}, {1400, 200});
    screen->ticketObj = tickets->GetGameObject();
    screen->ticketObj->SetActive(false);
    for (size_t i = 0; i < C_LLoadingMap::kTicketSlots; ++i) {
      Ref<GameObject> slot = RectTransform::Create("Slot" + std::to_string(i), screen->ticketObj->GetTransform());
      // The five slots sit at x = -560, -280, 0, 280 and 560: even around the middle, with 80
      // between neighbours of width 200.
      LayerTemplates::Place(slot, {-560.0f + 280.0f * static_cast<float>(i), 0}, {200, 200});
      // Appended from left to right, so the index Show counts up is also the slot's place on the
      // screen.
      screen->ticketTransforms.push_back(slot->GetTransform());
    }

    // The bar's backing, with the same place and size as the bar itself, so the unfilled part
    // remains visible.
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "LoadingBack", Color(0.1f, 0.1f, 0.1f, 1))->GetGameObject(),
                          {0, -420}, {1400, 24});
    screen->loading = LayerTemplates::AddPanel(root, "Loading", Color(0.93f, 0.67f, 0.13f, 1));
    // The fill amount shows as a growing bar only with the filled type; the horizontal method
    // makes it grow sideways.
    screen->loading->type = ImageType::Filled;
    screen->loading->fillMethod = FillMethod::Horizontal;
    screen->loading->SetFillAmount(0);
    LayerTemplates::Place(screen->loading->GetGameObject(), {0, -420}, {1400, 24});
    Ref<E_LLoadingMap> entity = root->AddComponent<E_LLoadingMap>();
    LayerTemplates::Finish(entity, {screen}, false, 0, false);
    return root;
  });
}
