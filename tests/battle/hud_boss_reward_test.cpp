// The boss-reward panel in a main-mode battle once the screen shows it: the drop manager's boss
// rewards are revealed scaled by its helper, one slot every half second after a 3 s wait, hidden 2.5 s after
// the last, and the gift reaches the backpack 7 + 0.5 n seconds after the announcement; a second
// announcement plays after that; an empty list or an inactive panel plays nothing. The plain
// boss-reward panel: its picture, amount, ticket models and cells made into its slots.
#include <gtest/gtest.h>

#include <vector>

#include "ModeFixture.h"
#include "battle/hud/UIBossReward.h"
#include "battle/hud/UIKillBossReward.h"
#include "battle/support/BoosterDropManager.h"
#include "config/gen/economy.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/download/AssetsManager.h"
#include "services/download/TicketItem.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/shell/SoundWidgets.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;

// Drives two reward panels. UIKillBossReward is fed through the drop manager's event or its cash
// socket and runs on a timed schedule, with a queue for announcements that arrive while it plays.
// UIBossReward is built by hand from bare nodes and called directly. The fixture starts the
// battle, switches the first panel on and gives its sounds known clips, so tests can read the
// revealed slots and the clip playing in each; StartWithPanel has to run before those helpers are
// used.
class BossRewardTest : public ModeFixture {
 protected:
  void StartWithPanel() {
    StartModeBattle();
    drops = BoosterDropManager::Instance();
    panel = EngineObject::FindObjectOfType<UIKillBossReward>(true);
    ASSERT_TRUE(drops && panel);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "it hides itself when it wakes";
    panel->GetGameObject()->SetActive(true);
    engine.Step();
    // The slots share the same two clips, so comparing clip pointers tells whether a slot chose
    // its cash sound or the other one.
    for (const Ref<C_ItemRewardSound>& sound : panel->itemRewardSounds) {
      sound->cash = cashClip;
      sound->other = otherClip;
    }
  }
  // The clip the source of slot `i` holds, when it is playing.
  AudioClipRef Playing(size_t i) const {
    const Ref<AudioSource>& source = panel->itemRewardSounds.at(i)->mySource;
    return source->IsPlaying() ? source->Clip() : nullptr;
  }
  AudioClipRef cashClip = std::make_shared<AudioClip>("cash", 1.0f);
  AudioClipRef otherClip = std::make_shared<AudioClip>("item", 1.0f);
  // Makes tickets with ids from 100 up whose minimum and maximum are both the given amount, so
  // checking QuantityMin is enough. {2, 4, 7} gives ids 100, 101 and 102; {} gives an empty list,
  // not a null one.
  static List<Ref<BM::RewardItem>> Rewards(std::vector<int32_t> amounts) {
    auto list = NewList<Ref<BM::RewardItem>>();
    int32_t id = 100;
    for (int32_t amount : amounts) list->push_back(New<BM::RewardItem>(E::RewardType::Ticket, id++, amount, amount));
    return list;
  }
  int Revealed() const {
    int shown = 0;
    for (const Ref<GameObject>& slot : panel->itemTransforms) shown += slot->ActiveSelf() ? 1 : 0;
    return shown;
  }
  Ref<BoosterDropManager> drops;
  Ref<UIKillBossReward> panel;
};

// With three rewards the slots appear at 3, 3.5 and 4 s, hide at 6.5 s, and the gift arrives at 7
// + 0.5 * 3 = 8.5 s. The checks sit 0.05 s either side of these moments.
TEST_F(BossRewardTest, TheRewardsAreRevealedScaledAndTheNextAnnouncementWaitsForTheGift) {
  StartWithPanel();
  const float start = Time::TimeSinceStart();
  // The shown rewards are the drop manager's list through the framework's scaling helper, which
  // divides by the scale.
  drops->KillBossReward.Publish(Vector3(), Rewards({2, 4, 7}), 2);
  drops->KillBossReward.Publish(Vector3(), Rewards({5}), 1);
  EXPECT_TRUE(panel->playing);
  EXPECT_EQ(panel->ExecuteOnMainThread.size(), 1u) << "the second waits";
  // Runs only the time still missing to t seconds after the start, so frame rounding does not add
  // up over the checks. Calls need rising values of t.
  auto at = [&](float t) { RunSeconds(start + t - Time::TimeSinceStart()); };
  at(2.95f);
  EXPECT_EQ(Revealed(), 0);
  at(3.05f);
  EXPECT_EQ(Revealed(), 1);
  EXPECT_EQ(Playing(0), otherClip) << "a ticket's slot sounds as it is revealed";
  EXPECT_EQ(Playing(1), nullptr);
  // Scale 2 turns 2, 4 and 7 into 1, 2 and 3, as 7 / 2 drops its fraction. All three cells are
  // already filled although only the first slot is revealed.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->itemRewards[static_cast<size_t>(i)]->RewardItem->QuantityMin, i + 1);
  at(3.55f);
  EXPECT_EQ(Revealed(), 2);
  at(4.05f);
  EXPECT_EQ(Revealed(), 3);
  // Hidden 2.5 s after the last slot; the gift shows then and flies to the backpack.
  at(6.45f);
  EXPECT_EQ(Revealed(), 3);
  EXPECT_FALSE(panel->Effect_Item_Fly->ActiveSelf());
  at(6.55f);
  EXPECT_EQ(Revealed(), 0);
  EXPECT_TRUE(panel->Effect_Item_Fly->ActiveSelf());
  at(8.45f);
  EXPECT_TRUE(panel->playing);
  at(8.55f);
  EXPECT_FALSE(panel->Effect_Item_Fly->ActiveSelf());
  EXPECT_TRUE(panel->playing) << "the waiting announcement started";
  EXPECT_TRUE(panel->ExecuteOnMainThread.empty());
  // The second announcement starts when the first ends at 8.5 s and waits its own 3 s, so its
  // single slot appears at 11.5 s.
  at(8.5f + 3.05f);
  EXPECT_EQ(Revealed(), 1);
  EXPECT_EQ(panel->itemRewards[0]->RewardItem->QuantityMin, 5);
}

TEST_F(BossRewardTest, ACashPickupShowsItsAmountAndNothingPlaysForAnEmptyListOrAnInactivePanel) {
  StartWithPanel();
  drops->KillBossReward.Publish(Vector3(), Rewards({}), 2);
  drops->KillBossReward.Publish(Vector3(), nullptr, 2);
  EXPECT_FALSE(panel->playing);
  EXPECT_TRUE(panel->ExecuteOnMainThread.empty());

  panel->SocketO_PickupCash.Call(Vector3(), 750);
  RunSeconds(UIKillBossReward::kFirstWait + 0.05f);
  ASSERT_EQ(Revealed(), 1);
  const Ref<BM::RewardItem>& cash = panel->itemRewards[0]->RewardItem;
  EXPECT_EQ(cash->RewardType, E::RewardType::Currency);
  EXPECT_EQ(cash->ItemId, 2);
  EXPECT_EQ(cash->QuantityMin, 750);
  EXPECT_EQ(Playing(0), cashClip);
  // A single reward ends at 7 + 0.5 = 7.5 s; with the 3.05 s already run this reaches 9.05 s.
  RunSeconds(6);
  EXPECT_FALSE(panel->playing);

  panel->GetGameObject()->SetActive(false);
  drops->KillBossReward.Publish(Vector3(), Rewards({1}), 1);
  EXPECT_TRUE(panel->ExecuteOnMainThread.empty()) << "taken from the queue";
  EXPECT_FALSE(panel->playing);
  panel->GetGameObject()->SetActive(true);
  // Runs 4 s, past the 3 s at which a first slot would appear, to show that switching the panel on
  // again does not bring the dropped announcement back.
  RunSeconds(UIKillBossReward::kFirstWait + 1);
  EXPECT_EQ(Revealed(), 0) << "and shown nowhere";
}

TEST_F(BossRewardTest, ThePlainPanelShowsTheBossTicketsAndOneCellPerSlot) {
  auto ticket = New<BM::Ticket>();
  ticket->Id = 7;
  ticket->Model = "ticket_test";
  ticket->TicketAttribute = New<BM::TicketAttribute>();
  ticket->TicketAttribute->Time = 45;
  config->Tickets = NewList<Ref<BM::Ticket>>({ticket});
  if (!Templates::Contains("Ticket/ticket_test"))
    Templates::Register("Ticket/ticket_test", [] {
      Ref<GameObject> model = RectTransform::Create("ticket_test");
      // The text sits on the model's own root object, which is where the check below looks for it.
      model->AddComponent<TicketItem>()->myText = model->AddComponent<Text>();
      return model;
    });
  StartModeBattle();
  Ref<GameObject> assets = GameObject::Create("Assets");
  assets->AddComponent<AssetsManager>();
  EngineObject::DontDestroyOnLoad(assets);

  Ref<GameObject> root = RectTransform::Create("UIBossReward");
  // The panel stays inactive while its images, texts and slots are filled in; SetIcon is then
  // expected to switch it on.
  root->SetActive(false);
  Ref<UIBossReward> panel = root->AddComponent<UIBossReward>();
  auto node = [&](const std::string& name) { return RectTransform::Create(name, root->GetTransform()); };
  for (int i = 0; i < 2; ++i) {
    panel->iconBossImg[i] = node("Icon" + std::to_string(i))->AddComponent<Image>();
    panel->amountTxt[i] = node("Amount" + std::to_string(i))->AddComponent<Text>();
    panel->slots.push_back(node("Slot" + std::to_string(i))->GetTransform());
  }
  Ref<GameObject> ticketPlace = node("TicketPlace");
  ticketPlace->SetActive(false);
  panel->ticketTransforms.push_back(ticketPlace->GetTransform());

  panel->SetIcon(New<UiSprite>(UiSprite{"boss_35", {80, 80}}));
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(panel->iconBossImg[1]->sprite->name, "boss_35");
  panel->SetAmount(3);
  EXPECT_EQ(panel->amountTxt[0]->GetText(), Str("x3"));
  EXPECT_EQ(panel->amountTxt[1]->GetText(), Str("x3"));

  panel->SetRewardTicket(ticket, 0);
  EXPECT_TRUE(ticketPlace->ActiveSelf());
  ASSERT_EQ(ticketPlace->GetTransform()->ChildCount(), 1);
  EXPECT_EQ(ticketPlace->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Text>()->GetText(), Str("45s"));
  panel->SetRewardTicket(ticket, 1);  // no such place: nothing

  // Three rewards for two slots, half a second apart; the third has no slot.
  Ref<GameObject> holder = RectTransform::Create("Templates");
  // The template's parent is inactive, so a copy shows only once it sits under an active slot,
  // which the ActiveInHierarchy check relies on.
  holder->SetActive(false);
  Ref<GameObject> cellTemplate = E_ItemReward::Create(holder->GetTransform(), "Cell", 3)->GetGameObject();
  panel->StartCoroutine(panel->InitReward(Rewards({2, 4, 7}), cellTemplate, 0.5f));
  RunSeconds(0.45f);
  EXPECT_TRUE(panel->E_ItemRewards.empty());
  RunSeconds(0.1f);
  ASSERT_EQ(panel->E_ItemRewards.size(), 1u);
  // This reaches 2.05 s, past the third reward's turn at 1.5 s, so a count of two shows that it
  // made no cell.
  RunSeconds(1.5f);
  ASSERT_EQ(panel->E_ItemRewards.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Ref<E_ItemReward>& cell = panel->E_ItemRewards[i];
    ASSERT_TRUE(cell && cell->C_ItemReward);
    EXPECT_EQ(cell->GetTransform()->Parent(), panel->slots[i]);
    EXPECT_EQ(cell->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_TRUE(cell->GetGameObject()->ActiveInHierarchy());
    // Unlike the kill panel's rewards, these amounts are shown unscaled: 2 and 4 stay as given.
    EXPECT_EQ(cell->C_ItemReward->RewardItem->QuantityMin, i == 0 ? 2 : 4);
  }
  // The existing cells take the new amounts at once, with no frame run in between; the third
  // amount, 1, has no cell to go to.
  panel->ReShow(Rewards({9, 8, 1}), 0);
  EXPECT_EQ(panel->E_ItemRewards[0]->C_ItemReward->RewardItem->QuantityMin, 9);
  EXPECT_EQ(panel->E_ItemRewards[1]->C_ItemReward->RewardItem->QuantityMin, 8);
}

}  // namespace
}  // namespace battle_test
