// The battle-result layer and the rating popup on the engine's frame clock, pressed through the
// UI driver: what each press hands on, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDriver.h"
#include "ui/screens/BattlePopups.h"
#include "ui/screens/BattleResult.h"
#include "ui/screens/LayerTemplates.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// What the layer's outgoing messages reached, in order.
struct Heard {
  std::vector<std::string> calls;
  void Hide() { calls.push_back("HideThis"); }
  void MainMenu() { calls.push_back("ShowMainMenu"); }
  void ReMatch() { calls.push_back("ReMatch"); }
  void Rate(bool rated) { calls.push_back(rated ? "SaveRate true" : "SaveRate false"); }
};

class BattleResultLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    E_LBattleResult::RegisterTemplate();
    E_LPopupRating::RegisterTemplate();
  }
  template <class E>
  Ref<GameObject> Open(const char* name) {
    Ref<GameObject> layer = Instantiate(Resources::Load(LayerTemplates::PathOf(name)));
    engine.Step();
    return layer;
  }
  static bool Press(const Ref<Button>& b) { return b && UiDriver().Click(b->GetGameObject()); }

  Engine engine{Engine::Options{1.0f / 60.0f, 0.02f}};
  Heard heard;
};

TEST_F(BattleResultLayer, MainMenuHidesTheLayerFirstAndRematchOnlyAsksForTheRematch) {
  Ref<GameObject> layer = Open<E_LBattleResult>("E_LBattleResult");
  Ref<C_LBattleResult> c = layer->GetComponent<E_LBattleResult>()->LBattleResult;
  ASSERT_TRUE(c);
  c->SocketO->HideThis->AddListener(Bind<&Heard::Hide>(&heard));
  c->SocketO->ShowMainMenu->Register(Bind<&Heard::MainMenu>(&heard));
  c->SocketO->ReMatch->Register(Bind<&Heard::ReMatch>(&heard));
  ASSERT_TRUE(Press(c->rematchBtn));
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"ReMatch"}));
  heard.calls.clear();
  ASSERT_TRUE(Press(c->mainmenuBtn));
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"HideThis", "ShowMainMenu"}));
}

TEST_F(BattleResultLayer, WithoutHandlersThePressesDoNothing) {
  Ref<GameObject> layer = Open<E_LBattleResult>("E_LBattleResult");
  Ref<C_LBattleResult> c = layer->GetComponent<C_LBattleResult>();
  c->SocketO->HideThis->AddListener(Bind<&Heard::Hide>(&heard));
  EXPECT_TRUE(Press(c->rematchBtn));
  EXPECT_TRUE(heard.calls.empty());
  EXPECT_TRUE(Press(c->mainmenuBtn));
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"HideThis"}));
}

TEST_F(BattleResultLayer, EveryRatingAnswerHidesThePopupAndStoresThatItWasAnswered) {
  for (const char* answer : {"btn_Rate", "btn_Later", "btn_Close"}) {
    Ref<GameObject> layer = Open<E_LPopupRating>("E_LPopupRating");
    Ref<C_LPopupRating> c = layer->GetComponent<C_LPopupRating>();
    c->SocketO->SaveRate->AddListener(Bind<&Heard::Rate>(&heard));
    heard.calls.clear();
    ASSERT_TRUE(UiDriver().Click(layer->GetTransform()->Find(answer)->GetGameObject())) << answer;
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"SaveRate true"})) << answer;
    EXPECT_FALSE(layer->ActiveSelf()) << answer;
    Destroy(layer);
    engine.Step();
  }
}

}  // namespace
}  // namespace ui_test
