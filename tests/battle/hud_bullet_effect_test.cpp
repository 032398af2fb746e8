// The bullet-effect icon on the fixed frame clock: a one-second flash of its border and glow, the
// fill emptying over the effect's time, then hidden with its end action called once; a new effect
// replaces a running one without calling the first one's end.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/hud/IconBulletEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace battle_test {
namespace {

struct EndLog {
  int ends = 0;
  void OnEnd() { ++ends; }
};

class BulletEffectIconTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    icon = IconBulletEffect::Create("IconBulletEffect", nullptr);
  }
  bool Shown(const Ref<Image>& i) const { return i->GetGameObject()->ActiveSelf(); }
  Ref<IconBulletEffect> icon;
};

TEST_F(BulletEffectIconTest, AnEightSecondEffectFlashesForASecondAndEmptiesItsFillOverEight) {
  // Enabled, it starts hidden.
  EXPECT_FLOAT_EQ(icon->canvasGroup->Alpha(), 0);
  EXPECT_FALSE(Shown(icon->Fill));
  EndLog log;
  icon->OnGetEffectBullet(8, IconBulletEffect::Action(VelmorFW::EventDriven::Bind<&EndLog::OnEnd>(&log)));
  EXPECT_FLOAT_EQ(icon->canvasGroup->Alpha(), 1);
  EXPECT_TRUE(Shown(icon->Boder) && Shown(icon->Grow) && Shown(icon->Fill));
  EXPECT_FLOAT_EQ(icon->Fill->FillAmount(), 1);
  RunSeconds(0.25f);
  EXPECT_NEAR(icon->Grow->color.a, 0.5f, 0.05f);
  RunSeconds(0.25f);
  EXPECT_NEAR(icon->Boder->color.a, 1, 0.05f);
  EXPECT_NEAR(icon->Boder->GetTransform()->LocalScale().x, 1.25f, 0.02f);
  RunSeconds(0.25f);
  EXPECT_NEAR(icon->Boder->color.a, 0.5f, 0.05f);
  RunSeconds(0.3f);
  EXPECT_FALSE(Shown(icon->Boder));
  EXPECT_FALSE(Shown(icon->Grow));
  EXPECT_TRUE(Shown(icon->Fill));
  RunSeconds(3);
  EXPECT_NEAR(icon->Fill->FillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(log.ends, 0);
  RunSeconds(4.1f);
  EXPECT_EQ(log.ends, 1);
  EXPECT_FLOAT_EQ(icon->canvasGroup->Alpha(), 0);
  EXPECT_FALSE(Shown(icon->Fill));
  RunSeconds(2);
  EXPECT_EQ(log.ends, 1);
}

TEST_F(BulletEffectIconTest, ANewEffectReplacesARunningOneAndAnEffectWithoutAnEndActionJustHides) {
  EndLog first, second;
  icon->OnGetEffectBullet(2, IconBulletEffect::Action(VelmorFW::EventDriven::Bind<&EndLog::OnEnd>(&first)));
  RunSeconds(1.5f);
  icon->OnGetEffectBullet(2, IconBulletEffect::Action(VelmorFW::EventDriven::Bind<&EndLog::OnEnd>(&second)));
  EXPECT_FLOAT_EQ(icon->Fill->FillAmount(), 1);
  EXPECT_TRUE(Shown(icon->Grow));
  RunSeconds(1);
  EXPECT_EQ(first.ends + second.ends, 0);
  RunSeconds(1.1f);
  EXPECT_EQ(first.ends, 0);
  EXPECT_EQ(second.ends, 1);

  icon->OnGetEffectBullet(1, IconBulletEffect::Action());
  RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(icon->canvasGroup->Alpha(), 0);
  // Switched off and on again mid-effect: hidden, the running tweens gone.
  icon->OnGetEffectBullet(3, IconBulletEffect::Action(VelmorFW::EventDriven::Bind<&EndLog::OnEnd>(&first)));
  icon->GetGameObject()->SetActive(false);
  icon->GetGameObject()->SetActive(true);
  RunSeconds(3.5f);
  EXPECT_EQ(first.ends, 0);
  EXPECT_FLOAT_EQ(icon->canvasGroup->Alpha(), 0);
}

}  // namespace
}  // namespace battle_test
