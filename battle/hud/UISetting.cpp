#include "battle/hud/UISetting.h"

#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/player/InfoExtensions.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"
#include "services/app/AdmobManager.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/screens/Loading.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr const char* kMenuScene = "scene_Feature";
// The volume of a sound setting nothing has stored yet.
constexpr float kDefaultVolume = 0.8f;
// The shooter marks the death screen reads: a completed mission, and no killer.
constexpr int32_t kShooterMissionDone = -21;
constexpr int32_t kShooterNone = -30;
constexpr int32_t kEndGameDamage = 100000;

// Puts `layer` over the whole of `parent`.
void Stretch(const Ref<GameObject>& layer, const Ref<Transform>& parent) {
  layer->GetTransform()->SetParent(parent, false);
  if (RectTransform* rt = RectTransform::Of(layer->GetTransform().Get())) rt->Stretch();
  layer->GetTransform()->SetLocalScale({1, 1, 1});
}
}  // namespace

Ref<UISetting> UISetting::AttachTo(const Ref<Transform>& screen) {
  Ref<GameObject> screenObject = screen ? screen->GetGameObject() : nullptr;
  Ref<UIControl> controls = screenObject ? screenObject->GetComponentInChildren<UIControl>(true) : nullptr;
  if (!controls || !controls->settingObj) return nullptr;
  return controls->settingObj->AddComponent<UISetting>();
}

void UISetting::Awake() {
  // Owned from the panel's first opening, before any quit can be pressed.
  SocketO_ConditionEndGame.Register(Bind<&UISetting::ConditionEndGame>(GetComponent<UISetting>()));
  Config::OnEnableFPSChange.AddListener(Bind<&UISetting::HandleEnableFPSChange>(GetComponent<UISetting>()));
}

void UISetting::OnDestroy() {
  SocketO_ConditionEndGame.UnRegister();
  Config::OnEnableFPSChange.RemoveListener(Bind<&UISetting::HandleEnableFPSChange>(GetComponent<UISetting>()));
}

void UISetting::OnEnable() {
  ShowUISetting();
  IsPause(true);
}

void UISetting::OnDisable() {
  IsPause(false);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsTutorialMode()) SocketO_IsPause.Publish(1);
}

Ref<GameObject> UISetting::HostLayer(const std::string& name) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  Ref<GameObject> prefab = assets ? assets->LoadBundlePrefabOfLayer(name) : nullptr;
  if (!prefab) {
    // The menus' own layers, built in code, when no package provides one.
    if (name == "E_LLoading") E_LLoading::RegisterTemplate();
    prefab = Resources::Load(LayerTemplates::PathOf(name));
  }
  if (!prefab) return nullptr;
  Ref<GameObject> layer = Instantiate(prefab, Vector3{0, 0, 0}, Quaternion::Identity());
  if (!layer) return nullptr;
  Stretch(layer, GetTransform());
  return layer;
}

void UISetting::ShowUISetting() {
  if (!E_LSetting) E_LSetting = HostLayer("E_LSetting");
  // Without a settings layer the panel still pauses; its quit and close are its own operations.
  if (!E_LSetting) return;
  E_LSetting->SetActive(true);
  LoadButtonState();
}

void UISetting::HideUISetting() {
  if (E_LSetting) E_LSetting->SetActive(false);
  GetGameObject()->SetActive(false);
}

void UISetting::IsPause(bool isPause) {
  Time::SetTimeScale(isPause ? 0.0f : 1.0f);
  SoundManager::SetMuteSound(isPause);
  Ref<SoundManager> sound = SoundManager::Instance;
  if (!sound) return;
  sound->SetVolumeSound(isPause ? 0.0f : Config::GetSound(kDefaultVolume));
  sound->SetVolumeMusic(isPause ? 0.0f : Config::GetMusic(kDefaultVolume));
  sound->SetVolumeEnviromentMusic(isPause ? 0.0f : Config::GetEnviroment(kDefaultVolume));
}

int32_t UISetting::QuitTime() const {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !ConfigDataHelper::data) return TimeEndGame;
  try {
    Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> map =
        ConfigDataHelper::GetShoreHoldConfigByScore(player->CurrentShoreHoldScore);
    if (map && map->FightConfig && map->FightConfig->QuitTime != 0) return map->FightConfig->QuitTime;
  } catch (const std::exception&) {
    // An unreadable map configuration keeps the default.
  }
  return TimeEndGame;
}

void UISetting::LoadButtonState() {
  if (!quitGameText) return;
  quitGameText->SetText(Time::TimeSinceLevelLoad() < static_cast<float>(QuitTime()) ? ButtonContent::QuitGame()
                                                                                    : ButtonContent::EndGame());
}

void UISetting::HandleQuitGameClick() {
  if (Time::TimeSinceLevelLoad() < static_cast<float>(QuitTime())) {
    Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
    try {
      if (!client) throw std::runtime_error("no battle client");
      client->ShowPopupConfirmWithAction.Publish(PopupContent::QuitGameNew(),
                                                 Bind<&UISetting::QuitComfirmAction>(GetComponent<UISetting>()));
    } catch (const std::exception&) {
      QuitComfirmAction();
    }
    return;
  }
  EndGameByPlayer();
}

void UISetting::EndGameByPlayer() {
  RequestEndGameAdvert();
  endGame = true;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  const bool won = player && player->PvEWin;
  InfoExtensions::ForceTakeDamage(won ? kShooterMissionDone : kShooterNone, kEndGameDamage,
                                  InfoExtensions::DamageSlot::Head, {});
  // The battle resumes so that the death and the end of the battle can run.
  HandleCloseClick();
}

void UISetting::RequestEndGameAdvert() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !ConfigDataHelper::data) return;
  Ref<Korvane::ConfigData::Models::AdMobConfig> ads = ConfigDataHelper::data->AdMobConfig;
  Ref<Korvane::ConfigData::Models::FeatureConfig> features = ConfigDataHelper::data->FeatureConfig;
  if (!ads || !ads->UseAdEndGame || player->HavePurchase) return;
  if (!features || player->TimePlayed < features->TimeShowAdEndGame || player->FreeEndGameAdRemain >= 1) return;
  Ref<AdmobManager> manager = AdmobManager::Instance();
  if (manager && !manager->InterstitialIsLoaded())
    manager->RequestInterstitial(ConfigDataHelper::GetAdUnitEndGame().ValueOr(""));
}

void UISetting::HandleCloseClick() { GetGameObject()->SetActive(false); }

void UISetting::QuitComfirmAction() {
  ShowLoading();
  StartCoroutine(DestroyAndLoadScene(kMenuScene));
}

Routine UISetting::DestroyAndLoadScene(std::string sceneName) {
  PlayerManager::myPlayer = nullptr;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->CurrentWeaponIndex = 0;
  co_await WaitForEndOfFrame();
  SceneManager::LoadSceneAsync(sceneName);
}

void UISetting::ShowLoading() {
  if (!C_LLoading) {
    Ref<GameObject> layer = HostLayer("E_LLoading");
    if (!layer) return;
    C_LLoading = layer->GetComponent<::C_LLoading>();
  }
  if (!C_LLoading) return;
  C_LLoading->GetTransform()->SetAsLastSibling();
  C_LLoading->GetGameObject()->SetActive(true);
  C_LLoading->ReShow();
}

void UISetting::HideLoading() {
  if (C_LLoading) C_LLoading->GetGameObject()->SetActive(false);
}
