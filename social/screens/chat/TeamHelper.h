#pragma once
// The main menu's team panel: the player and, in a two-player team lobby on the realtime hub, the
// partner; the add, leave and partner buttons, the auto-matching toggle and the main Start button,
// which opens the campaign, asks the hub to find a match for the lobby, or sends the player alone
// into the main mode once the equipment and its content packages are there.
//
// The panel keeps no lobby state: the members, the host and the ready flag are the hub client's,
// read again on each of its lobby notices. Main loop only; the partner look-up runs on a worker and
// comes back on the main loop while the panel exists. Offline there is no hub and no lobby.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "social/screens/SocialLists.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class SignalRManager;

class SocketO_LTeamHelper : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LTeamHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketO_LTeamHelperRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LTeamHelper : public UiMessageSet {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LTeamHelper
#define SHOREHOLD_UI_ROWS "social/screens/chat/SocketI_LTeamHelperRows.inl"
#define SHOREHOLD_UI_BASE UiMessageSet
#include "ui/shell/MessageSetBody.inl"
};

class C_TeamHelper : public VMF_UIComponent {
 public:
  using Player = social_screens::Player;
  using Players = social_screens::Players;
  using Account = Ref<social_screens::RS::GetAccountResponseData>;
  // A Start within this many seconds of the scene load is ignored.
  static constexpr float kStartGuardSeconds = 1.0f;

  Ref<SocketI_LTeamHelper> SocketI = New<SocketI_LTeamHelper>();
  Ref<SocketO_LTeamHelper> SocketO = New<SocketO_LTeamHelper>();

  Ref<GameObject> teamGO, addGO;
  Ref<Button> addBtn;
  // The own slot.
  Ref<GameObject> myUserGO, myHostImg, mySSImg;
  Ref<Image> myRegionImg, myUserIndexImg;
  Ref<Text> myUserNameTxt, myUserIndexTxt;
  Ref<Button> leaveBtn;
  // The partner's slot.
  Ref<GameObject> userGO, hostImg, ssImg;
  Ref<Image> regionImg, userIndexImg;
  Ref<Text> userNameTxt, userIndexTxt;
  Ref<Button> userBtn;
  Ref<Button> startButton;
  Ref<Text> startText;
  Ref<Toggle> autoMatchingToggle;
  // Entry 0 tints the host's index badge, entry 1 the other member's.
  std::vector<Color> colorIndexs;

  Account MyPlayerData;
  Player OtherPlayerData;

  void OnComponentAwake() override;
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void ShowInvite();
  bool InLobby() const;
  void ShowLobby();
  void OnLobbyInfoChange();
  void InitPlayerInLobby();
  void ShowMyPlayer();
  void GetAnonymous(Str userId);
  void OnGetAnonymousSuccess(Players found, Str userId);
  void ShowOtherPlayer(const Player& playerInfo);

  void AddBtnClicked();
  void UserBtnClicked();
  void LeaveBtnClicked();
  void StartButtonClicked();
  void ContinueStartEvent();
  void NormalStart();
  void TeamStart();
  void AutoMatchingChanged(bool on);
  void LeaveLobby();
  void LeaveLobbyAndPlay();
  void Play();
  void MemberStartHandle();
  bool ValidateStart(int32_t& levelRequire) const;
  Str GetModeName() const;
  void StartAction();
  bool CheckEnergy() const;
  void ShowPopupEnergy();
  bool CheckLevelLock(int32_t LevelUnlock) const;
  bool MyPlayerNotNull() const;
  // The equipment test on the account's lists: an equipped turret and an equipped primary weapon.
  static bool PassShoreholdPlay(const Account& account);
  bool CheckAssetBundle(const Str& assetName, Action finishAction);
  bool CheckAssetBundleWithWeaponEquiped(Action finishAction);
  bool CheckTurretEquiped(Action action);

 private:
  // The account as GetAccount answers now, and the held one (read when the panel holds none).
  Account ReadAccount();
  Account AccountData();
  // Draws a slot's host mark, ready mark and index badge for `userId`.
  void DrawRole(const std::string& userId, const Ref<GameObject>& host, const Ref<GameObject>& ready,
                const Ref<Text>& index, const Ref<Image>& badge) const;
  std::weak_ptr<SignalRManager> hub_;
};

struct TeamHelper {
  // Puts the panel on the main menu's template and its links on the menu's route; before the
  // menu scene loads.
  static void Register();
};
