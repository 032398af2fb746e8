/*
 * Runs the battle's pause panel: enabling its object stops time and silences the sound, and
 * disabling it restores both, so closing the panel comes down to deactivating the object. The
 * settings layer and the layout editor are hosted inside the panel, and their signals are tied to
 * its methods by matching add and remove calls. A quit takes one of three ways: the tutorial's
 * skip, a confirmed early exit to the menu scene, or, from the quit time on, a forced death after
 * which the panel closes and the battle runs to its own end.
 */
#include "battle/hud/UISetting.h"

#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"
#include "services/app/AdmobManager.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/settings/CustomControl.h"
#include "ui/screens/settings/Setting.h"
#include "ui/screens/tutorials/BuiltInLayers.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/TutorialTexts.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr const char* kMenuScene = "scene_Feature";
// The volume of a sound setting nothing has stored yet.
constexpr float kDefaultVolume = 0.8f;
// The shooter marks the death screen reads: a completed mission, and no killer.
constexpr int32_t kShooterMissionDone = -21;
constexpr int32_t kShooterNone = -30;
constexpr int32_t kEndGameDamage = 100000;

}  // namespace

// Gives null when the screen has no controls or the controls have no settings object. It doesn't
// look for a panel added earlier, so call it once per screen.
Ref<UISetting> UISetting::AttachTo(const Ref<Transform>& screen) {
  Ref<GameObject> screenObject = screen ? screen->GetGameObject() : nullptr;
  Ref<UIControl> controls = screenObject ? screenObject->GetComponentInChildren<UIControl>(true) : nullptr;
  if (!controls || !controls->settingObj) return nullptr;
  return controls->settingObj->AddComponent<UISetting>();
}

void UISetting::Awake() {
  // Owned from the panel's first opening, before any quit can be pressed.
  SocketO_ConditionEndGame.Register(Bind<&UISetting::ConditionEndGame>(GetComponent<UISetting>()));
  // The event belongs to Config and outlives the panel, so OnDestroy has to take off the same
  // method bound to the same owner.
  Config::OnEnableFPSChange.AddListener(Bind<&UISetting::HandleEnableFPSChange>(GetComponent<UISetting>()));
}

void UISetting::OnDestroy() {
  // Unlinking needs C_LSetting and E_LSetting as they were when the listeners were added.
  LinkSettingLayer(false);
  SocketO_ConditionEndGame.UnRegister();
  Config::OnEnableFPSChange.RemoveListener(Bind<&UISetting::HandleEnableFPSChange>(GetComponent<UISetting>()));
}

void UISetting::OnEnable() {
  ShowUISetting();
  IsPause(true);
}

// Runs however the panel gets closed, so no closing method has to resume the battle itself. The 1
// is the counterpart of the 0 that ShowCustomControl publishes, and in the tutorial it goes out at
// each closing, whether the editor was opened or not.
void UISetting::OnDisable() {
  IsPause(false);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsTutorialMode()) SocketO_IsPause.Publish(1);
}

Ref<GameObject> UISetting::HostLayer(const std::string& name) { return BuiltInLayers::Make(name, GetTransform()); }

void UISetting::ShowUISetting() {
  // Making and linking share this branch, so reopening the panel doesn't add the listeners a
  // second time.
  if (!E_LSetting) {
    E_LSetting = HostLayer("E_LSetting");
    if (E_LSetting) C_LSetting = E_LSetting->GetComponent<::C_LSetting>();
    LinkSettingLayer(true);
  }
  // Without a settings layer the panel still pauses; its quit and close are its own operations.
  if (!E_LSetting) return;
  E_LSetting->SetActive(true);
  if (C_LSetting) C_LSetting->LoadButtonState();
  LoadButtonState();
}

// Both branches must list the same signals and methods: a listener added above without its removal
// below would stay on the layer after the panel is gone.
void UISetting::LinkSettingLayer(bool link) {
  if (!C_LSetting) return;
  Ref<UISetting> self = GetComponent<UISetting>();
  Ref<E_VMF_UI_Layer> layer = E_LSetting ? E_LSetting->GetComponent<E_VMF_UI_Layer>() : nullptr;
  const Ref<SocketO_LSetting>& out = C_LSetting->SocketO;
  if (link) {
    out->HideThis->AddListener(Bind<&UISetting::HideUISetting>(self));
    if (layer) layer->C_VMF_UI_Layer()->SocketO->HideThis->AddListener(Bind<&UISetting::HideUISetting>(self));
    out->ShowCustomControl->AddListener(Bind<&UISetting::ShowCustomControl>(self));
    out->QuitGame->AddListener(Bind<&UISetting::HandleQuitGameClick>(self));
  } else {
    out->HideThis->RemoveListener(Bind<&UISetting::HideUISetting>(self));
    if (layer) layer->C_VMF_UI_Layer()->SocketO->HideThis->RemoveListener(Bind<&UISetting::HideUISetting>(self));
    out->ShowCustomControl->RemoveListener(Bind<&UISetting::ShowCustomControl>(self));
    out->QuitGame->RemoveListener(Bind<&UISetting::HandleQuitGameClick>(self));
  }
}

// Deactivating the panel's own object leads to OnDisable, which resumes the battle; ShowUISetting
// switches the kept layer on again at the next opening.
void UISetting::HideUISetting() {
  if (E_LSetting) E_LSetting->SetActive(false);
  GetGameObject()->SetActive(false);
}

// Time scale and mute are set even without a sound manager. On resuming, the volumes are read from
// Config anew, so one changed while the panel was open applies when it closes.
void UISetting::IsPause(bool isPause) {
  Time::SetTimeScale(isPause ? 0.0f : 1.0f);
  SoundManager::SetMuteSound(isPause);
  Ref<SoundManager> sound = SoundManager::Instance;
  if (!sound) return;
  sound->SetVolumeSound(isPause ? 0.0f : Config::GetSound(kDefaultVolume));
  sound->SetVolumeMusic(isPause ? 0.0f : Config::GetMusic(kDefaultVolume));
  sound->SetVolumeEnviromentMusic(isPause ? 0.0f : Config::GetEnviroment(kDefaultVolume));
}

// One number feeds both the label and the branch in HandleQuitGameClick, so what the button says
// and what it does change at the same second.
int32_t UISetting::QuitTime() const { return ::C_LSetting::QuitTime(TimeEndGame); }

void UISetting::LoadButtonState() {
  if (!quitGameText) return;
  quitGameText->SetText(::C_LSetting::QuitLabel(QuitTime()));
}

void UISetting::HandleQuitGameClick() {
  if (Ref<ExtendedPlayerData> player = Config::PlayerData; player && player->IsTutorialMode()) {
    SkipButtonClicked();
    return;
  }
  // With a quit time of 30, a press at 29.9 s asks and then leaves for the menu, while a press at
  // exactly 30 s ends the battle.
  if (Time::TimeSinceLevelLoad() < static_cast<float>(QuitTime())) {
    Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
    // A missing client and a failing publish end up in the same handler: when the question can't
    // be asked, the quit counts as confirmed.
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

void UISetting::SkipButtonClicked() {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  try {
    if (!client) throw std::runtime_error("no battle client");
    client->ShowPopupConfirmWithAction.Publish(Tutorial::Skip(),
                                               Bind<&UISetting::TutorialSkip>(GetComponent<UISetting>()));
  } catch (const std::exception&) {
    TutorialSkip();
  }
}

void UISetting::TutorialSkip() {
  // The answer may come after the panel is destroyed. The weak pointer doesn't keep the panel
  // alive, and a failed lock drops the answer.
  std::weak_ptr<UISetting> weak = GetComponent<UISetting>().Shared();
  Workers::Run([] { return C_DataManager::SkipTutorial(100, 0); })
      .Then([weak](const auto&) {
        if (std::shared_ptr<UISetting> self = weak.lock()) self->OnTutorialSkipAnswered(true);
      })
      .OnError([weak](std::exception_ptr) {
        if (std::shared_ptr<UISetting> self = weak.lock()) self->OnTutorialSkipAnswered(false);
      });
}

void UISetting::OnTutorialSkipAnswered(bool recorded) {
  // Whatever the server answered, the tutorial battle ends in the menu.
  if (recorded && IsActiveAndEnabled()) {
    // The coroutine clears the player's battle state before loading. If it can't be started, or
    // the skip wasn't recorded, or the panel is inactive, the scene is loaded directly below.
    try {
      StartCoroutine(DestroyAndLoadScene(kMenuScene));
      return;
    } catch (const std::exception&) {
    }
  }
  SceneManager::LoadScene(kMenuScene);
}

void UISetting::EndGameByPlayer() {
  RequestEndGameAdvert();
  // Set before the forced damage, so that anyone asking the end-of-game condition while the death
  // is handled already gets true.
  endGame = true;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  const bool won = player && player->PvEWin;
  InfoExtensions::ForceTakeDamage(won ? kShooterMissionDone : kShooterNone, kEndGameDamage,
                                  InfoExtensions::DamageSlot::Head, {});
  // The battle resumes so that the death and the end of the battle can run.
  HandleCloseClick();
}

// Asks for the advert to be loaded but doesn't show it. Each condition must hold: adverts on for
// the end of a game, no purchase, enough play time (TimePlayed 4 against a limit of 5 is too
// little), no free pass left, and none loaded yet.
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

// The panel stays active here: it carries the coroutine and the loading layer, and the battle
// stays paused behind them.
void UISetting::QuitComfirmAction() {
  ShowLoading();
  StartCoroutine(DestroyAndLoadScene(kMenuScene));
}

// The name is taken by value because the routine goes on after its caller has returned; a
// reference could dangle by then.
Routine UISetting::DestroyAndLoadScene(std::string sceneName) {
  PlayerManager::myPlayer = nullptr;
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->CurrentWeaponIndex = 0;
  // Waits for a frame rather than for seconds, so it also finishes at the pause's time scale of 0.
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
  // The layer is reused, and layers made since its last use would otherwise come after it among
  // the siblings and cover it.
  C_LLoading->GetTransform()->SetAsLastSibling();
  C_LLoading->GetGameObject()->SetActive(true);
  C_LLoading->ReShow();
}

void UISetting::HideLoading() {
  if (C_LLoading) C_LLoading->GetGameObject()->SetActive(false);
}

void UISetting::ShowCustomControl() {
  // A second press while the editor is open does nothing. The template is checked before the
  // publish, so the controls aren't told of an editor that has no layer to show.
  if (E_LCustomControl || !BuiltInLayers::Template("E_LCustomControl")) return;
  SocketO_IsPause.Publish(0);
  Ref<GameObject> layer = HostLayer("E_LCustomControl");
  Ref<::C_LCustomControl> editor = layer ? layer->GetComponent<::C_LCustomControl>() : nullptr;
  // A layer without the editor component is destroyed and the fields stay null, so a later press
  // can try again.
  if (!editor) {
    if (layer) Destroy(layer);
    return;
  }
  E_LCustomControl = layer;
  C_LCustomControl = editor;
  Ref<UISetting> self = GetComponent<UISetting>();
  const Ref<SocketO_LCustomControll>& out = editor->SocketO;
  out->ShowLoading->AddListener(Bind<&UISetting::ShowLoading>(self));
  out->HideLoading->AddListener(Bind<&UISetting::HideLoading>(self));
  out->ShowPopupConfirmWithContentAction->AddListener(Bind<&UISetting::ShowPopupConfirmWithContentAction>(self));
  out->HideThis->AddListener(Bind<&UISetting::HideCustomControl>(self));
  if (Ref<E_VMF_UI_Layer> entity = layer->GetComponent<E_VMF_UI_Layer>())
    entity->C_VMF_UI_Layer()->SocketO->HideThis->AddListener(Bind<&UISetting::HideCustomControl>(self));
}

void UISetting::HideCustomControl() {
  Ref<GameObject> layer = E_LCustomControl;
  Ref<::C_LCustomControl> editor = C_LCustomControl;
  // Cleared before anything else: the close signal is linked from two sources, the editor and its
  // layer, and a second one then finds no layer and returns.
  E_LCustomControl = nullptr;
  C_LCustomControl = nullptr;
  if (!layer) return;
  Ref<UISetting> self = GetComponent<UISetting>();
  if (editor) {
    const Ref<SocketO_LCustomControll>& out = editor->SocketO;
    out->ShowLoading->RemoveListener(Bind<&UISetting::ShowLoading>(self));
    out->HideLoading->RemoveListener(Bind<&UISetting::HideLoading>(self));
    out->ShowPopupConfirmWithContentAction->RemoveListener(Bind<&UISetting::ShowPopupConfirmWithContentAction>(self));
    out->HideThis->RemoveListener(Bind<&UISetting::HideCustomControl>(self));
  }
  if (Ref<E_VMF_UI_Layer> entity = layer->GetComponent<E_VMF_UI_Layer>())
    entity->C_VMF_UI_Layer()->SocketO->HideThis->RemoveListener(Bind<&UISetting::HideCustomControl>(self));
  Destroy(layer);
}

// Without a battle client the question is dropped and neither action runs.
void UISetting::ShowPopupConfirmWithContentAction(Str content, Action ok, Action cancel) {
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
    client->ShowPopupConfirmWithAction2.Publish(content, ok, cancel);
}
