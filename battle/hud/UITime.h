#pragma once
// The battle clock of the battle screen: once started it counts the battle's life time down once
// a second, asks the drop manager for the supply package of each configured second, and when the time is up or the main
// mode ends its match it ends the match, sends the battle result, and two seconds later kills the local player so that
// the game-over view comes up. On the way it raises the time warnings, refreshes the access token
// and reports the player's version during the first battle, and takes on its last-seconds look
// with a warning sound at ten seconds left. It tracks the time the app spends paused for the time
// played. Main loop only.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Controls.h"
#include "framework/SoundManager.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"

class UITime : public Component, public BattleMessageKinds {
 public:
  // The time label (written by UpdateLevelTimer) and the player label; both emptied on the first frame.
  Ref<Text> timeTxt, playerTxt;
  // Played once at ten seconds left.
  AudioClipRef soundWarning;
  int32_t lifeTime = 400;
  bool playerWin = false;
  int32_t timer = 0;
  std::vector<int32_t> timeWarning;
  // The seconds of the count-down at which the drop manager drops its supply packages.
  std::vector<int32_t> timeDrop;
  // The seconds at which a support item may be offered to a player who is behind (outside PvE
  // modes, for accounts below the support level).
  std::vector<int32_t> timeSupport;
  // During the first battle: the elapsed second of the next token refresh (0: none), and the
  // interval between refreshes.
  int32_t totalTimeUpdate = 0, timeUpdate = 0;
  // Scene objects: 0 and 1 shown in the last ten seconds, 2 otherwise, 3 hidden at the match end,
  // 4 the end-of-time panel shown when the time is up in a PvE mode.
  std::vector<Ref<GameObject>> others;
  // Optional: skips the wait between the end of the match and the game-over view.
  Ref<Button> skip5sButton;

  Call<> SocketO_MatchEnd;
  Call<int32_t> SocketO_NewRound;
  Void<> SocketO_GameEnd;
  Void<bool> SocketO_ShowUIGameOver;
  Query<bool> SocketO_ConditionMatchEnd;
  Query<bool> SocketO_ConditionTimeEnd;
  Void<int32_t> SocketO_Timer;
  Call<int32_t> SocketO_MissionResult;
  Void<> SocketO_ShowWarning;
  Void<Ref<Korvane::ConfigData::Models::PackageDropConfig>> SocketO_ShowSupportItem;
  // The end-of-time panel came up: the battle screen hides the controls.
  Void<> SocketO_RequestShowCountDown;
  Call<int32_t> SocketO_AddMoreTime;
  Call<> SocketO_ShowEndGameFail;
  Call<> SocketO_OutOfMoreTime;
  Call<> SocketO_ShowCountDown;
  Query<int32_t> SocketO_GetLifeTime;

  void OnNewRound(int32_t round);
  void OnAddMoreTime(int32_t time);
  void OnMatchEnd();
  void OnMissionResult(int32_t result);
  void OnShowCounDown();
  bool OnConditionMatchEnd() { return playerWin; }
  bool OnConditionTimeEnd() { return false; }
  int32_t OnGetLifeTime() { return timer; }
  void SendBattleResult();
  void OnLocalDead();
  void LocalPlayerDead();
  void LocalTakeDamage();
  void Skip5sButtonClick();
  // The last-seconds look (`isEnd`) or the running one.
  void SetTime(bool isEnd);
  // "MM:SS" of `totalSeconds` (seconds rounded to the nearest, halves to even) into the time label.
  void UpdateLevelTimer(float totalSeconds);
  // Asks the realtime hub for the server time, on a worker thread; the answer arrives through the hub.
  void GetTime();
  // The first battle's server calls: a token refresh (reporting the version once a token comes),
  // the version report and the tutorial step.
  void GetToken();
  void UpdateVersion();
  void TutorialPlay();
  // The app paused or lost focus (true) and came back (false): the time away is not played.
  void OnApplicationPause(bool paused) override;
  // Losing the focus is time away as well; with a pause it is still one span.
  void OnApplicationFocus(bool focused) override { OnApplicationPause(!focused); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine StartShowWarning();
  Routine EndSequence();
  Routine MissionResultSequence();
  Routine ShowMissionResult();
  void OfferSupport(int32_t elapsed);
  void OnToken(const std::string& token);
  Ref<GameObject> CountDownPanel() const { return others.size() > 4 ? others[4] : nullptr; }
  int32_t ShooterMark() const;
  Coroutine routine_, routine2_;
  float countStart_ = 0;
  float timeStartInactive_ = 0;
  bool isPaused_ = false;
  Ref<Button> skipBound_;
};
