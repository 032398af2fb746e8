// The power popup through the router: the rows it shows for weak items (texts that are not
// numbers counting as 0), the arsenal button's target, and the play button's messages in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Localization.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

struct PowerHeard {
  std::vector<std::string> said;
  void Arsenal(int32_t id, ArsenalTabType tab) {
    said.push_back("arsenal " + std::to_string(id) + " " + std::to_string(static_cast<int>(tab)));
  }
  void Match() { said.push_back("match"); }
  void TopBar() { said.push_back("topbar"); }
  void Loading() { said.push_back("loading"); }
  void Menu() { said.push_back("menu"); }
  void Hide() { said.push_back("hide"); }
};

class PowerPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Settle();
  }
  // Opens the popup with the given powers (current, required for the machine gun, bazooka and
  // turret, whose ids are 11, 22 and 33) and listens to what it says.
  Ref<C_LPopupPower> Open(const std::vector<const char*>& p) {
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    PowerRequireData data{Str(p[0]), Str(p[1]), 11, Str(p[2]), Str(p[3]), 22, Str(p[4]), Str(p[5]), 33, false, true};
    d.Command("ShowPopupPower", data);
    d.engine().Step();
    Ref<E_LPopupPower> e = d.Layer<E_LPopupPower>();
    EXPECT_TRUE(e && e->C_LPopupPower);
    if (!e || !e->C_LPopupPower) return nullptr;
    Ref<C_LPopupPower> c = e->C_LPopupPower;
    SocketO_LPopupPower& o = *c->SocketO;
    o.ShowArsenalNewWithTab->AddListener(Bind<&PowerHeard::Arsenal>(heard));
    o.ShowMatchMaking->AddListener(Bind<&PowerHeard::Match>(heard));
    o.HideTopBar->AddListener(Bind<&PowerHeard::TopBar>(heard));
    o.HideLoading->AddListener(Bind<&PowerHeard::Loading>(heard));
    o.HideMainMenu->AddListener(Bind<&PowerHeard::Menu>(heard));
    o.HideThis->AddListener(Bind<&PowerHeard::Hide>(heard));
    return c;
  }
  MenuDriver d{Packaged()};
  std::shared_ptr<PowerHeard> heard = std::make_shared<PowerHeard>();
};

// A row shows when the current power is below the required one; the arsenal button opens the
// first such item and always closes the popup.
TEST_F(PowerPopup, WeakRowsAndTheArsenalTarget) {
  struct Case {
    std::vector<const char*> powers;
    std::vector<bool> rows;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {{"100", "200", "1", "2", "1", "2"}, {true, true, true}, {"arsenal 11 0", "hide"}},
      {{"200", "200", "5", "9", "1", "2"}, {false, true, true}, {"arsenal 22 1", "hide"}},
      {{"9", "8", "7", "6", "1", "2.5"}, {false, false, true}, {"arsenal 33 3", "hide"}},
      {{"abc", "10", "5", "xyz", "-1", "xyz"}, {true, false, true}, {"arsenal 11 0", "hide"}},
      {{"300", "200", "9", "9", "", ""}, {false, false, false}, {"hide"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.powers[0]) + "/" + c.powers[1] + " " + c.powers[2] + "/" + c.powers[3] + " " +
                 c.powers[4] + "/" + c.powers[5]);
    heard->said.clear();
    Ref<C_LPopupPower> p = Open(c.powers);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->machinePowerOject->ActiveSelf(), c.rows[0]);
    EXPECT_EQ(p->bzkPowerOject->ActiveSelf(), c.rows[1]);
    EXPECT_EQ(p->turretPowerOject->ActiveSelf(), c.rows[2]);
    EXPECT_EQ(p->currentMPowerTxt->GetText().ValueOr(""), c.powers[0]) << "shown as handed";
    EXPECT_EQ(p->requireTPowerTxt->GetText().ValueOr(""), c.powers[5]);
    ASSERT_TRUE(p->goArsenalBtn->Press());
    d.engine().Step();
    EXPECT_EQ(heard->said, c.said);
    EXPECT_FALSE(d.Layer<E_LPopupPower>());
  }
}

// Play asks for the match and hides the top bar, the loading screen, the menu and itself, in that
// order; the dimmed background only closes.
TEST_F(PowerPopup, PlayGoesOnAndTheBackgroundCloses) {
  Ref<C_LPopupPower> p = Open({"1", "2", "1", "2", "1", "2"});
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->playBtn->Press());
  d.engine().Step();
  EXPECT_EQ(heard->said, (std::vector<std::string>{"match", "topbar", "loading", "menu", "hide"}));
  EXPECT_FALSE(d.Layer<E_LPopupPower>());

  heard->said.clear();
  p = Open({"1", "2", "1", "2", "1", "2"});
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->DimButton->Press());
  d.engine().Step();
  EXPECT_EQ(heard->said, (std::vector<std::string>{"hide"}));
  EXPECT_FALSE(d.Layer<E_LPopupPower>());
}

// Each row names its weapon class before the equipped power and the required one, and the box's
// rows and buttons fit their rects and stand apart in every packaged language (a menu booted per
// language, so the popup is built in it).
TEST(PowerPopupRows, NameTheirWeaponClassLegiblyInEveryLanguage) {
  for (size_t next = 0;; ++next) {
    MenuDriver d{Packaged()};
    d.Boot();
    d.Settle();
    const std::vector<Str>& languages = Localization::Languages();
    ASSERT_LT(next, languages.size());
    const Str language = languages[next];
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    d.Command("HideAllLayer");
    d.Command("ShowPopupPower", PowerRequireData{Str("1200"), Str("19005"), 11, Str("800"), Str("19005"), 22,
                                                 Str("950"), Str("19005"), 33, false, true});
    d.engine().Step();
    Ref<E_LPopupPower> e = d.Layer<E_LPopupPower>();
    ASSERT_TRUE(e && e->C_LPopupPower);
    const C_LPopupPower& p = *e->C_LPopupPower;
    const std::pair<const Ref<GameObject>&, const char*> rows[] = {
        {p.machinePowerOject, "ui_machine_gun"}, {p.bzkPowerOject, "BAZOOKA"}, {p.turretPowerOject, "ui_turret"}};
    for (const auto& [row, key] : rows) {
      ASSERT_TRUE(row->ActiveSelf()) << language;
      Ref<Text> name = row->GetTransform()->Find("Name")->GetGameObject()->GetComponent<Text>();
      EXPECT_EQ(name->GetText(), UITextContent::GetI2(Str(key))) << language;
    }
    for (const std::string& finding : LayoutCheck::Run(*e->GetTransform()->Find("Box")->GetGameObject(), "Box"))
      ADD_FAILURE() << language << ": " << finding;
    if (next + 1 == languages.size()) {
      ASSERT_TRUE(Localization::SetCurrentLanguage(languages.front()));
      break;
    }
  }
}

}  // namespace
}  // namespace ui_test
