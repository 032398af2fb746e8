// The settings screen in the menu scene: all seven tabs are offered, named and labelled, the
// Control tab opens first, and each tab switches the sub-panels as the menu has them (what a tab
// does not name stays as the tab before left it).
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/ui/Controls.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/settings/Setting.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

TEST(SettingsScreen, TheMenuOffersEveryTabAndEachSwitchesItsPanels) {
  MenuDriver d{Packaged()};
  d.Boot();
  E_LSetting::RegisterTemplate();
  Ref<GameObject> layer = EngineObject::Instantiate(Resources::Load(LayerTemplates::PathOf("E_LSetting")));
  d.Advance(0.05f);
  Ref<C_LSetting> screen = layer->GetComponent<C_LSetting>();
  for (size_t k = 0; k < C_LSetting::kTabs; ++k) {
    ASSERT_TRUE(screen->ButtonSettingList[k]);
    // The progress reset is a developer's tool: other builds hide its tab.
    EXPECT_EQ(screen->ButtonSettingList[k]->ActiveSelf(),
              k != static_cast<size_t>(C_LSetting::Reset) || C_LSetting::DeveloperBuild())
        << k;
    EXPECT_EQ(screen->ButtonSettingList[k]->GetTransform()->Parent(), screen->ButtonSettingParent);
  }
  EXPECT_EQ(screen->NameButton[C_LSetting::Info]->GetText(), UITextContent::GetI2(Str("i_information")));
  for (const Ref<GameObject>& battleOnly :
       {screen->emptyObject, screen->quitButton->GetGameObject(), screen->closeButton->GetGameObject()})
    EXPECT_FALSE(battleOnly->ActiveSelf()) << battleOnly->Name() << " is battle only";
  EXPECT_TRUE(screen->EventObj[C_LSetting::Control]->ActiveSelf());
  EXPECT_TRUE(screen->On[C_LSetting::Control]->ActiveSelf());

  struct Step {
    C_LSetting::Tab tab;
    const char* radio;  // RadioEvent 0..5 shown (1) or hidden (0) afterwards
  } steps[] = {
      {C_LSetting::Info, "000000"},     {C_LSetting::Control, "110000"}, {C_LSetting::Sound, "010000"},
      {C_LSetting::Language, "001000"}, {C_LSetting::Control, "111000"}, {C_LSetting::Account, "000000"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.tab));
    screen->ButtonList[step.tab]->onClick.Invoke();
    for (size_t k = 0; k < C_LSetting::kTabs; ++k)
      EXPECT_EQ(screen->EventObj[k]->ActiveSelf(), k == static_cast<size_t>(step.tab));
    std::string radio;
    for (const Ref<GameObject>& panel : screen->RadioEvent) radio += panel->ActiveSelf() ? '1' : '0';
    EXPECT_EQ(radio, step.radio);
  }
}

}  // namespace
}  // namespace ui_test
