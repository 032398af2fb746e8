#pragma once
// The first battle's guided lesson on the battle screen. It exists only in the tutorial mode. It
// watches the battle through messages and, at fixed moments, pauses the game, shows one hint at
// a time, points at the control to use and waits for the player to use it, ticks off a
// checklist of tasks and logs each completed step to the server (fire and forget). It prompts for
// the repair kit when health runs low, stages the boss's arrival (the view locks onto the boss and
// a rocket is fired at it) and offers a skip that leaves for the menu scene.
// Its hint pointers follow the control layout the player stored in the layout editor. Main loop
// only; the step log and the skip request run on workers.
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"

class GuideMask;
class BotNetwork;
class PlayerHealth;
class PlayerShooter;
class PlayerRotate;
class CameraRotate;
class PlayerInventory;

class UITutorial : public Component, public BattleMessageKinds {
 public:
  using Bot = Ref<BotNetwork>;

  // ---- scene references, set by the screen's template
  Ref<Button> skipButton, ButtonOk;
  Ref<GameObject> touchObj, fireRocketObj, UInumberTUT;
  Ref<::GuideMask> GuideMask, GuideMaskCircle;
  Ref<RectTransform> TargetArena, TargetArenaCircle;
  Ref<RectTransform> aimRectTransform, fire2RectTransform, repairKitRectTransform, emptyRectTransform;
  // Pointers over the aim, fire and rocket buttons.
  Ref<RectTransform> AimTut, FireTUT, FireRocketTUT;
  // The hints, at most one shown: 1 aim, 2 fire, 3 a boat destroyed, 4 repair kit, 6 napalm,
  // 7 boss, 8 rocket, 10 after the next button.
  std::vector<Ref<GameObject>> tutObjs;
  // The pointers' texts: [0] aim, [1] fire, [2] rocket.
  std::vector<Ref<GameObject>> TextCustomControl;
  // The checklist of five tasks: badge (its child 1 highlights the current task), number text,
  // done tick, and where the pointer sits while the task is current.
  std::vector<Ref<GameObject>> NumberTUT, TextNumberTUT, DoneTUT;
  std::vector<Ref<RectTransform>> SetCompleteParent;
  // The progress line between task i and task i + 1.
  std::vector<Ref<Image>> LineFill;
  Ref<GameObject> anim;
  Ref<RectTransform> effectTransform;

  // ---- state
  bool IsShowGameOver = false;
  int32_t currentHealth = 100, maxHealth = 100;
  bool firstBotSpawn = false;
  bool isUseRepairKit = false, isHandleUseRepairKit = false;
  bool isUseInfantrySupporter = false, isUseNalpalm = false;
  bool currentAim = false;
  int32_t countfireclick = 0;
  std::vector<Bot> ListBoard;
  // The running rocket lesson, which the napalm lesson stops.
  Coroutine HandleUnlockInfatry;
  static inline bool isFinishTut = false;
  int32_t Step() const { return step_; }

  // ---- commands the tutorial serves
  Call<Ref<Transform>> SocketO_LocalPlayerSpawn;
  Call<Bot> SocketO_BotReSpawn;
  Call<int32_t> SocketO_DefaultHealth, SocketO_UpdateHealth, SocketO_MissionResult, SocketO_CheckFire, SocketO_IsPause,
      SocketO_ActiveJoystick, SocketO_TimeChange;
  Call<bool> SocketO_Aim, SocketO_ShowUIGameOver;
  // A hint at once; 12 brings hint 3 two seconds later and a shoot target of 6 hides the ring.
  Call<int32_t, int32_t> SocketO_ShowTutIndex;
  Call<> SocketO_UseRepairKit, SocketO_UseInfantrySupport, SocketO_UseNalpalm, SocketO_PreviewTargets;
  // ---- towards others
  Value<float> SocketO_RotationXValue, SocketO_RotationYValue;
  // The view turns to the boss while it is locked; the rocket launcher fires while true.
  Void<Ref<Transform>> SocketO_RotateTowards;
  Void<bool> SocketO_TutorialFire2;
  Void<> SocketO_UnlockNalpalm;
  // Hooks the battle screen links to the controls' aim and the main-mode supporter unlocks; no
  // lesson raises them yet.
  Void<> SocketO_EnableAim, SocketO_UnlockInfantrySupport, SocketO_UnlockHelicopterSupport;

  // Builds the tutorial's panel under the battle screen. In any other mode than the tutorial the
  // panel removes itself when it wakes.
  static Ref<GameObject> CreatePanel(const Ref<Transform>& parent);
  // Whether the account plays the tutorial: the panel stays only then, so the battle screen
  // builds it only then.
  static bool TutorialMode();

  // Shows hint `index` (-1 none) and hides the others after the delay: > 0 that many seconds,
  // 0 one second, < 0 at once. With checkAim nothing changes while the player aims.
  Routine CallShowTutAsync(int32_t index, float delay, bool checkAim = false);
  bool IsTutOff() const;
  // Pauses or resumes the whole game: time scale, effect sound and the effect and environment
  // volumes.
  static void IsPause(bool isPause);
  // The highlight ring onto the target; Close hides it.
  void Play(const Ref<RectTransform>& target);
  void Close();
  // Fills the aim and fire button references from their places in the battle screen, where found.
  void EditorFindProperties();
  void OnActiveTouchPad(bool active);
  // Logs a step to the server on a worker; nothing comes back.
  static void TutorialPlay(int32_t step);

  // The skip button: pauses and asks for confirmation.
  void SkipClicked();
  void OkClicked();
  // The confirmed skip: resumes, tells the server and leaves for the menu scene.
  void SkipAction();
  Ref<GameObject> PopupConfirm() const { return E_LPopupConfirm; }

  // Two numbers separated by blanks, as the layout editor stores a position; (1, 1) when either
  // of the first two does not read.
  static Vector2 DeserializeVector2(std::string_view text);
  // Moves the aim, rocket and fire pointers onto the stored buttons, then follows the joystick.
  void CustomControlChange();
  // The fire pointer follows the movable joystick: 2 it is off, 1 it is on the right, 0 on the
  // left (left-hand controls).
  void ActiveJoyStick(int32_t mode);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Placement;
  static const Placement kAimPlacement, kFirePlacement, kRocketPlacement;
  void Place(const Placement& placement);
  void Mirror(int32_t hint, int32_t text, Vector2 pointer, Vector2 label);

  void Listen(bool on);
  void Link(bool on);
  void LinkPlayer(bool on);
  void OnLocalPlayerSpawn(Ref<Transform> player);
  void OnBotReSpawn(Bot bot);
  void OnBoatDead(bool dead);
  void OnDefaultHealth(int32_t value) { maxHealth = value; }
  void OnUpdateHealth(int32_t value);
  void OnMissionResult(int32_t value);
  void OnCheckFire(int32_t value);
  void OnAim(bool aiming) { currentAim = aiming; }
  void OnIsPause(int32_t value);
  void OnUseRepairKit() { isUseRepairKit = true; }
  void OnUseInfantrySupport() { isUseInfantrySupporter = true; }
  void OnUseNalpalm();
  void OnPreviewTargets() { step_ = 10; }
  void OnTimeChange(int32_t seconds);
  void OnShowTutIndex(int32_t index, int32_t shootTarget);
  void OnShowUIGameOver(bool show);
  void OnSkipHidden();
  void OnSkipAnswered(bool success);

  Routine AimAndFire();
  Routine RepairKit();
  Routine BoatDestroyed();
  Routine RocketLesson();
  Routine NapalmLesson();
  Routine BossReveal(Bot boss);
  Routine BossLock(Bot boss);
  Routine BossShot(Bot boss);
  // The reveal's stop: the battle is won, or the boss is there and dead.
  bool BossStop(const Bot& boss) const;
  void HideAllHints();
  static Routine LeaveForMenu();
  Routine HideChecklist();
  Routine Fill(int32_t line, float duration);
  void Task(int32_t index, bool done);
  void Highlight(int32_t index, bool on);
  void PointerAt(int32_t task);
  void SetLine(int32_t line, float amount);
  void StopLineFill();

  int32_t step_ = 0;
  bool listening_ = false, linked_ = false;
  bool checkFireLinked_ = false;
  Ref<GameObject> E_LPopupConfirm;
  Ref<Component> uIQuest;
  Ref<PlayerHealth> playerHealth_;
  Ref<PlayerShooter> playerShooter_;
  Ref<PlayerRotate> playerRotate_;
  Ref<CameraRotate> cameraRotate_;
  Ref<PlayerInventory> playerInventory_;
  Coroutine lineFill_;
};
