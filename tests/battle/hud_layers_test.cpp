// The screen layers the battle screen's hub makes over the battle: the OK dialog (a second request
// only changes its text; closing resumes the battle and then runs the first request's action),
// the confirm dialog (kept as it is by a request without an action), the feature popup, and the
// right-to-left fix on each new layer. The settings panel hosts the settings layer, whose buttons
// close it, open the layout editor and quit, and the editor, whose unsaved close asks through the
// hub's confirm dialog; the settings layer's tabs in a main-mode battle; the match-making cover
// and the tutorial layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/hud/UISetting.h"
#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "engine/text/Localization.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/popups/Feature.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/settings/CustomControl.h"
#include "ui/screens/settings/Setting.h"
#include "ui/screens/tutorials/TutorialLayers.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace battle_test {
namespace {

using VelmorFW::EventDriven::Bind;

struct Calls {
  int retries = 0, pauses = 0;
  void Retry() { ++retries; }
  void Paused(int32_t) { ++pauses; }
};

class HubLayersTest : public ModeFixture {
 protected:
  void TearDown() override {
    Localization::SetCurrentLanguage(Str("English {United States}"));
    ModeFixture::TearDown();
  }
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

TEST_F(HubLayersTest, TheOkDialogKeepsItsFirstActionAndResumesBeforeRunningIt) {
  StartModeBattle();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  client->ShowPopupOkWithAction.Publish(Str("Error|The result was not sent"), Bind<&Calls::Retry>(calls));
  ASSERT_TRUE(ui->PopupOkOpen());
  Ref<E_LPopupOk> first = ui->E_LPopupOk;
  EXPECT_EQ(first->C_LPopupOk->txt_Content->GetText(), Str("The result was not sent"));
  EXPECT_EQ(Time::TimeScale(), 0) << "the dialog holds the battle";
  EXPECT_TRUE(first->GetGameObject()->ActiveInHierarchy());

  // A second request while it is open only changes the text.
  client->ShowPopupOk.Publish(Str("Try again"));
  EXPECT_EQ(ui->E_LPopupOk, first);
  EXPECT_EQ(first->C_LPopupOk->txt_Content->GetText(), Str("Try again"));
  ui->PressPopupOk();
  EXPECT_FALSE(ui->PopupOkOpen());
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(calls->retries, 1) << "the first request's action, once";
  engine.Step();
  EXPECT_FALSE(first) << "the closed dialog is destroyed";

  // The next request makes a new dialog.
  client->ShowPopupOk.Publish(Str("Again"));
  ASSERT_TRUE(ui->PopupOkOpen());
  EXPECT_NE(ui->E_LPopupOk, first);
  ui->PressPopupOk();
  EXPECT_EQ(calls->retries, 1);
}

// A request with an action while the dialog is open is answered by that dialog: OK closes it,
// then runs the first request's action and the later one, each once however often it was asked.
TEST_F(HubLayersTest, TheOpenOkDialogRunsALaterRequestsActionAfterTheFirst) {
  struct Answers {
    std::vector<std::string> ran;
    void Retry() { ran.push_back("retry"); }
    void SignOut() { ran.push_back(Time::TimeScale() == 1 ? "sign out" : "sign out while paused"); }
  };
  StartModeBattle();
  auto answers = std::make_shared<Answers>();
  ui->ShowPopupOkWithAction(Str("The result was not sent"), Bind<&Answers::Retry>(answers));
  Ref<E_LPopupOk> first = ui->E_LPopupOk;
  for (int i = 0; i < 2; ++i) ui->ShowPopupOkWithAction(Str("Signed in elsewhere"), Bind<&Answers::SignOut>(answers));
  EXPECT_EQ(ui->E_LPopupOk, first);
  EXPECT_EQ(first->C_LPopupOk->txt_Content->GetText(), Str("Signed in elsewhere"));
  ui->PressPopupOk();
  EXPECT_FALSE(ui->PopupOkOpen());
  EXPECT_EQ(answers->ran, (std::vector<std::string>{"retry", "sign out"}));
}

TEST_F(HubLayersTest, TheConfirmAndFeaturePopupsOpenOverTheBattleAndCloseThemselves) {
  StartModeBattle();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  client->ShowPopupConfirmWithAction.Publish(Str("Leave the battle?"), Bind<&Calls::Retry>(calls));
  Ref<E_LPopupConfirm> confirm = ui->E_LPopupConfirm;
  ASSERT_TRUE(confirm && confirm->C_LPopupConfirm);
  EXPECT_EQ(Time::TimeScale(), 1) << "a confirm never pauses";
  const Str shown = confirm->C_LPopupConfirm->txt_Content->GetText();
  // Without an action the open dialog keeps what it shows.
  ui->ShowPopupConfirmWithAction(Str("Other"), Netwrok::GameClient::Action());
  EXPECT_EQ(ui->E_LPopupConfirm, confirm);
  EXPECT_EQ(confirm->C_LPopupConfirm->txt_Content->GetText(), shown);
  confirm->C_LPopupConfirm->SocketO->HideThis->Publish();
  EXPECT_FALSE(ui->E_LPopupConfirm);

  ui->ShowPopupFeature(3);
  Ref<E_LFeature> feature = ui->GetPopupFeature();
  ASSERT_TRUE(feature);
  EXPECT_EQ(feature->C_LFeature->contentTxt->GetText(), PopupContent::code_PopupContent_NetworkError_new());
  feature->C_VMF_UI_Layer()->SocketO->HideThis->Publish();
  EXPECT_FALSE(ui->GetPopupFeature());
}

TEST_F(HubLayersTest, ARightToLeftLanguageShapesEveryNewLayer) {
  StartModeBattle();
  for (const char* language : {UITextContent::kPersian, "English {United States}"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(Localization::SetCurrentLanguage(Str(language)));
    Ref<GameObject> layer = ui->GetLayer("E_LPopupOk");
    ASSERT_TRUE(layer);
    EXPECT_EQ(static_cast<bool>(layer->GetComponent<PersianArabicFix>()),
              std::string(language) == UITextContent::kPersian);
    EXPECT_FALSE(ui->GetLayer("E_LNoSuchLayer"));
  }
}

TEST_F(HubLayersTest, TheSettingsLayersButtonsCloseOpenTheEditorAndQuit) {
  StartModeBattle();
  Ref<UISetting> setting = ui->uiSetting;
  ASSERT_TRUE(setting);
  setting->SocketO_IsPause.AddListener(Bind<&Calls::Paused>(calls));
  setting->GetGameObject()->SetActive(true);
  Ref<C_LSetting> screen = setting->C_LSetting;
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->quitGameTxt->GetText(), ButtonContent::QuitGame());

  // The editor: a changed mode closes only after the question, whose OK saves.
  Config::SetToggleFixedJoystick(false);
  screen->customButton->onClick.Invoke();
  engine.Step();  // the editor reads the stored layout on its first frame
  ASSERT_TRUE(setting->C_LCustomControl);
  EXPECT_EQ(calls->pauses, 1);
  Ref<C_LCustomControl> editor = setting->C_LCustomControl;
  EXPECT_FALSE(editor->Edited());
  editor->joystickControlTgl->SetIsOn(true);
  EXPECT_TRUE(editor->Edited());
  editor->CloseBtn->onClick.Invoke();
  EXPECT_TRUE(setting->C_LCustomControl) << "asked first";
  Ref<E_LPopupConfirm> question = ui->E_LPopupConfirm;
  ASSERT_TRUE(question);
  EXPECT_EQ(question->C_LPopupConfirm->txt_Content->GetText(), PopupContent::noti_controlsetting_not_save());
  question->C_LPopupConfirm->OkClicked();
  EXPECT_FALSE(setting->C_LCustomControl);
  EXPECT_TRUE(Config::GetToggleFixedJoystick(false));

  // The settings layer's close resumes the battle; opened again, its quit asks before the quit time.
  screen->closeButton->onClick.Invoke();
  EXPECT_FALSE(setting->GetGameObject()->ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 1);
  setting->GetGameObject()->SetActive(true);
  EXPECT_EQ(setting->C_LSetting, screen) << "made once and reused";
  screen->quitButton->onClick.Invoke();
  ASSERT_TRUE(ui->E_LPopupConfirm);
  EXPECT_EQ(ui->E_LPopupConfirm->C_LPopupConfirm->txt_Content->GetText(), PopupContent::QuitGameNew());
}

TEST_F(HubLayersTest, TheSettingsTabsOfAMainModeBattleOfferOnlyWhatTheBattleAnswers) {
  StartModeBattle();
  Ref<UISetting> setting = ui->uiSetting;
  ASSERT_TRUE(setting);
  setting->GetGameObject()->SetActive(true);
  engine.Step();
  Ref<C_LSetting> screen = setting->C_LSetting;
  ASSERT_TRUE(screen);
  const char* names[] = {"CONTROL1", "SOUND1", "ACCOUNT1", "GRAPHICS1", "LANGUAGE1", "INFO1", "RESET1"};
  const char* labels[] = {"Control", "Sound", "Account", "Graphics", "Language", "i_information", "ui_resetpve"};
  for (size_t k = 0; k < C_LSetting::kTabs; ++k) {
    ASSERT_TRUE(screen->ButtonSettingList[k]);
    EXPECT_EQ(screen->ButtonSettingList[k]->Name(), names[k]);
    EXPECT_EQ(screen->NameButton[k]->GetText(), UITextContent::GetI2(Str(labels[k])));
    EXPECT_EQ(screen->icon[k]->sprite, screen->ListSprite[k]);
  }
  const bool shown[] = {true, true, false, false, false, true, false};
  for (size_t k = 0; k < C_LSetting::kTabs; ++k)
    EXPECT_EQ(screen->ButtonSettingList[k]->ActiveSelf(), shown[k]) << names[k] << ": no layer stack answers here";
  EXPECT_TRUE(screen->emptyObject->ActiveSelf());
  EXPECT_TRUE(screen->topBarObject->ActiveSelf());
  EXPECT_TRUE(screen->quitButton->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(screen->closeButton->GetGameObject()->ActiveSelf());

  // Each tab shows its page and marker alone and switches the sub-panels; what a tab does not
  // name stays as the tab before left it.
  struct Step {
    C_LSetting::Tab tab;
    const char* radio;  // RadioEvent 0..5 shown (1) or hidden (0) afterwards
  } steps[] = {
      {C_LSetting::Sound, "010111"},    {C_LSetting::Info, "000111"},  {C_LSetting::Language, "001000"},
      {C_LSetting::Control, "110111"},  {C_LSetting::Reset, "000000"}, {C_LSetting::Info, "000110"},
      {C_LSetting::Graphics, "000000"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(names[step.tab]);
    screen->ButtonList[step.tab]->onClick.Invoke();
    for (size_t k = 0; k < C_LSetting::kTabs; ++k) {
      EXPECT_EQ(screen->EventObj[k]->ActiveSelf(), k == static_cast<size_t>(step.tab));
      EXPECT_EQ(screen->On[k]->ActiveSelf(), k == static_cast<size_t>(step.tab));
    }
    std::string radio;
    for (const Ref<GameObject>& panel : screen->RadioEvent) radio += panel->ActiveSelf() ? '1' : '0';
    EXPECT_EQ(radio, step.radio);
  }
}

TEST_F(HubLayersTest, TheMatchMakingCoverLoadsNothingFillsItsBarAndGoesOnEitherClose) {
  StartModeBattle();
  ui->ShowMatchMaking();
  Ref<E_LLoadingMap> cover = ui->E_LLoadingMap;
  ASSERT_TRUE(cover);
  EXPECT_FALSE(cover->C_LLoadingMap->IsLoadBattle);
  EXPECT_TRUE(cover->GetGameObject()->ActiveInHierarchy());
  cover->C_LLoadingMap->SetLoadingProcess(0.4f);
  EXPECT_FLOAT_EQ(cover->C_LLoadingMap->loading->FillAmount(), 0.4f);
  cover->C_LLoadingMap->SocketO->HideThis->Publish();
  engine.Step();
  EXPECT_FALSE(ui->E_LLoadingMap);
  EXPECT_FALSE(cover);

  ui->ShowMatchMaking();
  Ref<E_LLoadingMap> again = ui->E_LLoadingMap;
  ASSERT_TRUE(again);
  ui->HideMatchMaking();
  engine.Step();
  EXPECT_FALSE(again);
}

TEST_F(HubLayersTest, ATutorialLayerIsMadeOnceShownAgainAndMadeAnewAfterItCloses) {
  StartModeBattle();
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  client->ShowTutorialTurret.Publish();
  Ref<E_LTutorialTurret> turret = ui->E_LTutorialTurret;
  ASSERT_TRUE(turret);
  EXPECT_TRUE(turret->C_LTutorialTurret->gameObj->ActiveSelf()) << "in battle, the battle half";
  EXPECT_FALSE(turret->C_LTutorialTurret->menuObj->ActiveSelf());
  EXPECT_EQ(turret->C_LTutorialTurret->Entity.Get(), turret.Get());
  turret->GetGameObject()->SetActive(false);
  client->ShowTutorialTurret.Publish();
  EXPECT_EQ(ui->E_LTutorialTurret, turret) << "one layer, shown again";
  EXPECT_TRUE(turret->GetGameObject()->ActiveSelf());
  turret->C_LTutorialTurret->SocketO->HideThis->Publish();
  engine.Step();
  EXPECT_FALSE(turret);
  client->ShowTutorialTurret.Publish();
  ASSERT_TRUE(ui->E_LTutorialTurret);

  client->ShowTutorialChest.Publish();
  Ref<E_LTutorialChest> chest = ui->E_LTutorialChest;
  ASSERT_TRUE(chest);
  chest->C_LTutorialChest->SocketO->HideThis->Publish();
  engine.Step();
  EXPECT_FALSE(chest);
  EXPECT_FALSE(ui->E_LTutorialChest);
  EXPECT_TRUE(ui->E_LTutorialTurret) << "each tutorial closes alone";
}

}  // namespace
}  // namespace battle_test
