// The list-button popup on the booted menus: the buttons each relation to the target shows, the
// placement next to the touch, the waiting toggle, the chat kinds, a name shown literally, and the
// rejoin condition it holds while it exists.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/gen/server.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "services/SignalRHub.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/ScriptedBattle.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/popups/PopupListButton.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
using FT = Korvane::ConfigData::Enums::FriendType;
using Player = Ref<CM::PlayerInfoLeaderboard>;

// Builds a target record with just the fields these tests set: the account id, the name, the
// relation and the online flag. By default the target is offline and named Rook, so a case spells
// out only what it varies.
Player Target(const char* id, FT state, bool online = false, const char* name = "Rook") {
  Player p = New<CM::PlayerInfoLeaderboard>();
  p->AccountId = Str(id);
  p->DisplayName = Str(name);
  p->State = state;
  p->Online = online;
  return p;
}

// Each test boots its own menus, then hides every layer, so a popup opens over an empty stack and
// a later check that the stack is empty speaks for the popup alone.
class ListButton : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
  }

  // Opens the popup by the router's command and then looks its layer up. A missing layer is
  // recorded as a failure and gives null, so callers assert the result before using it. The touch
  // is a fraction of the screen, by default its middle.
  Ref<C_LPopupListButton> Open(const Player& target, Vector3 at = {0.5f, 0.5f, 0}) {
    d.Command("ShowPopupListButton", target, at);
    Ref<E_LPopupListButton> layer = d.Layer<E_LPopupListButton>();
    EXPECT_TRUE(layer);
    return layer ? layer->C_LPopupListButton : nullptr;
  }

  // The action buttons shown, by name.
  static std::vector<std::string> Shown(const Ref<C_LPopupListButton>& p) {
    // The names come out in the order of the list below, not in the panel's order, so an expected
    // list has to follow it. A button added to the popup stays unnoticed here until it is added to
    // the list too.
    std::vector<std::string> names;
    for (const Ref<Button>* b : {&p->AddFriendButton, &p->ProfileButton, &p->PlayWithFriendButton,
                                 &p->SoloWithFriendButton, &p->InviteToLobbyButton, &p->ChatButton, &p->UnFriendButton,
                                 &p->AceptButton, &p->CancelButton, &p->KickButton, &p->WaitingFriendConfirm})
      if ((*b)->GetGameObject()->ActiveSelf()) names.push_back((*b)->GetGameObject()->Name());
    return names;
  }

  MenuDriver d{Packaged()};
};

TEST_F(ListButton, EachRelationShowsItsButtons) {
  struct Case {
    const char* what;
    FT state;
    bool online;
    std::vector<std::string> shown;
  };
  // Being online makes no difference to a friend's buttons, and a Facebook friend gets the same
  // ones as an accepted friend. In the "asked me" case accept and refuse are still hidden behind
  // the waiting button.
  const Case cases[] = {
      {"stranger", FT::None, false, {"AddFriendButton", "ProfileButton", "ChatButton"}},
      {"asked by me", FT::Pending, false, {"ProfileButton", "ChatButton"}},
      {"asked me", FT::Request, false, {"ProfileButton", "ChatButton", "WaitingFriendConfirm"}},
      {"friend online", FT::Acept, true, {"ProfileButton", "ChatButton", "UnFriendButton"}},
      {"friend offline", FT::Acept, false, {"ProfileButton", "ChatButton", "UnFriendButton"}},
      {"social friend", FT::Facebook, false, {"ProfileButton", "ChatButton", "UnFriendButton"}},
  };
  for (const Case& c : cases) {
    Ref<C_LPopupListButton> popup = Open(Target("other-1", c.state, c.online));
    ASSERT_TRUE(popup);
    EXPECT_EQ(Shown(popup), c.shown) << c.what;
  }
  // The local account as target: only its profile.
  Ref<C_LPopupListButton> popup = Open(Target("other-1", FT::None));
  ASSERT_TRUE(popup && popup->MyPlayerNotNull());
  // Giving the local account and the target the same id makes the target the player's own. The
  // target is also an online friend, so the result shows that the id match outweighs the relation:
  // chat and unfriend stay hidden.
  popup->myPlayerInfo->AccountInfo->AccountID = Str("me-1");
  popup->playerInfo = Target("me-1", FT::Acept, true);
  // The ids were changed after the popup had opened, so the buttons have to be worked out again.
  popup->ShowListButton();
  EXPECT_EQ(Shown(popup), std::vector<std::string>{"ProfileButton"});
}

TEST_F(ListButton, ThePanelOpensBesideTheTouch) {
  struct Case {
    Vector3 at;
    Vector3 placed;
  };
  // On the 1000 by 600 area set below, a touch at (0.75, 0.25) is the point (750, 150), which is
  // (250, -150) from the centre, and the panel is placed exactly there. A touch at (0.25, 0.75) is
  // (-250, 150) from the centre, but the panel is expected at (0, -180), so it is moved right and
  // down.
  for (const Case& c : {Case{{0.25f, 0.75f, 0}, {0, -180, 0}}, Case{{0.75f, 0.25f, 0}, {250, -150, 0}}}) {
    Ref<C_LPopupListButton> popup = Open(Target("other-1", FT::None));
    ASSERT_TRUE(popup);
    popup->v2Size = {1000, 600};
    // A panel of a fixed size: its fitter left out.
    popup->ContentHolder->GetComponent<ContentSizeFitter>()->SetEnabled(false);
    RectTransform::Of(popup->ContentHolder->GetTransform().Get())->SetSizeDelta({200, 300});
    // Init runs again only after both sizes are fixed, because the expected positions depend on
    // them.
    popup->Init(nullptr, c.at);
    Vector3 p = popup->ContentHolder->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(p.x, c.placed.x);
    EXPECT_FLOAT_EQ(p.y, c.placed.y);
  }
}

// The panel holds the shown buttons under the name, evenly stacked with no slot left for a
// hidden one, and opens on the screen at a touch by any edge, on either screen shape, also after
// the waiting toggle revealed accept and refuse.
TEST(ListButtonPanel, HoldsItsShownButtonsAndStaysOnTheScreen) {
  struct Case {
    const char* what;
    Vector2 display;
    FT state;
    Vector3 at;
    bool toggled;
  };
  const Case cases[] = {
      {"stranger, lower left corner", {1920, 1080}, FT::None, {0.02f, 0.02f, 0}, false},
      {"asked me, upper right corner", {1920, 1080}, FT::Request, {0.98f, 0.98f, 0}, true},
      {"friend, just above the middle", {1920, 1080}, FT::Acept, {0.5f, 0.52f, 0}, false},
      {"stranger, right edge", {1440, 1080}, FT::None, {0.99f, 0.5f, 0}, false},
      {"asked me, left edge low", {1440, 1080}, FT::Request, {0.01f, 0.1f, 0}, true},
  };
  for (const Case& c : cases) {
    // Each case has its own driver instead of the fixture's, since the display size has to be set
    // before the menus boot.
    MenuDriver d{Packaged()};
    UiDisplay::SetSize(c.display);
    d.Boot();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    d.Command("ShowPopupListButton", Target("other-1", c.state), c.at);
    Ref<E_LPopupListButton> layer = d.Layer<E_LPopupListButton>();
    ASSERT_TRUE(layer) << c.what;
    d.engine().Step();
    if (c.toggled) {
      ASSERT_TRUE(d.Press("ContentHolder/WaitingFriendConfirm")) << c.what;
    }
    // This frame lets the layout take in the buttons the toggle has just revealed before anything
    // is measured.
    d.engine().Step();
    EXPECT_EQ(LayoutCheck::Run(*layer->GetGameObject(), "E_LPopupListButton"), std::vector<std::string>{}) << c.what;
    // Bottom and top of the name and each shown button, in the panel's order.
    const Ref<GameObject>& panel = layer->C_LPopupListButton->ContentHolder;
    std::vector<std::pair<float, float>> spans;
    for (const Ref<Transform>& child : panel->GetTransform()->Children()) {
      if (!child->GetGameObject()->ActiveSelf()) continue;
      const std::array<Vector3, 4> corners = RectTransform::Of(child.Get())->WorldCorners();
      // Corner 0 is the bottom left and corner 1 the top left, so the pair holds the row's bottom
      // and top.
      spans.push_back({corners[0].y, corners[1].y});
    }
    ASSERT_GE(spans.size(), 3u) << c.what;
    // World y grows upwards, so the gap is the upper row's bottom minus the lower row's top, and a
    // negative one would mean overlapping rows. The first gap is the measure for the others: a
    // slot left for a hidden button would make one gap larger by about a button's height, far
    // beyond the 0.5 tolerance.
    const float gap = spans[0].first - spans[1].second;
    EXPECT_GE(gap, 0) << c.what;
    EXPECT_LT(gap, 10) << c.what;
    for (size_t i = 1; i + 1 < spans.size(); ++i)
      EXPECT_NEAR(spans[i].first - spans[i + 1].second, gap, 0.5f) << c.what << ", after row " << i;
    const float bottom = RectTransform::Of(panel->GetTransform().Get())->WorldCorners()[0].y;
    // The last row has to end inside the panel and less than 20 above its lower edge, so the
    // panel's height follows the buttons shown.
    EXPECT_GE(spans.back().first, bottom) << c.what;
    EXPECT_LT(spans.back().first - bottom, 20) << c.what;
  }
}

TEST_F(ListButton, TheWaitingToggleRevealsAndHidesAcceptAndRefuse) {
  Ref<C_LPopupListButton> popup = Open(Target("other-1", FT::Request));
  ASSERT_TRUE(popup);
  d.engine().Step();
  // The buttons are read straight after each press with no frame between, so the toggle has to
  // take effect within the press itself.
  ASSERT_TRUE(d.Press("ContentHolder/WaitingFriendConfirm"));
  EXPECT_TRUE(popup->AceptButton->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(popup->CancelButton->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(d.Press("ContentHolder/WaitingFriendConfirm"));
  EXPECT_FALSE(popup->AceptButton->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(popup->CancelButton->GetGameObject()->ActiveSelf());
}

// The hub as the popup sees it: the strangers it was told to keep as chat partners.
class PartnersHub final : public SignalRHub {
 public:
  // Ids are kept in call order with repeats, so a partner added twice would fail the comparison.
  std::vector<std::string> strangers;
  void Connect() override {}
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
  void AddAnonymousList(const std::string& accountId) override { strangers.push_back(accountId); }
};

TEST_F(ListButton, ChatOpensTheFriendOrStrangerKindAndCloses) {
  struct Case {
    FT state;
    std::string kind;
    bool stranger;  // kept among the chat partners who are not friends
  };
  // The installed hub is shared by the whole process, so the earlier one is kept and put back at
  // the end.
  const std::shared_ptr<SignalRHub> before = SignalRHub::Current();
  auto hub = std::make_shared<PartnersHub>();
  SignalRHub::Install(hub);
  for (const Case& c : {Case{FT::Acept, "3", false}, Case{FT::Facebook, "3", false}, Case{FT::None, "4", true},
                        Case{FT::Request, "4", true}}) {
    // One hub serves all the cases, so the ids of the case before are dropped first.
    hub->strangers.clear();
    Ref<C_LPopupListButton> popup = Open(Target("other-7", c.state));
    ASSERT_TRUE(popup);
    d.engine().Step();
    Recording chat(Message(SetOf(d.Router().SocketO), "ShowChat"));
    ASSERT_TRUE(d.Press("ContentHolder/ChatButton"));
    EXPECT_EQ(chat.Calls(), (std::vector<std::vector<std::string>>{{"other-7", c.kind}}));
    EXPECT_EQ(hub->strangers, c.stranger ? std::vector<std::string>{"other-7"} : std::vector<std::string>{});
    EXPECT_TRUE(d.StackNames().empty());
    d.Stack().SetLastLayer(Str(""));
  }
  SignalRHub::Install(before);
}

TEST_F(ListButton, TheProfileOpensTheTargetsOrTheOwnWithTheEmptyId) {
  Ref<C_LPopupListButton> popup = Open(Target("other-9", FT::None));
  ASSERT_TRUE(popup && popup->MyPlayerNotNull());
  d.engine().Step();
  // One recording spans both openings, so the calls are compared in order: first the other
  // player's id, then the own profile's.
  Recording profile(Message(SetOf(d.Router().SocketO), "ShowOtherProfile"));
  popup->HandleOtherProfileButtonClick();
  d.Stack().SetLastLayer(Str(""));
  popup = Open(Target("other-9", FT::None));
  popup->myPlayerInfo->AccountInfo->AccountID = Str("me-1");
  popup->playerInfo = Target("me-1", FT::None);
  popup->HandleOtherProfileButtonClick();
  EXPECT_EQ(profile.Calls(), (std::vector<std::vector<std::string>>{{"other-9"}, {""}}));
}

TEST_F(ListButton, ATaggedNameIsShownLiterally) {
  const char* tagged = "<color=#00000000>Ghost</color><size=400>!";
  Open(Target("other-3", FT::None, false, tagged));
  d.engine().Step();
  Ref<E_LPopupListButton> layer = d.Layer<E_LPopupListButton>();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->C_LPopupListButton->playerName->GetText(), Str(tagged));
  // The stored text alone would not prove this. If the tags were read as markup, the visible text
  // would be just "Ghost!".
  EXPECT_EQ(layer->C_LPopupListButton->playerName->VisibleText(), tagged);
}

TEST_F(ListButton, NoRoomIsRejoinedWhileThePopupExists) {
  auto battle = std::make_shared<ScriptedBattle>();
  // The scripted battle is installed before the popup opens, so that the popup's condition lands
  // on this client.
  IBattleClient::Install(battle);
  EXPECT_TRUE(battle->ConditionRejoinRoom.IsCan());
  Ref<C_LPopupListButton> popup = Open(Target("other-1", FT::None));
  d.engine().Step();
  EXPECT_FALSE(battle->ConditionRejoinRoom.IsCan());
  popup->HandleCloseButtonClick();
  // The condition is read a frame after the close, when the popup is gone.
  d.engine().Step();
  EXPECT_TRUE(d.StackNames().empty());
  EXPECT_TRUE(battle->ConditionRejoinRoom.IsCan());
  IBattleClient::Install(nullptr);
}

}  // namespace
}  // namespace ui_test
