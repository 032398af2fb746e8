#pragma once
// The slot machine: three reels spun for gold or for a rewarded video. The server decides each
// spin; the screen animates the reels to the answered result, shows the pay table at the chosen
// bet, a progressive jackpot that counts up when it changes, and the recent winners. The spin
// buttons are off from the press until the result has been shown, or until the answer gives them
// back; a spin whose outcome is unknown (the call failed) says so and refreshes the account
// instead of pretending to a loss. Main loop; notices reach it there.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "services/app/AdmobManager.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
struct UiSprite;

class SocketO_LSlotMachine : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LSlotMachine
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LSlotMachineRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LSlotMachine : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LSlotMachine
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LSlotMachineRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LSlotMachine : public VMF_UIComponent {
 public:
  using SpinAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::SpinResponseData>;
  using BoardAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::SpinLeadearboardResponseData>;
  using AccountAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::GetAccountResponseData>;
  using Rows = List<Ref<services_detail::RS::MLeaderboardAttribute>>;
  static constexpr int32_t kLoss = 9;

  Ref<SocketI_LSlotMachine> SocketI = New<SocketI_LSlotMachine>();
  Ref<SocketO_LSlotMachine> SocketO = New<SocketO_LSlotMachine>();
  Ref<Image> image, image2, image3;
  std::vector<Ref<GameObject>> animSlots, choises;
  std::vector<Ref<UiSprite>> sprites;
  std::vector<Ref<Text>> Rewards, NameTexts, GoldTexts, TimeTexts;
  Ref<Button> spinButton, spinButton2, admobButton;
  Ref<Text> totalBetText, spinResultText, barText;
  Ref<AudioSource> spinSound, stopSound, cashSound;
  int32_t betIndex = 0;
  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;
  SpinAnswer SpinResponseData;
  bool haveResult = false;
  Ref<services_detail::CM::SlotConfig> slotConfig;
  Ref<services_detail::RS::SpinLeadearboardResponseData> SpinLeadearboardResponseData;
  float TimeStep = 0.05f, TimeShow = 0.4f;
  int32_t newJackpot = 1000, currentJackpot = 1000;
  // The symbol each reel shows last (-1 before its first stop).
  std::array<int32_t, 3> shownSymbols{-1, -1, -1};
  // The animation trigger fired last ("Gold", "Gold2", "Ad" or "Default").
  Str lastTrigger;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  int32_t BetIndex() const { return betIndex; }
  // Wraps below the first bet to the last and above the last to the first.
  void SetBetIndex(int32_t value);
  void SpinButtonClicked();
  void SpinButton2Clicked();
  void AdmobButtonClicked();
  void BetDownButtonClicked();
  void BetUpButtonClicked();
  void CloseButtonClicked();

  // Shows the reward popup of a won spin whose routine has not shown it yet. The router asks for
  // it before it cuts the screen's links on closing, so the popup, and with it the gold it adds to
  // the account when it closes, is not lost with the screen.
  void ShowOwedReward();

  void OnJackpotLeaderboardChanged(Rows rows);
  void OnCurrencyChanged(int64_t gold, int64_t cash);
  void OnUpdateJackpot(int32_t amount);

  // The reels' final symbols for a result: a loss draws three different symbols from 0 to 7; a
  // win of r draws from r, r, r, 8, 8 (a jackpot shows 8, 8, 8).
  static std::array<int32_t, 3> DrawSymbols(int32_t result, std::mt19937& random);
  // Seeds the draw of the reels' symbols (for a repeatable screen).
  void SeedDraw(uint32_t seed) { draw_.seed(seed); }
  bool ButtonsOn() const;

  // The answers, on the main loop.
  void OnSpin(SpinAnswer answer);
  void OnSpinFailed();
  void OnBoard(BoardAnswer answer);
  void ApplyRows(Rows rows);
  void RefreshBoard();
  void OnAccount(AccountAnswer answer);
  // The ad manager's notices, on the main loop.
  void OnVideoRequestMain();
  void OnVideoLoadedMain();
  void OnVideoRewardedMain();
  void OnVideoClosedMain();

 private:
  void Init();
  void ShowUI();
  void Spin(bool admob);
  void SetButtons(bool on);
  void Trigger(const char* name);
  void LocalProgress(int32_t result, int32_t gold, bool isLocal);
  void ShowReward(int32_t result, int32_t gold, bool isLocal);
  void ShowJackpot(int32_t amount);
  void DrawRows(const Rows& rows);
  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  void OnVideoClosed();
  Routine Roll(int reel, float timeEnd, int32_t symbol);
  Routine LocalSpin(int32_t result, int32_t gold, bool isLocal);
  Routine SpinResult(Str text);
  Routine EffectShowPoint(int32_t from, int32_t to);

  std::mt19937 draw_{0x51075107u};
  bool adsSubscribed_ = false, hubSubscribed_ = false;
};

class E_LSlotMachine : public E_VMF_UI_Layer {
 public:
  Ref<::C_LSlotMachine> C_LSlotMachine;
  void SocketLink() override;
  static void RegisterTemplate();
};
