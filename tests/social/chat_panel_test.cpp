// The chat balloons and the chat panel on the real toolkit and engine loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/gen/api.h"
#include "engine/io/Input.h"
#include "engine/render/Camera.h"
#include "social/screens/chat/ChatPanel.h"
#include "tests/engine/UiFixtures.h"

namespace social_test {
namespace {

using namespace engine_test;
namespace CM = ::Korvane::ConfigData::Models;

// A balloon row as the layout builds one: the avatar panel with its pictures, and the message
// panel with the balloon, the name and the message.
Ref<GameObject> MakeBalloon(const Ref<GameObject>& parent) {
  Ref<GameObject> row = parent ? UiScene::MakeRect("row", parent, {0, 0}, {1000, 100}) : RectTransform::Create("row");
  auto layout = row->AddComponent<LayoutElement>();
  auto group = row->AddComponent<HorizontalLayoutGroup>();
  Ref<GameObject> avatar = UiScene::MakeRect("Avatar", row, {0, 0}, {80, 80});
  auto avatarImg = avatar->AddComponent<Image>();
  auto avatarButton = avatar->AddComponent<Button>();
  auto region = UiScene::MakeRect("Region", avatar, {0, 0}, {20, 20})->AddComponent<Image>();
  auto border = UiScene::MakeRect("Border", avatar, {0, 0}, {80, 80})->AddComponent<Image>();
  Ref<GameObject> panel = UiScene::MakeRect("Message", row, {0, 0}, {400, 80});
  auto balloon = panel->AddComponent<Image>();
  auto myButton = panel->AddComponent<Button>();
  auto name = UiScene::MakeRect("Name", panel, {0, 0}, {300, 30})->AddComponent<Text>();
  auto message = UiScene::MakeRect("Text", panel, {0, 0}, {300, 60})->AddComponent<Text>();
  message->fontSize = 23;
  auto e = row->AddComponent<ChatElement>();
  e->avatarPanel = avatar;
  e->avatarImg = avatarImg;
  e->regionImg = region;
  e->borderImg = border;
  e->MessagePanel = panel;
  e->backGround = balloon;
  e->nameText = name;
  e->messageText = message;
  e->myButton = myButton;
  e->avatarButton = avatarButton;
  e->m_layoutElement = layout;
  e->m_horizontalLayoutGroup = group;
  return row;
}

std::shared_ptr<ChatPanelConfigFile> Look(int32_t width) {
  auto c = std::make_shared<ChatPanelConfigFile>();
  c->width = width;
  c->iBallon = std::make_shared<UiSprite>();
  c->youBallon = std::make_shared<UiSprite>();
  c->photoSpriteList = {std::make_shared<UiSprite>(), std::make_shared<UiSprite>(), std::make_shared<UiSprite>()};
  return c;
}

struct Pressed {
  std::vector<std::string> who;
  std::vector<Vector3> touches;  // where each press was, in viewport coordinates
  void Heard(Ref<CM::PlayerInfoLeaderboard> p, Vector3 touch) {
    who.push_back(p ? p->AccountId.ValueOr("") : "none");
    touches.push_back(touch);
  }
};

PlayerChatElementInfo Line(bool left, bool showAvatar, const std::string& text,
                           const std::shared_ptr<ChatPanelConfigFile>& look) {
  PlayerChatElementInfo l;
  l.left = left;
  l.showAvatar = showAvatar;
  l.text = Str(text);
  l.configFile = look;
  l.playerInfo = New<CM::PlayerInfoLeaderboard>();
  l.playerInfo->AccountId = Str(left ? "acc-other" : "acc-me");
  l.playerInfo->DisplayName = Str("Other");
  return l;
}

TEST(ChatBalloon, SizesItselfToItsText) {
  UiScene s;
  Ref<GameObject> row = MakeBalloon(s.canvasObject);
  auto e = row->GetComponent<ChatElement>();
  auto look = Look(600);
  const float room = 600 - ChatElement::kSideWithoutDate;

  // A short line: one line, the balloon 60 wider than its text and at least 100 wide.
  e->ScrollCellContent(Line(true, true, "hi", look));
  ASSERT_EQ(e->LineCount(), 1);
  const float text = e->messageText->PreferredWidth();
  ASSERT_LT(text, room);
  EXPECT_FLOAT_EQ(e->BalloonSize().x, std::max(text + 60, 100.0f));
  EXPECT_FLOAT_EQ(e->BalloonSize().y, 2 * 23 + 45);
  EXPECT_FLOAT_EQ(e->m_layoutElement->preferredHeight, 2 * 23 + 45);

  // A long line wraps in the room beside the avatar; each further line adds 2F - 15.
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "hello ";
  e->ScrollCellContent(Line(true, true, longText, look));
  const int lines = e->LineCount();
  ASSERT_GT(lines, 1);
  EXPECT_FLOAT_EQ(e->BalloonSize().x, room + 60);
  EXPECT_FLOAT_EQ(e->BalloonSize().y, 2.0f * 23 * lines + 45 - (15.0f * lines - 15));

  // A wider balloon on the next width change lays the text out again, in fewer lines.
  e->UpdateSize(1400, 100);
  EXPECT_LT(e->LineCount(), lines);
}

TEST(ChatBalloon, SidesAndTheSendersLooks) {
  UiScene s;
  auto e = MakeBalloon(s.canvasObject)->GetComponent<ChatElement>();
  auto look = Look(600);
  look->youBallonColor = Color(1, 0, 0, 1);
  look->iBallonColor = Color(0, 0, 1, 1);

  e->ScrollCellContent(Line(true, true, "<color=red>x</color>", look));
  EXPECT_EQ(e->backGround->sprite, look->youBallon);
  EXPECT_EQ(e->backGround->color, look->youBallonColor);
  EXPECT_EQ(e->m_horizontalLayoutGroup->childAlignment, TextAnchor::UpperLeft);
  EXPECT_EQ(e->nameText->GetText(), Str("Other"));
  EXPECT_FALSE(e->messageText->supportRichText);
  EXPECT_EQ(e->avatarPanel->GetTransform()->GetSiblingIndex(), 0);

  // The same sender's next balloon: no name, no pictures, no avatar height, 45 higher.
  e->ScrollCellContent(Line(true, false, "again", look));
  EXPECT_FALSE(e->nameText->Enabled());
  EXPECT_FALSE(e->avatarImg->Enabled());
  EXPECT_FALSE(e->borderImg->Enabled());
  EXPECT_FLOAT_EQ(RectTransform::Of(e->avatarPanel->GetTransform().Get())->SizeDelta().y, 0);
  EXPECT_FLOAT_EQ(e->BalloonSize().y, 2 * 23);

  // An own line sits on the other side in the own balloon; a border without a picture is hidden.
  PlayerChatElementInfo own = Line(false, true, "mine", look);
  own.playerInfo->BorderId = 999999;
  e->ScrollCellContent(own);
  EXPECT_EQ(e->backGround->sprite, look->iBallon);
  EXPECT_EQ(e->m_horizontalLayoutGroup->childAlignment, TextAnchor::UpperRight);
  EXPECT_EQ(e->avatarPanel->GetTransform()->GetSiblingIndex(), 1);
  EXPECT_FALSE(e->borderImg->Enabled());

  // A line without a look is kept but not drawn.
  e->ScrollCellContent(Line(true, true, "unseen", nullptr));
  EXPECT_EQ(e->messageText->GetText(), Str("mine"));
  ASSERT_TRUE(e->chatElementInfo.has_value());
}

TEST(ChatBalloon, OnlyAnotherPlayersBalloonOpensThePlayersActions) {
  UiScene s;
  auto e = MakeBalloon(s.canvasObject)->GetComponent<ChatElement>();
  s.engine.Step();
  auto heard = std::make_shared<Pressed>();
  auto look = Look(600);
  PlayerChatElementInfo own = Line(false, true, "mine", look);
  own.ShowPopupListButton = VelmorFW::EventDriven::Bind<&Pressed::Heard>(heard);
  e->ScrollCellContent(own);
  e->myButton->onClick.Invoke();
  EXPECT_TRUE(heard->who.empty());
  PlayerChatElementInfo other = Line(true, true, "theirs", look);
  other.ShowPopupListButton = VelmorFW::EventDriven::Bind<&Pressed::Heard>(heard);
  e->ScrollCellContent(other);
  // The player's actions are placed by the touch in viewport coordinates, not in pixels.
  Screen::SetResolution(1920, 1080);
  InputScript::SetMousePosition({480, 810, 0});
  e->myButton->onClick.Invoke();
  e->avatarButton->onClick.Invoke();
  EXPECT_EQ(heard->who, (std::vector<std::string>{"acc-other", "acc-other"}));
  for (const Vector3& touch : heard->touches) {
    EXPECT_FLOAT_EQ(touch.x, 0.25f);
    EXPECT_FLOAT_EQ(touch.y, 0.75f);
  }
}

// A panel on a looping list of its own lines, with the balloon row as its template.
struct PanelScene : UiScene {
  Ref<WChatPanel> panel;
  Ref<LoopingList<ChatElementInfo>> list;
  std::shared_ptr<ChatPanelConfigFile> look = Look(600);
  PanelScene() {
    if (!Templates::Contains("TestChatBalloon"))
      Templates::Register("TestChatBalloon", [] { return MakeBalloon(nullptr); });
    Ref<GameObject> root = MakeRect("Panel", canvasObject, {0, 0}, {700, 800});
    Ref<GameObject> view = MakeRect("List", root, {0, 0}, {600, 700});
    view->AddComponent<Image>();
    list = view->AddComponent<LoopingList<ChatElementInfo>>();
    list->content = MakeRect("Content", view, {0, 0}, {0, 0});
    look->height = 700;
    look->backgroundColor = Color(0, 1, 0, 1);
    panel = root->AddComponent<WChatPanel>();
    panel->configFile = look;
    panel->chatElementName = "TestChatBalloon";
    engine.Step();
  }
  Ref<ChatElement> Row(int i) const {
    Ref<GameObject> g = list->RowOf(i);
    return g ? g->GetComponent<ChatElement>() : Ref<ChatElement>();
  }
};

TEST(WChatPanel, LinesShowOnRebuildAndFollowTheLook) {
  PanelScene s;
  EXPECT_EQ(s.list->rowTemplateName, "TestChatBalloon");
  EXPECT_EQ(s.panel->m_backgroundImage->color, s.look->backgroundColor);
  s.panel->AddChat(true, Str("first"), 1);
  EXPECT_EQ(s.list->totalCount, 0);
  s.panel->AddChatAndUpdate(false, Str("second"), 0);
  ASSERT_EQ(s.list->totalCount, 2);
  ASSERT_TRUE(s.Row(1));
  EXPECT_EQ(s.Row(1)->messageText->GetText(), Str("second"));
  EXPECT_EQ(s.Row(0)->avatarImg->sprite, s.look->photoSpriteList[1]);

  // A new width in the look resizes the list and every shown balloon on the next frame.
  const int lines = s.Row(0)->LineCount();
  s.panel->AddChatAndUpdate(true, Str(std::string(200, 'x') + " " + std::string(200, 'y')), 2);
  const int before = s.Row(2)->LineCount();
  s.look->width = 1400;
  s.engine.Step();
  EXPECT_FLOAT_EQ(s.panel->m_scrollRectTransform->SizeDelta().x, 1400);
  EXPECT_EQ(s.Row(0)->LineCount(), lines);
  EXPECT_LE(s.Row(2)->LineCount(), before);
  EXPECT_EQ(s.Row(2)->m_textWidth, 1400);

  s.panel->Clear();
  EXPECT_EQ(s.list->totalCount, 0);
  EXPECT_FALSE(s.list->RowOf(0));
}

// The partner list as a layout builds it: a viewport, the list with its vertical layout, and a
// row template beside it.
struct PartnerScene : UiScene {
  Ref<FriendChatScrollView> view;
  std::shared_ptr<LeaderBoardScrollViewContext> context = std::make_shared<LeaderBoardScrollViewContext>();
  std::vector<std::string> viewed;
  PartnerScene() {
    Ref<GameObject> viewport = MakeRect("Partners", canvasObject, {0, 0}, {461, 600});
    Ref<GameObject> row = MakeRect("Row", viewport, {0, 0}, {461, 100});
    auto cell = row->AddComponent<FriendChatScrollViewCell>();
    cell->myButton = row->AddComponent<Button>();
    cell->NameTxt = UiScene::MakeRect("Name", row, {0, 0}, {300, 40})->AddComponent<Text>();
    cell->NtfImg = UiScene::MakeRect("Ntf", row, {0, 0}, {20, 20});
    cell->SelectImg = UiScene::MakeRect("Select", row, {0, 0}, {461, 100})->AddComponent<Image>();
    row->SetActive(false);
    Ref<GameObject> list = MakeRect("List", viewport, {0, 0}, {461, 0});
    auto layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->padding.top = 5;
    view = list->AddComponent<FriendChatScrollView>();
    view->cellTemplate = row;
    view->scrollParent = RectTransform::Of(viewport->GetTransform().Get());
    context->OnViewProfile = VelmorFW::EventDriven::Bind<&PartnerScene::Viewed>(this);
    engine.Step();
  }
  std::vector<Vector3> touches;  // where each press was, in viewport coordinates
  void Viewed(Ref<CM::PlayerInfoLeaderboard> p, Vector3 touch) {
    viewed.push_back(p->AccountId.ValueOr(""));
    touches.push_back(touch);
  }
  // Shows the partners `ids`, the ones in `unread` marked, the ones in `online` present.
  void Show(const std::vector<std::string>& ids, const std::string& unread, const std::string& online) {
    std::vector<LeaderBoardCellDto> rows;
    view->AllFriend->clear();
    for (size_t i = 0; i < ids.size(); ++i) {
      view->AllFriend->push_back(New<CM::PlayerInfoLeaderboard>());
      LeaderBoardCellDto r;
      r.Index = static_cast<int32_t>(i) + 1;
      r.AccountId = r.Name = Str(ids[i]);
      r.Ntf = unread.find(ids[i]) != std::string::npos;
      r.IsOnline = online.find(ids[i]) != std::string::npos;
      rows.push_back(r);
    }
    view->UpdateData(rows, context);
  }
  std::string Order() const {
    std::string out;
    for (const LeaderBoardCellDto& r : view->Rows()) out += r.AccountId.ValueOr("");
    return out;
  }
};

TEST(FriendChatScrollView, UnreadPartnersThenPresentOnesComeFirstAndTheHighlightFollowsItsRow) {
  struct Case {
    const char* ids;
    const char* unread;
    const char* online;
    const char* order;
  };
  for (const Case& c : std::vector<Case>{{"abcd", "", "", "abcd"},
                                         {"abcd", "d", "", "dabc"},
                                         {"abcd", "", "bd", "bdac"},
                                         {"abcd", "c", "bc", "cbad"}}) {
    PartnerScene s;
    std::vector<std::string> ids;
    for (const char* p = c.ids; *p; ++p) ids.push_back(std::string(1, *p));
    s.Show(ids, c.unread, c.online);
    EXPECT_EQ(s.Order(), c.order) << c.unread << " " << c.online;
    // The row objects stand in the same order as the rows.
    for (size_t k = 0; k < s.view->Cells().size(); ++k) {
      EXPECT_EQ(s.view->Cells()[k]->GetTransform()->GetSiblingIndex(), static_cast<int>(k));
      EXPECT_EQ(s.view->Cells()[k]->currentItemData.AccountId, s.view->Rows()[k].AccountId);
    }
  }

  // The highlight stays on the row the context selected (by its place in the data) after the
  // unread row moved above it; the unread mark shows on its row only.
  PartnerScene s;
  s.context->SelectedIndex = 1;
  s.Show({"a", "b", "c"}, "c", "");
  ASSERT_EQ(s.Order(), "cab");
  for (const Ref<FriendChatScrollViewCell>& cell : s.view->Cells()) {
    const std::string id = cell->currentItemData.AccountId.ValueOr("");
    EXPECT_EQ(cell->SelectImg->Enabled(), id == "b") << id;
    EXPECT_EQ(cell->NtfImg->ActiveSelf(), id == "c") << id;
  }
  // A press hands its partner and its touch in viewport coordinates on, and selects its row.
  s.engine.Step();
  Screen::SetResolution(1920, 1080);
  InputScript::SetMousePosition({480, 810, 0});
  s.view->Cells()[0]->myButton->onClick.Invoke();
  EXPECT_EQ(s.viewed, std::vector<std::string>{"c"});
  ASSERT_EQ(s.touches.size(), 1u);
  EXPECT_FLOAT_EQ(s.touches[0].x, 0.25f);
  EXPECT_FLOAT_EQ(s.touches[0].y, 0.75f);
  EXPECT_EQ(s.context->SelectedIndex, 2);
}

TEST(FriendChatScrollView, RowsAreKeptHiddenAndTheListIsAtLeastAsTallAsTheView) {
  PartnerScene s;
  s.Show({"a", "b", "c"}, "", "");
  RectTransform* list = s.view->Rect();
  // Three rows of 100 with their spacing and padding are shorter than the 600 view.
  EXPECT_FLOAT_EQ(list->SizeDelta().y, 600);
  EXPECT_FLOAT_EQ(list->SizeDelta().x, s.view->contentWidth);
  EXPECT_FLOAT_EQ(list->AnchoredPosition().y, -600);
  // Fewer partners hide the spare rows; the objects stay for the next list.
  s.Show({"a"}, "", "");
  ASSERT_EQ(s.view->Cells().size(), 3u);
  int shown = 0;
  for (const Ref<FriendChatScrollViewCell>& cell : s.view->Cells()) shown += cell->GetGameObject()->ActiveSelf();
  EXPECT_EQ(shown, 1);
  // Sized once after each enabling: seven rows need 100 x 7 + 10 x 6 + 2 x 5.
  s.view->GetGameObject()->SetActive(false);
  s.view->GetGameObject()->SetActive(true);
  s.Show({"a", "b", "c", "d", "e", "f", "g"}, "", "");
  EXPECT_FLOAT_EQ(list->SizeDelta().y, 770);
  s.Show({"a"}, "", "");
  EXPECT_FLOAT_EQ(list->SizeDelta().y, 770);
}

}  // namespace
}  // namespace social_test
