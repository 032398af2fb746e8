// The damage bonus badge of the battle controls: what a +5 or +10 bonus shows, what a new pickup
// plays and offers as the fire picture, and what a weapon change keeps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BotsFixture.h"
#include "battle/hud/ControlWidgets.h"
#include "config/gen/server.h"
#include "engine/ui/RectTransform.h"

namespace battle_test {
namespace {

struct ExplosionSkill {
  bool on = false;
  bool Holds() const { return on; }
};

class DamageBadgeTest : public BotsFixture {
 protected:
  void SetUp() override {
    BotsFixture::SetUp();
    if (!config->WeaponTypeConfig) config->WeaponTypeConfig = New<BM::WeaponTypeConfig>();
    config->WeaponTypeConfig->Primaries = NewList<int32_t>({7});
    Ref<GameObject> root = RectTransform::Create("MoreDamage");
    ui = root->AddComponent<UIMoreDamage>();
    ui->badge = RectTransform::Create("Badge", root->GetTransform());
    ui->backgroundImage = RectTransform::Create("Background", ui->badge->GetTransform())->AddComponent<Image>();
    ui->statusText = RectTransform::Create("Status", ui->badge->GetTransform())->AddComponent<Text>();
    ui->valueText = RectTransform::Create("Value", ui->badge->GetTransform())->AddComponent<Text>();
    for (int i = 0; i < 2; ++i)
      ui->fireImages.push_back(RectTransform::Create("Fire", root->GetTransform())->AddComponent<Image>());
    ui->effectImage = RectTransform::Create("Effect", root->GetTransform())->AddComponent<Image>();
    for (auto* list : {&ui->backgroundSprite, &ui->fireSprites, &ui->effectprites})
      for (int i = 0; i < 3; ++i) list->push_back(std::make_shared<UiSprite>());
    ui->badge->SetActive(false);
    engine.Step();
  }
  static Ref<BM::WeaponData> Weapon(int32_t id) {
    auto w = New<BM::WeaponData>();
    w->WeaponId = id;
    return w;
  }
  bool Shown() const { return ui->badge->ActiveSelf(); }
  bool FireIs(size_t sprite) const {
    for (const Ref<Image>& image : ui->fireImages)
      if (image->sprite != ui->fireSprites[sprite]) return false;
    return true;
  }
  Ref<UIMoreDamage> ui;
};

TEST_F(DamageBadgeTest, ABonusShowsItsCaptionValueBackgroundAndFireAndANewPickupPlaysItsEffect) {
  struct Row {
    int32_t index;
    const char* caption;
    size_t fire;
  };
  for (const Row& row : {Row{1, "+5 Damage", 2}, Row{0, "+10 Damage", 1}}) {
    ui->SetDamage(12, row.index, true, true);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(ui->statusText->VisibleText(), row.caption);
    EXPECT_EQ(ui->valueText->VisibleText(), "12");
    EXPECT_EQ(ui->backgroundImage->sprite, ui->backgroundSprite[static_cast<size_t>(row.index)]);
    EXPECT_TRUE(FireIs(row.fire)) << row.caption;
    // The pickup's effect is shown and offered as the fire picture.
    EXPECT_EQ(ui->effectImage->sprite, ui->effectprites[static_cast<size_t>(row.index)]);
    EXPECT_EQ(ui->SocketO_GetFireSource.Call(), ui->effectprites[static_cast<size_t>(row.index)]);
  }
  // A bonus of 0 hides the badge and puts the plain fire picture back; not stored, it keeps the
  // current bonus, and without a new pickup the effect stays as it was.
  ui->SetDamage(0, 1, false, false);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(FireIs(0));
  EXPECT_FLOAT_EQ(ui->currentValue, 12);
  EXPECT_EQ(ui->currentIndex, 0);
  EXPECT_EQ(ui->effectImage->sprite, ui->effectprites[0]);
}

TEST_F(DamageBadgeTest, ASniperPrimaryShowsTheStoredBonusAndOtherWeaponsClearItUnlessTheExplosionSkillHolds) {
  ui->SetDamage(7, 1, false, true);
  ui->SetDamage(0, 0, false, false);
  ui->ChangeWeapon(Weapon(7));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(ui->statusText->VisibleText(), "+5 Damage");
  ui->ChangeWeapon(nullptr);
  EXPECT_TRUE(Shown());
  auto skill = std::make_shared<ExplosionSkill>();
  skill->on = true;
  ui->SocketO_HaveSkillExplosion.AddListener(VelmorFW::EventDriven::Bind<&ExplosionSkill::Holds>(skill));
  ui->ChangeWeapon(Weapon(8));
  EXPECT_TRUE(Shown());
  skill->on = false;
  ui->ChangeWeapon(Weapon(8));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(FireIs(0));
  // The stored bonus is still there for the next sniper primary.
  ui->ChangeWeapon(Weapon(7));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(ui->valueText->VisibleText(), "7");
}

}  // namespace
}  // namespace battle_test
