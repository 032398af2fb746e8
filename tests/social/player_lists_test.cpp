// The social screens' player lists (the leaderboard's and the friends screen's) on the real toolkit
// and engine loop, with the row templates the screens use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "social/screens/PlayerListViews.h"
#include "tests/engine/UiFixtures.h"
#include "ui/texts/UITextContent.h"

namespace social_test {
namespace {

using namespace engine_test;
namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using FT = CE::FriendType;
using VelmorFW::EventDriven::Bind;

// The row height, spacing and top padding of the screens' templates.
constexpr float kRow = 110, kSpacing = 10, kTop = 5, kViewport = 600;

LeaderBoardCellDto Row(int32_t index, FT state = FT::None, int32_t tab = 0, bool online = false) {
  LeaderBoardCellDto r;
  r.Index = index;
  r.AccountId = Str("acc-" + std::to_string(index));
  r.Name = Str("Name " + std::to_string(index));
  r.State = state;
  r.Tab = tab;
  r.IsOnline = online;
  return r;
}

bool Shown(const Ref<GameObject>& g) { return g && g->ActiveInHierarchy(); }
template <class C>
bool Shown(const Ref<C>& c) {
  return c && Shown(c->GetGameObject());
}

// What the rows hand to the list's callbacks.
struct ListCalls {
  std::vector<std::string> seen;
  void Add(Ref<RQ::AddFriendRequestData> r) {
    seen.push_back("add " + r->FriendID.ValueOr("") + " " + std::to_string(static_cast<int>(r->State)));
  }
  void Un(Ref<RQ::UnFriendRequestData> r) { seen.push_back("un " + r->FriendID.ValueOr("")); }
  void Chat(Str id) { seen.push_back("chat " + id.ValueOr("")); }
  std::vector<Vector3> touches;  // where each profile press was, in viewport coordinates
  void Profile(Ref<CM::PlayerInfoLeaderboard> p, Vector3 touch) {
    seen.push_back("profile " + p->AccountId.ValueOr("") + " " + std::to_string(p->Rank));
    touches.push_back(touch);
  }
};

template <class View>
struct ListScene : UiScene {
  Ref<View> view;
  ListCalls calls;
  std::shared_ptr<LeaderBoardScrollViewContext> context = std::make_shared<LeaderBoardScrollViewContext>();
  ListScene() {
    Ref<GameObject> viewport = MakeRect("Viewport", canvasObject, {0, 0}, {1600, kViewport});
    if constexpr (std::is_same_v<View, FriendScrollView>)
      view = social_screens::MakeFriendList(viewport);
    else
      view = social_screens::MakeLeaderBoardList(viewport);
    context->OnAddFriend = Bind<&ListCalls::Add>(&calls);
    context->OnUnFriend = Bind<&ListCalls::Un>(&calls);
    context->OnChatWithFriend = Bind<&ListCalls::Chat>(&calls);
    context->OnViewProfile = Bind<&ListCalls::Profile>(&calls);
    engine.Step();
  }
  RectTransform* Content() const { return RectTransform::Of(view->GetTransform().Get()); }
  // The rows shown, then a frame (the new rows wire their buttons) unless `settle` is false.
  void ShowFriends(std::vector<LeaderBoardCellDto> rows, bool settle = true) {
    auto players = NewList<Ref<CM::PlayerInfoLeaderboard>>();
    for (size_t i = 0; i < rows.size(); ++i) players->push_back(New<CM::PlayerInfoLeaderboard>());
    view->AllFriend = players;
    view->UpdateData(std::move(rows), context);
    if (settle) engine.Step();
  }
};

TEST(FriendScrollViewCell, ButtonsFollowTheTabAndTheRelationAndEachPressCallsItsCallback) {
  struct Case {
    int32_t tab;
    FT state;
    bool accept, chat, add, waiting;
  };
  for (const Case& c : std::vector<Case>{
           {1, FT::Acept, false, true, false, false},      // an accepted friend in the all-friends tab: chat only
           {1, FT::None, false, false, false, false},      // a social friend not yet a friend: nothing
           {0, FT::None, false, false, true, false},       // a stranger: add
           {0, FT::Request, false, false, true, false},    // a requester elsewhere: add (which accepts)
           {0, FT::Pending, false, false, false, true},    // own request waiting
           {0, FT::Acept, false, false, false, false},     // already friends
           {0, FT::Facebook, false, false, false, false},  // a social friend who is a friend
           {2, FT::Request, true, false, false, false},    // the requests tab: accept and cancel
       }) {
    ListScene<FriendScrollView> s;
    s.ShowFriends({Row(1, c.state, c.tab)});
    ASSERT_EQ(s.view->Shown(), 1u);
    const Ref<FriendScrollViewCell>& cell = s.view->Cells()[0];
    const std::string at = std::to_string(c.tab) + "/" + std::to_string(static_cast<int>(c.state));
    EXPECT_EQ(Shown(cell->AceptButton), c.accept) << at;
    EXPECT_EQ(Shown(cell->CancelButton), c.accept) << at;
    EXPECT_EQ(Shown(cell->ChatButton), c.chat) << at;
    EXPECT_EQ(Shown(cell->AddFriendButton), c.add) << at;
    EXPECT_EQ(Shown(cell->WaittingButton), c.waiting) << at;
  }

  ListScene<FriendScrollView> s;
  s.ShowFriends({Row(1, FT::Request, 0), Row(2, FT::None, 0), Row(3, FT::Request, 2), Row(4, FT::Acept, 1)});
  const auto& cells = s.view->Cells();
  cells[0]->AddFriendButton->onClick.Invoke();
  cells[1]->AddFriendButton->onClick.Invoke();
  cells[2]->AceptButton->onClick.Invoke();
  cells[2]->CancelButton->onClick.Invoke();
  cells[3]->ChatButton->onClick.Invoke();
  cells[3]->myButton->onClick.Invoke();
  EXPECT_EQ(s.calls.seen, (std::vector<std::string>{"add acc-1 3", "add acc-2 1", "add acc-3 3", "un acc-3",
                                                    "chat acc-4", "profile acc-4 4"}));
}

TEST(FriendScrollViewCell, PresenceShowsTheWordAndTheColourOfItsStatus) {
  ListScene<FriendScrollView> s;
  s.ShowFriends({Row(1, FT::Acept, 1, true), Row(2, FT::Acept, 1, false)});
  const auto& cells = s.view->Cells();
  EXPECT_EQ(cells[0]->StatusIndex, FriendScrollViewCell::kOnline);
  EXPECT_EQ(cells[0]->StatusText->GetText(), UITextContent::Online());
  EXPECT_EQ(cells[0]->StatusImg->color, cells[0]->StatusColor[0]);
  EXPECT_EQ(cells[1]->StatusIndex, FriendScrollViewCell::kOffline);
  EXPECT_EQ(cells[1]->StatusText->GetText(), UITextContent::Offline());
  EXPECT_EQ(cells[1]->StatusImg->color, cells[1]->StatusColor[2]);
  // A name is drawn as typed, never as markup.
  EXPECT_FALSE(cells[0]->NameTxt->supportRichText);
}

TEST(FriendScrollView, TheContentFitsItsRowsAndNeverShrinksBelowTheViewport) {
  ListScene<FriendScrollView> s;
  struct Case {
    size_t rows;
    float height;
  };
  const float eight = kRow * 8 + kSpacing * 7 + 2 * kTop;
  for (Case c : {Case{8, eight}, Case{2, kViewport}, Case{0, kViewport}}) {
    std::vector<LeaderBoardCellDto> rows;
    for (size_t i = 0; i < c.rows; ++i) rows.push_back(Row(static_cast<int32_t>(i) + 1));
    s.ShowFriends(rows, false);
    EXPECT_FLOAT_EQ(s.Content()->SizeDelta().y, c.height) << c.rows;
    EXPECT_FLOAT_EQ(s.Content()->SizeDelta().x, 1591.737f);
    EXPECT_FLOAT_EQ(s.Content()->AnchoredPosition().y, -c.height);
    EXPECT_EQ(s.view->Shown(), c.rows);
    // Row objects are only hidden when the list shrinks.
    EXPECT_EQ(s.view->Cells().size(), 8u);
    size_t active = 0;
    for (const auto& cell : s.view->Cells()) active += cell->GetGameObject()->ActiveSelf();
    EXPECT_EQ(active, c.rows);
  }
  // Without a player list no row shows.
  s.view->AllFriend = nullptr;
  s.view->UpdateData({Row(1)}, s.context);
  EXPECT_EQ(s.view->Shown(), 0u);
}

// Where the list's first row, pressed at `pixels` on a 1920 x 1080 screen, says it was touched.
template <class View>
Vector3 TouchHandedOn(Vector3 pixels) {
  ListScene<View> s;
  Screen::SetResolution(1920, 1080);
  if constexpr (std::is_same_v<View, FriendScrollView>) {
    s.ShowFriends({Row(1, FT::Acept, 1)});
  } else {
    s.view->UpdateData({Row(1)}, s.context);
    s.engine.Step();
  }
  InputScript::SetMousePosition(pixels);
  s.view->Cells()[0]->myButton->onClick.Invoke();
  return s.calls.touches.size() == 1 ? s.calls.touches[0] : Vector3{-1, -1, -1};
}

// A row pressed hands on the touch in viewport coordinates, where the player's action list opens;
// in screen pixels it would land far off the screen.
TEST(LeaderBoardScrollViewCell, APressedRowHandsOnTheTouchInViewportCoordinates) {
  struct Case {
    Vector3 pixels, viewport;
  } cases[] = {{{480, 810, 0}, {0.25f, 0.75f, 0}}, {{1920, 0, 0}, {1, 0, 0}}};
  for (const Case& c : cases) {
    for (const Vector3& touch :
         {TouchHandedOn<FriendScrollView>(c.pixels), TouchHandedOn<LeaderBoardScrollView>(c.pixels)}) {
      EXPECT_FLOAT_EQ(touch.x, c.viewport.x) << c.pixels.x << " " << c.pixels.y;
      EXPECT_FLOAT_EQ(touch.y, c.viewport.y) << c.pixels.x << " " << c.pixels.y;
    }
  }
}

TEST(LeaderBoardScrollView, ShowsAtMostFiftyRowsMedalsForTheFirstThreeAndComesBackToItsHeader) {
  ListScene<LeaderBoardScrollView> s;
  auto medal = std::make_shared<UiSprite>();
  std::vector<LeaderBoardCellDto> rows;
  for (int32_t i = 1; i <= 120; ++i) {
    LeaderBoardCellDto r = Row(i);
    if (i <= 3) r.indexSprite = medal;
    r.Gold = i == 2 ? 500 : 0;
    rows.push_back(r);
  }
  s.view->UpdateData(rows, s.context);
  EXPECT_EQ(s.view->countUser, 50);
  EXPECT_EQ(s.view->Cells().size(), 50u);
  const float h = kRow * 50 + kSpacing * 50 + 2 * kTop;
  EXPECT_FLOAT_EQ(s.Content()->SizeDelta().y, h);
  EXPECT_FLOAT_EQ(s.Content()->AnchoredPosition().y, -h);
  // Scrolling is held while the new rows settle, then given back.
  EXPECT_FALSE(s.view->scrollRect->Enabled());
  s.engine.RunFor(0.2f);
  EXPECT_TRUE(s.view->scrollRect->Enabled());

  const auto& cells = s.view->Cells();
  for (size_t i = 0; i < 4; ++i) {
    const bool hasMedal = i < 3;
    EXPECT_EQ(cells[i]->IndexImg->Enabled(), hasMedal) << i;
    EXPECT_EQ(cells[i]->IndexTxt->Enabled(), !hasMedal) << i;
  }
  EXPECT_EQ(cells[3]->IndexTxt->GetText(), Str("4"));
  EXPECT_EQ(cells[1]->GoldRewardTxt->GetText(), Str("500"));
  EXPECT_TRUE(cells[1]->goldImg->Enabled());
  EXPECT_EQ(cells[0]->GoldRewardTxt->GetText(), Str(""));
  EXPECT_FALSE(cells[0]->goldImg->Enabled());

  // A shorter board reuses the row objects and hides the rest.
  s.view->UpdateData({Row(1), Row(2)}, s.context);
  EXPECT_EQ(s.view->Cells().size(), 50u);
  EXPECT_TRUE(cells[1]->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(cells[2]->GetGameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(s.Content()->SizeDelta().y, kViewport);
}

}  // namespace
}  // namespace social_test
