// The battle-result layer and the rating popup on the engine's frame clock, pressed through the
// UI driver: what each press hands on, and in which order.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "services/SocialSignIn.h"
#include "services/app/UrlOpener.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/BattlePopups.h"
#include "ui/screens/popups/BattleResult.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// What the layer's outgoing messages reached, in order.
struct ResultHeard {
  // One log takes the calls of all handlers, so comparing the whole vector checks order as well as
  // content, and a call too many fails the test too.
  std::vector<std::string> calls;
  void Hide() { calls.push_back("HideThis"); }
  void MainMenu() { calls.push_back("ShowMainMenu"); }
  void ReMatch() { calls.push_back("ReMatch"); }
  void Rate(bool rated) { calls.push_back(rated ? "SaveRate true" : "SaveRate false"); }
};

// Googletest builds a new fixture for each test, so the engine, its scene clock and the log start
// fresh; within a test the log keeps growing until it is cleared.
class BattleResultLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Registration has to come before Open, which loads the layer by its template path.
    E_LBattleResult::RegisterTemplate();
    E_LPopupRating::RegisterTemplate();
  }
  template <class E>
  Ref<GameObject> Open(const char* name) {
    Ref<GameObject> layer = Instantiate(Resources::Load(LayerTemplates::PathOf(name)));
    // The layer is returned one frame old; a test that counts frames must include this step.
    engine.Step();
    return layer;
  }
  // A null button gives false instead of being dereferenced, so the caller's assertion fails
  // cleanly.
  static bool Press(const Ref<Button>& b) { return b && UiDriver().Click(b->GetGameObject()); }

  Engine engine{Engine::Options{1.0f / 60.0f, 0.02f}};
  ResultHeard heard;
};

TEST_F(BattleResultLayer, MainMenuHidesTheLayerFirstAndRematchOnlyAsksForTheRematch) {
  Ref<GameObject> layer = Open<E_LBattleResult>("E_LBattleResult");
  Ref<C_LBattleResult> c = layer->GetComponent<E_LBattleResult>()->LBattleResult;
  ASSERT_TRUE(c);
  c->SocketO->HideThis->AddListener(Bind<&ResultHeard::Hide>(&heard));
  c->SocketO->ShowMainMenu->Register(Bind<&ResultHeard::MainMenu>(&heard));
  c->SocketO->ReMatch->Register(Bind<&ResultHeard::ReMatch>(&heard));
  ASSERT_TRUE(Press(c->rematchBtn));
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"ReMatch"}));
  // Without this the earlier "ReMatch" entry would still lead the list compared below.
  heard.calls.clear();
  ASSERT_TRUE(Press(c->mainmenuBtn));
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"HideThis", "ShowMainMenu"}));
}

// Only HideThis gets a listener here. Both clicks must still land, and the main menu press must
// still hide the layer although nobody answers ShowMainMenu.
TEST_F(BattleResultLayer, WithoutHandlersThePressesDoNothing) {
  Ref<GameObject> layer = Open<E_LBattleResult>("E_LBattleResult");
  Ref<C_LBattleResult> c = layer->GetComponent<C_LBattleResult>();
  c->SocketO->HideThis->AddListener(Bind<&ResultHeard::Hide>(&heard));
  EXPECT_TRUE(Press(c->rematchBtn));
  EXPECT_TRUE(heard.calls.empty());
  EXPECT_TRUE(Press(c->mainmenuBtn));
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"HideThis"}));
}

// Later and Close report true just as Rate does: the stored flag means that the player answered,
// not that the player rated.
TEST_F(BattleResultLayer, EveryRatingAnswerHidesThePopupAndStoresThatItWasAnswered) {
  for (const char* answer : {"btn_Rate", "btn_Later", "btn_Close"}) {
    Ref<GameObject> layer = Open<E_LPopupRating>("E_LPopupRating");
    Ref<C_LPopupRating> c = layer->GetComponent<C_LPopupRating>();
    // Each pass opens a new popup with its own SocketO, so the listener has to be attached again.
    c->SocketO->SaveRate->AddListener(Bind<&ResultHeard::Rate>(&heard));
    heard.calls.clear();
    ASSERT_TRUE(UiDriver().Click(layer->GetTransform()->Find(answer)->GetGameObject())) << answer;
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"SaveRate true"})) << answer;
    EXPECT_FALSE(layer->ActiveSelf()) << answer;
    Destroy(layer);
    engine.Step();
  }
}

// The stars come one every 0.2 s with their flares, which turn 2 degrees a frame; rating opens
// the store page of the app's identifier, and with no page it still closes and stores the answer.
TEST_F(BattleResultLayer, TheRatingPopupShowsItsStarsInTurnAndOpensTheStorePage) {
  auto opener = std::make_shared<RecordingUrlOpener>();
  // The two sign-in services are passed back as they are; only the opener changes, and it must be
  // in place before the rate button is pressed.
  PlatformServices::Install(PlatformServices::Google(), PlatformServices::GameCenter(), opener);
  Ref<GameObject> layer = Open<E_LPopupRating>("E_LPopupRating");
  Ref<C_LPopupRating> c = layer->GetComponent<C_LPopupRating>();
  ASSERT_TRUE(c);
  ASSERT_EQ(c->Star.size(), 5u);
  ASSERT_EQ(c->flare.size(), 5u);
  c->SocketO->SaveRate->AddListener(Bind<&ResultHeard::Rate>(&heard));
  // Checked halfway between two stars: 0.1 s, 0.3 s, ... 1.1 s at 60 frames a second.
  int frames = 1;
  for (size_t shown = 0; shown <= 5; ++shown) {
    // The count starts at 1 for the frame Open has run. For shown = 2 the loop stops at frame 30,
    // which is 0.5 s: the stars of 0.2 s and 0.4 s are out and the third is 6 frames away.
    for (; frames < 6 + 12 * static_cast<int>(shown); ++frames) engine.Step();
    size_t stars = 0, flares = 0;
    for (size_t i = 0; i < 5; ++i) {
      stars += c->Star[i]->ActiveSelf();
      flares += c->flare[i]->GetGameObject()->ActiveSelf();
    }
    EXPECT_EQ(stars, shown);
    EXPECT_EQ(flares, shown);
  }
  const float before = c->flare[4]->LocalEulerAngles().z;
  engine.Step();
  // The angle falls as the flare turns, hence before minus after. Adding 360 and taking the
  // remainder covers the wrap: from 1 to 359 degrees gives 1 - 359 + 360 = 2, and from 90 to 88
  // gives 362, again 2.
  const float turned = std::fmod(before - c->flare[4]->LocalEulerAngles().z + 360.0f, 360.0f);
  EXPECT_NEAR(turned, 2.0f, 1e-3f);

  ASSERT_TRUE(Press(c->btn_Rate));
  ASSERT_EQ(opener->Opens().size(), 1u);
  EXPECT_EQ(opener->Opens()[0].url, "market://details?id=" + Application::Identifier());
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"SaveRate true"}));
  EXPECT_FALSE(layer->ActiveSelf());
  Destroy(layer);
  engine.Step();

  layer = Open<E_LPopupRating>("E_LPopupRating");
  c = layer->GetComponent<C_LPopupRating>();
  c->SocketO->SaveRate->AddListener(Bind<&ResultHeard::Rate>(&heard));
  // The page is cleared on this popup alone, after its first frame and before the press.
  c->url.clear();
  heard.calls.clear();
  ASSERT_TRUE(Press(c->btn_Rate));
  // The opener has recorded since the start of the test, so a count of 1 is still the first
  // popup's page.
  EXPECT_EQ(opener->Opens().size(), 1u) << "no page, nothing opened";
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"SaveRate true"}));
  EXPECT_FALSE(layer->ActiveSelf());
  // The services are process-wide, so the recording opener is taken out again before other tests
  // run.
  PlatformServices::Install(PlatformServices::Google(), PlatformServices::GameCenter(), nullptr);
}

}  // namespace
}  // namespace ui_test
