// The campaign map's right panel: what it shows of the node pressed, and Play with its checks.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MapModeKey.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "framework/TimeManager.h"
#include "framework/VMF_FileHelper.h"
#include "framework/VelmorExtensions.h"
#include "services/ApiEnvelopes.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "services/download/CarriedPackages.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupOkSetting.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// The macros act as parameters of the include that follows them, so each group has to stand
// directly before its own include.
#define SHOREHOLD_UI_SET SocketI_LCampaign_RightPanel
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketI_LCampaign_RightPanelRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#define SHOREHOLD_UI_SET SocketO_LCampaign_RightPanel
#define SHOREHOLD_UI_ROWS "ui/screens/maps/SocketO_LCampaign_RightPanelRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using ModeType = LCampaign::ModeType;
using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;

namespace {

// Marks a power figure that is below what the stage asks.
const Color kShort{1, 0, 0, 1};
// The ammunition kind of a bazooka's rockets.
constexpr int32_t kRocketAmmo = 9;
// The enemy shown for a stage not built yet.
constexpr int32_t kComingSoonBot = 93;

// A null object is accepted because a panel need not have all its parts: the one made by
// BuildOnMainMenu gets little more than its power figures.
void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void Write(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

Str Upper(const Str& s) { return InvariantCase::ToUpper(s); }

Str Format(const Str& pattern, std::initializer_list<FormatArg> args) {
  return UITextContent::StringFormat(pattern, args);
}

// The account the router caches, or none.
Ref<RS::GetAccountResponseData> AccountOf(const Ref<SocketI_LCampaign_RightPanel>& in) {
  // A missing answer and an answer without data both come out as null. PassShoreholdPlay then
  // finds nothing equipped, and the package checks find nothing to download.
  auto answer = in->GetAccount->Call();
  return answer && answer->Data ? answer->Data : nullptr;
}

// Weapons whose packages are part of the application.
bool PackagedWeapon(int32_t id) { return id == 26 || id == 38; }

}  // namespace

// These are compared with the names of game objects in CountCoveringLayers, so an entry has to
// match its layer object's name exactly. The list is built on the first call and then shared.
const std::vector<const char*>& C_LCampaign_RightPanel::CoveringLayers() {
  static const std::vector<const char*> names = {"E_LArsenal",
                                                 "E_LArsenalAccessory",
                                                 "E_LArsenalShield",
                                                 "E_LArsenalTurret",
                                                 "E_LArsenalSupporter",
                                                 "E_LMailBox",
                                                 "E_LQuest",
                                                 "E_LSetting",
                                                 "E_LShopCash",
                                                 "E_LLeaderBoard",
                                                 "E_LUIChat",
                                                 "E_LFriend",
                                                 "E_LSlotMachine",
                                                 "E_LLobby",
                                                 "E_LPopupChestReward"};
  return names;
}

void C_LCampaign_RightPanel::OnComponentAwake() {
  // ContinueStartEvent sets this flag and PlayButtonClicked does not clear it, so a full chest
  // slot is asked about until the player has chosen to go on once.
  isForceContinue = false;
  if (hideGroupObj) {
    // The menu tutorial keeps this part back until its last step.
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    // Hidden only while a player exists, is in tutorial mode and has not reached LastStep. Without
    // player data the group is shown. OnTutEvent brings it back at step 4.
    hideGroupObj->SetActive(!(player && player->IsTutorialMode() && !player->LastStep));
  }
  // The resting place is read before any slide has moved the panel. MoveRightPanel derives both
  // ends of its slides from it, so slides broken off halfway do not add up to a drift.
  if (rightPanel) panelHomeX_ = rightPanel->GetTransform()->LocalPosition().x;
  HookButtons(true);
  if (play2Button) ShowContinue(false);
}

// One table serves both adding and removing, so the two cannot fall out of step. Removal has to
// name the same method on the same object as the adding did, which is why the calls are built the
// same way in both cases.
void C_LCampaign_RightPanel::HookButtons(bool add) {
  using Click = UiCall<>;
  Ref<C_LCampaign_RightPanel> self = SelfRef(this);
  const std::pair<const Ref<Button>*, Click> hooks[] = {
      {&playButton, Click::Bind<&C_LCampaign_RightPanel::PlayButtonClicked>(self)},
      {&play2Button, Click::Bind<&C_LCampaign_RightPanel::PlayButtonClicked>(self)},
      {&okFeatureButton, Click::Bind<&C_LCampaign_RightPanel::HandleOkFeatureButtonClicked>(self)},
      {&machineGunPowerBtn, Click::Bind<&C_LCampaign_RightPanel::HandleMachineGunPowerBtnClicked>(self)},
      {&bzkGunPowerBtn, Click::Bind<&C_LCampaign_RightPanel::HandleBzkGunPowerBtnClicked>(self)},
      {&turretGunPowerBtn, Click::Bind<&C_LCampaign_RightPanel::HandleTurretGunPowerBtnClicked>(self)},
  };
  for (const auto& [button, click] : hooks) {
    // The table holds pointers to the fields, so this tests whether the button itself is set; a
    // panel without that button just skips the row.
    if (!*button) continue;
    if (add)
      (*button)->onClick.AddListener(click);
    else
      (*button)->onClick.RemoveListener(click);
  }
  // OfferRockets gives the ammunition buttons their listener, and not this method, so here they
  // only need the removal.
  if (!add)
    for (const Ref<Button>& b : {buyAmmoBtn, buyAmmoBtn1})
      if (b) b->onClick.RemoveListener(Click::Bind<&C_LCampaign_RightPanel::BuyAmmoClicked>(self));
}

// The three power buttons send the same message and differ only in the arsenal tab they ask for.
void C_LCampaign_RightPanel::HandleMachineGunPowerBtnClicked() {
  SocketO->ShowArsenalNewWithTab->Publish(-1, ArsenalTabType::Machinegun);
}

void C_LCampaign_RightPanel::HandleBzkGunPowerBtnClicked() {
  SocketO->ShowArsenalNewWithTab->Publish(-1, ArsenalTabType::Bazoka);
}

void C_LCampaign_RightPanel::HandleTurretGunPowerBtnClicked() {
  SocketO->ShowArsenalNewWithTab->Publish(-1, ArsenalTabType::Turret);
}

void C_LCampaign_RightPanel::HandleOkFeatureButtonClicked() { Show(E_LFeatureObj, false); }

void C_LCampaign_RightPanel::BuyAmmoClicked() {
  // The id is the one OfferRockets stored before it wired the buttons, so the popup is for the
  // bazooka last found without rockets.
  SocketO->ShowPopupBuyAmmo->Publish(ConfigDataHelper::GetWeaponById(buyAmmoWeaponId_));
}

// The handlers are bound to the bare this, so they have to be unregistered before the panel goes
// away: a message added here needs its line in SocketUnlink too. CheckShoreHoldRecommended,
// CheckRankShoreHoldRecommended and GetScoreRequire hand a value back to the caller, while
// handlers such as OnLayerCreate only react.
void C_LCampaign_RightPanel::SocketLink() {
  SocketO_LCampaign_RightPanel& o = *SocketO;
  o.LayerCreate->Register(Bind<&C_LCampaign_RightPanel::OnLayerCreate>(this));
  o.LayerDestroy->Register(Bind<&C_LCampaign_RightPanel::OnLayerDestroy>(this));
  o.ShowShoreholdInfo->Register(Bind<&C_LCampaign_RightPanel::OnShowShoreholdInfo>(this));
  o.ShowShoreHoldCommingSoon->Register(Bind<&C_LCampaign_RightPanel::ShowShoreHoldCommingSoon>(this));
  o.OnMoveRightPanel->Register(Bind<&C_LCampaign_RightPanel::MoveRightPanel>(this));
  o.CheckShoreHoldRecommended->Register(Bind<&C_LCampaign_RightPanel::CheckShoreHoldRecommended>(this));
  o.CheckRankShoreHoldRecommended->Register(Bind<&C_LCampaign_RightPanel::CheckRankShoreHoldRecommended>(this));
  o.GetScoreRequire->Register(Bind<&C_LCampaign_RightPanel::GetScoreRequire>(this));
  o.GetPowerRequireData->Register(Bind<&C_LCampaign_RightPanel::GetPowerRequireData>(this));
  o.OnWeaponChanged->Register(Bind<&C_LCampaign_RightPanel::OnWeaponChanged>(this));
  o.TutEvent->Register(Bind<&C_LCampaign_RightPanel::OnTutEvent>(this));
}

void C_LCampaign_RightPanel::SocketUnlink() {
  SocketO_LCampaign_RightPanel& o = *SocketO;
  // LayerCreate stands for the whole set here: when it is null, none of the other messages is
  // touched.
  if (!o.LayerCreate) return;
  o.LayerCreate->UnRegister();
  o.LayerDestroy->UnRegister();
  o.ShowShoreholdInfo->UnRegister();
  o.ShowShoreHoldCommingSoon->UnRegister();
  o.OnMoveRightPanel->UnRegister();
  o.CheckShoreHoldRecommended->UnRegister();
  o.CheckRankShoreHoldRecommended->UnRegister();
  o.GetScoreRequire->UnRegister();
  o.GetPowerRequireData->UnRegister();
  o.OnWeaponChanged->UnRegister();
  o.TutEvent->UnRegister();
}

void C_LCampaign_RightPanel::OnTutEvent(int32_t step) {
  // Step 4 ends what the tutorial held back: the two backgrounds that ShowShoreHoldInfo turned on
  // go, and the group that OnComponentAwake hid comes back.
  if (step != 4) return;
  Show(PanelBGTut, false);
  Show(PanelBGTut2, false);
  Show(hideGroupObj, true);
}

void C_LCampaign_RightPanel::OnComponentDestroy() {
  // The button listeners go first, so that no press can reach a panel whose message sets are
  // already disposed.
  HookButtons(false);
  SocketI->Dispose();
  SocketO->Dispose();
}

// Makes a reduced panel in code: contentObj, the three pairs of power figures and their headings.
// It assigns no rightPanel and no buttons, so the rest of the class has to go on testing its
// references for null. The three requirement texts must be made here, because ShowPower does
// nothing unless all of them exist.
Ref<VMF_UIComponent> C_LCampaign_RightPanel::BuildOnMainMenu(const Ref<GameObject>& content) {
  Ref<GameObject> group = RectTransform::Create("CampaignInfo", content->GetTransform());
  RectTransform::Of(group->GetTransform().Get())->Stretch();
  Ref<C_LCampaign_RightPanel> panel = group->AddComponent<C_LCampaign_RightPanel>();
  panel->contentObj = RectTransform::Create("Power", group->GetTransform());
  RectTransform::Of(panel->contentObj->GetTransform().Get())->Stretch();
  // Each class's pair (the gear's power, and what the stage asks) stands right over the menu's
  // arsenal button of that class under the soldier, the one the player presses to close the gap,
  // under a heading of its own: a row of figure pairs with one heading at its end does not say
  // which figures it names. The figures take no presses.
  struct Column {
    // The member pointers let one loop fill different fields of the panel, so a further class of
    // gear is a further row in the table.
    const char* name;
    float x;
    Ref<Text> C_LCampaign_RightPanel::*have;
    Ref<Text> C_LCampaign_RightPanel::*need;
  };
  const Column columns[] = {
      {"Machine", -550, &C_LCampaign_RightPanel::machineGunPowerTxt,
       &C_LCampaign_RightPanel::machineGunPowerRequireTxt},
      {"Bazooka", -350, &C_LCampaign_RightPanel::bzkGunPowerTxt, &C_LCampaign_RightPanel::bzkGunPowerRequireTxt},
      {"Turret", -150, &C_LCampaign_RightPanel::turretGunPowerTxt, &C_LCampaign_RightPanel::turretGunPowerRequireTxt}};
  constexpr float kY = -15;
  constexpr float kHeight = 30;
  constexpr int32_t kFontSize = 20;
  const auto add = [&panel](const std::string& name, Str text, float x, float width, TextAnchor anchor, Color colour) {
    Ref<Text> t = LayerTemplates::AddText(panel->contentObj, name, std::move(text));
    LayerTemplates::Place(t->GetGameObject(), {x, kY}, {width, kHeight});
    LayerTemplates::Style(t, kFontSize, colour, anchor);
    t->raycastTarget = false;
    return t;
  };
  const Color muted(0.75f, 0.78f, 0.85f, 1);
  for (const Column& c : columns) {
    // The offset of 44 is half of a figure's 80 plus half of the slash's 8, so boxes centred on
    // these points meet edge to edge without overlapping. For the column at -550 the figures go to
    // -594 and -506.
    const std::string name(c.name);
    (*panel).*c.have = add(name + "Power", Str(""), c.x - 44, 80, TextAnchor::MiddleRight, Color::White());
    add(name + "Apart", Str("/"), c.x, 8, TextAnchor::MiddleCenter, Color::White());
    (*panel).*c.need = add(name + "Require", Str(""), c.x + 44, 80, TextAnchor::MiddleLeft, muted);
    // A language's longer heading is set smaller rather than run over its column.
    Ref<Text> heading = add(name + "Heading", Str(""), c.x, 190, TextAnchor::MiddleCenter, muted);
    // The helper put the heading on the figures' own row. This lifts it by one row height, from
    // -15 to 15.
    RectTransform::Of(heading->GetTransform().Get())->SetAnchoredPosition({c.x, kY + kHeight});
    LCampaign::WriteOnOneLine(heading, UITextContent::GetI2(Str("ui_combat_power")), kFontSize - 4);
  }
  return panel;
}

void C_LCampaign_RightPanel::OnWeaponChanged(List<Ref<CM::WeaponInfo>>) {
  // The list that came with the message is not used: ShowPower reads the account again. It is
  // handed to the main thread because it writes to texts and buttons.
  TimeManager::ExecuteOnMainThread(Action(Bind<&C_LCampaign_RightPanel::ShowPower>(SelfRef(this))));
}

// ---- what the panel shows ----------------------------------------------------------------------

void C_LCampaign_RightPanel::OnShowShoreholdInfo(Ref<ModeShoreHoldConfig> config, int32_t index, bool unlocked,
                                                 ModeType mode) {
  // The first show leaves IsBattle as it was; from the second show on it is cleared.
  if (++countTurnShow > 1) Config::IsBattle = false;
  // The fields are filled before ShowShoreHoldInfo runs, since it takes no arguments and reads
  // them. A null config is stored as well: the panel then keeps what it displays, and Play returns
  // at once.
  currentModeShoreHoldConfig = config;
  Index = index;
  modeUnlock = unlocked;
  ModeType_ = mode;
  if (config) ShowShoreHoldInfo();
}

// Fills the panel in a fixed order: battle client, slide, texts common to all modes, then the open
// or the locked view, and the power comparison last. Two branches return before that last step:
// the open view when WeaponRequire is off, and the locked rank view when main-mode progress is too
// small.
void C_LCampaign_RightPanel::ShowShoreHoldInfo() {
  const Ref<ModeShoreHoldConfig>& config = currentModeShoreHoldConfig;
  if (!config || !config->FightConfig) return;
  const Ref<CM::FightConfig>& fight = config->FightConfig;
  // The stage and level shown are the battle client's for the coming battle: Play starts the
  // battle the panel shows.
  std::shared_ptr<IBattleClient> battle = IBattleClient::Current();
  // Has to come before RePlay, GetListRewards and GetStarConfig are asked further down, since
  // those answers are meant for the stage set here.
  if (battle) battle->SetMyStageFightConfig(config, Index, ModeType_);
  MoveRightPanel(true);
  if (ModeType_ == ModeType::BossShoreHold) {
    const Str label =
        battle && battle->RePlay() ? UITextContent::ui_replay_reward() : UITextContent::ui_minimum_reward();
    Write(rewardLabelTxt, label);
    Write(rewardLabelLockPanelTxt, label);
  }
  Show(E_LFeatureObj, false);
  // A stage that is there takes the place of an earlier episode's coming-soon notice.
  Show(Popupicoming, false);
  // Other modes leave the two tutorial backgrounds as they are.
  if (ModeType_ == ModeType::ShoreHold || ModeType_ == ModeType::Tutorial) {
    Show(PanelBGTut, ModeType_ == ModeType::Tutorial);
    Show(PanelBGTut2, ModeType_ == ModeType::Tutorial);
  }
  // In these two modes Index is a zero-based level inside the stage, shown to the player plus one:
  // Index 0 gives the stage's name followed by 1. The other modes show the name alone and use
  // level 0.
  const bool numbered = ModeType_ == ModeType::ShoreHold || ModeType_ == ModeType::Tutorial;
  try {
    std::string title = Upper(UITextContent::GetI2(fight->Name)).ValueOr("");
    if (numbered) title += " " + std::to_string(Index + 1);
    // The title keeps one line: a language's longer name is set smaller rather than cut.
    for (const Ref<Text>& t : {nameText2, nameText, titleMapText})
      LCampaign::WriteOnOneLine(t, Str(title), LCampaign::kTitleFontSize);
    Write(mapNameText, Upper(Str(title)));
  } catch (const std::exception&) {
    // A title that cannot be built is blanked, so that the name of the stage shown before does not
    // stay over the new one.
    for (const Ref<Text>& t : {nameText2, nameText, titleMapText, mapNameText}) Write(t, Str(""));
  }
  Write(energyTxt, Str(std::to_string(config->Energy)));
  Write(energy2Txt, Str(std::to_string(config->Energy)));
  ShowMissionIcon(fight);
  // The first two rewards of the level the battle will play.
  const List<Ref<CM::RewardItem>> rewards = battle ? battle->GetListRewards() : nullptr;
  const auto fillRewards = [&rewards](const std::array<Ref<C_ItemReward>, 2>& cells) {
    // Both cells are filled or neither is: a list with fewer than two rewards leaves them
    // unchanged.
    if (!rewards || rewards->size() < 2) return;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i]) cells[i]->SetItem((*rewards)[i], Str(""), 0);
  };
  if (modeUnlock) {
    // The battle's mode and map: the map of the level the node stands for, else the stage's.
    const List<Ref<CM::FightLevelConfig>>& levels = fight->FightLevels;
    // With Index 3 in a numbered mode the map comes from FightLevels[3]; if that entry is missing
    // or names no map, the stage's own MapName stays. A boss stage looks at entry 0.
    const int32_t level = numbered ? Index : 0;
    Str map = fight->MapName;
    if (levels && level >= 0 && static_cast<size_t>(level) < levels->size() && (*levels)[level] &&
        !(*levels)[level]->MapName.IsNullOrEmpty())
      map = (*levels)[level]->MapName;
    if (Config::PlayerData) {
      // The checks behind Play read mode, score and map from the player data and not from the
      // panel's fields, so an open stage is written there as soon as it is shown.
      Config::PlayerData->ChooseModeAndMap(ModeType_, fight->Score, map);
      // Only a level the panel was handed is the one to play: without one (the main menu's panel,
      // fed by the battle panel) the battle client chose it above, from the saved progress, and
      // writing the unknown level over it would lose the player's place in the stage.
      if (numbered && Index >= 0) Config::PlayerData->CurrentShoreHoldProgress = Index;
    }
    Show(group1Obj, true);
    // The delayed call holds the panel weakly, so it does not keep it alive. IsDestroyed is tested
    // as well, because a destroyed component can still be held by someone else.
    std::weak_ptr<C_LCampaign_RightPanel> weak = SelfRef(this).Shared();
    Tween::DelayedCall(GetGameObject(), 0.15f, [weak] {
      if (auto panel = weak.lock(); panel && !panel->IsDestroyed()) panel->ShowContinue(false);
    });
    Show(group2Obj, false);
    if (play2Button) {
      play2Button->GetGameObject()->SetActive(false);
      // The button is put away under the locked view's group, keeping its place in the world. The
      // locked branch takes it out again and puts it under rightPanel.
      if (group2Obj) play2Button->GetTransform()->SetParent(group2Obj->GetTransform(), true);
    }
    Show(rankPanel, ModeType_ == ModeType::RankShoreHoldSolo);
    if (ModeType_ == ModeType::RankShoreHoldSolo)
      Write(desTxt, VelmorExtensions::ToTitle(UITextContent::GetI2(Str("des_rank"))));
    Show(rewardPanel, ModeType_ == ModeType::BossShoreHold);
    if (ModeType_ == ModeType::BossShoreHold) fillRewards(itemRewards);
    Show(tryweaponPanel, ModeType_ == ModeType::WeaponShoreHold);
    // A missing level passes -1, and ShowItemStats changes nothing when no weapon is found for the
    // id.
    if (ModeType_ == ModeType::WeaponShoreHold)
      ShowItemStats(levels && level >= 0 && static_cast<size_t>(level) < levels->size() && (*levels)[level]
                        ? (*levels)[level]->TryWeaonId
                        : -1);
    Show(missionPanel, ModeType_ == ModeType::ShoreHold);
    if (ModeType_ == ModeType::ShoreHold) {
      // The first star's goal is a fixed text. The other two depend on the star configuration of
      // the level set in the battle client, which is null when there is no client.
      Write(questStar1Txt, UITextContent::ui_quest_star_1());
      Array<Ref<Text>> goals = NewArray<Ref<Text>>({questStar2Txt, questStar3Txt});
      UITextContent::GetStarDescription(battle ? battle->GetStarConfig() : nullptr, goals);
    }
    Show(requireWeaponPanel, ModeType_ != ModeType::WeaponShoreHold);
    if (ModeType_ != ModeType::WeaponShoreHold) {
      Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
      // With the weapon requirement switched off this leaves the whole method, so ShowPower at its
      // end is skipped too. A missing feature configuration counts as switched on.
      if (features && !features->WeaponRequire) return;
      SocketO->UpdateShoreHoldInfo->Publish(config, Index, false);
      SocketO->UpdateShoreHoldInfo2->Publish(config, Index, false);
    }
  } else {
    Show(group1Obj, false);
    Show(group2Obj, true);
    if (play2Button) {
      // The locked view's Play stands where the open view's does.
      play2Button->GetGameObject()->SetActive(true);
      if (rightPanel) play2Button->GetTransform()->SetParent(rightPanel->GetTransform(), true);
      RectTransform* to = RectTransform::Of(play2Button->GetTransform().Get());
      const RectTransform* from = playButton ? RectTransform::Of(playButton->GetTransform().Get()) : nullptr;
      // Copied after the change of parent, because an anchored position is relative to the parent
      // and would mean another place under the old one.
      if (to && from) to->SetAnchoredPosition(from->AnchoredPosition());
    }
    // The locked view has its own two cells and fills them in every locked mode, while the open
    // view fills its cells for boss stages only.
    fillRewards(itemRewardsLockPanel);
    if (ui_campaign_lock2Txt) {
      if (ModeType_ == ModeType::BossShoreHold) {
        const Ref<ExtendedPlayerData>& player = Config::PlayerData;
        const int32_t episode = player ? player->CurrentShoreHoldScore : 0;
        const std::string label = ConfigDataHelper::GetShoreHoldNameByScore(episode).ValueOr("") + " " +
                                  std::to_string(config->MainMenuIndex);
        // Entry 0 is the star condition and entry 1 the campaign progress, as the texts below use
        // them. Without c_LShoreHold both count as unmet, so both lines are written.
        const std::array<bool, 2> conditions =
            c_LShoreHold ? c_LShoreHold->GetConditionBossMapUnlock() : std::array<bool, 2>{false, false};
        // MoveRightPanel(true), called earlier in this method, turns the button on, so it can only
        // be hidden after that. The next show turns it on again.
        if (playButton && (!conditions[0] || !conditions[1])) playButton->GetGameObject()->SetActive(false);
        std::string text;
        if (!conditions[1])
          text += Format(PopupContent::ui_mission_campaign_locked(), {FormatArg(Str(label))}).ValueOr("");
        // The line break is added only when both lines are present, so a single reason gets no
        // empty line.
        if (!conditions[0] && !conditions[1]) text += "\n";
        // The text names the stars still missing and not the total: with MinStar 20 and 14 stars
        // earned in the episode it says 6.
        if (!conditions[0])
          text +=
              Format(PopupContent::ui_mission_star_locked(), {FormatArg(config->MinStar - GetStarOnEpisode(episode))})
                  .ValueOr("");
        Write(ui_campaign_lock2Txt, Str(text));
      } else if (ModeType_ == ModeType::RankShoreHoldSolo) {
        int32_t level = 0;
        // The reasons are tried in order: account level, then main-mode progress, then a general
        // text. CheckLevelLock also fills in the level that the first text names.
        if (!CheckLevelLock(level)) {
          Write(ui_campaign_lock2Txt, Format(UITextContent::RequiresLevel(),
                                             {FormatArg(nameText ? nameText->GetText() : Str("")), FormatArg(level)}));
        } else if (CheckRankShoreHoldRecommended() || CheckBossShoreHoldRecommended()) {
          // Too little main-mode progress says it all: no power comparison under it.
          Write(ui_campaign_lock2Txt,
                Format(PopupContent::RankShoreHoldLocked3(),
                       {FormatArg(ConfigDataHelper::GetShoreHoldNameByScore(GetScoreRequire()))}));
          return;
        } else {
          Write(ui_campaign_lock2Txt, PopupContent::MissionLocked());
        }
      } else {
        Write(ui_campaign_lock2Txt, PopupContent::CampaignLock2());
      }
    }
  }
  ShowPower();
}

// Shows the icon of the level the node stands for, or hides the image. If the level exists but its
// picture cannot be found, the old sprite stays assigned but the image is switched off, so an
// earlier stage's icon is not seen.
void C_LCampaign_RightPanel::ShowMissionIcon(const Ref<CM::FightConfig>& fight) {
  if (!missionIconImg) return;
  const bool numbered = ModeType_ == ModeType::ShoreHold || ModeType_ == ModeType::Tutorial;
  const int32_t level = numbered ? Index : 0;
  const List<Ref<CM::FightLevelConfig>>& levels = fight ? fight->FightLevels : nullptr;
  if (!levels || level < 0 || static_cast<size_t>(level) >= levels->size() || !(*levels)[level]) {
    missionIconImg->SetEnabled(false);
    return;
  }
  Ref<AssetsManager> assets = AssetsManager::Instance();
  Ref<UiSprite> picture = assets ? PictureOf(assets->GetSpriteIconBotById((*levels)[level]->IconId)) : nullptr;
  if (picture) missionIconImg->sprite = picture;
  if (ani) ani->Rebind();
  missionIconImg->SetEnabled(picture != nullptr);
}

void C_LCampaign_RightPanel::ShowShoreHoldCommingSoon() {
  if (missionIconImg) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    Ref<UiSprite> picture = assets ? PictureOf(assets->GetSpriteIconBotById(kComingSoonBot)) : nullptr;
    if (picture) missionIconImg->sprite = picture;
    missionIconImg->SetEnabled(true);
  }
  Show(Popupicoming, true);
  Write(nameText2, UITextContent::GetI2(Str("ui_map_comingsoon2")));
}

// Compares the equipped gear with what the coming battle asks. It finds the battle's id, looks up
// the three required powers, writes and colours the figures, and stores the outcome in
// powerRequireData, which PlayButtonClicked reads later. All three requirement texts are needed
// because their colours serve as the normal colour of the figures beside them.
void C_LCampaign_RightPanel::ShowPower() {
  if (!machineGunPowerRequireTxt || !bzkGunPowerRequireTxt || !turretGunPowerRequireTxt) return;
  try {
    // The requirement is the coming battle's: the battle client knows its level even where the
    // panel was handed none (the main menu's panel).
    int32_t battleId = 0;
    if (const std::shared_ptr<MapModeKey> key = MapModeKey::Current()) {
      battleId = key->GetShoreHoldIdWithMode();
    } else {
      const Ref<ExtendedPlayerData>& player = Config::PlayerData;
      const int32_t score = player ? player->CurrentShoreHoldScore : 0;
      // Without a current key the id is built from the score. With score 2 and Index 4 it is 4 +
      // 20 + 1 = 25; a boss stage gives 3000 and a rank stage 300000. A negative Index counts as
      // level 0.
      battleId = std::max(Index, 0) + score * 10 + 1;
      if (ModeType_ == ModeType::BossShoreHold) battleId = score * 1000 + 1000;
      if (ModeType_ == ModeType::RankShoreHoldSolo) battleId = score * 100000 + 100000;
    }
    int32_t needMachine = 0, needBzk = 0, needTurret = 0;
    if (Ref<CM::CombatDefenseItem> item = ConfigDataHelper::GetCombatDefenseItemByShoreholdId(battleId)) {
      // These ids keep their earlier values when the battle has no entry. The required powers are
      // then 0, so a class counts as short only with a negative power, and the old ids are not
      // passed on.
      machineId = item->MachineId;
      bzkId = item->BzkId;
      turretId = item->TurretId;
      const ConfigDataHelper::AskedPower asked = ConfigDataHelper::GetAskedPower(*item);
      needMachine = asked.machine;
      needBzk = asked.bzk;
      needTurret = asked.turret;
    }
    // A stage the configuration asks nothing of reads 0, not the figures of the stage shown before.
    Write(machineGunPowerRequireTxt, Str(std::to_string(needMachine)));
    Write(bzkGunPowerRequireTxt, Str(std::to_string(needBzk)));
    Write(turretGunPowerRequireTxt, Str(std::to_string(needTurret)));
    // Hidden at the start of each refresh. OfferRockets shows it again if the bazooka is still
    // without rockets.
    if (buyAmmoBtn) buyAmmoBtn->GetGameObject()->SetActive(false);
    // A flag stays false for a class with nothing equipped, because there is no figure to compare.
    // Missing gear is what PassShoreholdPlay looks for.
    bool machineShort = false, bzkShort = false, turretShort = false;
    // A power equal to the requirement is enough: 120 against 120 is not short, 119 is. Taking
    // over the requirement's colour otherwise clears the red of an earlier comparison.
    const auto mark = [](const Ref<Text>& have, const Ref<Text>& need, int32_t power, int32_t required, bool& isShort) {
      if (!have) return;
      have->SetText(Str(std::to_string(power)));
      isShort = power < required;
      have->color = isShort ? kShort : need->color;
    };
    Ref<RS::GetAccountResponseData> account = AccountOf(SocketI);
    if (account && account->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos) {
        // Gear that is owned but not equipped does not count. If several equipped weapons fall
        // into one class, the last in the list decides its figure and its flag.
        if (!w || w->WeaponState != CE::WeaponState::Equipped) continue;
        if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(w->WeaponID))
          mark(machineGunPowerTxt, machineGunPowerRequireTxt,
               ConfigDataHelper::GetMachineGunPower(w->WeaponID, w->Level), needMachine, machineShort);
        else {
          // Any equipped weapon that is not a primary one is treated as the bazooka here, so it
          // also goes through the rocket check.
          mark(bzkGunPowerTxt, bzkGunPowerRequireTxt, ConfigDataHelper::GetBzkGunPower(w->WeaponID, w->Level), needBzk,
               bzkShort);
          OfferRockets(*w);
        }
      }
    if (account && account->TurretInfos)
      for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
        if (t && t->TurretState == CE::TurretState::Equipped) {
          mark(turretGunPowerTxt, turretGunPowerRequireTxt, ConfigDataHelper::GetTurretPower(t->TurretID, t->Level),
               needTurret, turretShort);
          // The first equipped turret decides; later ones are not looked at.
          break;
        }
    const auto text = [](const Ref<Text>& t) { return t ? t->GetText() : Str(""); };
    // An id is filled in only for a class that is short and is -1 otherwise. PlayButtonClicked
    // depends on this: a positive id makes it open the power popup instead of the battle.
    powerRequireData = PowerRequireData{text(machineGunPowerTxt),
                                        text(machineGunPowerRequireTxt),
                                        machineShort ? machineId : -1,
                                        text(bzkGunPowerTxt),
                                        text(bzkGunPowerRequireTxt),
                                        bzkShort ? bzkId : -1,
                                        text(turretGunPowerTxt),
                                        text(turretGunPowerRequireTxt),
                                        turretShort ? turretId : -1,
                                        false,
                                        true};
  } catch (const std::exception& e) {
    // A failure is logged and the panel stays usable. If it comes before the assignment above,
    // powerRequireData still holds the earlier comparison.
    Debug::LogWarning(std::string("C_LCampaign_RightPanel: the power comparison failed: ") + e.what());
  }
}

void C_LCampaign_RightPanel::OfferRockets(const CM::WeaponInfo& bazooka) {
  int32_t rockets = 0;
  // Offers ammunition only when the weapon has an entry for rockets and that entry is below 1: an
  // amount of 0 is offered, 1 is not, and a weapon without the entry is left alone.
  if (!bazooka.AmmoAmount || !bazooka.AmmoAmount->TryGetValue(kRocketAmmo, rockets) || rockets >= 1) return;
  if (buyAmmoBtn) buyAmmoBtn->GetGameObject()->SetActive(true);
  Write(bzkGunNameTxt, ConfigDataHelper::GetWeaponNameById(bazooka.WeaponID));
  if (Image_BazokaImage) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    Image_BazokaImage->sprite = PictureOf(assets ? assets->GetSpriteAmmoByBazookaId(bazooka.WeaponID) : nullptr);
  }
  // Stored before the listener is added, since BuyAmmoClicked takes no argument and reads the
  // weapon from here.
  buyAmmoWeaponId_ = bazooka.WeaponID;
  const auto click = UiCall<>::Bind<&C_LCampaign_RightPanel::BuyAmmoClicked>(SelfRef(this));
  for (const Ref<Button>& b : {buyAmmoBtn, buyAmmoBtn1})
    if (b) {
      // ShowPower can run many times for one panel. Without clearing the list first, one press
      // would publish the popup once for each earlier refresh.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(click);
    }
}

// Adds up what a weapon's accessories give at their last upgrade, which is the full build and not
// what the player owns. The outputs are reset first, so a weapon without accessories yields zeros
// and not the caller's old values.
void C_LCampaign_RightPanel::GetMaxAttributeWithAccessory(const Ref<CM::Weapon>& weapon, float& damage, float& clipSize,
                                                          float& reloadTime, float& firingRate, int32_t& maxUpgrade) {
  damage = clipSize = reloadTime = firingRate = 0;
  maxUpgrade = 0;
  if (!weapon || !weapon->AccessoryInfos) return;
  for (const Ref<CM::Accessory>& part : *weapon->AccessoryInfos) {
    // A null accessory gets kind 0, which the range test on the next line drops together with
    // kinds outside 1 to 8.
    const int32_t kind = part ? static_cast<int32_t>(part->AccessoryType) : 0;
    if (kind < 1 || kind > 8 || !part->AccessoryUpgradeInfos || part->AccessoryUpgradeInfos->empty()) continue;
    // Counts upgrade steps over all accepted accessories: parts with 3 and 5 steps give 8. A part
    // whose last step carries no attributes still counts here but adds nothing to the sums.
    maxUpgrade += static_cast<int32_t>(part->AccessoryUpgradeInfos->size());
    const Ref<CM::AccessoryUpgradeInfo>& last = part->AccessoryUpgradeInfos->back();
    if (!last || !last->GunAttribute) continue;
    damage += last->GunAttribute->PVEDamage;
    clipSize += static_cast<float>(last->GunAttribute->MagazineSize);
    reloadTime += last->GunAttribute->ReloadTime;
    firingRate += last->GunAttribute->FiringRate;
  }
}

// Shows the weapon lent for the stage with all its accessories at their last upgrade. An unknown
// id returns before anything is written, so the view keeps its earlier content.
void C_LCampaign_RightPanel::ShowItemStats(int32_t weaponId) {
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(weaponId);
  if (!weapon) return;
  Write(weaponNameTxt, weapon->Name);
  if (weaponImg) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    weaponImg->sprite = PictureOf(assets ? assets->GetImageWeaponById(weaponId, 0) : nullptr);
  }
  float damage = 0, clipSize = 0, reloadTime = 0, firingRate = 0;
  int32_t upgrades = 0;
  GetMaxAttributeWithAccessory(weapon, damage, clipSize, reloadTime, firingRate, upgrades);
  // A weapon without attributes of its own gets an empty set, so the bars can be computed without
  // testing for null in each row.
  const Ref<CM::GunAttribute> own = weapon->GunAttribute ? weapon->GunAttribute : New<CM::GunAttribute>();
  // The value is passed twice, so the row shows no difference between two states. A maximum of 0
  // gives the bar no scale, and the whole row is hidden.
  const auto bar = [](WeaponAbility& row, float value, float max, bool reverse) {
    row.SetInfo(value, value, max, false, reverse);
    row.EnableParent(max != 0);
  };
  bar(damageInfo, own->PVEDamage + damage, static_cast<float>(ConfigDataHelper::GetMaxDamage(weapon)), false);
  bar(fireRateInfo, own->FiringRate + firingRate, ConfigDataHelper::GetMaxFiringRate(weapon), false);
  bar(magazineInfo, static_cast<float>(own->MagazineSize) + clipSize,
      static_cast<float>(ConfigDataHelper::GetMaxMagazineSize(weapon)), false);
  bar(reloadInfo, own->ReloadTime + reloadTime, static_cast<float>(ConfigDataHelper::GetMaxReloadTime(weapon)), true);
}

void C_LCampaign_RightPanel::ShowContinue(bool shown) {
  if (ContinueCampaignButton) ContinueCampaignButton->GetGameObject()->SetActive(shown);
}

// Slides the panel in or out and decides when the continue button appears. Rank mode shows the
// button with the panel in, the other modes show it with the panel out. In both cases it comes
// after a delay and is hidden at once in the opposite direction.
void C_LCampaign_RightPanel::MoveRightPanel(bool isShow) {
  // Counted before the early return, so calls on a panel without the needed parts count too. The
  // hiding branch uses the number to recognise a panel whose very first move is a hide.
  ++countTurn;
  if (!rightPanel || !ContinueCampaignButton) return;
  const bool rank = Config::PlayerData && Config::PlayerData->IsShoreHoldRankMode();
  const float out = panelHomeX_ + kSlideOut;
  std::weak_ptr<C_LCampaign_RightPanel> weak = SelfRef(this).Shared();
  // The callbacks below run later, when the panel may be gone. They all go through this check,
  // which covers both a freed panel and one that is destroyed but still referenced.
  const auto alive = [weak]() -> std::shared_ptr<C_LCampaign_RightPanel> {
    auto panel = weak.lock();
    return panel && !panel->IsDestroyed() ? panel : nullptr;
  };
  // One slide at a time: a press during a slide turns the panel back from where it stands.
  Tween::Kill(rightPanel);
  if (isShow) {
    Show(rightPanel, true);
    // Also brings back the button that a locked boss stage may have hidden on an earlier show.
    if (playButton) playButton->GetGameObject()->SetActive(true);
    // A panel (nearly) all the way out comes back without counting as out until its next show.
    const bool nearlyIn = rightPanel->GetTransform()->LocalPosition().x < out - 32;
    TweenHandle slide = Tween::MoveLocalX(rightPanel, panelHomeX_, kSlideTime);
    // The flag is set at the end of the slide, and only if the start was more than 32 short of the
    // outer end. With a home of 0 and a slide of 500 the limit is 468: a start at 300 sets it, a
    // start at 490 does not.
    if (nearlyIn)
      slide.OnComplete([alive] {
        if (auto panel = alive()) panel->showRightPanel = true;
      });
    if (!rank) {
      ShowContinue(false);
      return;
    }
    Tween::DelayedCall(GetGameObject(), kContinueDelay, [alive] {
      if (auto panel = alive()) panel->ShowContinue(true);
    });
    return;
  }
  Tween::MoveLocalX(rightPanel, out, kSlideTime).OnComplete([alive] {
    auto panel = alive();
    if (!panel) return;
    // Cleared when the slide has ended and not when it begins, so until then the panel still
    // counts as shown.
    panel->showRightPanel = false;
    // Only a panel that has never been shown leaves the screen altogether.
    if (panel->countTurn <= 1) {
      Show(panel->rightPanel, false);
      if (panel->playButton) panel->playButton->GetGameObject()->SetActive(false);
    }
  });
  if (rank) {
    ShowContinue(false);
    return;
  }
  Tween::DelayedCall(GetGameObject(), kContinueDelay, [alive] {
    // This delayed call belongs to the panel's own game object, while the Kill above is aimed at
    // rightPanel. It can therefore still fire after a new show, and the flag is tested so that the
    // button does not appear beside a panel that is back in.
    if (auto panel = alive(); panel && !panel->showRightPanel) panel->ShowContinue(true);
  });
}

// Hides the power figures while a covering layer is open and shows them again when the last one
// closes. The figures are contentObj; the sliding rightPanel is not touched.
void C_LCampaign_RightPanel::CountCoveringLayers(const Ref<E_VMF_UI_Layer>& notice, bool closing) {
  // Recounted from the layers beside the panel's own, rather than counted up and down: a notice of
  // a layer that opened before the panel was wired cannot take the count below zero. The panel may
  // sit deep in its layer (the main menu's), so the layer is looked for above it.
  Ref<E_VMF_UI_Layer> own = GetGameObject()->GetComponentInParent<E_VMF_UI_Layer>(true);
  // Layers are looked for among the siblings of the panel's own layer or, if it has none, of the
  // panel itself. Without a parent the count is 0.
  Transform* parent = (own ? own->GetGameObject() : GetGameObject())->GetTransform()->ParentPtr();
  const std::vector<const char*>& covering = CoveringLayers();
  int32_t count = 0;
  if (parent) {
    for (int i = 0; i < parent->ChildCount(); ++i) {
      Ref<Transform> child = parent->GetChild(i);
      if (!child || child->GetGameObject()->IsDestroyed()) continue;
      // The closing layer can still be among the children when its notice arrives. Counting it
      // would leave the figures hidden after the last covering layer has gone.
      if (closing && notice && child->GetGameObject() == notice->GetGameObject()) continue;
      const std::string& name = child->GetGameObject()->Name();
      if (std::any_of(covering.begin(), covering.end(), [&](const char* c) { return name == c; })) ++count;
    }
  }
  // The old count is kept because the figures come back only on a change from covered to
  // uncovered. Going from 1 to 0 shows them; 0 to 0 leaves them as they are.
  const int32_t before = layerStack;
  layerStack = count;
  if (count > 0) {
    Show(contentObj, false);
  } else if (before > 0) {
    Show(contentObj, true);
    Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    // The stage is announced again only if the requirement is switched on, the panel is up and a
    // stage is set. A panel that was never given a stage has nothing to send.
    if ((!features || features->WeaponRequire) && rightPanel && rightPanel->ActiveSelf() &&
        currentModeShoreHoldConfig) {
      SocketO->UpdateShoreHoldInfo->Publish(currentModeShoreHoldConfig, Index, false);
      SocketO->UpdateShoreHoldInfo2->Publish(currentModeShoreHoldConfig, Index, false);
    }
  }
}

void C_LCampaign_RightPanel::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) { CountCoveringLayers(layer, false); }

void C_LCampaign_RightPanel::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  CountCoveringLayers(layer, true);
  // Gear may have been changed in that layer, so the comparison is made again when it closes.
  if (layer && layer->GetGameObject()->Name() == "E_LArsenal_New") ShowPower();
}

// ---- the checks --------------------------------------------------------------------------------

bool C_LCampaign_RightPanel::CheckEnergy() const {
  // Doubt counts as enough energy: no player, no configuration, no stage found or an exception all
  // return true, so missing data does not block Play.
  try {
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    if (!player) return true;
    Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    if (player->IsUnlimitEnery || !features || !features->E_LPopupEnergy) return true;
    // The stage is looked up from the player data's mode and score, not taken from the panel. A
    // mode other than the three below finds none and passes.
    Ref<ModeShoreHoldConfig> stage;
    const int32_t score = player->CurrentShoreHoldScore;
    if (player->ModeType == ModeType::ShoreHold) stage = ConfigDataHelper::GetShoreHoldConfigByScore(score);
    if (player->ModeType == ModeType::RankShoreHoldSolo) stage = ConfigDataHelper::GetShoreHoldRankConfigByScore(score);
    if (player->ModeType == ModeType::BossShoreHold) stage = ConfigDataHelper::GetShoreHoldBossConfigByScore(score);
    // Having exactly the stage's cost is enough: 5 energy passes for a cost of 5.
    return !stage || player->Energy >= stage->Energy;
  } catch (const std::exception&) {
    return true;
  }
}

// True means that the level is high enough and not that the stage is locked. The required level
// comes back through the parameter, so the caller can name it; it is 0 when the stage has no
// range, which passes. With a range but no player data the answer is false.
bool C_LCampaign_RightPanel::CheckLevelLock(int32_t& level) const {
  level = 0;
  const Ref<ModeShoreHoldConfig>& stage = currentModeShoreHoldConfig;
  if (!stage || !stage->FightConfig || !stage->FightConfig->Range) return true;
  level = stage->FightConfig->Range->Min;
  return Config::PlayerData && Config::PlayerData->AccountLevel >= level;
}

int32_t C_LCampaign_RightPanel::GetScoreRequire() const {
  const Ref<ModeShoreHoldConfig>& stage = currentModeShoreHoldConfig;
  return stage && stage->FightConfig ? stage->FightConfig->RequiredScore : 0;
}

// True means that main-mode progress is too small and Play has to stop. Equality still holds the
// player back: with RequiredScore 3, a ShoreHoldScore of 3 is not enough and 4 is.
bool C_LCampaign_RightPanel::CheckRankShoreHoldRecommended() const {
  const Ref<ModeShoreHoldConfig>& stage = currentModeShoreHoldConfig;
  return ModeType_ == ModeType::RankShoreHoldSolo && stage && stage->FightConfig && Config::PlayerData &&
         stage->FightConfig->RequiredScore >= Config::PlayerData->ShoreHoldScore;
}

// Same comparison as for the rank stages, limited to the boss mode.
bool C_LCampaign_RightPanel::CheckBossShoreHoldRecommended() const {
  const Ref<ModeShoreHoldConfig>& stage = currentModeShoreHoldConfig;
  return ModeType_ == ModeType::BossShoreHold && stage && stage->FightConfig && Config::PlayerData &&
         stage->FightConfig->RequiredScore >= Config::PlayerData->ShoreHoldScore;
}

// True stops Play. If the stage names a required weapon, the answer comes from
// GetRecommendedEnable; otherwise it is enough to have a turret and a primary weapon equipped. A
// panel without a stage does not block.
bool C_LCampaign_RightPanel::CheckShoreHoldRecommended() const {
  const Ref<ModeShoreHoldConfig>& stage = currentModeShoreHoldConfig;
  if (!stage || !stage->FightConfig) return false;
  if (stage->FightConfig->RequiredWeapon || stage->FightConfig->RequiredLowWeapon)
    return SocketI->GetRecommendedEnable->Call();
  return !PassShoreholdPlay();
}

// Both a turret and a primary weapon have to be equipped, so without account data the answer is
// false. The two failures are treated differently: an exception over the turrets refuses, one over
// the weapons counts the weapon as present.
bool C_LCampaign_RightPanel::PassShoreholdPlay() const {
  Ref<RS::GetAccountResponseData> account = AccountOf(SocketI);
  bool turret = false, weapon = false;
  try {
    if (account && account->TurretInfos)
      for (const Ref<CM::TurretInfo>& t : *account->TurretInfos)
        turret = turret || (t && t->TurretState == CE::TurretState::Equipped);
  } catch (const std::exception&) {
    return false;
  }
  try {
    if (account && account->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos)
        weapon = weapon || (w && w->WeaponState == CE::WeaponState::Equipped &&
                            ConfigDataHelper::IsShoreHoldPrimaryWeapon(w->WeaponID));
  } catch (const std::exception&) {
    weapon = true;
  }
  return turret && weapon;
}

// True means that the start may go on without a download. False means that a download message has
// been published along with finishAction, so the caller has to stop and must not publish a message
// of its own.
bool C_LCampaign_RightPanel::CheckAssetBundle(const Str& assetName, bool status, Action finishAction) {
  Ref<CM::MetaFile> entry = ConfigDataHelper::GetMetaFile(assetName);
  // A name without an entry in the meta files has nothing to fetch and passes.
  if (!entry) return true;
  if (VMF_FileHelper::Exists(assetName, true)) {
    // Without UnlockDownload any stored copy will do. With it, the recorded version must match
    // too: a copy of version 3 against an entry of version 4 goes on to the download.
    if (!entry->UnlockDownload) return true;
    List<Ref<MetaFileInfo>> files = SocketI->GetFileInfos->Call();
    if (files)
      for (const Ref<MetaFileInfo>& f : *files)
        if (f && f->Name == assetName && f->Version == entry->Version) return true;
  }
  // Offline the check passes, even for an outdated or absent file. Callers that cannot do without
  // the file go through CheckAssetBundleBot.
  if (ConfigDataHelper::NoInternet()) return true;
  SocketO->ShowDownloadAssetBundleStatus->Publish(assetName, status, finishAction);
  return false;
}

// Stricter than CheckAssetBundle when offline: a file that is neither stored nor fetchable stops
// the start with a network message. In all other cases the usual check decides.
bool C_LCampaign_RightPanel::CheckAssetBundleBot(Action finishAction, const Str& assetName) {
  if (assetName == Str("bot2") && CarriedPackages::Bots()) return true;
  if (VMF_FileHelper::Exists(assetName, true) || !ConfigDataHelper::NoInternet())
    return CheckAssetBundle(assetName, true, finishAction);
  SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  return false;
}

bool C_LCampaign_RightPanel::CheckAssetBundleMap(Action finishAction) {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const Str name = player ? InvariantCase::ToLower(player->MapName) : Str("");
  // The comparison ignores case, and the lower-case name doubles as the package name further down.
  // The map named here and an empty name need no package.
  if (name.IsNullOrEmpty() || name == InvariantCase::ToLower(Str("scene_ShoreHold1"))) return true;
  if (CarriedPackages::Map(player->MapName)) return true;
  // The stricter check is used for maps, so a missing map stops the start when there is no
  // connection.
  return CheckAssetBundleBot(finishAction, name);
}

bool C_LCampaign_RightPanel::CheckAssetBundleWithWeaponEquiped(Action finishAction) {
  try {
    Ref<RS::GetAccountResponseData> account = AccountOf(SocketI);
    if (account && account->WeaponInfos)
      for (const Ref<CM::WeaponInfo>& w : *account->WeaponInfos) {
        // Packages that come with the application are skipped, as are weapons that are not
        // equipped.
        if (!w || w->WeaponState != CE::WeaponState::Equipped || PackagedWeapon(w->WeaponID)) continue;
        // The package name is built from the id, so weapon 12 asks for fp_weapon12. The first one
        // that needs a download ends the loop; the others are looked at when Play runs again.
        if (!CheckAssetBundle(Str("fp_weapon" + std::to_string(w->WeaponID)), true, finishAction)) return false;
      }
  } catch (const std::exception&) {
  }
  return true;
}

// Follows the same rule as the weapons, but no turret is exempt as part of the application. Here
// too an exception counts as a pass.
bool C_LCampaign_RightPanel::CheckAssetBundleWithTurretEquiped(Action finishAction) {
  try {
    Ref<RS::GetAccountResponseData> account = AccountOf(SocketI);
    if (account && account->TurretInfos)
      for (const Ref<CM::TurretInfo>& t : *account->TurretInfos) {
        if (!t || t->TurretState != CE::TurretState::Equipped) continue;
        if (!CheckAssetBundle(Str("fp_turret" + std::to_string(t->TurretID)), true, finishAction)) return false;
      }
  } catch (const std::exception&) {
  }
  return true;
}

// Counts the levels passed without a gap from the first one on, 9 at most. With score 2 the ids
// run from 21: stars on 21, 22 and 24 but none on 23 give 2.
int32_t C_LCampaign_RightPanel::GetMaxMapPass(int32_t score) {
  if (score < 0) return 0;
  int32_t passed = 0;
  while (passed < 9 && C_DataManager::GetCurrentShoreHoldStar(score * 10 + passed + 1) > 0) ++passed;
  return passed;
}

// Adds the stars of ten ids, from episode * 10 to episode * 10 + 9: episode 2 covers 20 to 29.
// Gaps do not matter here, unlike in GetMaxMapPass.
int32_t C_LCampaign_RightPanel::GetStarOnEpisode(int32_t episode) {
  int32_t stars = 0;
  for (int32_t id = episode * 10; id <= episode * 10 + 9; ++id) stars += C_DataManager::GetCurrentShoreHoldStar(id);
  return stars;
}

// ---- Play --------------------------------------------------------------------------------------

Action C_LCampaign_RightPanel::Replay() {
  // The action runs Play from the start, so all the checks are made again and the next missing
  // package is found.
  return Action(Bind<&C_LCampaign_RightPanel::PlayButtonClicked>(SelfRef(this)));
}

void C_LCampaign_RightPanel::ContinueStartEvent() {
  // The flag skips the question about the full chest slot; the other checks run once more.
  isForceContinue = true;
  PlayButtonClicked();
}

void C_LCampaign_RightPanel::ShowMainMenu() { SocketO->ShowMainMenu->Publish(); }

// Goes through the obstacles one by one. Each one that holds publishes a popup or a download
// message and returns, so the player sees one reason at a time. The battle's layers open only
// after the last check, and many of the messages lead back here through an action.
void C_LCampaign_RightPanel::PlayButtonClicked() {
  // Actions handed out earlier can call this late, so a destroyed panel is turned away before any
  // field is used.
  if (IsDestroyed() || !currentModeShoreHoldConfig || !Config::PlayerData) return;
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  const Ref<ModeShoreHoldConfig>& stage = currentModeShoreHoldConfig;
  // Tested before the lock, so a locked stage without enough energy shows the energy popup first.
  if (!CheckEnergy()) {
    SocketO->ShowPopupEnergy->Publish();
    return;
  }
  if (!modeUnlock) {
    int32_t level = 0;
    // A stage node held back by its own level's requirement names that level: the stage-wide
    // check below passes for it and would blame the campaign or the stars instead.
    const List<Ref<CM::FightLevelConfig>>& levels = stage->FightConfig ? stage->FightConfig->FightLevels : nullptr;
    const bool numbered = ModeType_ == ModeType::ShoreHold || ModeType_ == ModeType::Tutorial;
    // Applies when the stage checks levels one by one: a player of level 7 on a node whose range
    // starts at 10 is told 10.
    if (numbered && stage->FightConfig && stage->FightConfig->RequiredLevel && levels && Index >= 0 &&
        static_cast<size_t>(Index) < levels->size() && (*levels)[Index] && (*levels)[Index]->Range &&
        player->AccountLevel < (*levels)[Index]->Range->Min) {
      SocketO->ShowPopupOk->Publish(
          Format(UITextContent::RequiresLevel(),
                 {FormatArg(nameText ? nameText->GetText() : Str("")), FormatArg((*levels)[Index]->Range->Min)}));
      return;
    }
    // A true result means that the account level is not the reason, which leaves the campaign or
    // the stars to name.
    if (CheckLevelLock(level)) {
      const int32_t episode = player->CurrentShoreHoldScore;
      const std::string label =
          ConfigDataHelper::GetShoreHoldNameByScore(episode).ValueOr("") + " " + std::to_string(stage->MainMenuIndex);
      // GetMaxMapPass stops at 9, so more than 8 means that all nine levels have been passed.
      const bool passed = GetMaxMapPass(episode) > 8;
      const bool stars = GetStarOnEpisode(episode) >= stage->MinStar;
      const Str campaignLine = Format(PopupContent::ui_mission_campaign_locked(), {FormatArg(Str(label))});
      const Str starLine =
          Format(PopupContent::ui_mission_star_locked(), {FormatArg(stage->MinStar - GetStarOnEpisode(episode))});
      Array<Str> messages = NewArray<Str>();
      // With enough stars only the campaign can be missing. Without them the star line is given,
      // and the campaign line joins it unless all nine levels are passed.
      if (stars) {
        messages->push_back(campaignLine);
      } else if (passed) {
        messages->push_back(starLine);
      } else {
        messages->push_back(campaignLine);
        messages->push_back(starLine);
      }
      Ref<PopupOkeSettingData> data = New<PopupOkeSettingData>(TextAnchor::MiddleCenter, TextAnchor::MiddleLeft,
                                                               Upper(UITextContent::GetI2(Str("ui_mission_locked"))),
                                                               messages, Action(), Action(), Str());
      SocketO->ShowPopupOkWithAnchorAndAction->Publish(data);
    } else {
      SocketO->ShowPopupOk->Publish(Format(UITextContent::RequiresLevel(),
                                           {FormatArg(nameText ? nameText->GetText() : Str("")), FormatArg(level)}));
    }
    return;
  }
  // Done before the checks below, because they read the player data as well as the cached account.
  if (Ref<RS::GetAccountResponseData> account = AccountOf(SocketI)) player->Convert(account);
  if (CheckRankShoreHoldRecommended()) {
    SocketO->ShowPopupOk->Publish(Format(PopupContent::RankShoreHoldLocked3(),
                                         {FormatArg(ConfigDataHelper::GetShoreHoldNameByScore(GetScoreRequire()))}));
    return;
  }
  if (CheckShoreHoldRecommended()) {
    SocketO->ShowPopupOk->Publish(player->IsShoreHoldRankMode() ? PopupContent::RankShoreHoldLocked2()
                                                                : PopupContent::ShoreHoldLocked());
    return;
  }
  // The first episode, score 0, starts without asking for this package.
  if (player->CurrentShoreHoldScore > 0 && !CheckAssetBundleBot(Replay(), Str("bot2"))) return;
  // The question appears only while the flag is unset. One action leads to the main menu; the
  // other sets the flag and comes back here.
  if (SocketO->CheckFullSlotChest->Call() && !isForceContinue) {
    SocketO->ShowPopupConfirmWithContentAction->Publish(
        Str("FULL SLOT CHEST, UNLOCK ???"), Action(Bind<&C_LCampaign_RightPanel::ShowMainMenu>(SelfRef(this))),
        Action(Bind<&C_LCampaign_RightPanel::ContinueStartEvent>(SelfRef(this))));
    return;
  }
  // The checks stop at the first one that fails, so only one download is asked for at a time.
  if (!CheckAssetBundleMap(Replay()) || !CheckAssetBundleWithWeaponEquiped(Replay()) ||
      !CheckAssetBundleWithTurretEquiped(Replay()))
    return;
  // Uses the result of the last ShowPower. A class that is not short holds -1, so one positive id
  // is enough to open the power popup instead of the battle.
  if (powerRequireData.machineId > 0 || powerRequireData.bzkId > 0 || powerRequireData.turretId > 0) {
    SocketO->ShowPopupPower->Publish(powerRequireData);
    return;
  }
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideLoading->Publish();
  SocketO->HideMainMenu->Publish();
  SocketO->HideThis->Publish();
}
