// The skill-info panel on the packaged configuration: the markers of a weapon's skills, and the
// name and description lines filled from the PvP and PvE skill configurations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/SkillInfo.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace M = Korvane::ConfigData::Models;
using SkillType = Korvane::ConfigData::Enums::SkillType;

class SkillInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    Ref<GameObject> panel = RectTransform::Create("SkillInfo");
    info = panel->AddComponent<C_SkillInfo>();
    for (int i = 0; i < 12; ++i) {
      Ref<GameObject> row = RectTransform::Create("Skill" + std::to_string(i), panel->GetTransform());
      info->skillTypes.push_back(row->AddComponent<CanvasGroup>());
      info->skillNameTxt.push_back(RectTransform::Create("Name", row->GetTransform())->AddComponent<Text>());
      info->skillDesTxt.push_back(RectTransform::Create("Des", row->GetTransform())->AddComponent<Text>());
    }
    info->skillTypes[11]->SetAlpha(0.5f);
  }
  MenuDriver d{Packaged()};
  Ref<C_SkillInfo> info;
};

// The first and last skills bright, the nine others faded; the entry past the eleventh is left.
TEST_F(SkillInfo, MarkersShowTheWeaponsSkills) {
  Ref<M::Weapon> weapon = New<M::Weapon>();
  weapon->SkillTypes = NewList<SkillType>({SkillType::Head, SkillType::Wall});
  info->ShowItem(weapon);
  for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(info->skillTypes[i]->Alpha(), (i == 0 || i == 10) ? 1.0f : 0.3f) << i;
  EXPECT_FLOAT_EQ(info->skillTypes[11]->Alpha(), 0.5f);
  info->ShowItem(nullptr);
  for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(info->skillTypes[i]->Alpha(), 0.3f) << i;
}

// A medal skill's name line names the count and the medal its first PvP and PvE levels ask for;
// a skill whose effect lacks the data its line needs (here the multi-kill's poison) keeps the
// template's text.
TEST_F(SkillInfo, NameLinesAreFilledFromTheSkillConfigurations) {
  const Ref<M::WeaponSkillConfig> pvp = ConfigDataHelper::GetPVPWeaponSkillConfig();
  ASSERT_TRUE(pvp && pvp->SkillConfigs);
  List<Ref<M::WeaponSkillRequire>> head;
  ASSERT_TRUE(pvp->SkillConfigs->TryGetValue(SkillType::Head, head) && head && !head->empty());
  ASSERT_TRUE(head->front()->Requires && head->front()->Requires->Count() > 0);
  const int32_t count = head->front()->Requires->Values().front();
  List<Ref<M::WeaponSkillRequire>> multi;
  ASSERT_TRUE(pvp->SkillConfigs->TryGetValue(SkillType::Multi, multi) && multi && !multi->empty());
  ASSERT_FALSE(multi->front()->SkillEffects->front()->SkillPoison);
  info->skillNameTxt[5]->SetText(Str("template"));
  info->Init();
  const std::string headLine = info->skillNameTxt[0]->GetText().ValueOr("");
  EXPECT_NE(headLine.find(InGameContent::SkillHeadShot().ValueOr("?")), std::string::npos) << headLine;
  const std::string medal = std::to_string(count) + " Headshot";
  const size_t first = headLine.find(medal);
  ASSERT_NE(first, std::string::npos) << headLine;
  EXPECT_NE(headLine.find(medal, first + 1), std::string::npos) << "PvP and PvE: " << headLine;
  EXPECT_EQ(info->skillNameTxt[5]->GetText(), Str("template"));
}

// A description line shows its skill's effect value, formatted into the skill's own text, so a
// player reads what the skill does and how much, not only how it is earned.
TEST_F(SkillInfo, DescriptionLinesShowTheEffectValues) {
  const Ref<M::WeaponSkillConfig> pvp = ConfigDataHelper::GetPVPWeaponSkillConfig();
  ASSERT_TRUE(pvp && pvp->SkillConfigs);
  List<Ref<M::WeaponSkillRequire>> head;
  ASSERT_TRUE(pvp->SkillConfigs->TryGetValue(SkillType::Head, head) && head && !head->empty());
  ASSERT_TRUE(head->front()->SkillEffects && !head->front()->SkillEffects->empty());
  std::vector<FormatArg> scale;
  scale.emplace_back(head->front()->SkillEffects->front()->DamageScale);
  const std::string value = UITextContent::StringFormat(Str("{0}"), scale).ValueOr("");
  ASSERT_FALSE(value.empty());
  info->Init();
  const std::string line = info->skillDesTxt[0]->GetText().ValueOr("");
  EXPECT_NE(line.find(value), std::string::npos) << line;
  EXPECT_GT(line.size(), value.size() + 1) << "the value stands in its text: " << line;
  EXPECT_EQ(line.find('{'), std::string::npos) << line;
}

}  // namespace
}  // namespace ui_test
