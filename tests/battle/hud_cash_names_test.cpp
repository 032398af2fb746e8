// The cash pickup effect in a main-mode battle (the icon's flight and the counters following the
// battle's picked-up cash) and the reward row's name scroll on the fixed frame clock.
#include <gtest/gtest.h>

#include "ModeFixture.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/hud/UICashEffect.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerShooter.h"
#include "battle/result/UIEndGameItem.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Ui.h"

namespace battle_test {
namespace {

class CashEffectTest : public ModeFixture {};

TEST_F(CashEffectTest, APickupFliesTheIconAndTheCountersEndAtThePickedUpTotal) {
  CarryMachineGun();
  StartModeBattle();
  Ref<UICashEffect> effect = Component::FindObjectOfType<UICashEffect>(true);
  ASSERT_TRUE(effect && effect->myAnimator && effect->myCash && effect->movePoint);
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  ASSERT_TRUE(medals);
  Ref<PlayerShooter> shooter = PlayerManager::GetLocalPlayer()->PlayerShooter;
  Ref<GameObject> icon = effect->myAnimator->GetGameObject();
  const Vector3 target = effect->movePoint->Position();

  // One pickup: the icon flies for a second, then the counters show the picked-up cash.
  medals->AddFarmCash(30);
  shooter->SocketO_PickupCash.Publish(Vector3(1, 0, 5), 30);
  engine.Step();
  EXPECT_TRUE(icon->ActiveSelf());
  engine.RunFor(1);
  EXPECT_LT(Vector3::Distance(icon->GetTransform()->Position(), target), 1e-3f) << "arrived after a second";
  EXPECT_NE(effect->myCash->GetText().ValueOr(""), std::to_string(medals->GetFarmCash()));
  engine.RunFor(0.4f);
  EXPECT_EQ(effect->myCash->GetText().ValueOr(""), std::to_string(medals->GetFarmCash()));
  EXPECT_FALSE(icon->ActiveSelf());
  // Two pickups half a second apart: the first flight's end shows the total so far and hides
  // the icon under the second; the second's end leaves the counters at the total.
  medals->AddFarmCash(20);
  shooter->SocketO_PickupCash.Publish(Vector3(1, 0, 5), 20);
  engine.RunFor(0.5f);
  medals->AddFarmCash(10);
  shooter->SocketO_PickupCash.Publish(Vector3(1, 0, 5), 10);
  engine.RunFor(0.9f);
  EXPECT_EQ(effect->myCash->GetText().ValueOr(""), std::to_string(medals->GetFarmCash()));
  EXPECT_FALSE(icon->ActiveSelf());
  medals->AddFarmCash(5);
  engine.RunFor(0.5f);
  EXPECT_EQ(effect->myCash->GetText().ValueOr(""), std::to_string(medals->GetFarmCash()));
}

class NameScrollTest : public BotsFixture {
 protected:
  // A row whose name is `name` wide in a box `box` wide; its first frame has run.
  Ref<UIEndGameItem> MakeRow(float name, float box) {
    Ref<GameObject> row = RectTransform::Create("Row");
    auto item = row->AddComponent<UIEndGameItem>();
    Ref<GameObject> mask = RectTransform::Create("Mask", row->GetTransform());
    mask->GetTransform().As<RectTransform>()->SetSizeDelta({box, 40});
    item->ItemName = RectTransform::Create("Name", mask->GetTransform())->AddComponent<Text>();
    engine.Step();
    item->NameRect->SetSizeDelta({name, 40});
    return item;
  }
  static float X(const Ref<UIEndGameItem>& item) { return item->NameRect->AnchoredPosition().x; }
};

TEST_F(NameScrollTest, ANameThatFitsIsCentredAndStays) {
  for (auto [name, box, centre] : {std::tuple{200.0f, 200.0f, 0.0f}, std::tuple{120.0f, 200.0f, 40.0f}}) {
    Ref<UIEndGameItem> item = MakeRow(name, box);
    EXPECT_EQ(item->NameRect->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(item->NameRect->AnchorMax(), Vector2(0, 1));
    EXPECT_EQ(item->NameRect->Pivot(), Vector2(0, 0.5f));
    engine.RunFor(5);
    EXPECT_FLOAT_EQ(X(item), centre) << name;
    EXPECT_FLOAT_EQ(item->timeStanding, 0) << "no pause without a scroll";
  }
}

TEST_F(NameScrollTest, ALongNamePausesScrollsToItsEndSnapsBackAndPausesAgain) {
  Ref<UIEndGameItem> item = MakeRow(300, 200);
  engine.Step();
  // A short step back and the first pause.
  EXPECT_GT(item->timeStanding, 2.9f);
  const float start = X(item);
  engine.RunFor(2.9f);
  EXPECT_EQ(X(item), start) << "still pausing";
  // Then 40 a second to the left until the end is 20 inside the box: -120.
  float seconds = 0;
  while (item->forwarding && seconds < 10) {
    engine.Step();
    seconds += kFrame;
  }
  EXPECT_NEAR(X(item), -120, 1);
  EXPECT_NEAR(seconds, 0.1f + (start + 120) / 40, 0.1f);
  // Back at 500 a second, about a quarter of a second, then the pause again.
  seconds = 0;
  while (!item->forwarding && seconds < 10) {
    engine.Step();
    seconds += kFrame;
  }
  EXPECT_NEAR(seconds, 0.24f, 0.03f);
  EXPECT_GT(item->timeStanding, 2.9f);
  // Disabled, the scroll ends for good; enabled again it does not start over.
  item->SetEnabled(false);
  engine.RunFor(0.2f);
  const float stopped = X(item);
  const float standing = item->timeStanding;
  item->SetEnabled(true);
  engine.RunFor(5);
  EXPECT_EQ(X(item), stopped);
  EXPECT_EQ(item->timeStanding, standing);
}

}  // namespace
}  // namespace battle_test
