// The kill feed on the battle screen of a main-mode battle: the own-kill panel waits for the
// kill's score to be showable, counts it up in tenth-of-a-second steps and hides four seconds
// later; a report of someone else's kill starts nothing; enabling the feed hides the panel and
// stops its sound; the rows show what their report holds and fit their width to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/hud/UIBattleActivity.h"
#include "battle/pool/ObjectPool.h"
#include "config/helper/Config.h"

namespace battle_test {
namespace {

// Drives the kill feed through a running main-mode battle, stepping the engine and reading back
// what the widgets show. The tests start the battle first, because that is what supplies the feed
// the helpers read. The own-kill panel is governed by two static values on the feed, the score and
// the flag that lets it show, so the panel tests set both before relying on them. Rows come from
// the shared object pool and are filled directly, without passing through the panel.
class KillFeedTest : public ModeFixture {
 protected:
  void StartWithFeed() {
    StartModeBattle();
    feed = EngineObject::FindObjectOfType<UIBattleActivity>(true);
    ASSERT_TRUE(feed && feed->killScore);
  }
  bool PanelShown() const { return feed->killScore->Enabled() && feed->bg1->Enabled() && feed->imageKill->Enabled(); }
  // The shooter label is what makes this the player's own kill: the test for someone else's kill
  // changes only that field and expects no panel.
  BattleActivity MyKill(int32_t distance) const {
    BattleActivity report;
    report.shooter = PlayerManager::AccountLabel();
    report.victim = Str("Rifleman");
    report.distance = distance;
    return report;
  }
  // Pops the same prefab that the warm-up queues, so each call that finds a queued row lowers the
  // count the last test checks. Gives null when the pool returns nothing.
  Ref<UIBattleActivityItem> NewRow() {
    Ref<GameObject> row = ObjectPool::Instance()->PopFromPool(feed->activityItem, false, true, feed->GetTransform());
    return row ? row->GetComponent<UIBattleActivityItem>() : nullptr;
  }
  static std::string TextOf(const Ref<Text>& t) { return t->GetText().ValueOr(""); }
  Ref<UIBattleActivity> feed;
};

TEST_F(KillFeedTest, TheOwnKillPanelCountsTheScoreUpAndHidesFourSecondsLater) {
  StartWithFeed();
  struct Case {
    int32_t score;
    std::vector<std::string> writes;
  } cases[] = {
      {35, {"+3", "+6", "+9", "+12", "+15", "+18", "+21", "+24", "+27", "+30", "+33", "+35"}},
      // Fewer points than steps: one point a step, still ending on the score.
      {4, {"+1", "+2", "+3", "+4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    UIBattleActivity::KillScore = c.score;
    UIBattleActivity::CanShowKillScore = false;
    feed->ShowMyKillFor(MyKill(42));
    // Half a second spans five counting steps, so a count that ignored the flag would already be
    // visible.
    RunSeconds(0.5f);
    EXPECT_FALSE(PanelShown()) << "it waits until the score may be shown";
    UIBattleActivity::CanShowKillScore = true;
    std::vector<std::string> writes;
    const float start = Time::TimeSinceStart();
    // One tenth of a second per expected text plus 0.3 s of slack: 1.5 s for the twelve texts of
    // 35, 0.7 s for the four of 4.
    while (Time::TimeSinceStart() - start < 0.1f * static_cast<float>(c.writes.size()) + 0.3f) {
      engine.Step();
      const std::string now = TextOf(feed->killScore);
      // Keeps a text only when it changes while the panel is up, so frames between two steps add
      // nothing and text left from the previous case is not recorded while the panel is hidden.
      if (PanelShown() && (writes.empty() || writes.back() != now)) writes.push_back(now);
    }
    EXPECT_EQ(writes, c.writes);
    EXPECT_EQ(TextOf(feed->enemyKilled), "Rifleman");
    EXPECT_EQ(TextOf(feed->distanceKill), "42m");
    // With the slack already spent in the loop, this ends just before the hide time; the next half
    // second crosses it.
    RunSeconds(feed->waitToHideMyKill - 0.5f);
    EXPECT_TRUE(PanelShown());
    RunSeconds(0.5f);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(UIBattleActivity::CanShowKillScore);
  }
}

TEST_F(KillFeedTest, SomeoneElsesKillStartsNothingAndEnablingTheFeedHidesThePanel) {
  StartWithFeed();
  UIBattleActivity::KillScore = 20;
  UIBattleActivity::CanShowKillScore = true;
  BattleActivity other = MyKill(10);
  other.shooter = Str("Lv.3 Someone");
  feed->ShowMyKillFor(other);
  RunSeconds(0.5f);
  EXPECT_FALSE(PanelShown());
  // Still empty, so the counter never wrote, which a hidden panel alone would not prove.
  EXPECT_EQ(TextOf(feed->killScore), "");

  feed->ShowMyKill(true);
  feed->myAudio->SetClip(std::make_shared<AudioClip>("count", 5.0f));
  feed->myAudio->Play();
  ASSERT_TRUE(feed->myAudio->IsPlaying());
  // Switching off first matters: activating an object that is already active would not run its
  // enable step again.
  feed->GetGameObject()->SetActive(false);
  feed->GetGameObject()->SetActive(true);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(feed->myAudio->IsPlaying());
  feed->ShowMyKill(true);
  feed->OnKillMarkShow();
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(UIBattleActivity::CanShowKillScore);
}

TEST_F(KillFeedTest, ARowShowsWhatItsReportHoldsAndFitsItsWidth) {
  StartWithFeed();
  struct Case {
    int32_t weapon, distance;
    const char* victim;
    bool headShot, dead;
    const char* distanceText;
  } cases[] = {
      {1, 0, "Rifleman", true, true, ""},
      {0, 25, "", false, false, "25m "},
      {7, 120, "Officer", false, false, "120m "},
  };
  player->ModeType = Korvane::ConfigData::Enums::ModeType::TeamDeathMatchPVP;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distanceText);
    Ref<UIBattleActivityItem> row = NewRow();
    ASSERT_TRUE(row);
    // Filled by position, with the head shot before the distance, unlike the order in Case.
    BattleActivity report{Str("Lv.2 Ace"), c.weapon, Str(c.victim), c.headShot, c.distance, c.dead};
    row->SetInfo2(report, nullptr);
    EXPECT_EQ(TextOf(row->distanceText), c.distanceText);
    EXPECT_EQ(row->victimObj->ActiveSelf(), std::string(c.victim) != "");
    EXPECT_EQ(row->weaponImage->GetGameObject()->ActiveSelf(), c.weapon != 0);
    EXPECT_EQ(row->killImage->GetGameObject()->ActiveSelf(), c.headShot);
    EXPECT_EQ(row->deadImage->GetGameObject()->ActiveSelf(), c.dead);
    EXPECT_EQ(row->dbnoImage->GetGameObject()->ActiveSelf(), !c.dead);
    // "Lv.2 Ace" has 8 characters at 15 units each, giving 120.
    EXPECT_EQ(row->shooterText->GetTransform().As<RectTransform>()->SizeDelta().x, 15.0f * 8);
    for (int i = 0; i < 8; ++i) engine.Step();
    // Rebuilds the expected width from the empty width plus each active direct child; hidden parts
    // must take no room.
    float width = UIBattleActivityItem::kEmptyWidth;
    for (int i = 0; i < row->GetTransform()->ChildCount(); ++i) {
      Ref<Transform> child = row->GetTransform()->GetChild(i);
      if (child->GetGameObject()->ActiveSelf()) width += child.As<RectTransform>()->Width();
    }
    EXPECT_FLOAT_EQ(row->GetTransform().As<RectTransform>()->SizeDelta().x, width);
  }
}

TEST_F(KillFeedTest, SetInfoColoursThePlayersOwnKillsAndMarksHeadShots) {
  StartWithFeed();
  using Slot = UIBattleActivityItem::DamageSlot;
  Ref<UIBattleActivityItem> row = NewRow();
  ASSERT_TRUE(row);
  player->AccountName = Str("Ace");
  const Str me = player->AccountName;
  struct Case {
    Str shooter;
    Slot slot;
    bool green, headShot;
  } cases[] = {
      {me, Slot::WallHead, true, true}, {Str("Other"), Slot::Head, false, true}, {me, Slot::Body, true, false}};
  // One row serves every case, so the second must also undo the green and the third the head-shot
  // mark.
  for (const Case& c : cases) {
    row->SetInfo(c.shooter, 1, Str("Rifleman"), c.slot);
    EXPECT_EQ(row->shooterText->color == Color(0, 1, 0, 1), c.green);
    EXPECT_EQ(row->killImage->Enabled(), c.headShot);
    EXPECT_EQ(TextOf(row->victimText), "Rifleman");
  }
}

TEST_F(KillFeedTest, TheWarmUpLeavesFiveRowsInThePool) {
  StartWithFeed();
  feed->WarmUpPool();
  EXPECT_EQ(ObjectPool::Instance()->QueuedCount(feed->activityItem), UIBattleActivity::kWarmUpRows);
  // This check itself takes a row out, which is why the next count is one lower.
  EXPECT_TRUE(NewRow()) << "a row comes out of the pool";
  EXPECT_EQ(ObjectPool::Instance()->QueuedCount(feed->activityItem), UIBattleActivity::kWarmUpRows - 1);
}

}  // namespace
}  // namespace battle_test
