// The layout editor of the battle controls: the stored layout it opens with (an unreadable
// position is ignored, a scale keeps depth 0), what Save stores and announces, the stored number
// form in a culture with a decimal comma, and closing with and without unsaved changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "engine/assets/Assets.h"
#include "engine/io/Storage.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/CustomControl.h"
#include "ui/screens/LayerTemplates.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

struct Heard {
  std::vector<std::string> what;
  Action ok, cancel;
  void Loading() { what.push_back("show loading"); }
  void Loaded() { what.push_back("hide loading"); }
  void Hidden() { what.push_back("hide"); }
  void Changed() { what.push_back("layout changed"); }
  void Asked(Str, Action okAction, Action cancelAction) {
    what.push_back("asked");
    ok = std::move(okAction);
    cancel = std::move(cancelAction);
  }
};

class LayoutEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->TutStep = 1;
    Config::OnCustomControlChange.AddListener(Bind<&Heard::Changed>(heard));
  }
  void TearDown() override {
    Config::OnCustomControlChange.RemoveListener(Bind<&Heard::Changed>(heard));
    CultureInfo::SetCurrent(CultureInfo::Invariant());
  }
  Ref<C_LCustomControl> Open() {
    E_LCustomControl::RegisterTemplate();
    layer = EngineObject::Instantiate(Resources::Load(LayerTemplates::PathOf("E_LCustomControl")));
    Ref<C_LCustomControl> editor = layer->GetComponent<C_LCustomControl>();
    const Ref<SocketO_LCustomControll>& out = editor->SocketO;
    out->ShowLoading->AddListener(Bind<&Heard::Loading>(heard));
    out->HideLoading->AddListener(Bind<&Heard::Loaded>(heard));
    out->HideThis->AddListener(Bind<&Heard::Hidden>(heard));
    out->ShowPopupConfirmWithContentAction->AddListener(Bind<&Heard::Asked>(heard));
    d.Advance(0.05f);  // the stored layout is read on the first frame
    return editor;
  }
  MenuDriver d{Packaged()};
  Ref<GameObject> layer;
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(LayoutEditor, ItOpensWithTheStoredLayout) {
  Config::SetToggleFixedJoystick(false);
  Config::SetLeftControl(true);
  PlayerPrefs::SetString("zoomPosition", Str("1 1"));
  PlayerPrefs::SetString("zoomScale", Str("1 1"));
  PlayerPrefs::SetString("fireControlPosition", Str("12.5 -40"));
  PlayerPrefs::SetString("reloadWeaponPosition", Str("oops"));
  PlayerPrefs::SetFloat("joystick1Alpha", 0.25f);
  Ref<C_LCustomControl> editor = Open();
  EXPECT_EQ(editor->zooms->AnchoredPosition(), Vector2(860, 380)) << "(1, 1) reads as unreadable";
  EXPECT_EQ(editor->zooms->LocalScale(), Vector3(1, 1, 0));
  EXPECT_EQ(editor->fireControls->AnchoredPosition(), Vector2(12.5f, -40));
  EXPECT_EQ(editor->reloadWeapon->AnchoredPosition(), Vector2(-175, 35.5f));
  EXPECT_EQ(editor->zoomXs->LocalScale(), Vector3(1, 1, 1)) << "no key: the layout's";
  EXPECT_FLOAT_EQ(editor->joystick1->GetComponent<CanvasGroup>()->Alpha(), 0.25f);
  EXPECT_FALSE(editor->Edited());
  EXPECT_TRUE(editor->ControllGroups[0]->ActiveSelf()) << "left-handed unless stored otherwise";
  EXPECT_FALSE(editor->joystick1->GetGameObject()->ActiveSelf()) << "normal mode";
  EXPECT_TRUE(editor->fireControls->GetGameObject()->ActiveSelf());
}

TEST_F(LayoutEditor, SavingStoresEveryControlAndTheModeAndTellsTheBattle) {
  Config::SetToggleFixedJoystick(false);
  Ref<C_LCustomControl> editor = Open();
  editor->joystickControlTgl->SetIsOn(true);
  EXPECT_TRUE(editor->Edited());
  EXPECT_TRUE(editor->joystick1->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(editor->fire2Controls->GetGameObject()->ActiveSelf());
  editor->joystick1->SetAnchoredPosition({-650.5f, -280});
  editor->saveButton->onClick.Invoke();
  EXPECT_EQ(PlayerPrefs::GetString("joystick1Position"), Str("-650.5 -280"));
  EXPECT_EQ(PlayerPrefs::GetString("zoomScale"), Str("1 1"));
  EXPECT_EQ(PlayerPrefs::GetInt("autoAttackButtonOn"), 1);
  EXPECT_TRUE(Config::GetToggleFixedJoystick(false));
  EXPECT_TRUE(Config::GetLeftControl(false));
  EXPECT_FALSE(editor->Edited());
  EXPECT_EQ(heard->what, (std::vector<std::string>{"show loading", "layout changed"}));
  d.Advance(0.6f);
  EXPECT_EQ(heard->what.back(), "hide loading");

  // Saved as it shows: the next opening reads the same places and closes without asking.
  layer = nullptr;
  heard->what.clear();
  Ref<C_LCustomControl> again = Open();
  EXPECT_EQ(again->joystick1->AnchoredPosition(), Vector2(-650.5f, -280));
  EXPECT_TRUE(again->joystickControlTgl->IsOn());
  again->CloseBtn->onClick.Invoke();
  EXPECT_EQ(heard->what, (std::vector<std::string>{"hide"}));
}

TEST_F(LayoutEditor, ClosingWithUnsavedChangesAsksFirst) {
  Config::SetToggleFixedJoystick(false);
  Ref<C_LCustomControl> editor = Open();
  editor->joystickControlTgl->SetIsOn(true);
  editor->CloseBtn->onClick.Invoke();
  ASSERT_EQ(heard->what, (std::vector<std::string>{"asked"}));
  heard->cancel();
  EXPECT_EQ(heard->what.back(), "hide");
  EXPECT_FALSE(Config::GetToggleFixedJoystick(false)) << "cancel keeps the stored layout";
  heard->what.clear();
  heard->ok();
  EXPECT_TRUE(Config::GetToggleFixedJoystick(false));
  EXPECT_EQ(heard->what, (std::vector<std::string>{"show loading", "layout changed", "hide loading", "hide"}));
}

TEST(LayoutEditorNumbers, StoredPairsFollowTheCurrentCulture) {
  CultureInfo::SetCurrent(CultureInfo::FromName("de-DE"));
  EXPECT_EQ(C_LCustomControl::WritePair({12.5f, -40}), "12,5 -40");
  struct Row {
    const char* text;
    Vector2 read;
  };
  for (const Row& row : {Row{"12,5 -40", {12.5f, -40}}, Row{"12.5 -40", {12.5f, -40}}, Row{"12,5", {1, 1}},
                         Row{"a b", {1, 1}}, Row{"", {1, 1}}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(C_LCustomControl::ReadPair(row.text), row.read);
  }
  CultureInfo::SetCurrent(CultureInfo::Invariant());
}

}  // namespace
}  // namespace ui_test
