// The battle screen's hub in a main-mode battle: the links it makes between the panels answer
// exactly once after it has linked, never before and never after it is gone (the battle client,
// which outlives the battle, included); the spawn brings the screen up after a second of
// match-making progress and a revive after two frames; a death hides the controls and, three
// seconds later, the leaderboard; the game-over view switches the panels in its order and tells
// the battle once.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "LoopbackGame.h"
#include "ModeFixture.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/PlayerManager.h"
#include "battle/hud/UIControl.h"
#include "battle/hud/UIDamageEffect.h"
#include "battle/hud/UIDynamicCrosshair.h"
#include "battle/hud/UILeaderboard.h"
#include "battle/hud/UILoading.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UIManagerWeapon.h"
#include "battle/hud/UISetting.h"
#include "battle/hud/UITarget.h"
#include "battle/hud/UITime.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/mode/UIMoreSupporter.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerInventory.h"
#include "battle/result/UIDeath.h"
#include "battle/result/UIEndGame.h"
#include "battle/result/UIQuest.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/SoundManager.h"
#include "framework/TimeManager.h"
#include "services/SignalRHub.h"
#include "services/app/AdmobManager.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/popups/PopupSupporter.h"

namespace battle_test {
namespace {

using VelmorFW::EventDriven::Bind;

// Stands in for a link's target and counts what reaches it.
struct Probe {
  // The handlers differ in their parameters so that one can be bound to each channel signature in
  // the table below; all of them add to this one counter.
  int calls = 0;
  void Int(int32_t) { ++calls; }
  void Flag(bool) { ++calls; }
  void Real(float) { ++calls; }
  void Warn(Str, int32_t) { ++calls; }
  void Bought(int32_t, Korvane::ConfigData::Enums::BoosterType) { ++calls; }
  void Offer(Korvane::ConfigData::Enums::BoosterType, bool) { ++calls; }
  void None() { ++calls; }
  void Package(Ref<Korvane::ConfigData::Models::PackageDropConfig>) { ++calls; }
  // Used where a panel asks a condition: what counts is that the question arrived, and the answer
  // given is no.
  bool No() {
    ++calls;
    return false;
  }
  // The settings' life-time row drops the number it gets back, so the 42 is just a value to return
  // and the call itself is what counts.
  int32_t Life() {
    ++calls;
    return 42;
  }
};

// One link: `arm` puts the probe where the link ends, `fire` publishes where it starts (and, for
// the hub's own predicates, counts their answer); `once` is what one publish reaches in a
// main-mode battle (0 for the links a tutorial battle alone makes).
struct LinkCase {
  // A failed comparison shows two vectors of counts in table order, so the index that differs
  // leads to the row with this name.
  const char* link;
  void (*arm)(UIManager&, const std::shared_ptr<Probe>&);
  void (*fire)(UIManager&, Probe&);
  int once;
};

// For rows that read the result from the hub's own state or its answers: there is no target to put
// a probe on, and their `fire` adds to the counter itself.
void NoArm(UIManager&, const std::shared_ptr<Probe>&) {}

using Booster = Korvane::ConfigData::Enums::BoosterType;
// Returns the first entry of that kind and steps over empty slots. A missing entry throws, which
// fails the running test with this message instead of handing back a null to dereference.
UIMoreItem& Entry(UIManager& hub, Booster type) {
  for (const Ref<UIMoreItem>& item : hub.uiMoreItems)
    if (item && item->Type() == type) return *item;
  throw std::runtime_error("no buy-more entry of that kind");
}

// Finds the popup component on the layer's own object, whether or not the layer is shown. The hub
// must already hold the layer, or the throw fails the test.
C_LPopupSupporter& SupporterPopup(UIManager& hub) {
  if (!hub.UIPopupSupporter) throw std::runtime_error("no buy-more-supporter layer");
  return *hub.UIPopupSupporter->GetGameObject()->GetComponent<C_LPopupSupporter>();
}
// Switches the layer directly, past the hub's links, so that rows can set a known state even on a
// hub that has linked nothing.
void ShowLayer(UIManager& hub, bool shown) { hub.UIPopupSupporter->GetGameObject()->SetActive(shown); }

// The rows run in order on the same live panels, several times within one test, so a row that
// changes what is on screen has to leave it fit for the next. The lambdas capture nothing, as they
// are stored as plain function pointers; all they need comes through the arguments.
const LinkCase kLinks[] = {
    {"hub's request shows the supporter layer with the controls", NoArm,
     [](UIManager& h, Probe& p) {
       CanvasGroup& controls = *h.canvasGroup_UIControl;
       // Both values are kept and put back at the end of the row, because the row forces the
       // controls into the hidden state.
       const float alpha = controls.Alpha();
       const bool touchable = controls.blocksRaycasts;
       // Start from layer down and controls hidden. With the link missing they stay that way and
       // the row adds 0, so a 1 has to come from the request.
       ShowLayer(h, false);
       controls.SetAlpha(0);
       controls.blocksRaycasts = false;
       h.SocketO_ShowPopupMoreSupporter.Call();
       // The three conditions together give 1 or 0; a layer that comes up over controls that are
       // still faded or untouchable does not count.
       p.calls += h.UIPopupSupporter->GetGameObject()->ActiveSelf() && controls.Alpha() == 1 && controls.blocksRaycasts;
       ShowLayer(h, false);
       controls.SetAlpha(alpha);
       controls.blocksRaycasts = touchable;
     },
     1},
    {"hub's query: the supporter layer is up", NoArm,
     [](UIManager& h, Probe& p) {
       ShowLayer(h, true);
       const bool up = h.SocketO_GetPopupMoreSupporter.Call();
       ShowLayer(h, false);
       // Both answers are needed: yes with the layer up and no with it down. A query that gives
       // the same answer in both states adds 0.
       p.calls += up && !h.SocketO_GetPopupMoreSupporter.Call();
     },
     1},
    {"clock timer to death screen",
     [](UIManager& h, const std::shared_ptr<Probe>& p) { h.uiDeath->SocketO_Timer.Register(Bind<&Probe::Int>(p)); },
     [](UIManager& h, Probe&) { h.uiTime->SocketO_Timer.Publish(3); }, 1},
    {"settings' more time to clock",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       // The same clock input is probed again from the death screen further down; two sources feed
       // it and each needs its own link.
       h.uiTime->SocketO_AddMoreTime.Register(Bind<&Probe::Int>(p));
     },
     [](UIManager& h, Probe&) { h.uiSetting->SocketO_AddMoreTime.Publish(30); }, 1},
    {"settings' life time from clock",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       // Here the value flows back: the settings call out and the clock answers, so the probe is
       // registered as the one that answers.
       h.uiTime->SocketO_GetLifeTime.Register(Bind<&Probe::Life>(p));
     },
     [](UIManager& h, Probe&) { h.uiSetting->SocketI_GetLifeTime.Call(); }, 1},
    {"pause to controls, tutorial only",
     [](UIManager& h, const std::shared_ptr<Probe>& p) { h.uiControl->SocketO_IsPause.Register(Bind<&Probe::Int>(p)); },
     [](UIManager& h, Probe&) { h.uiSetting->SocketO_IsPause.Publish(1); }, 0},
    {"clock's time warning to leaderboard",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiLeaderboard->SocketO_ShowWarning.Register(Bind<&Probe::None>(p));
     },
     [](UIManager& h, Probe&) { h.uiTime->SocketO_ShowWarning.Publish(); }, 1},
    {"clock's support offer to controls",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiControl->SocketO_ShowSupportItem.Register(Bind<&Probe::Package>(p));
     },
     [](UIManager& h, Probe&) {
       // An empty config is enough, since the row counts the delivery and not what is in it.
       h.uiTime->SocketO_ShowSupportItem.Publish(New<Korvane::ConfigData::Models::PackageDropConfig>());
     },
     1},
    {"clock's end-of-time panel hides the controls until more time", NoArm,
     [](UIManager& h, Probe& p) {
       // Calls the hub directly to bring the controls up first, so that the hidden state read
       // below comes from the clock's request. On an unlinked hub the request changes nothing,
       // `hidden` is false and the row adds 0.
       h.OnAddMoreTime(30);
       h.uiTime->SocketO_RequestShowCountDown.Publish();
       const CanvasGroup& controls = *h.canvasGroup_UIControl;
       const bool hidden = controls.Alpha() == 0 && !controls.blocksRaycasts;
       h.OnAddMoreTime(30);
       // Counts 1 if the controls were hidden by the request and were also back, visible and
       // touchable, after the second call.
       p.calls += hidden && controls.Alpha() == 1 && controls.blocksRaycasts ? 1 : 0;
     },
     1},
    {"death screen's more time to clock",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiTime->SocketO_AddMoreTime.Register(Bind<&Probe::Int>(p));
     },
     [](UIManager& h, Probe&) { h.uiDeath->SocketO_AddMoreTime.Publish(30); }, 1},
    {"death screen asks the clock's match end",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiTime->SocketO_ConditionMatchEnd.Register(Bind<&Probe::No>(p));
     },
     [](UIManager& h, Probe&) { h.uiDeath->SocketO_ConditionMatchEnd.IsCan(); }, 1},
    {"death screen's new round to controls",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiControl->SocketO_NewRound.Register(Bind<&Probe::Int>(p));
     },
     [](UIManager& h, Probe&) { h.uiDeath->SocketO_NewRound.Publish(2); }, 1},
    {"death screen asks the settings' end of game",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiSetting->SocketO_ConditionEndGame.Register(Bind<&Probe::No>(p));
     },
     [](UIManager& h, Probe&) { h.uiDeath->SocketO_ConditionEndGame.IsCan(); }, 1},
    {"death screen's match end to clock",
     [](UIManager& h, const std::shared_ptr<Probe>& p) { h.uiTime->SocketO_MatchEnd.Register(Bind<&Probe::None>(p)); },
     [](UIManager& h, Probe&) { h.uiDeath->SocketO_MatchEnd.Publish(); }, 1},
    {"controls' finder to target markers",
     [](UIManager& h, const std::shared_ptr<Probe>& p) { h.uiTarget->SocketO_Radar.Register(Bind<&Probe::None>(p)); },
     [](UIManager& h, Probe&) { h.uiControl->SocketO_Radar.Publish(); }, 1},
    {"controls' aim to crosshair",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiDynamicCrosshair->SocketO_Aim.Register(Bind<&Probe::Flag>(p));
     },
     [](UIManager& h, Probe&) { h.uiControl->SocketO_Aim.Publish(false); }, 1},
    {"weapon bar's aim button to controls",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiControl->SocketO_SetAimClicked.Register(Bind<&Probe::Flag>(p));
     },
     [](UIManager& h, Probe&) { h.uiManagerWeapon->SocketO_SetAimClicked.Publish(false); }, 1},
    {"repair-kit button asks the controls",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       // The condition is asked by the main-mode panel and answered by the controls, so the probe
       // sits on the controls.
       h.uiControl->SocketO_ConditionUseRepairKit.Register(Bind<&Probe::No>(p));
     },
     [](UIManager& h, Probe&) { h.uiShoreHold->SocketO_ConditionUseRepairKit.IsCan(); }, 1},
    {"main-mode warning to quest panel",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiQuest->SocketO_ShowWarning.Register(Bind<&Probe::Warn>(p));
     },
     [](UIManager& h, Probe&) { h.uiShoreHold->SocketO_ShowWarning.Publish(Str("Hold"), 1); }, 1},
    {"controls' health to main-mode panel",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiShoreHold->SocketO_HealthVal.Register(Bind<&Probe::Real>(p));
     },
     [](UIManager& h, Probe&) { h.uiControl->SocketO_HealthVal.Publish(0.5f); }, 1},
    {"controls' health to damage effect",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiDamageEffect->SocketO_HealthVal.Register(Bind<&Probe::Real>(p));
     },
     [](UIManager& h, Probe&) { h.uiControl->SocketO_HealthVal.Publish(0.5f); }, 1},
    {"supporter layer's grant to main-mode panel",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       // This input has two sources, the supporter layer here and the more-supporter purchase in
       // the next row. Each row publishes from one of them, so losing either link shows in its own
       // row.
       h.uiShoreHold->SocketO_MoreSuppoter.Register(Bind<&Probe::Bought>(p));
     },
     [](UIManager& h, Probe&) { SupporterPopup(h).SocketO_MoreSuppoter.Publish(1, Booster::ArmySupport); }, 1},
    {"more-supporter purchase to main-mode panel",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiShoreHold->SocketO_MoreSuppoter.Register(Bind<&Probe::Bought>(p));
     },
     [](UIManager& h, Probe&) { h.uiMoreSupporter->SocketO_MoreSuppoter.Publish(1, Booster::RepairKit); }, 1},
    {"napalm entry's offer to the popup",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       h.uiMoreSupporter->SocketO_ShowSupporter.Register(Bind<&Probe::Offer>(p));
     },
     [](UIManager& h, Probe&) {
       // The offer is published on the napalm entry itself, found by its type, so the row covers
       // the link made for that one item in the hub's list.
       Entry(h, Booster::NapalmStrike).SocketO_ShowSupporter.Publish(Booster::NapalmStrike, false);
     },
     1},
    {"main-mode napalm count to napalm entry",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       Entry(h, Booster::NapalmStrike).SocketO_UpdateAmount.Register(Bind<&Probe::Int>(p));
     },
     [](UIManager& h, Probe&) { h.uiShoreHold->SocketO_UpdateNapalm.Publish(2); }, 1},
    {"death screen's more-time condition: one predicate, always no", NoArm,
     [](UIManager& h, Probe& p) { p.calls += h.uiDeath->SocketO_ConditionMoreTime.IsCan() ? 0 : 1; }, 1},
    {"battle client's initialise condition: no while the end screen is down", NoArm,
     [](UIManager&, Probe& p) { p.calls += Netwrok::GameClient::Instance()->ConditionInit.IsCan() ? 0 : 1; }, 1},
    {"battle client's OK popup", NoArm,
     [](UIManager& h, Probe& p) {
       // The count is compared with its value just before, so popups raised by earlier runs of the
       // table do not matter.
       const int32_t before = h.PopupOkCount();
       Netwrok::GameClient::Instance()->ShowPopupOk.Publish(Str("Error|lost"));
       p.calls += h.PopupOkCount() - before;
       // Takes the popup down again so that the next run of the table starts without it.
       h.HidePopupOk();
     },
     1},
    {"hub's death message to its handler",
     [](UIManager& h, const std::shared_ptr<Probe>& p) {
       // The probe listens one step beyond the hub, on the event through which the death message
       // reaches the controls, so a count shows that the hub's handler ran. The row sends false,
       // the revive form, which does not hide the controls or start the leaderboard's wait.
       h.uiControl->SocketO_LocalPlayerDeadBool.AddListener(Bind<&Probe::Flag>(p));
     },
     [](UIManager& h, Probe&) { h.SocketO_LocalPlayerDead.Call(false); }, 1},
};

class HubTest : public ModeFixture {
 protected:
  // What one publish of each link reaches through `hub`.
  std::vector<int> Reached(UIManager& hub) {
    // No frame is stepped in here, so a link has to deliver within the publish itself to be
    // counted.
    std::vector<int> out;
    for (const LinkCase& c : kLinks) {
      // A new probe for each row. If a publish also reaches a probe armed by an earlier row or
      // run, that adds to the earlier counter and this row's count stays exact.
      auto probe = std::make_shared<Probe>();
      c.arm(hub, probe);
      c.fire(hub, *probe);
      out.push_back(probe->calls);
    }
    return out;
  }
  // The expected counts when each link fires `times` times. The tutorial-only pause row has `once`
  // 0 and so stays at 0 for whatever number is passed.
  static std::vector<int> Each(int times) {
    std::vector<int> out;
    for (const LinkCase& c : kLinks) out.push_back(c.once * times);
    return out;
  }
  // As long as the table, so that it compares entry by entry with what Reached returns.
  static std::vector<int> None() { return std::vector<int>(std::size(kLinks), 0); }
  float ControlsAlpha() const { return ui->canvasGroup_UIControl->Alpha(); }
};

// Counts the whole table in five states: the battle's linked hub, a new hub before linking, after
// linking, after linking twice, and a further hub once the linked one is destroyed.
TEST_F(HubTest, EveryLinkAnswersOnceAfterTheHubLinksAndNeverBeforeOrAfterIt) {
  StartModeBattle();
  ASSERT_TRUE(ui->Linked()) << "the player manager had the hub link as it woke";
  // The rows dereference these panels without a check, so the test has to stop here if one is
  // missing.
  ASSERT_TRUE(ui->uiDeath && ui->uiSetting && ui->uiControl && ui->uiTarget && ui->uiDynamicCrosshair &&
              ui->uiManagerWeapon && ui->uiShoreHold && ui->uiQuest && ui->uiDamageEffect && ui->uiMoreSupporter);
  ASSERT_TRUE(ui->uiTime && ui->uiLeaderboard && ui->canvasGroup_UIControl);
  EXPECT_EQ(Reached(*ui), Each(1));

  // The battle's hub goes: nothing it linked answers, the battle client's links included.
  Ref<UIDeath> death = ui->uiDeath;
  // A frame passes between the destroy and the creation of the next hub, so the old hub is gone
  // before anything is counted.
  EngineObject::Destroy(ui);
  engine.Step();
  Ref<UIManager> hub = GameObject::Create("Hub")->AddComponent<UIManager>();
  // This gives the zeros below their meaning. The rows publish on the very panels the old hub had
  // linked, so a link that outlived it would show as a 1.
  ASSERT_EQ(hub->uiDeath, death) << "a new hub finds the same panels";
  EXPECT_EQ(Reached(*hub), None()) << "before it links";

  // Despite its name this call makes all the links, not just the clock's: the counts go from all
  // zeros to the full table across it.
  hub->HandleUITime();
  EXPECT_EQ(Reached(*hub), Each(1));
  hub->HandleUITime();
  // A second set of links would show as 2 where 1 is expected.
  EXPECT_EQ(Reached(*hub), Each(1)) << "a second call links nothing twice";

  EngineObject::Destroy(hub->GetGameObject());
  engine.Step();
  Ref<UIManager> fresh = GameObject::Create("Hub2")->AddComponent<UIManager>();
  EXPECT_EQ(Reached(*fresh), None()) << "after the linked hub is gone";
}

// The battle screen holds the buy-more-supporter layer hidden; the main mode's request brings it up
// and its query sees it, and a grant from it reaches both the main-mode panel's stock and the
// player's inventory.
TEST_F(HubTest, TheSupporterLayerComesUpOnTheMainModesRequestAndItsGrantsReachTheStockAndTheInventory) {
  StartModeBattle();
  engine.RunFrames(5);
  ASSERT_TRUE(ui->UIPopupSupporter) << "the battle screen holds the layer";
  EXPECT_FALSE(ui->UIPopupSupporter->GetGameObject()->ActiveSelf());
  // The query is asked on the mode and not on the hub, so the answer covers the link from the mode
  // through the hub to the layer.
  EXPECT_FALSE(mode->SocketO_GetPopupMoreSupporter.Call());
  mode->SocketO_ShowPopupMoreSupporter.Publish();
  // Checks the hierarchy and not just the layer's own flag: a layer switched on under a hidden
  // parent would still not be seen.
  EXPECT_TRUE(ui->UIPopupSupporter->GetGameObject()->ActiveInHierarchy());
  EXPECT_TRUE(mode->SocketO_GetPopupMoreSupporter.Call());
  engine.Step();
  // The entity's reference is read after one frame with the layer shown, and must be the same
  // component that is found on its object.
  EXPECT_EQ(ui->UIPopupSupporter->C_LPopupSupporter.Get(), &SupporterPopup(*ui)) << "shown, the entity linked";

  Ref<PlayerInventory> inventory = PlayerManager::GetLocalPlayer()->PlayerInventory;
  // The battle may hand out stock of its own, so the grants are checked as increases over these
  // starting amounts.
  const int32_t kits = inventory->RepairKitAmount();
  const int32_t infantry = ui->uiShoreHold->ArmySupportAmount();
  // The amounts differ, 2 kits and 3 infantry, so a grant credited to the wrong kind would not add
  // up. The kits are read from the inventory and the infantry from the main-mode panel.
  SupporterPopup(*ui).SocketO_MoreSuppoter.Publish(2, Booster::RepairKit);
  SupporterPopup(*ui).SocketO_MoreSuppoter.Publish(3, Booster::ArmySupport);
  EXPECT_EQ(inventory->RepairKitAmount(), kits + 2);
  EXPECT_EQ(ui->uiShoreHold->ArmySupportAmount(), infantry + 3);
}

TEST_F(HubTest, TheSpawnBringsTheScreenUpAfterASecondOfProgressAndARevivesAfterTwoFrames) {
  StartModeBattle();
  ASSERT_TRUE(ui->canvasGroup_UIControl);
  RunSeconds(1.2f);
  EXPECT_TRUE(ui->initBot) << "the first spawn started the bots";

  // Down, then spawned again under a new cover.
  ui->SocketO_LocalPlayerDead.Call(true);
  // Read with no frame in between: the death hides the controls within the call.
  EXPECT_EQ(ControlsAlpha(), 0);
  EXPECT_FALSE(ui->canvasGroup_UIControl->blocksRaycasts);
  ui->ShowMatchMaking();
  // Keeps hold of this cover so that its fill can be read while the progress runs; the hub's own
  // reference is empty once the screen is up.
  Ref<E_LLoadingMap> cover = ui->E_LLoadingMap;
  ASSERT_TRUE(cover) << "the battle packages the match-making cover";
  ui->SocketO_LocalPlayerSpawn.Call(PlayerManager::myPlayer);
  RunSeconds(0.5f);
  // The fill goes from 0 to 1 over the second, so it stands near 0.5 after half of it. The margin
  // covers the size of a frame.
  EXPECT_NEAR(cover->C_LLoadingMap->loading->FillAmount(), 0.5f, 0.06f);
  EXPECT_EQ(ControlsAlpha(), 0) << "half way through the progress";
  // Half of the second is already spent, so a limit of one more second leaves room for the
  // remaining half.
  ASSERT_TRUE(RunUntil([&] { return ControlsAlpha() == 1; }, 1));
  EXPECT_TRUE(ui->canvasGroup_UIControl->blocksRaycasts);
  engine.Step();
  EXPECT_FALSE(ui->E_LLoadingMap) << "the screen came up and closed the cover";
  EXPECT_FALSE(ui->uiLoading->GetGameObject()->ActiveSelf());

  // A revive: two frames, no progress.
  ui->SocketO_LocalPlayerDead.Call(true);
  // The death and the revive come in the same frame, so the two frames are counted from here.
  ui->SocketO_LocalPlayerDead.Call(false);
  engine.Step();
  // Still hidden after the first frame and up after the second, which pins the delay to exactly
  // two frames.
  EXPECT_EQ(ControlsAlpha(), 0);
  engine.Step();
  EXPECT_EQ(ControlsAlpha(), 1);
}

TEST_F(HubTest, AHealthKitRevivesTheScreenOnlyWhileTheControlsAreHidden) {
  StartModeBattle();
  RunSeconds(1.2f);
  ASSERT_TRUE(ui->canvasGroup_UIControl);
  ui->SocketO_LocalPlayerDead.Call(true);
  // The player is dead and the controls are both faded and untouchable, the state in which a kit
  // revives. The flag changes within the call, while the controls need the two frames below.
  ui->OnHealthKitClick();
  EXPECT_FALSE(ui->LocalPlayerIsDead()) << "the kit revives as a revive does";
  engine.RunFrames(2);
  EXPECT_EQ(ControlsAlpha(), 1);

  // With the controls up the kit changes nothing, nor with them faded but still touchable.
  ui->SocketO_LocalPlayerDead.Call(true);
  // Alpha is still 0 from the death and just this flag is turned back on, so the case shows that
  // faded controls alone do not count as hidden.
  ui->canvasGroup_UIControl->blocksRaycasts = true;
  ui->OnHealthKitClick();
  EXPECT_TRUE(ui->LocalPlayerIsDead());
}

TEST_F(HubTest, TheClocksEndOfTimePanelHidesTheControlsUntilMoreTimeComes) {
  StartModeBattle();
  RunSeconds(1.2f);
  ASSERT_TRUE(ui->canvasGroup_UIControl);
  Ref<UITime> clock = ui->uiTime;
  // The clock addresses its parts by index, and the tests here use 0 to 4; part 4 is the
  // end-of-time panel.
  for (int i = 0; i < 5; ++i) clock->others.push_back(GameObject::Create("ClockPart"));
  Ref<GameObject> panel = clock->others[4];
  // Starts hidden, as otherwise the wait below would succeed at once without the time running out.
  panel->SetActive(false);
  // Set before the new round is called, because the round counts down from this value.
  clock->lifeTime = 2;
  clock->SocketO_NewRound.Call(0);
  ASSERT_TRUE(RunUntil([&] { return panel->ActiveSelf(); }, 3)) << "the time ran out in a PvE battle";
  EXPECT_EQ(ControlsAlpha(), 0);
  EXPECT_FALSE(ui->canvasGroup_UIControl->blocksRaycasts);
  // The panel comes first and the win a moment later; reading the flag in the frame the panel
  // appears proves the order.
  EXPECT_FALSE(clock->playerWin);
  EXPECT_TRUE(RunUntil([&] { return clock->playerWin; }, 0.1f)) << "the match ends a frame after the panel";

  // Two separate steps: the hub's handler brings the controls back, and the clock's own command
  // below takes the panel down.
  ui->OnAddMoreTime(30);
  EXPECT_EQ(ControlsAlpha(), 1);
  clock->SocketO_AddMoreTime.Call(30);
  EXPECT_FALSE(panel->ActiveSelf()) << "more time takes the panel down";
  clock->SocketO_ShowCountDown.Call();
  EXPECT_TRUE(panel->ActiveSelf()) << "the count-down command puts it up again";
}

// The last seconds' look: objects 0 and 1 come up at ten seconds left in place of object 2, the
// warning sound plays at ten exactly, and the match end takes object 3 down. The warning stops
// when the clock goes with its screen.
TEST_F(HubTest, TheClocksLastTenSecondsChangeItsLookAndTheMatchEndHidesItsBar) {
  StartModeBattle();
  Ref<GameObject> soundObject = GameObject::Create("SoundManager");
  // The clock's warning is played through this manager, and its source keeps a log of one-shot
  // sounds that the test can read.
  Ref<SoundManager> sound = soundObject->AddComponent<SoundManager>();
  sound->soundSource = soundObject->AddComponent<AudioSource>();
  RunSeconds(1.2f);
  Ref<UITime> clock = ui->uiTime;
  for (int i = 0; i < 5; ++i) clock->others.push_back(GameObject::Create("ClockPart"));
  clock->soundWarning = std::make_shared<AudioClip>("warning", 5.0f);
  clock->lifeTime = 12;
  clock->SocketO_NewRound.Call(0);
  // Reads parts 0, 1 and 2 together: false, false, true is the running look and true, true, false
  // that of the last ten seconds.
  auto look = [&] {
    return std::vector<bool>{clock->others[0]->ActiveSelf(), clock->others[1]->ActiveSelf(),
                             clock->others[2]->ActiveSelf()};
  };
  EXPECT_EQ(look(), (std::vector<bool>{false, false, true}));
  RunSeconds(1.5f);
  // The round starts at 12 and loses one for each whole second: 11 after 1.5 seconds and 10 after
  // 2.5. Stopping on the half second keeps the reads away from the ticks.
  ASSERT_EQ(clock->timer, 11);
  EXPECT_EQ(look(), (std::vector<bool>{false, false, true}));
  // At 11 there is no sound yet, so the single entry found at 10 comes from that second.
  EXPECT_TRUE(sound->soundSource->OneShotLog().empty());
  RunSeconds(1);
  ASSERT_EQ(clock->timer, 10);
  EXPECT_EQ(look(), (std::vector<bool>{true, true, false}));
  ASSERT_EQ(sound->soundSource->OneShotLog().size(), 1u) << "the warning at ten seconds left";
  EXPECT_EQ(sound->soundSource->OneShotLog()[0].clip, "warning");
  EXPECT_TRUE(clock->others[3]->ActiveSelf());
  clock->SocketO_MatchEnd.Call();
  EXPECT_FALSE(clock->others[3]->ActiveSelf());
  // More time gives the running look back.
  clock->SocketO_AddMoreTime.Call(60);
  EXPECT_EQ(look(), (std::vector<bool>{false, false, true}));
  // Checked just before the destroy, so that the silence afterwards can be put down to the clock
  // going.
  EXPECT_TRUE(SoundManager::SoundIsPlaying());
  EngineObject::Destroy(clock->GetGameObject());
  RunSeconds(0.1f);
  EXPECT_FALSE(SoundManager::SoundIsPlaying()) << "the warning ends with the clock";
}

TEST_F(HubTest, TheClocksLabelShowsMinutesAndSecondsRoundedHalfToEven) {
  // Rounding comes before the split into minutes and seconds: 59.5 becomes 60 and shows 01:00, not
  // 00:60. A half goes to the even neighbour, so 58.5 shows 00:58 where rounding up would give
  // 00:59. Minutes run past an hour (3725 = 62 × 60 + 5) and negative time shows as zero.
  const struct {
    float seconds;
    const char* shown;
  } rows[] = {{125.4f, "02:05"}, {58.5f, "00:58"}, {59.5f, "01:00"}, {3725, "62:05"}, {-3, "00:00"}};
  StartModeBattle();
  Ref<UITime> clock = ui->uiTime;
  clock->timeTxt = GameObject::Create("TimeLabel")->AddComponent<Text>();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    clock->UpdateLevelTimer(row.seconds);
    EXPECT_EQ(clock->timeTxt->GetText().ValueOr(""), row.shown);
  }
}

// The time warnings of the configuration, at their seconds left, from the battle's own list (the
// PvE one in a main-mode battle); none for accounts at or above the warning level it names.
struct WarningCase {
  const char* why;
  // A warning level of 0 sets no limit, so level 30 is warned. Otherwise the account must be below
  // it: 4 against 5 is warned, 5 against 5 is not.
  int32_t accountLevel, warningLevel;
  int warnings;
};

TEST_F(HubTest, TheClockWarnsAtTheConfiguredSecondsLeftExceptExperiencedPlayers) {
  const WarningCase cases[] = {
      {"no warning level: every account", 30, 0, 1},
      {"below the warning level", 4, 5, 1},
      {"at the warning level", 5, 5, 0},
  };
  StartModeBattle();
  RunSeconds(1.2f);
  auto finder = New<BM::FinderConfig>();
  finder->PVEWarningTimes = NewList<int32_t>({29});
  finder->PVPWarningTimes = NewList<int32_t>({28});
  // The countdown from 30 to 28 passes the times of both lists. With the PvP level at 0, a clock
  // that read the PvP side would warn in the last row, where none is expected, and one that read
  // both lists would count 2 in the first.
  finder->PVPWarningLevel = 0;
  config->BattleConfig->FinderConfig = finder;
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.why);
    // The configuration holds this same object, so changing it here is enough for the clock
    // created next.
    finder->PVEWarningLevel = c.warningLevel;
    Config::PlayerData->AccountLevel = c.accountLevel;
    // A clock reads the configuration on its first frame.
    Ref<GameObject> object = GameObject::Create("Clock");
    Ref<UITime> clock = object->AddComponent<UITime>();
    auto probe = std::make_shared<Probe>();
    clock->SocketO_ShowWarning.AddListener(Bind<&Probe::None>(probe));
    RunSeconds(0.1f);
    clock->lifeTime = 30;
    clock->SocketO_NewRound.Call(0);
    RunSeconds(2.5f);
    // Two ticks have brought 30 down to 28, so second 29 is behind and its warning, if due, has
    // been counted.
    ASSERT_EQ(clock->timer, 28);
    EXPECT_EQ(probe->calls, c.warnings);
    // Each row has its own clock and probe; this one is removed so that it does not run on beside
    // the next.
    EngineObject::Destroy(object);
  }
}

// During the first battle the clock refreshes the token once the configured second has passed;
// the token that comes back stops the refreshes and the player's version is reported, once.
TEST_F(HubTest, TheFirstBattlesClockRefreshesTheTokenThenReportsThePlayersVersionOnce) {
  services_test::LoopbackServer server;
  ServeBattleCalls(server);
  server.On("/" + std::string(api_detail::kLogPlayerVersion.call.path), CodeOk{});
  auto update = New<BM::UpdateTimeConfig>();
  update->Enable = true;
  update->Time = 2;
  config->BattleConfig->UpdateTimeConfig = update;
  StartModeBattle();
  RunSeconds(1.2f);
  Config::PlayerData->FirstPlay = true;
  Ref<UITime> clock = ui->uiTime;
  // Long enough that the round cannot end during the waits below, which add up to at most about
  // ten seconds.
  clock->lifeTime = 100;
  clock->SocketO_NewRound.Call(0);
  // Asks the server afresh at each call, so the same lambda serves the waits and the final count.
  auto reports = [&] { return RequestsTo(server, api_detail::kLogPlayerVersion.call.path); };
  RunSeconds(2.5f);
  EXPECT_TRUE(reports().empty()) << "not before the configured second has passed";
  ASSERT_TRUE(RunUntil([&] { return !reports().empty(); }, 3));
  // Copied, because the list that `reports()` returns is gone at the end of the statement.
  const nlohmann::json report = reports()[0];
  EXPECT_EQ(report.at("VCode"), Config::VCode);
  EXPECT_EQ(report.at("Version"), Config::Version.ValueOr(""));
  EXPECT_EQ(clock->totalTimeUpdate, 0);
  // Four seconds is twice the configured interval, so a refresh still running would have had time
  // to bring a second report.
  RunSeconds(4);
  EXPECT_EQ(reports().size(), 1u);
  // The player data is reached through a static, so the flag is put back for whatever reads it
  // next.
  Config::PlayerData->FirstPlay = false;
}

// A hub that counts the server-time requests it was asked for.
class ClockHub final : public SignalRHub {
 public:
  // Atomic so that the count holds even if a request is made from another thread than the test's.
  std::atomic<int> timeRequests{0};
  void Connect() override {}
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
  // Reports the request as sent, and no server time follows; the test is about the asking alone.
  bool GetTime() override {
    ++timeRequests;
    return true;
  }
};

TEST_F(HubTest, TheClockAsksTheHubForTheServerTimeWhenTheAppComesBack) {
  auto hub = std::make_shared<ClockHub>();
  // The installed hub is shared by the whole process, so the previous one is kept and put back at
  // the end of the test.
  std::shared_ptr<SignalRHub> before = SignalRHub::Current();
  // Installed before the battle starts, so the battle finds this hub from its first frame.
  SignalRHub::Install(hub);
  StartModeBattle();
  RunSeconds(1.2f);
  Ref<UITime> clock = ui->uiTime;
  clock->OnApplicationPause(true);
  clock->OnApplicationFocus(false);
  RunSeconds(0.5f);
  EXPECT_EQ(hub->timeRequests, 0) << "going away asks nothing";
  clock->OnApplicationPause(false);
  // The request may come some frames after the return, hence the wait in place of a direct check.
  EXPECT_TRUE(RunUntil([&] { return hub->timeRequests == 1; }, 2));
  // A return arrives as two signals, pause off and focus on. The first has already asked, and the
  // second must not ask again.
  clock->OnApplicationFocus(true);
  RunSeconds(0.5f);
  EXPECT_EQ(hub->timeRequests, 1) << "one time away, one request";
  SignalRHub::Install(before);
}

// A support offer at its second: to a player ranked below the top places, with the entry's chance.
struct SupportCase {
  const char* why;
  // Compared with the TopSupport of 1 set below: rank 3 is behind it, while rank 1 still belongs
  // to the top places.
  int32_t rank;
  // In percent: 100 is sure to be offered and 0 is not offered, so no row depends on chance.
  float dropRate;
  bool offered;
};

TEST_F(HubTest, TheClockOffersASupportItemOnlyToPlayersBehindAndWithItsChance) {
  const SupportCase cases[] = {
      {"behind the top places, certain", 3, 100, true},
      {"among the top places", 1, 100, false},
      {"behind, never", 3, 0, false},
  };
  StartModeBattle();
  RunSeconds(1.2f);
  auto balance = New<BM::BalanceConfig>();
  balance->TopSupport = 1;
  config->BattleConfig->BalanceConfig = balance;
  Ref<UITime> clock = ui->uiTime;
  // The clock was already running before this configuration was put in, so the second to look at
  // is set by hand and has to match the entry's StartTime of 2.
  clock->timeSupport = {2};
  for (const SupportCase& c : cases) {
    SCOPED_TRACE(c.why);
    auto support = New<BM::PackageDropConfig>();
    support->StartTime = 2;
    support->DropRate = c.dropRate;
    balance->Supports = NewList<Ref<BM::PackageDropConfig>>({support});
    // A static that outlives the battle, which is why it goes back to 0 after the rows.
    UILeaderboard::myRank = c.rank;
    // Clears the last row's offer. The check below compares references with this row's own entry,
    // so an older offer could not pass for it either.
    ui->uiControl->currentPackageDropConfig = nullptr;
    clock->SocketO_NewRound.Call(0);
    // Runs past second 2 with time to spare, so a row that expects no offer has really gone
    // through the moment for it.
    RunSeconds(3.5f);
    EXPECT_EQ(ui->uiControl->currentPackageDropConfig == support, c.offered);
  }
  UILeaderboard::myRank = 0;
}

TEST_F(HubTest, TheLeaderboardGoesThreeSecondsAfterTheLastDeathUnlessARevivesComesFirst) {
  StartModeBattle();
  RunSeconds(1.2f);
  ASSERT_TRUE(ui->uiLeaderboard);
  Ref<GameObject> board = ui->uiLeaderboard->GetGameObject();
  board->SetActive(true);

  ui->SocketO_LocalPlayerDead.Call(true);
  RunSeconds(2);
  // Deaths at 0 and 2 seconds. A wait left running from the first would hide the board at 3, but
  // it is still up at 4; the restarted wait ends at 5, just before the check at 5.1.
  ui->SocketO_LocalPlayerDead.Call(true);
  RunSeconds(2);
  EXPECT_TRUE(board->ActiveSelf()) << "the second death restarted the wait";
  RunSeconds(1.1f);
  EXPECT_FALSE(board->ActiveSelf());

  board->SetActive(true);
  ui->SocketO_LocalPlayerDead.Call(true);
  RunSeconds(1);
  // The revive comes one second into the wait and the check at four, a second after the board
  // would have gone.
  ui->SocketO_LocalPlayerDead.Call(false);
  RunSeconds(3);
  EXPECT_TRUE(board->ActiveSelf()) << "the revive stopped the wait";
}

// What the battle's end looks like at the moment the hub tells the battle.
struct EndWatch {
  // The listener reads the screens through this, so it has to be set before the end can come.
  Ref<UIManager> hub;
  int ends = 0;
  // The starting values are the opposite of what the tests expect, so a handler that did not run
  // cannot pass for one that saw the right state.
  bool endScreen = false, deathScreen = true, controls = false;
  float shownAt = -1;
  void OnEndGame() {
    ++ends;
    // A scene may have either end screen or both; a missing one is skipped, and one that is up is
    // enough.
    for (const Ref<GameObject>& screen :
         {hub->uiGameOverShoreHold ? hub->uiGameOverShoreHold->GetGameObject() : nullptr,
          hub->uiEndGame ? hub->uiEndGame->GetGameObject() : nullptr})
      if (screen) endScreen = endScreen || screen->ActiveSelf();
    deathScreen = hub->uiDeath->GetGameObject()->ActiveSelf();
    controls = hub->uiControl->GetGameObject()->ActiveSelf();
    // Asked during the call, to show that the time is already stamped when the battle hears of its
    // end.
    shownAt = hub->SocketO_GetTimeShowEndGame.Call();
  }
};

TEST_F(HubTest, TheGameOverViewComesUpInOrderAndTellsTheBattleOnce) {
  StartModeBattle();
  RunSeconds(1.2f);
  auto watch = std::make_shared<EndWatch>();
  watch->hub = ui;
  ui->SocketO_EndGame.AddListener(Bind<&EndWatch::OnEndGame>(watch));

  // The delayed end: nothing until its seconds have passed.
  ui->StartCoroutine(ui->WaitAndShowEndGame(3));
  // The end is due at 3 seconds: nothing at 2.9, exactly one at 3.1.
  RunSeconds(2.9f);
  EXPECT_EQ(watch->ends, 0);
  EXPECT_TRUE(ui->uiControl->GetGameObject()->ActiveSelf());
  RunSeconds(0.2f);
  ASSERT_EQ(watch->ends, 1);
  EXPECT_TRUE(watch->endScreen) << "the game-over screen is up before the battle hears of it";
  EXPECT_FALSE(watch->deathScreen);
  EXPECT_TRUE(watch->controls) << "the controls go a moment later";
  // This scene's end-of-battle screen stamps its time (the main mode's game-over view, which
  // stamps none, is read in the game-over tests).
  ASSERT_TRUE(ui->uiEndGame);
  // The stamp was made at about 3 seconds and is read a little later, so the margin covers the
  // rest of that run.
  EXPECT_NEAR(watch->shownAt, Time::TimeSinceStart(), 0.25f);
  RunSeconds(0.1f);
  EXPECT_FALSE(ui->uiControl->GetGameObject()->ActiveSelf());

  // The clock's game-over request while the view is up changes nothing.
  ui->uiTime->SocketO_ShowUIGameOver.Publish(true);
  ui->SocketO_ShowUIGameOver.Call(true);
  RunSeconds(0.1f);
  EXPECT_EQ(watch->ends, 1);
}

class HubAdTest : public HubTest {
 protected:
  // The battle past its spawn, an ad manager whose current interstitial is of `kind` and that
  // the hub follows, and the watch.
  void StartWithAds(AdmobManager::InterstitialType kind) {
    // The first second is run before the ads are set up, so the spawn's own progress is over when
    // the ad tests start to measure time.
    StartModeBattle();
    RunSeconds(1.2f);
    // The main-loop queue the start-up's task runner drains in the game.
    GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    // Has to exist before the hub is told to follow the ads below, as its events are what the hub
    // listens to.
    ads = GameObject::Create("AdmobManager")->AddComponent<AdmobManager>();
    ads->interstitialType = kind;
    ui->AddAdsListener();
    watch->hub = ui;
    ui->SocketO_EndGame.AddListener(Bind<&EndWatch::OnEndGame>(watch));
  }
  Ref<AdmobManager> ads;
  std::shared_ptr<EndWatch> watch = std::make_shared<EndWatch>();
};

TEST_F(HubAdTest, AnotherKindOfAdNeitherClosingNorOpeningEndsTheBattle) {
  StartWithAds(AdmobManager::InterstitialType::EndRound);
  // All three events are sent, so that none of them ends the battle for an ad of the wrong kind.
  ads->OnInterstitialClosed.Publish();
  ads->OnInterstitialOpened.Publish();
  ads->OnInterstitialShowSucceeded.Publish();
  // Longer than the three seconds an opening waits, so a delayed end would show up as well.
  RunSeconds(3.5f);
  EXPECT_EQ(watch->ends, 0);
  EXPECT_FALSE(Config::PlayerData->AdEndGameShowed);
}

TEST_F(HubAdTest, TheEndGameAdClosingShowsTheGameOverViewAndItsOpeningDoesThreeSecondsLater) {
  StartWithAds(AdmobManager::InterstitialType::EndGame);
  ads->OnInterstitialOpened.Publish();
  // Just short of the three seconds; the next 0.2 carries the clock to 3.1, past them.
  RunSeconds(2.9f);
  EXPECT_EQ(watch->ends, 0) << "the opening waits three seconds";
  RunSeconds(0.2f);
  EXPECT_EQ(watch->ends, 1);
  EXPECT_TRUE(watch->endScreen);

  // Closing after the view is already up: the flag is still set, but the count stays at 1.
  ads->OnInterstitialClosed.Publish();
  RunSeconds(0.1f);
  EXPECT_TRUE(Config::PlayerData->AdEndGameShowed) << "the closing marks the ad seen";
  EXPECT_EQ(watch->ends, 1) << "the view is up already: the battle hears of its end once";
}

TEST_F(HubAdTest, TheEndGameAdClosingAloneShowsTheGameOverViewOnTheMainLoop) {
  StartWithAds(AdmobManager::InterstitialType::EndGame);
  ads->OnInterstitialClosed.Publish();
  // Read with no frame since the publish: the handler has just queued its work, and the frames run
  // below carry it out.
  EXPECT_EQ(watch->ends, 0) << "queued to the main loop";
  RunSeconds(0.1f);
  EXPECT_EQ(watch->ends, 1);
  EXPECT_TRUE(Config::PlayerData->AdEndGameShowed);
  ui->RemoveAdsListener();
}

}  // namespace
}  // namespace battle_test
