/*
 * Runs the guided first battle as a set of coroutines that show a hint, often stop the clock, wait
 * for the player's input and then tick a line of the checklist. Battle events come in through the
 * SocketO messages: Listen registers the handlers, Link ties them to the managers, and LinkPlayer
 * ties them to the current player. Handlers start the lessons, which share the hint list, the
 * single line-fill coroutine and the game-over flag, so a lesson that has waited checks its state
 * again before it goes on. CreatePanel must set the references before it activates the object,
 * because Awake and OnEnable use them.
 */
#include "battle/hud/UITutorial.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UISetting.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/CameraManager.h"
#include "battle/player/PlayerHealth.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerRotate.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/UITouchPad.h"
#include "battle/result/UIQuest.h"
#include "config/gen/api.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/io/Input.h"
#include "engine/io/Workers.h"
#include "framework/SoundManager.h"
#include "framework/TimeManager.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/tutorials/BuiltInLayers.h"
#include "ui/shell/GuideMask.h"
#include "ui/texts/TutorialTexts.h"

using VelmorFW::EventDriven::Bind;

namespace {
using ModeType = ExtendedPlayerData::ModeTypeEnum;

// The enemy kinds the tutorial knows: a canoe and a landing boat.
constexpr int32_t kCanoe = 11, kLandingBoat = 12;
// The tutorial's boss.
constexpr int32_t kBoss = 35;
// Five badges are joined by four lines, so task indices run from 0 to 4 and line indices from 0 to
// 3; line i runs from task i to task i + 1.
constexpr int32_t kTasks = 5;

// The checklist's lines fill over this many seconds in all, counted from their task's start.
constexpr float kFireLineSeconds = 18, kRocketLineSeconds = 24, kNapalmLineSeconds = 4;

// When the rocket lesson starts, in seconds of the battle; 0 without a tutorial configuration.
int32_t ConfigTutorialUnlock() {
  Ref<Korvane::ConfigData::Models::TutorialConfig> config = ConfigDataHelper::GetTutorialConfig();
  return config ? config->TimeUnlockInfatrySupporter : 0;
}

bool Held(const char* button) { return Input::GetButton(button); }

// There, alive and in the battle.
bool Standing(const Ref<BotNetwork>& bot) {
  return bot && !bot->Dead && bot->GetGameObject() && bot->GetGameObject()->ActiveInHierarchy();
}

// Gives 0 for an empty bot or one without stats, which equals none of the kinds above, so callers
// can compare without a null check.
int32_t KindOf(const Ref<BotNetwork>& bot) {
  Ref<BotNetwork::EnemyStats> kind = bot ? bot->Kind() : nullptr;
  return kind ? kind->Id : 0;
}

// Gives a pointer to the slot, or nullptr when the index is out of range or the slot is empty, so
// one test covers both. The pointer goes into the vector itself and must not be kept across a
// change of that vector.
template <class T>
const Ref<T>* At(const std::vector<Ref<T>>& items, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size() || !items[index]) return nullptr;
  return &items[index];
}

// Accepts an empty reference, so optional scene objects can be switched without a test at each
// call.
void Show(const Ref<GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
}  // namespace

// ---- the panel

Ref<GameObject> UITutorial::CreatePanel(const Ref<Transform>& parent) {
  Ref<GameObject> root = RectTransform::Create("UITutorial", parent);
  RectTransform::Of(root->GetTransform().Get())->Stretch();
  // Built inactive, so that it wakes with its references in place.
  root->SetActive(false);
  Ref<UITutorial> t = root->AddComponent<UITutorial>();
  using code_built::MakeRect;
  auto rect = [](const Ref<GameObject>& g) { return g->GetTransform().As<RectTransform>(); };
  Ref<GameObject> skip = MakeRect("skipButton", root, {860, 480}, {160, 60});
  t->skipButton = skip->AddComponent<Button>();
  code_built::Caption("skipText", skip, {0, 0}, {160, 60}, Tutorial::Skip());
  t->TargetArena = rect(MakeRect("TargetArena", root, {0, 0}, {1920, 1080}));
  Ref<GameObject> mask = MakeRect("GuideMask", root, {0, 0}, {1920, 1080});
  t->GuideMask = mask->AddComponent<::GuideMask>();
  t->aimRectTransform = rect(MakeRect("aimTarget", root, {-700, -300}, {140, 140}));
  t->fire2RectTransform = rect(MakeRect("fire2Target", root, {780, -120}, {140, 140}));
  t->repairKitRectTransform = rect(MakeRect("repairKitTarget", root, {-820, 120}, {120, 120}));
  // Placed at y 2000, well outside the 1920 by 1080 arena.
  t->emptyRectTransform = rect(MakeRect("emptyTarget", root, {0, 2000}, {1, 1}));
  t->AimTut = rect(MakeRect("AimTut", root, {-700, -180}, {300, 120}));
  t->FireTUT = rect(MakeRect("FireTUT", root, {700, -180}, {300, 120}));
  t->FireRocketTUT = rect(MakeRect("FireRocketTUT", root, {780, 0}, {300, 120}));
  // The battle's own hint texts by index (the menu tutorial's texts are about the menus); an
  // index the battle never shows keeps an empty hint. The pointer hints sit in their pointers.
  const std::set<int32_t> worded{1, 2, 3, 4, 6, 7, 8, 10, 12, 14, 15};
  // The position in tutObjs is the hint number that CallShowTutAsync takes, so an index without
  // words still needs its object. All hints start inactive, which is what IsTutOff reads as free.
  for (int32_t i = 0; i < 16; ++i) {
    Ref<Transform> under = i == 1 ? t->AimTut : i == 2 ? t->FireTUT : i == 8 ? t->FireRocketTUT : root->GetTransform();
    Ref<GameObject> hint = RectTransform::Create("tut" + std::to_string(i), under);
    const Str words = worded.count(i) ? Tutorial::Text(("ui_tut_battle_" + std::to_string(i)).c_str()) : Str("");
    code_built::Caption("text", hint, {0, 0}, {600, 120}, words);
    hint->SetActive(false);
    t->tutObjs.push_back(hint);
  }
  for (int32_t i : {1, 2, 8})
    t->TextCustomControl.push_back(t->tutObjs[i]->GetTransform()->GetChild(0)->GetGameObject());
  // A child of hint 10, so the button can be seen only while that hint is up.
  t->ButtonOk = MakeRect("ButtonOk", t->tutObjs[10], {0, -100}, {160, 60})->AddComponent<Button>();
  Ref<GameObject> list = MakeRect("UInumberTUT", root, {-860, 300}, {120, 500});
  t->UInumberTUT = list;
  for (int32_t i = 0; i < kTasks; ++i) {
    Ref<GameObject> badge = MakeRect("NumberTUT" + std::to_string(i), list, {0, 200.0f - 100 * i}, {60, 60});
    // The order of these two children matters: Highlight switches the child at index 1, so "back"
    // has to be made before "current".
    MakeRect("back", badge, {0, 0}, {60, 60});
    MakeRect("current", badge, {0, 0}, {70, 70})->SetActive(false);
    t->NumberTUT.push_back(badge);
    t->TextNumberTUT.push_back(
        code_built::Caption("number", badge, {0, 0}, {60, 60}, Str(std::to_string(i + 1)))->GetGameObject());
    Ref<GameObject> done = MakeRect("DoneTUT", badge, {0, 0}, {60, 60});
    done->SetActive(false);
    t->DoneTUT.push_back(done);
    t->SetCompleteParent.push_back(rect(MakeRect("anchor", badge, {60, 0}, {1, 1})));
    // The last badge has no successor and so gets no line.
    if (i + 1 < kTasks) {
      auto line = MakeRect("LineFill" + std::to_string(i), list, {0, 150.0f - 100 * i}, {8, 40})->AddComponent<Image>();
      line->type = ImageType::Filled;
      line->SetFillAmount(0);
      t->LineFill.push_back(line);
    }
  }
  t->anim = MakeRect("pointer", list, {60, 200}, {40, 40});
  t->anim->SetActive(false);
  t->effectTransform = rect(MakeRect("effect", root, {0, 0}, {160, 160}));
  t->effectTransform->GetGameObject()->SetActive(false);
  // The screen's own view touch pad and rocket fire control, built before the tutorial.
  if (Ref<UITouchPad> pad = parent->GetGameObject()->GetComponentInChildren<UITouchPad>(true))
    t->touchObj = pad->GetGameObject();
  if (Ref<UIControl> controls = parent->GetGameObject()->GetComponentInChildren<UIControl>(true))
    if (controls->fireRocketControls) t->fireRocketObj = controls->fireRocketControls->GetGameObject();
  root->SetActive(true);
  return root;
}

// ---- life

bool UITutorial::TutorialMode() { return Config::PlayerData && Config::PlayerData->IsTutorialMode(); }

// Outside the tutorial mode the panel removes itself before it hides any control, adds the
// listener or reports a step.
void UITutorial::Awake() {
  if (!TutorialMode()) {
    Destroy(GetGameObject());
    return;
  }
  if (GuideMaskCircle) {
    GuideMaskCircle->Init(TargetArenaCircle);
    GuideMaskCircle->Close();
  }
  if (GuideMask) {
    GuideMask->Init(TargetArena);
    GuideMask->Close();
  }
  // The rocket control stays hidden until the rocket lesson, the use of napalm or the boss reveal
  // brings it back.
  Show(fireRocketObj, false);
  CustomControlChange();
  Config::OnCustomControlChange.AddListener(Bind<&UITutorial::CustomControlChange>(this));
  // The view cannot be dragged until the player has aimed; AimAndFire turns the pad on again after
  // that.
  OnActiveTouchPad(false);
  TutorialPlay(0);
}

// The mode is tested again here so that a panel Awake has given up on registers nothing. Handlers
// are registered before the publishers are linked, so an event sent right after linking already
// finds its handler.
void UITutorial::OnEnable() {
  if (!TutorialMode()) return;
  Listen(true);
  ListBoard.clear();
  Ref<Transform> parent = GetTransform()->Parent();
  Ref<Transform> grand = parent ? parent->Parent() : nullptr;
  // The quest panel is looked for under the controls two levels up first, and in the whole scene
  // only if that fails. It may still be empty, so its users test it.
  Ref<UIControl> controls = grand ? grand->GetGameObject()->GetComponentInChildren<UIControl>(true) : nullptr;
  Ref<UIQuest> quest = controls ? controls->GetGameObject()->GetComponentInChildren<UIQuest>(true) : nullptr;
  if (!quest) quest = FindObjectOfType<UIQuest>(true);
  uIQuest = quest;
  Link(true);
}

// listening_ is false if OnEnable left early, so a panel outside the tutorial neither unlinks
// anything nor changes the player's mode.
void UITutorial::OnDisable() {
  if (!listening_) return;
  Listen(false);
  Link(false);
  if (step_ != 0 && Config::PlayerData) Config::PlayerData->ChooseMode(ModeType::ShoreHold, 0);
}

void UITutorial::OnDestroy() {
  Config::OnCustomControlChange.RemoveListener(Bind<&UITutorial::CustomControlChange>(this));
  // Does nothing if OnDisable has already unlinked the player, since the references are empty by
  // then.
  LinkPlayer(false);
}

// The flag makes repeated calls harmless: a second Listen(true) would otherwise add the button
// listeners twice. A message registered in the first half needs its release in the second.
void UITutorial::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  Ref<UITutorial> self = GetComponent<UITutorial>();
  if (on) {
    SocketO_LocalPlayerSpawn.Register(Bind<&UITutorial::OnLocalPlayerSpawn>(self));
    SocketO_BotReSpawn.Register(Bind<&UITutorial::OnBotReSpawn>(self));
    SocketO_DefaultHealth.Register(Bind<&UITutorial::OnDefaultHealth>(self));
    SocketO_UpdateHealth.Register(Bind<&UITutorial::OnUpdateHealth>(self));
    SocketO_MissionResult.Register(Bind<&UITutorial::OnMissionResult>(self));
    SocketO_CheckFire.Register(Bind<&UITutorial::OnCheckFire>(self));
    SocketO_Aim.Register(Bind<&UITutorial::OnAim>(self));
    SocketO_IsPause.Register(Bind<&UITutorial::OnIsPause>(self));
    SocketO_ActiveJoystick.Register(Bind<&UITutorial::ActiveJoyStick>(self));
    SocketO_UseRepairKit.Register(Bind<&UITutorial::OnUseRepairKit>(self));
    SocketO_UseInfantrySupport.Register(Bind<&UITutorial::OnUseInfantrySupport>(self));
    SocketO_UseNalpalm.Register(Bind<&UITutorial::OnUseNalpalm>(self));
    SocketO_PreviewTargets.Register(Bind<&UITutorial::OnPreviewTargets>(self));
    SocketO_TimeChange.Register(Bind<&UITutorial::OnTimeChange>(self));
    SocketO_ShowTutIndex.Register(Bind<&UITutorial::OnShowTutIndex>(self));
    SocketO_ShowUIGameOver.Register(Bind<&UITutorial::OnShowUIGameOver>(self));
    if (skipButton) skipButton->onClick.AddListener(UiCall<>::Bind<&UITutorial::SkipClicked>(self));
    if (ButtonOk) ButtonOk->onClick.AddListener(UiCall<>::Bind<&UITutorial::OkClicked>(self));
    return;
  }
  // The messages are grouped by type because a braced list of pointers needs one common type;
  // those of other types are released one by one below.
  for (auto* m : {&SocketO_DefaultHealth, &SocketO_UpdateHealth, &SocketO_MissionResult, &SocketO_CheckFire,
                  &SocketO_IsPause, &SocketO_ActiveJoystick, &SocketO_TimeChange})
    m->UnRegister();
  for (auto* m : {&SocketO_UseRepairKit, &SocketO_UseInfantrySupport, &SocketO_UseNalpalm, &SocketO_PreviewTargets})
    m->UnRegister();
  SocketO_LocalPlayerSpawn.UnRegister();
  SocketO_BotReSpawn.UnRegister();
  SocketO_Aim.UnRegister();
  SocketO_ShowTutIndex.UnRegister();
  SocketO_ShowUIGameOver.UnRegister();
  if (skipButton) skipButton->onClick.RemoveListener(UiCall<>::Bind<&UITutorial::SkipClicked>(self));
  if (ButtonOk) ButtonOk->onClick.RemoveListener(UiCall<>::Bind<&UITutorial::OkClicked>(self));
}

// The battle's publishers: the player and bot managers and the round loop (the battle screen's
// hub links the controls, the supporter panel and the settings panel here).
void UITutorial::Link(bool on) {
  // As in Listen, the flag keeps a publisher from being linked twice, which would deliver each of
  // its events twice.
  if (on == linked_) return;
  linked_ = on;
  using Int = Call<int32_t>;
  using Spawn = Call<Ref<Transform>>;
  using Arrival = Call<Bot>;
  // One list of pairs serves both directions, so whatever is added with true is removed with
  // false. The managers are looked up anew on each call, and one that is not found is skipped.
  auto link = [on](auto& publisher, auto listener) {
    if (on)
      publisher.AddListener(listener);
    else
      publisher.RemoveListener(listener);
  };
  if (Ref<PlayerManager> players = FindObjectOfType<PlayerManager>(true))
    link(players->SocketO_LocalSpawn, Bind<&Spawn::Call>(&SocketO_LocalPlayerSpawn));
  if (Ref<BotManager> bots = BotManager::Instance())
    link(bots->SocketO_BotReSpawn, Bind<&Arrival::Call>(&SocketO_BotReSpawn));
  if (Ref<ShoreHold::ModeShoreHoldManager> mode = ShoreHold::ModeShoreHoldManager::Instance()) {
    link(mode->SocketO_DefaultHealth, Bind<&Int::Call>(&SocketO_DefaultHealth));
    link(mode->SocketO_MissionResult, Bind<&Int::Call>(&SocketO_MissionResult));
    link(mode->SocketO_TimeChange, Bind<&Int::Call>(&SocketO_TimeChange));
  }
  if (!on) LinkPlayer(false);
}

// The local player's health and shots, and the view and rocket launcher the boss reveal drives.
void UITutorial::LinkPlayer(bool on) {
  using Int = Call<int32_t>;
  using Towards = Call<Ref<Transform>>;
  auto link = [on](auto& publisher, auto listener) {
    if (on)
      publisher.AddListener(listener);
    else
      publisher.RemoveListener(listener);
  };
  // These four links run outwards, from this panel's messages to the player's parts, so that
  // BossLock can turn the view and BossShot can pull the trigger. The health and shot links below
  // run inwards.
  if (playerRotate_) link(SocketO_RotateTowards, Bind<&Towards::Call>(&playerRotate_->SocketO_RotateTowards));
  if (cameraRotate_) link(SocketO_RotateTowards, Bind<&Towards::Call>(&cameraRotate_->SocketO_RotateTowards));
  if (playerShooter_) link(SocketO_RotateTowards, Bind<&Towards::Call>(&playerShooter_->SocketO_RotateTowards));
  if (playerInventory_) link(SocketO_TutorialFire2, Bind<&Call<bool>::Call>(&playerInventory_->SocketO_TutorialFire2));
  if (playerHealth_) {
    if (on)
      playerHealth_->SocketO_HealthChange.AddListener(Bind<&Int::Call>(&SocketO_UpdateHealth));
    else
      playerHealth_->SocketO_HealthChange.RemoveListener(Bind<&Int::Call>(&SocketO_UpdateHealth));
  }
  // Shots have their own flag because OnCheckFire drops this link itself after the first shot.
  // Once countfireclick is 1, a player who spawns again is not linked for shots, and a removal is
  // done only if the link is still there.
  if (playerShooter_ && on != checkFireLinked_ && (!on || countfireclick == 0)) {
    if (on)
      playerShooter_->SocketO_CheckFire.AddListener(Bind<&Int::Call>(&SocketO_CheckFire));
    else
      playerShooter_->SocketO_CheckFire.RemoveListener(Bind<&Int::Call>(&SocketO_CheckFire));
    checkFireLinked_ = on;
  }
  // Emptied only after the listeners are gone, as the references are needed to remove them. A
  // second call with false then finds nothing to do.
  if (!on) {
    playerHealth_ = nullptr;
    playerShooter_ = nullptr;
    playerRotate_ = nullptr;
    cameraRotate_ = nullptr;
    playerInventory_ = nullptr;
  }
}

// The former player is unlinked first; once the references are overwritten, its listeners could no
// longer be reached.
void UITutorial::OnLocalPlayerSpawn(Ref<Transform> player) {
  LinkPlayer(false);
  if (player) {
    playerHealth_ = player->GetGameObject()->GetComponentInChildren<PlayerHealth>(true);
    playerShooter_ = player->GetGameObject()->GetComponentInChildren<PlayerShooter>(true);
    playerRotate_ = player->GetGameObject()->GetComponentInChildren<PlayerRotate>(true);
    cameraRotate_ = player->GetGameObject()->GetComponentInChildren<CameraRotate>(true);
    playerInventory_ = player->GetGameObject()->GetComponentInChildren<PlayerInventory>(true);
    LinkPlayer(true);
  }
  // The bots are started after the player's links are made, so the lessons their arrival sets off
  // find the view, the shooter and the health connected.
  if (Ref<BotManager> bots = BotManager::Instance()) bots->SpawnBotOnStart();
  if (playerRotate_) playerRotate_->SocketO_RotationXValue.Set(100);
  if (cameraRotate_) cameraRotate_->SocketO_RotationYValue.Set(-100);
}

// ---- hints, pause, highlight

Routine UITutorial::CallShowTutAsync(int32_t index, float delay, bool checkAim) {
  // A positive delay is waited for, 0 means one second, and a negative one means no wait at all.
  // Hints shown while the game is paused are called with -1, so they do not hang on a timed wait.
  if (delay > 0)
    co_await WaitForSeconds(delay);
  else if (delay == 0)
    co_await WaitForSeconds(1);
  // Tested after the delay, so a player who starts to aim during the wait no longer gets the hint.
  if (checkAim && currentAim) co_return;
  // Shows one hint and hides the others. Index -1 matches none and clears them all: (-1, 5)
  // empties the screen after five seconds, while (8, -1) puts up hint 8 at once.
  for (size_t i = 0; i < tutObjs.size(); ++i) Show(tutObjs[i], static_cast<int32_t>(i) == index);
}

bool UITutorial::IsTutOff() const {
  return std::none_of(tutObjs.begin(), tutObjs.end(), [](const Ref<GameObject>& g) { return g && g->ActiveSelf(); });
}

// Pauses are not counted: a single false resumes the game however many calls with true came
// before, and sets the time scale to 1. NapalmLesson, for example, pauses twice and resumes once.
void UITutorial::IsPause(bool isPause) {
  Time::SetTimeScale(isPause ? 0.0f : 1.0f);
  SoundManager::SetMuteSound(isPause);
  if (Ref<SoundManager> sound = SoundManager::Instance) {
    sound->SetVolumeSound(isPause ? 0.0f : Config::GetSound(0.8f));
    sound->SetVolumeEnviromentMusic(isPause ? 0.0f : Config::GetEnviroment(0.8f));
  }
}

// Moves the one shared marker under the target, so marking a new control takes it off the former
// one. The position is reset because it is relative to the new parent.
void UITutorial::Play(const Ref<RectTransform>& target) {
  if (!effectTransform || !target) return;
  effectTransform->GetGameObject()->SetActive(true);
  effectTransform->SetParent(target, false);
  effectTransform->SetAnchoredPosition(Vector2(0, 0));
}

void UITutorial::EditorFindProperties() {
  auto rectAt = [](std::string_view path) {
    Ref<GameObject> found = GameObject::Find(path);
    return found ? found->GetComponent<RectTransform>() : Ref<RectTransform>();
  };
  // A control that is not found leaves the present reference as it is.
  if (auto aim = rectAt("GameClient/Canvas_Local/uiPlayerControl/aimButton")) aimRectTransform = aim;
  if (auto fire = rectAt("GameClient/Canvas_Local/uiPlayerControl/fireButton (1)")) fire2RectTransform = fire;
}

void UITutorial::Close() {
  if (effectTransform) effectTransform->GetGameObject()->SetActive(false);
}

void UITutorial::OnActiveTouchPad(bool active) { Show(touchObj, active); }

// Can only start a pause, and only while hint 1 is on screen; AimAndFire ends it.
void UITutorial::OnIsPause(int32_t value) {
  if (value == 1 && At(tutObjs, 1) && tutObjs[1]->ActiveInHierarchy()) IsPause(true);
}

// Reports a step from a worker thread, so the battle does not wait for the network. The device id
// is copied before the worker starts, and a failed report is dropped, so the lessons go on without
// it. Awake sends 0, the lessons 1 to 5 and the end of the battle 6.
void UITutorial::TutorialPlay(int32_t step) {
  Workers::Run([step, device = Config::DeviceID] {
    C_ApiManager::PlayTutorial(step, device);
  }).OnError([](std::exception_ptr) {});
}

// ---- the checklist

void UITutorial::Task(int32_t index, bool done) {
  // The number and the tick take turns on the badge: one is shown while the other is hidden.
  if (const auto* text = At(TextNumberTUT, index)) (*text)->SetActive(!done);
  if (const auto* tick = At(DoneTUT, index)) (*tick)->SetActive(done);
}

void UITutorial::Highlight(int32_t index, bool on) {
  const auto* badge = At(NumberTUT, index);
  // The frame to switch is the second child, so a badge with fewer than two is left alone.
  if (!badge || (*badge)->GetTransform()->ChildCount() < 2) return;
  (*badge)->GetTransform()->GetChild(1)->GetGameObject()->SetActive(on);
}

// Only moves the pointer to the anchor beside the badge; showing it is up to the caller.
void UITutorial::PointerAt(int32_t task) {
  const auto* where = At(SetCompleteParent, task);
  if (!anim || !where) return;
  anim->GetTransform()->SetParent(*where, false);
  if (RectTransform* r = RectTransform::Of(anim->GetTransform().Get())) r->SetAnchoredPosition(Vector2(0, 0));
}

void UITutorial::SetLine(int32_t line, float amount) {
  if (const auto* fill = At(LineFill, line)) (*fill)->SetFillAmount(amount);
}

// Must come before a new fill, or two coroutines would write their amounts in turn. The line stays
// where it was, so callers that want it complete also set it to 1.
void UITutorial::StopLineFill() {
  StopCoroutine(lineFill_);
  lineFill_ = Coroutine();
}

// A fill of zero seconds or less is full at once.
Routine UITutorial::Fill(int32_t line, float duration) {
  SetLine(line, 0);
  if (duration <= 0) {
    SetLine(line, 1);
    co_return;
  }
  // Each frame adds its share of the duration: at 18 seconds, a frame of 0.02 seconds adds about
  // 0.0011. The cap makes the last amount exactly 1 even if a long frame overshoots, and that ends
  // the loop.
  for (float t = 0; t < 1;) {
    co_await WaitForNextFrame();
    t = std::min(1.0f, t + Time::DeltaTime() / duration);
    SetLine(line, t);
  }
}

// ---- the aim-and-fire lesson

Routine UITutorial::AimAndFire() {
  // The battle runs for a moment before the lesson stops it. If the battle has ended by then,
  // nothing is paused or shown.
  co_await WaitForSeconds(1.5f);
  if (IsShowGameOver) co_return;
  IsPause(true);
  if (GuideMask) GuideMask->GetGameObject()->SetActive(true);
  Highlight(0, true);
  co_await StartCoroutine(CallShowTutAsync(1, -1));
  Show(anim, true);
  Play(aimRectTransform);
  co_await WaitUntil([this] { return currentAim; });
  TutorialPlay(1);
  Task(0, true);
  PointerAt(0);
  Highlight(0, true);
  // Time stands still until the player aims; from here the battle runs while the lesson waits for
  // a shot.
  IsPause(false);
  OnActiveTouchPad(true);
  PointerAt(1);
  Highlight(1, true);
  SetLine(0, 1);
  // The wait for the shot is taken off the line's time: a player who fires after 5 seconds gets a
  // fill of 13, and one who takes 20 gets -2, which Fill shows as full at once.
  const float t0 = Time::TimeSinceLevelLoad();
  co_await StartCoroutine(CallShowTutAsync(2, -1));
  co_await WaitUntil([] { return Held("Fire"); });
  TutorialPlay(2);
  StopLineFill();
  lineFill_ = StartCoroutine(Fill(1, kFireLineSeconds - (Time::TimeSinceLevelLoad() - t0)));
  co_await StartCoroutine(CallShowTutAsync(-1, -1));
  Task(1, true);
  Show(anim, false);
  Play(fire2RectTransform);
}

// Counts shots only until the rocket task is ticked. Each counted shot ticks the fire task, but
// only the first restarts the line and then removes the shot listener.
void UITutorial::OnCheckFire(int32_t value) {
  if (value != 1) return;
  if (const auto* tick = At(DoneTUT, 2); tick && (*tick)->ActiveSelf()) return;
  ++countfireclick;
  Show(At(tutObjs, 2) ? tutObjs[2] : nullptr, false);
  Task(1, true);
  Show(anim, false);
  if (countfireclick != 1) return;
  // From here the line tells the time to the rocket lesson; shots no longer count.
  const float unlock = static_cast<float>(ConfigTutorialUnlock());
  StopLineFill();
  lineFill_ = StartCoroutine(Fill(1, kFireLineSeconds + Time::DeltaTime() - unlock));
  if (playerShooter_ && checkFireLinked_) {
    playerShooter_->SocketO_CheckFire.RemoveListener(Bind<&Call<int32_t>::Call>(&SocketO_CheckFire));
    checkFireLinked_ = false;
  }
}

// ---- boats

void UITutorial::OnBotReSpawn(Bot bot) {
  const int32_t kind = KindOf(bot);
  // These two kinds are kept in ListBoard so that the first loss among them can bring up the hint.
  if (kind == kCanoe || kind == kLandingBoat) {
    ListBoard.push_back(bot);
    bot->IsDead.AddListener(Bind<&UITutorial::OnBoatDead>(GetComponent<UITutorial>()));
  }
  // The flag is set before the lesson starts, so later canoes do not start it again.
  if (kind == kCanoe && !firstBotSpawn) {
    firstBotSpawn = true;
    StartCoroutine(AimAndFire());
  }
  if (kind == kBoss) StartCoroutine(BossReveal(bot));
}

// The first boat lost takes the listener off all the collected ones, so a group of three gives the
// hint once and not three times. Boats that arrive later are collected afresh.
void UITutorial::OnBoatDead(bool) {
  Ref<UITutorial> self = GetComponent<UITutorial>();
  for (const Bot& boat : ListBoard)
    if (boat) boat->IsDead.RemoveListener(Bind<&UITutorial::OnBoatDead>(self));
  ListBoard.clear();
  StartCoroutine(BoatDestroyed());
}

Routine UITutorial::BoatDestroyed() {
  co_await StartCoroutine(CallShowTutAsync(3, -1));
  // Index -1 hides whichever hint is up after the five seconds.
  co_await StartCoroutine(CallShowTutAsync(-1, 5));
}

// ---- the repair kit

void UITutorial::OnUpdateHealth(int32_t value) {
  currentHealth = std::min(maxHealth, value);
  // Without a known maximum there is nothing to divide by, and an open repair lesson must not be
  // started a second time.
  if (maxHealth <= 0 || isHandleUseRepairKit || IsShowGameOver) return;
  // The casts avoid integer division, which would give 0 for any value below the maximum. With a
  // maximum of 1000, 300 starts the lesson and 301 does not.
  if (static_cast<float>(value) / static_cast<float>(maxHealth) <= 0.3f) StartCoroutine(RepairKit());
}

Routine UITutorial::RepairKit() {
  // Cleared first, so that a kit used earlier does not end the lesson at once.
  isUseRepairKit = false;
  isHandleUseRepairKit = true;
  if (GuideMask) GuideMask->Play(repairKitRectTransform);
  IsPause(true);
  co_await StartCoroutine(CallShowTutAsync(4, -1));
  co_await WaitUntil([this] { return isUseRepairKit; });
  co_await StartCoroutine(CallShowTutAsync(-1, -1));
  IsPause(false);
  isHandleUseRepairKit = false;
  if (uIQuest) uIQuest->GetGameObject()->SetActive(false);
}

// Ends the wait in NapalmLesson and brings back the rocket control, which the last task needs.
void UITutorial::OnUseNalpalm() {
  isUseNalpalm = true;
  Show(fireRocketObj, true);
}

// ---- the rocket and napalm lessons

// Without a tutorial configuration no lesson has a time.
void UITutorial::OnTimeChange(int32_t seconds) {
  Ref<Korvane::ConfigData::Models::TutorialConfig> config = ConfigDataHelper::GetTutorialConfig();
  if (!config) return;
  // The former run is stopped first, so that only one rocket lesson waits for the button.
  if (seconds == config->TimeUnlockInfatrySupporter) {
    StopCoroutine(HandleUnlockInfatry);
    HandleUnlockInfatry = StartCoroutine(RocketLesson());
  }
  if (seconds == config->TimeUnlockNalpalm) StartCoroutine(NapalmLesson());
}

void UITutorial::HideAllHints() {
  for (const Ref<GameObject>& hint : tutObjs) Show(hint, false);
}

Routine UITutorial::RocketLesson() {
  if (IsShowGameOver) co_return;
  // Waits until the screen is free, because showing hint 8 would hide a hint that the player is
  // still reading.
  co_await WaitUntil([this] { return IsTutOff(); });
  Show(fireRocketObj, true);
  co_await StartCoroutine(CallShowTutAsync(8, -1));
  Highlight(2, true);
  PointerAt(2);
  Show(anim, true);
  const float t1 = Time::TimeSinceLevelLoad();
  co_await WaitUntil([] { return Held("Fire2"); });
  TutorialPlay(3);
  Task(2, true);
  StopLineFill();
  // The fill that was just stopped may have been partway, so the line before the finished task is
  // completed by hand.
  SetLine(1, 1);
  lineFill_ = StartCoroutine(Fill(2, kRocketLineSeconds - (Time::TimeSinceLevelLoad() - t1)));
  co_await StartCoroutine(CallShowTutAsync(-1, -1));
  Show(anim, false);
  IsPause(false);
}

Routine UITutorial::NapalmLesson() {
  SocketO_UnlockNalpalm.Publish();
  isUseNalpalm = false;
  // Napalm ends a rocket lesson that is still waiting. The fire and rocket tasks are then ticked
  // and their lines filled below, so the checklist has no gap if the player never fired the
  // rocket.
  StopCoroutine(HandleUnlockInfatry);
  HandleUnlockInfatry = Coroutine();
  Task(2, true);
  IsPause(true);
  StopLineFill();
  SetLine(2, 1);
  Task(1, true);
  SetLine(1, 1);
  Highlight(1, true);
  Highlight(2, true);
  PointerAt(3);
  Show(anim, true);
  // With the battle over, the pause set above must be lifted again; the same test follows the
  // hint, since the state can change while it is awaited.
  if (IsShowGameOver) {
    IsPause(false);
    HideAllHints();
  } else {
    IsPause(true);
    co_await StartCoroutine(CallShowTutAsync(6, -1));
    lineFill_ = StartCoroutine(Fill(3, kNapalmLineSeconds));
    if (IsShowGameOver) {
      IsPause(false);
      HideAllHints();
    }
  }
  Highlight(3, true);
  co_await WaitUntil([this] { return isUseNalpalm; });
  TutorialPlay(4);
  HideAllHints();
  Show(anim, false);
  Task(3, true);
  IsPause(false);
  // Not awaited: the hint comes up seven seconds later while the lesson already waits for the
  // rocket button below.
  if (!IsShowGameOver) StartCoroutine(CallShowTutAsync(8, 7));
  if (IsShowGameOver) HideAllHints();
  Highlight(4, true);
  PointerAt(4);
  Show(anim, true);
  co_await WaitUntil([] { return Held("Fire2"); });
  TutorialPlay(5);
  isFinishTut = true;
  StopLineFill();
  SetLine(3, 1);
  HideAllHints();
  Task(4, true);
  Show(anim, false);
  // This lesson has hidden all hints and resumed the time, which also takes away an open repair
  // lesson's hint and pause; running it again restores both.
  if (isHandleUseRepairKit) StartCoroutine(RepairKit());
}

// ---- the boss

bool UITutorial::BossStop(const Bot& boss) const { return IsShowGameOver || (boss && boss->Dead); }

// Counted from the boss's arrival: hint 7 at 8 seconds, the screen controls hidden until 14, hint
// 8 at 16 and the automatic rocket at 21. The boss can die or the battle end during any of these
// waits, so BossStop is asked again after them.
Routine UITutorial::BossReveal(Bot boss) {
  if (uIQuest) uIQuest->GetGameObject()->SetActive(false);
  if (BossStop(boss)) co_return;
  co_await WaitForSeconds(8);
  if (BossStop(boss)) co_return;
  co_await StartCoroutine(CallShowTutAsync(7, -1));
  if (BossStop(boss)) co_return;
  StartCoroutine(BossLock(boss));
  OnActiveTouchPad(false);
  Ref<CameraManager> cameras = CameraManager::Instance();
  if (cameras) cameras->HideUI(true);
  co_await WaitForSeconds(6);
  // Done before the next test, so the controls come back even if the boss fell while they were
  // hidden.
  if (cameras) cameras->HideUI(false);
  if (!BossStop(boss)) co_await StartCoroutine(CallShowTutAsync(8, 2));
  if (BossStop(boss)) {
    HideAllHints();
    OnActiveTouchPad(true);
    co_return;
  }
  Show(fireRocketObj, true);
  StartCoroutine(BossShot(boss));
}

// From the next frame on, the view follows the boss's aim point while the boss stands.
Routine UITutorial::BossLock(Bot boss) {
  co_await WaitForNextFrame();
  // Ends by itself once the boss is dead, gone or inactive, so nobody has to stop it. The target
  // is sent each frame, and the boss's own transform stands in when legal is empty.
  while (Standing(boss)) {
    SocketO_RotateTowards.Publish(boss->legal ? boss->legal : boss->GetTransform());
    co_await WaitForNextFrame();
  }
}

// One automatic rocket: the trigger is pulled in the first frame and let go in every later one.
Routine UITutorial::BossShot(Bot boss) {
  co_await WaitForSeconds(5);
  // first is true for one pass only. If the boss is already gone after the five seconds, nothing
  // is fired, but the hints and the touch pad are still put right below.
  for (bool first = true; Standing(boss); first = false) {
    SocketO_TutorialFire2.Publish(first);
    co_await WaitForNextFrame();
  }
  HideAllHints();
  OnActiveTouchPad(true);
}

// ---- commands no battle publisher sends

void UITutorial::OnShowTutIndex(int32_t index, int32_t shootTarget) {
  StartCoroutine(CallShowTutAsync(index, -1));
  // Hint 12 gives way to hint 3 after two seconds.
  if (index == 12) StartCoroutine(CallShowTutAsync(3, 2));
  if (shootTarget == 6) Close();
}

void UITutorial::OnShowUIGameOver(bool show) {
  if (!show) return;
  TutorialPlay(6);
  // The lessons read this flag after their waits, so setting it keeps them from putting up further
  // hints or pauses.
  IsShowGameOver = true;
  if (skipButton) skipButton->GetGameObject()->SetActive(false);
  Show(UInumberTUT, false);
  // Both run side by side: hint 14 comes up after two seconds and is replaced by hint 15 after
  // four.
  StartCoroutine(CallShowTutAsync(14, 2));
  StartCoroutine(CallShowTutAsync(15, 4));
}

// ---- the end of the battle

void UITutorial::OnMissionResult(int32_t value) {
  // Other results leave the checklist and the game-over flag untouched.
  if (value != 1) return;
  TutorialPlay(6);
  Task(4, true);
  Show(anim, false);
  if (const auto* tick = At(DoneTUT, 4); tick && (*tick)->ActiveSelf()) SetLine(3, 1);
  if (const auto* tick = At(DoneTUT, 3)) (*tick)->SetActive(true);
  IsShowGameOver = true;
  if (UInumberTUT) StartCoroutine(HideChecklist());
  if (GuideMaskCircle) GuideMaskCircle->Close();
}

Routine UITutorial::HideChecklist() {
  // Leaves the finished checklist in view for two seconds before it goes.
  co_await WaitForSeconds(2);
  Show(UInumberTUT, false);
  HideAllHints();
}

// ---- the skip

void UITutorial::OkClicked() { StartCoroutine(CallShowTutAsync(10, -1)); }

void UITutorial::SkipClicked() {
  IsPause(true);
  // A popup that is still open is used again, so repeated clicks do not stack layers.
  if (!E_LPopupConfirm) {
    Ref<GameObject> layer = BuiltInLayers::Make("E_LPopupConfirm", GetTransform());
    Ref<C_LPopupConfirm> popup = layer ? layer->GetComponent<C_LPopupConfirm>() : nullptr;
    if (!popup) {
      if (layer) Destroy(layer);
      return;
    }
    // Attached before the popup gets its content, because OnSkipHidden is what resumes the game
    // and removes the layer when the popup closes.
    popup->SocketO->HideThis->AddListener(Bind<&UITutorial::OnSkipHidden>(GetComponent<UITutorial>()));
    E_LPopupConfirm = layer;
  }
  Ref<C_LPopupConfirm> popup = E_LPopupConfirm->GetComponent<C_LPopupConfirm>();
  popup->SocketO->UpdateContentAction->Call(Tutorial::Skip(), Bind<&UITutorial::SkipAction>(GetComponent<UITutorial>()),
                                            VelmorFW::EventDriven::Delegate<void()>());
}

void UITutorial::OnSkipHidden() {
  IsPause(false);
  Ref<GameObject> layer = E_LPopupConfirm;
  // The member is emptied before the layer is destroyed, so the next click on skip builds a new
  // popup; the local reference keeps the old one at hand for the clean-up.
  E_LPopupConfirm = nullptr;
  if (!layer) return;
  if (Ref<C_LPopupConfirm> popup = layer->GetComponent<C_LPopupConfirm>())
    popup->SocketO->HideThis->RemoveListener(Bind<&UITutorial::OnSkipHidden>(GetComponent<UITutorial>()));
  Destroy(layer);
}

void UITutorial::SkipAction() {
  IsPause(false);
  // The answer may come after the panel is gone. A weak pointer neither keeps the panel alive nor
  // lets the callback reach a destroyed one; the answer is then dropped.
  std::weak_ptr<UITutorial> weak = GetComponent<UITutorial>().Shared();
  // Skips are sent with 100 added to the step: 0 becomes 100 and 3 becomes 103.
  const int32_t step = step_ + 100;
  Workers::Run([step] { return C_DataManager::SkipTutorial(step, 0); })
      .Then([weak](const auto&) {
        if (std::shared_ptr<UITutorial> self = weak.lock()) self->OnSkipAnswered(true);
      })
      .OnError([weak](std::exception_ptr) {
        if (std::shared_ptr<UITutorial> self = weak.lock()) self->OnSkipAnswered(false);
      });
}

void UITutorial::OnSkipAnswered(bool success) {
  if (!success) {
    SceneManager::LoadScene("scene_Feature");
    return;
  }
  // The routine is handed to the time manager because the scene change takes this panel away. If
  // there is no manager or the start throws, the scene is loaded directly, so the player still
  // leaves the battle.
  try {
    if (!TimeManager::Instance) throw std::logic_error("no time manager to run the way to the menu");
    TimeManager::StartTask(LeaveForMenu());
  } catch (const std::exception&) {
    SceneManager::LoadScene("scene_Feature");
  }
}

Routine UITutorial::LeaveForMenu() {
  co_await WaitForNextFrame();
  // The weapon and the mode are set before the load begins, so the next scene does not start with
  // the tutorial's choice. Without player data the scene is loaded all the same.
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    player->CurrentWeaponIndex = 0;
    player->ChooseMode(ModeType::ShoreHold, 0);
  }
  SceneManager::LoadSceneAsync("scene_Feature");
}
