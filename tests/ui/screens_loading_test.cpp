// The loading overlay on the engine's frame clock, and a screen's server call through it: the
// overlay refuses presses below it from its first frame, closes itself once after its longest
// life, and a call is sent once however often its button is pressed until the answer is in.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "services/ApiEnvelopes.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_VoidMessage;
using Code = ::Korvane::API::SharedData::Enums::ReturnCode;
using LoadingAnswer = shell_detail::RowNames::CodeAnswer;
using Response = ::Korvane::API::SharedData::Models::Core::HttpResponse<AnyObject>;

// The game server's side of the call: answers with a code, and holds the answer back until the
// test lets it go when asked to.
struct ScriptedServer {
  std::mutex m;
  std::condition_variable cv;
  bool held = false;
  int requests = 0;
  bool answered = false;
  Code code = Code::OK;

  LoadingAnswer Reply() {
    std::unique_lock lock(m);
    ++requests;
    cv.wait(lock, [&] { return !held; });
    answered = true;
    cv.notify_all();
    LoadingAnswer a = New<Response>();
    a->ReturnCode = code;
    return a;
  }
  void Release() {
    std::unique_lock lock(m);
    held = false;
    cv.notify_all();
    cv.wait(lock, [&] { return answered; });
  }
  int Requests() {
    std::lock_guard lock(m);
    return requests;
  }
};

// The messages a screen's call raises, linked to the router's commands as a Show links them.
struct ShopOut {
  Ref<TED_VoidMessage<>> ShowLoading = New<TED_VoidMessage<>>();
  Ref<TED_VoidMessage<>> HideLoading = New<TED_VoidMessage<>>();
  Ref<TED_VoidMessage<Str>> ShowPopupOk = New<TED_VoidMessage<Str>>();
  Ref<TED_VoidMessage<PopupConfirmEnum>> ShowPopupConfirm = New<TED_VoidMessage<PopupConfirmEnum>>();
};

// A screen's query that its Show left without an owner.
struct UnlinkedQuery {
  Ref<VelmorFW::EventDriven::TED_ReturnMessage<LoadingAnswer>> query =
      New<VelmorFW::EventDriven::TED_ReturnMessage<LoadingAnswer>>();
  LoadingAnswer Run() { return query->Call(); }
};

// A screen with a buy button whose press sends one call.
class C_Shop : public VMF_UIComponent {
 public:
  Ref<ShopOut> out = New<ShopOut>();
  std::shared_ptr<ScriptedServer> server;
  std::shared_ptr<UnlinkedQuery> unlinked = std::make_shared<UnlinkedQuery>();
  int answers = 0, failures = 0, refusals = 0;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}

  void Buy() {
    ServerCall::Start<ShopOut, LoadingAnswer>(
        std::static_pointer_cast<VMF_UIComponent>(shared_from_this()), "BuyEnergy", out,
        VelmorFW::EventDriven::Delegate<LoadingAnswer()>(Bind<&ScriptedServer::Reply>(server)),
        Bind<&C_Shop::Answered>(this));
  }
  void Answered(LoadingAnswer) { ++answers; }
  // The same press through the query nobody answers.
  void BuyUnlinked() {
    ServerCall::Start<ShopOut, LoadingAnswer>(
        std::static_pointer_cast<VMF_UIComponent>(shared_from_this()), "BuyEnergy", out,
        VelmorFW::EventDriven::Delegate<LoadingAnswer()>(Bind<&UnlinkedQuery::Run>(unlinked)),
        Bind<&C_Shop::Answered>(this), Bind<&C_Shop::Failed>(this), Bind<&C_Shop::Refused>(this));
  }
  void Failed() { ++failures; }
  void Refused(LoadingAnswer) { ++refusals; }
};

class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerCall::ResetForTests();
    FakeScreens::Register();
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }

  bool Open() { return static_cast<bool>(d.LayerNamed("E_LLoading")); }
  bool Shown() {
    Ref<E_VMF_UI_Layer> layer = d.LayerNamed("E_LLoading");
    return layer && layer->Canvas && layer->Canvas->Enabled();
  }

  // The arsenal (a fake of the screen) with a shop screen and its buy button on it.
  Ref<C_Shop> OpenShop(Code code) {
    d.Command("ShowArsenal", int32_t{0});
    Ref<E_VMF_UI_Layer> layer = d.LayerNamed("E_LArsenal");
    EXPECT_TRUE(layer);
    Ref<C_Shop> shop = layer->GetGameObject()->AddComponent<C_Shop>();
    shop->server = server;
    server->code = code;
    Ref<Button> buy = LayerTemplates::AddButton(layer->GetGameObject(), "Buy", Str("BUY"));
    buy->onClick.AddListener(UiCall<>::Bind<&C_Shop::Buy>(shop));
    d.engine().Step();
    auto& r = *d.Router().SocketO;
    links.push_back(LinkTyped(LinkMode::Reach, shop->out->ShowLoading.Shared(), r.ShowLoadingListener.Shared()));
    links.push_back(LinkTyped(LinkMode::Reach, shop->out->HideLoading.Shared(), r.HideLoadingListener.Shared()));
    links.push_back(LinkTyped(LinkMode::Reach, shop->out->ShowPopupOk.Shared(), r.ShowPopupOk.Shared()));
    links.push_back(LinkTyped(LinkMode::Reach, shop->out->ShowPopupConfirm.Shared(), r.ShowPopupConfirm.Shared()));
    return shop;
  }

  void TearDown() override {
    for (LinkToken& t : links) t.Undo();
  }

  MenuDriver d{Packaged()};
  std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
  std::vector<LinkToken> links;
};

TEST_F(Overlay, StaysInvisibleUntilItsMinimumTimeAndClosesItselfOnceAfterTenSeconds) {
  d.Command("ShowLoadingListener");
  Ref<E_LLoading> overlay = d.Layer<E_LLoading>();
  ASSERT_TRUE(overlay);
  Spy closes(Message(SetOf(overlay->C_LLoading->SocketO), "HideThis"));
  d.Advance(0.4f);
  EXPECT_TRUE(Open());
  EXPECT_FALSE(Shown());
  d.Advance(0.2f);
  EXPECT_TRUE(Shown());
  d.Advance(9.3f);
  EXPECT_TRUE(Open());
  EXPECT_EQ(closes.Count(), 0);
  d.Advance(0.2f);
  EXPECT_EQ(closes.Count(), 1);
  EXPECT_FALSE(Open());
}

TEST_F(Overlay, ASecondRequestRestartsItsLifeAndOneHideRemovesIt) {
  d.Command("ShowLoadingListener");
  d.Advance(9);
  d.Command("ShowLoadingListener");
  d.Advance(9);
  EXPECT_TRUE(Open());
  EXPECT_EQ(d.StackNames(), (std::vector<std::string>{"E_LLoading"}));
  d.Command("HideLoadingListener");
  EXPECT_FALSE(Open());
  d.Command("HideLoadingListener");
  EXPECT_TRUE(d.StackNames().empty());
}

TEST_F(Overlay, TheBackButtonFormShowsItsButtonAndClosesThroughIt) {
  d.Command("ShowLoadingBackBtn");
  d.Advance(0.6f);
  ASSERT_TRUE(d.Visible("layer:E_LLoading/BackBtn"));
  ASSERT_TRUE(d.Press("layer:E_LLoading/BackBtn"));
  EXPECT_FALSE(Open());
}

TEST_F(Overlay, ALargeScreenOpeningAboveItHidesIt) {
  d.Command("ShowLoadingListener");
  d.Command("ShowArsenal", int32_t{0});
  Ref<E_VMF_UI_Layer> overlay = d.LayerNamed("E_LLoading");
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
}

// The overlay over the friends, chat and leaderboard screens (stand-ins of those higher screens,
// by their layer names): over the friends its line says it is loading; once shown over the chat
// or the leaderboard it takes that screen's dimming and places its icon and line beside it.
TEST_F(Overlay, ItAdaptsToTheFriendsChatAndLeaderboardScreensBelowIt) {
  struct Case {
    const char* below;
    const char* dimming;  // the dimming on once shown (the normal one otherwise)
    Vector2 icon, line;
    bool loadingLine;
  } cases[] = {
      {"E_LFriend", "Dimm", {0, 0}, {0, 0}, true},
      {"E_LUIChat", "DimmFriend", {195, -1}, {195, -146}, false},
      {"E_LLeaderBoard", "DimmLeaderBoard", {141.01f, -109}, {141.01f, -252}, false},
      {"E_LQuest", "Dimm", {0, 0}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.below);
    const std::string path = LayerTemplates::PathOf(c.below);
    if (!Templates::Contains(path)) {
      const std::string name = c.below;
      Templates::Register(path, [name] {
        Ref<GameObject> root = LayerTemplates::Root(name);
        LayerTemplates::Finish(root->AddComponent<E_VMF_UI_Layer>(), {}, false, 0, false);
        return root;
      });
    }
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    ASSERT_TRUE(d.Router().SocketI->ShowLayer->Call(Str(c.below)));
    d.Command("ShowLoadingListener");
    d.engine().Step();
    Ref<E_LLoading> overlay = d.Layer<E_LLoading>();
    ASSERT_TRUE(overlay && overlay->C_LLoading);
    const C_LLoading& loading = *overlay->C_LLoading;
    EXPECT_EQ(loading.syncTxt->GetText() == ButtonContent::Loading(), c.loadingLine);
    d.Advance(0.6f);
    ASSERT_TRUE(Shown());
    for (const char* dimming : {"Dimm", "DimmFriend", "DimmLeaderBoard"})
      EXPECT_EQ(d.Visible(std::string("layer:E_LLoading/") + dimming), std::string(dimming) == c.dimming) << dimming;
    if (std::string(c.dimming) != "Dimm") {
      EXPECT_EQ(loading.LoadingIcon->AnchoredPosition(), c.icon);
      EXPECT_EQ(RectTransform::Of(loading.syncTxt->GetTransform().Get())->AnchoredPosition(), c.line);
    }
  }
}

TEST_F(Overlay, ReplayProgressShowsTheSyncLabelAndTheCounts) {
  d.Command("ShowLoadingListener");
  C_LocalDatabaseManager::SocketO_Send.Publish(3, 7);
  EXPECT_EQ(d.Text("layer:E_LLoading/SyncText"), Str(UITextContent::ui_sync_data().ValueOr("") + " 3/7"));
}

// Replays of the call queue that a server out of reach ends at once, two in one frame: the second
// overlay opens before the first is removed at the frame's end, and once both are gone the screen
// below takes presses again.
TEST_F(Overlay, ReplaysEndingInOneFrameGiveThePressesBackOnceTheLastOverlayIsGone) {
  OpenShop(Code::OK);
  const Ref<Button> buy = d.Find("layer:E_LArsenal/Buy")->GetComponent<Button>();
  for (int replay = 0; replay < 2; ++replay) {
    C_LocalDatabaseManager::SocketO_StartSend.Publish();
    EXPECT_EQ(UiGate::Check(*buy), UiRefusalReason::GroupNotInteractable) << "replay " << replay;
    C_LocalDatabaseManager::SocketO_EndSend.Publish();
  }
  d.engine().Step();
  EXPECT_FALSE(Open());
  EXPECT_EQ(UiGate::Check(*buy), UiRefusalReason::None) << UiGate::Describe(UiGate::Check(*buy));
}

TEST_F(Overlay, TwoPressesWhileTheCallRunsSendOneRequestEvenAfterTheOverlayClosedItself) {
  Workers::SetDeterministic(false);
  Ref<C_Shop> shop = OpenShop(Code::OK);
  server->held = true;
  ASSERT_TRUE(d.Press("layer:E_LArsenal/Buy"));
  d.Advance(0.05f);
  EXPECT_FALSE(d.Press("layer:E_LArsenal/Buy"));
  EXPECT_EQ(d.LastRefusal(), UiRefusalReason::GroupNotInteractable);
  d.Advance(10.5f);
  EXPECT_FALSE(Open());
  ASSERT_TRUE(d.Press("layer:E_LArsenal/Buy"));
  EXPECT_TRUE(ServerCall::InFlight(shop.Get(), "BuyEnergy"));
  server->Release();
  // The answer comes back from a real worker thread, which a loaded machine may hold up for many
  // frames: step until it is handed back (bounded), then a few more, in which nothing else may go.
  for (int frame = 0; frame < 20000 && shop->answers == 0; ++frame) {
    d.engine().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int frame = 0; frame < 3; ++frame) d.engine().Step();
  EXPECT_EQ(server->Requests(), 1);
  EXPECT_EQ(shop->answers, 1);
  EXPECT_FALSE(ServerCall::InFlight(shop.Get(), "BuyEnergy"));
  Workers::SetDeterministic(true);
}

// A query left without an owner answers nothing the screen could take for an answer: the call
// fails where the player and the log see it, and the screen's failure path runs (a button it took
// away comes back); the call can be pressed again.
TEST_F(Overlay, AQueryNobodyAnswersFailsWithANoticeNamingTheCallAndAnErrorInTheLog) {
  std::vector<std::string> errors;
  Debug::Handler previous = Debug::SetHandler([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  Ref<C_Shop> shop = OpenShop(Code::OK);
  shop->BuyUnlinked();
  d.Settle();
  Debug::SetHandler(previous);
  EXPECT_EQ(shop->answers, 0);
  EXPECT_EQ(shop->refusals, 0);
  EXPECT_EQ(shop->failures, 1);
  EXPECT_FALSE(Open());
  EXPECT_EQ(d.Top(), "E_LPopupOk");
  EXPECT_EQ(d.Text("layer:E_LPopupOk/Content").ValueOr(""), ButtonContent::Error().ValueOr("") + " BuyEnergy");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("BuyEnergy"), std::string::npos) << errors[0];
  EXPECT_FALSE(ServerCall::InFlight(shop.Get(), "BuyEnergy"));
  // Once an owner answers, the same press goes through.
  shop->unlinked->query->Register(
      VelmorFW::EventDriven::Delegate<LoadingAnswer()>(Bind<&ScriptedServer::Reply>(server)));
  shop->BuyUnlinked();
  d.Settle();
  EXPECT_EQ(shop->answers, 1);
  EXPECT_EQ(server->Requests(), 1);
}

// The answer's code: what the player sees next.
struct CodeRow {
  Code code;
  int answers;
  const char* top;
  Str (*title)();
};

Str NoTitle() { return Str(""); }
Str FullEnergy() { return PopupContent::FullEnergy(); }
Str ErrorWithCode() { return Str(ButtonContent::Error().ValueOr("") + " 699"); }

class AnswerCodes : public Overlay, public ::testing::WithParamInterface<CodeRow> {};

TEST_P(AnswerCodes, LeadToTheScreenOrItsDialog) {
  const CodeRow& row = GetParam();
  Ref<C_Shop> shop = OpenShop(row.code);
  ASSERT_TRUE(d.Press("layer:E_LArsenal/Buy"));
  EXPECT_TRUE(Open());
  d.Settle();
  EXPECT_EQ(server->Requests(), 1);
  EXPECT_EQ(shop->answers, row.answers);
  EXPECT_FALSE(Open());
  EXPECT_EQ(d.Top(), row.top);
  if (std::string(row.top) == "E_LPopupConfirm") {
    EXPECT_EQ(d.Text("layer:E_LPopupConfirm/Label").ValueOr(""), row.title().ValueOr(""));
  }
  if (std::string(row.top) == "E_LPopupOk") {
    EXPECT_EQ(d.Text("layer:E_LPopupOk/Content").ValueOr(""), row.title().ValueOr(""));
  }
}

const CodeRow kCodes[] = {
    {Code::OK, 1, "E_LArsenal", &NoTitle},
    {Code::LockedItem, 0, "E_LPopupConfirm", &PopupLabel::ItemAlert},
    {Code::NotEnoughCash, 0, "E_LPopupConfirm", &PopupLabel::ShopAlert},
    {Code::NotEnoughGold, 0, "E_LPopupConfirm", &PopupLabel::ShopAlert},
    {Code::FullEnergy, 0, "E_LPopupOk", &FullEnergy},
    {Code::OfflineMode, 0, "E_LArsenal", &NoTitle},
    {Code::NotEnoughMaterial, 0, "E_LPopupConfirm", &PopupLabel::ShopAlert},
    {static_cast<Code>(699), 0, "E_LPopupOk", &ErrorWithCode},
};

std::string CodeName(const ::testing::TestParamInfo<CodeRow>& info) {
  return "Code" + std::to_string(static_cast<int>(info.param.code));
}

INSTANTIATE_TEST_SUITE_P(ReturnCodes, AnswerCodes, ::testing::ValuesIn(kCodes), CodeName);

}  // namespace
}  // namespace ui_test
