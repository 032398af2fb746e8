#pragma once
// The entries of the map selection: ModeItem, one online mode of the mode list, and MapItem, one
// map of the chosen mode with its lock, its package check and the offer to try a locked map once
// for a rewarded video. The screen that holds them fills them and links their messages to its own.
// Main loop only; the ad manager's events are queued onto it.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "services/ServiceTypes.h"
#include "services/app/AdmobManager.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Image;
class Material;
class Text;
class Toggle;
class Animator;
struct MetaFileInfo;

namespace MapPickers {

using MapConfig = services_detail::CM::MapConfig;
using CampaignConfig = services_detail::CM::CampaignConfig;
using ModeGroupConfig = services_detail::CM::ModeGroupConfig;
using ModeShoreHoldConfig = services_detail::CM::ModeShoreHoldConfig;
using ModeType = services_detail::CE::ModeType;
using AccountAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::GetAccountResponseData>;
using Files = List<Ref<MetaFileInfo>>;

// The entry that stands for "a random map" in front of the real maps.
inline constexpr const char* kRandomMap = "scene_Random";

// The catalogue text of `key`, empty when it has none or the lookup fails.
Str GetI2(const Str& key);
// Whether the account's level reaches `level`, and the main mode's start count reaches `start`.
bool CheckLevelLock(int32_t level);
bool CheckStartLock(int32_t start);
// The map of the random entry: the battle's pick for the player's online mode, or, with no battle
// client installed, the map already chosen.
Str RandomMap();
// Whether the player's energy covers `mode`: unlimited energy, the energy feature off, no energy
// record or no record of the mode (or an error reading them) all count as enough.
bool EnoughEnergy(ModeType mode, const Ref<services_detail::RS::GetEnergyResponseData>& energy);

}  // namespace MapPickers

class ModeItem : public Component {
 public:
  using ModeType = MapPickers::ModeType;

  VelmorFW::EventDriven::TED_VoidMessage<Str> SocketO_ShowPopupOk;
  VelmorFW::EventDriven::TED_VoidMessage<Str, Action> SocketO_ShowDownloadAssetBundle;
  VelmorFW::EventDriven::TED_ReturnMessage<MapPickers::Files> SocketI_GetFileInfos;
  VelmorFW::EventDriven::TED_VoidMessage<ModeType, int32_t> SocketO_ChooseModeAndMap;
  // The campaign stage the entry stands for (none from the special entry), its position and
  // whether it is open.
  VelmorFW::EventDriven::TED_VoidMessage<Ref<MapPickers::CampaignConfig>, int32_t, bool> SocketO_ShowCampaignInfo;
  // A stage notice the battle panel links like its list's; the entry itself never raises it.
  VelmorFW::EventDriven::TED_VoidMessage<Ref<services_detail::CM::ModeShoreHoldConfig>, int32_t, bool, ModeType>
      SocketO_ShowShoreholdInfo;
  Ref<Text> nameTxt, levelTxt, energyTxt;
  Ref<GameObject> lockObj, deActiveObj, activeObj;
  Ref<Image> colorImg;
  // Set on the template: the item stands for the player's current online mode.
  bool isSpecialMode = false;
  bool levelLock = false, adminLock = false;
  int32_t level = 1;
  ModeType ModeType_ = ModeType::DeathMatchPVE;
  Str MapName = Str("");
  Ref<Toggle> myToggle;
  Ref<Button> pressButton;
  Ref<MapPickers::CampaignConfig> campaignConfig;
  bool isUnlock = false;

  void SetModeInfo(const Str& name, const Str& description, bool levelLock, int32_t levelValue, bool adminLock,
                   ModeType modeType, const Str& mapName, int32_t energy);
  void UpdateSpecialMode();
  void MyToggleChanged(bool on);
  void OnPress();
  void SetCampaign(const Ref<MapPickers::CampaignConfig>& config, bool unlocked);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowEnergyBadge();
  int32_t SiblingIndex() const;
};

class MapItem : public Component {
 public:
  using ModeType = MapPickers::ModeType;
  using MapConfig = MapPickers::MapConfig;

  VelmorFW::EventDriven::TED_ReturnMessage<MapPickers::Files> SocketI_GetFileInfos;
  VelmorFW::EventDriven::TED_VoidMessage<Str> SocketO_ShowPopupOk;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_StartButtonClicked;
  VelmorFW::EventDriven::TED_VoidMessage<> SocketO_ShowPopupEnergy;
  VelmorFW::EventDriven::TED_VoidMessage<Str, Action, Action> SocketO_ShowPopupConfirmWithContentAction;
  VelmorFW::EventDriven::TED_VoidMessage<Ref<MapConfig>, ModeType> SocketO_ShowPopupTrialMap;
  VelmorFW::EventDriven::TED_VoidMessage<Str, Action> SocketO_ShowDownloadAssetBundle;
  VelmorFW::EventDriven::TED_ReturnMessage<LayerType, Ref<E_VMF_UI_Layer>> SocketI_GetLayer;
  VelmorFW::EventDriven::TED_ReturnMessage<Str, shell_detail::RowNames::CodeAnswer> SocketI_AdRewardNewMap;
  VelmorFW::EventDriven::TED_ReturnMessage<MapPickers::AccountAnswer> SocketI_GetAccount;
  VelmorFW::EventDriven::TED_ReturnMessage<bool> SocketI_CheckEnergy;
  std::shared_ptr<Material> noneMaterial;
  Ref<Image> iconImage, friendImage;
  Ref<Text> nameTxt, descriptionTxt, levelTxt;
  Ref<GameObject> lockObj;
  Ref<Button> btn_WatchAds;
  Ref<Text> txt_AdBtn;
  Ref<Toggle> myToggle;
  Ref<Button> pressButton;
  Ref<MapConfig> mapConfig;

  bool IsLocked() const;
  void SetMapInfo(const Ref<MapConfig>& config);
  void ChooseModeAndMap(ModeType modeType, int32_t index);
  void MyToggleChanged(bool on);
  void OnPress();
  void CheckAssetBundle();
  void WatchAdsClicked();
  void OpenEnergyPopup();

  // The ad manager's events, each queued onto the main loop.
  void OnVideoRequest();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  // A trial report was answered: from now on the account record counts it (or, refused, the
  // video is not counted).
  void ReportAnswered();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ChooseMap();
  void RefreshPlayerCount(ModeType modeType);
  void RefreshAdLabel();
  void VideoRequestOnMain();
  void VideoFailedOnMain();
  void VideoRewardedOnMain();
  void HookAds();
  void UnhookAds();
  // Whether the account has trial videos left, less those whose reports are still unanswered (an
  // unreadable account counts as having some).
  bool TrialsLeft();
  bool adsHooked_ = false;
  bool rewardDue_ = false;
  int32_t reportsPending_ = 0;
};

// One group of modes: its name, description and lock; a press on an open group announces it.
class ModeGroupItem : public Component {
 public:
  using ModeType = MapPickers::ModeType;
  using ModeGroupConfig = MapPickers::ModeGroupConfig;

  VelmorFW::EventDriven::TED_VoidMessage<Str> SocketO_ShowPopupOk;
  VelmorFW::EventDriven::TED_VoidMessage<Ref<ModeGroupConfig>> SocketO_ChooseModeGroup;
  std::shared_ptr<Material> noneMaterial;
  Ref<Text> nameTxt, levelTxt;
  Ref<Image> backgroundImg;
  Ref<GameObject> lockObj;
  bool levelLock = false, adminLock = false;
  int32_t level = 1;
  ModeType ModeType_ = ModeType::DeathMatchPVE;
  Str MapName = Str("");
  Ref<Toggle> myToggle;
  Ref<Button> pressButton;
  Ref<ModeGroupConfig> modeGroupConfig;

  void SetModeInfo(const Str& name, const Str& description, bool levelLock, int32_t levelValue, bool adminLock,
                   ModeType modeType, const Str& mapName, const Ref<ModeGroupConfig>& config);
  void MyToggleChanged(bool on);
  void OnPress();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// The summary of the chosen online mode and map: the mode's name, level and energy, the map's
// name and picture and the room's player count ("?" for a random map). It follows the player
// data's mode and map changes while it exists.
class PVPMapItem : public Component {
 public:
  Ref<Text> modeTxt, mapTxt, playerTxt, levelRequireTxt, energyTxt;
  Ref<Image> modeIcon;

  void ModeRefresh();
  void MapRefresh();
  void PlayerCount();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

// The world map's campaign-or-rank switch: the rank side opens from the level of the first rank
// stage; below it the campaign side is always chosen.
class SelectModeWorldMap : public Component {
 public:
  Color selectColor = Color::White(), deselectColor = Color::White();
  Ref<Toggle> campaignToggle, rankToggle;
  Ref<Image> campaignBGImage, rankBGImage;
  Ref<Text> LevelRequied;
  Ref<GameObject> lockPanel;
  Ref<MapPickers::ModeShoreHoldConfig> currentModeShoreHoldConfig;
  int32_t level = 0;

  // Rank: the rank mode chosen, its background selected; otherwise the campaign's.
  void OnSelectMode(bool isRankMode);
  // The toggles' bindings: a toggle switched on chooses its side.
  void CampaignToggled(bool on);
  void RankToggled(bool on);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

// The three-way switch of the game's modes (0 sniper, 1 the main mode, 2 hunting): an open list of
// three choices, each with a default and a selected look; a choice is published and closes the list.
class UIDropDown : public Component {
 public:
  Ref<Button> ShowButton, CloseButton, SniperButton, ShoreHoldButton, HuntingButton;
  Ref<GameObject> SniperDefaultObj, SniperSelectObj, ShoreHoldDefaultObj, ShoreHoldSelectObj, HuntingDefaultObj,
      HuntingSelectObj;
  Ref<Text> modeText;
  Ref<Animator> effectAnimator;
  Ref<GameObject> templateObject;  // the open list
  Ref<GameObject> effectObject;
  int32_t value = 0;
  VelmorFW::EventDriven::TED_VoidMessage<int32_t> onValueChanged;

  // 1 chooses the main mode, 2 hunting, anything else the sniper mode.
  void SetValue(int32_t newValue);
  void SniperClicked();
  void ShoreHoldClicked();
  void HuntingClicked();
  void ShowClicked();
  void CloseClicked();
  void UpdateState();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Choose(int32_t newValue, const char* caption);
};
