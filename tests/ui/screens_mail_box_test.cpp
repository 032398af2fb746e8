// The mail box through the router on the booted menus, its lists seeded in the data manager's
// caches and its reads and claims answered by a loopback server: the tab it opens on, the order
// and badges of its lists, the read and claim gates, one claim however often it is tapped, the
// retried empty reply, and a purchase's showcase.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "config/gen/Records.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/DeviceTimeZone.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/text/Localization.h"
#include "engine/text/RtlShaper.h"
#include "engine/ui/Ui.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/screens/quests/MailBox.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace CM = services_detail::CM;
namespace CE = services_detail::CE;
namespace RS = services_detail::RS;
namespace Core = Korvane::API::SharedData::Models::Core;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
using VelmorFW::EventDriven::Bind;
using RewardItems = List<Ref<CM::RewardItem>>;

DateTime Day(int day) { return DateTime(2026, 12, day, 10, 0, 0, 0, DateTimeKind::Utc); }

Ref<CM::MailReward> RewardMail(const char* id, int day, bool opened, int32_t gold) {
  auto m = New<CM::MailReward>();
  m->MailObjectID = Str(id);
  m->Title = Str("mail_reward_title");
  m->Message = Str("mail_reward_text");
  m->TimeReceiveUTC = Day(day);
  m->WasOpened = opened;
  m->Reward = NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 1, gold, gold, gold)});
  return m;
}

Ref<CM::MailNews> NewsMail(const char* id, int day, bool opened) {
  auto m = New<CM::MailNews>();
  m->MailObjectID = Str(id);
  m->Title = Str("mail_news_title");
  m->Message = Str("line one\\nline two");
  m->TimeReceiveUTC = Day(day);
  m->WasOpened = opened;
  return m;
}

struct MailSeen {
  std::vector<RewardItems> rewards;
  std::vector<Str> notes, oks;
  std::vector<std::string> showcases;
  std::vector<RewardItems> added;
  void Reward(RewardItems r, Str, bool, Str note) {
    rewards.push_back(r);
    notes.push_back(note);
  }
  void Ok(Str text) { oks.push_back(text); }
  void Weapon(Ref<CM::Weapon>, Str caption, Action) { showcases.push_back("weapon " + caption.ValueOr("")); }
  void Add(RewardItems r, bool) { added.push_back(r); }
};

std::string Json(const std::string& body) { return Gzip::Compress(body); }

class MailBox : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerCall::ResetForTests();
    d.Boot();
    d.Settle();
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    server.On("/api/mailbox/ReadMailReward/", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(Json(R"({"ReturnCode":200,"Message":null,"Data":null})"), "application/octet-stream");
    });
  }
  void TearDown() override {
    Network::SetInternetReachability(NetworkReachability::NotReachable);
    C_ApiManager::SetServerOverride("");
    C_DataManager::GetMailNewsResponseData = nullptr;
    C_DataManager::GetMailRewardsResponseData = nullptr;
    C_DataManager::GetMailPurchaseResponseData = nullptr;
  }
  void Online() {
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  void Seed(std::vector<Ref<CM::MailNews>> news, std::vector<Ref<CM::MailReward>> rewards,
            std::vector<Ref<CM::MailRewardIAP>> purchases) {
    auto n = New<RS::GetMailNewsResponseData>(NewList<Ref<CM::MailNews>>());
    for (auto& m : news) n->Mails->push_back(m);
    auto r = New<RS::GetMailRewardResponseData>(NewList<Ref<CM::MailReward>>());
    for (auto& m : rewards) r->Mails->push_back(m);
    auto p = New<RS::GetMailPurchaseResponseData>(NewList<Ref<CM::MailRewardIAP>>());
    for (auto& m : purchases) p->Mails->push_back(m);
    C_DataManager::GetMailNewsResponseData =
        New<Core::HttpResponse<Ref<RS::GetMailNewsResponseData>>>(Code::OK, Str(""), n);
    C_DataManager::GetMailRewardsResponseData =
        New<Core::HttpResponse<Ref<RS::GetMailRewardResponseData>>>(Code::OK, Str(""), r);
    C_DataManager::GetMailPurchaseResponseData =
        New<Core::HttpResponse<Ref<RS::GetMailPurchaseResponseData>>>(Code::OK, Str(""), p);
  }
  // Taps a row's button where a player sees it, through the layer's pressable paths.
  void PressOn(const Ref<Button>& button) {
    ASSERT_TRUE(button);
    for (const std::string& path : d.PressablePaths())
      if (d.Find(path) == button->GetGameObject()) {
        ASSERT_TRUE(d.Press(path)) << path;
        return;
      }
    FAIL() << "the button is not pressable: " << ::testing::PrintToString(d.PressablePaths());
  }
  Ref<C_LMailBox> Open(int32_t tab) {
    d.Command("ShowMailBox", tab);
    d.Settle();
    Ref<E_LMailBox> e = d.Layer<E_LMailBox>();
    EXPECT_TRUE(e && e->C_LMailBox);
    return e ? e->C_LMailBox : Ref<C_LMailBox>();
  }
  // The box opened on `tab` and turned to its rewards by a tap on their tab.
  Ref<C_LMailBox> OpenRewards(int32_t tab) {
    Ref<C_LMailBox> box = Open(tab);
    EXPECT_TRUE(d.Press("Tabs/RewardsToggle"));
    d.Settle();
    return box;
  }
  std::shared_ptr<MailSeen> Watch(const Ref<C_LMailBox>& box) {
    auto seen = std::make_shared<MailSeen>();
    box->SocketO->ShowPopupRewardWithContentAndNote->AddListener(Bind<&MailSeen::Reward>(seen));
    box->SocketO->ShowPopupOk->AddListener(Bind<&MailSeen::Ok>(seen));
    box->SocketO->ShowPopupBuyWeapon->AddListener(Bind<&MailSeen::Weapon>(seen));
    box->SocketO->AddItemProcess->AddListener(Bind<&MailSeen::Add>(seen));
    return seen;
  }
  size_t Requests(const std::string& path) {
    size_t n = 0;
    for (const services_test::SeenRequest& r : server.Requests()) n += r.path == path;
    return n;
  }

  services_test::LoopbackServer server;
  MenuDriver d{Packaged()};
};

// Tab 3 opens on the purchases, 1 and 2 on the news; a second Show keeps the open box and tab.
TEST_F(MailBox, OpensOnItsTabAndReopensInPlace) {
  for (int32_t tab : {1, 2, 3}) {
    SCOPED_TRACE(tab);
    Ref<C_LMailBox> box = Open(tab);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->ScrollView_MailNew->ActiveSelf(), tab != 3);
    EXPECT_FALSE(box->ScrollView_MailReward->ActiveSelf());
    EXPECT_EQ(box->ScrollView_MailPurchase->ActiveSelf(), tab == 3);
    d.Command("ShowMailBox", tab == 3 ? int32_t{1} : int32_t{3});
    d.Settle();
    EXPECT_EQ(d.Layer<E_LMailBox>()->C_LMailBox, box);
    EXPECT_EQ(box->ScrollView_MailPurchase->ActiveSelf(), tab == 3);
    size_t boxes = 0;
    for (const std::string& name : d.StackNames()) boxes += name == "E_LMailBox";
    EXPECT_EQ(boxes, 1u);
    d.Command("HideMailBox");
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LMailBox>());
    d.Stack().SetLastLayer(Str(""));
  }
}

// Unopened first, then newest first; the badge is on while a mail is unopened; a tab that came
// empty stays empty when a later notice brings mails.
TEST_F(MailBox, ListsOrderAndBadges) {
  Seed({NewsMail("n-old-open", 30, true), NewsMail("n-unread", 2, false), NewsMail("n-new-open", 31, false)},
       {RewardMail("r1", 5, true, 10)}, {});
  Ref<C_LMailBox> box = Open(1);
  ASSERT_TRUE(box);
  std::vector<std::string> order;
  for (const auto& row : box->ListMailNews) order.push_back(row->MailNews->MailObjectID.ValueOr(""));
  EXPECT_EQ(order, (std::vector<std::string>{"n-new-open", "n-unread", "n-old-open"}));
  EXPECT_EQ(box->ListMailNews[0]->ContentTxt->GetText().ValueOr(""), "line one\nline two");
  EXPECT_TRUE(box->MailNewNtfImg->ActiveSelf());
  EXPECT_FALSE(box->MailRewardNtfImg->ActiveSelf()) << "every reward mail is claimed";
  EXPECT_FALSE(box->MailPurchaseNtfImg->ActiveSelf());

  // Expanding both unread news reads them: the badge goes; the expanded row collapses the other.
  for (size_t i : {0u, 1u}) {
    box->ListMailNews[i]->ToggleClicked();
    d.Settle();
  }
  EXPECT_FALSE(box->ListMailNews[0]->isActive);
  EXPECT_TRUE(box->ListMailNews[1]->isActive);
  EXPECT_FALSE(box->MailNewNtfImg->ActiveSelf());

  ASSERT_TRUE(d.Press("Tabs/PurchaseToggle"));
  d.Settle();
  EXPECT_TRUE(box->ListMailPurchases.empty());
  auto later = New<RS::GetMailPurchaseResponseData>(NewList<Ref<CM::MailRewardIAP>>({New<CM::MailRewardIAP>()}));
  d.Router().SocketO->OnMailPurchasesResponseDataChange->Publish(
      New<Core::HttpResponse<Ref<RS::GetMailPurchaseResponseData>>>(Code::OK, Str(""), later));
  d.Settle();
  EXPECT_TRUE(box->ListMailPurchases.empty());
}

// Several mails stand one under another in their list, a closed row 150 below the one above it,
// and the box stays legible: an opened row shows its text and items and pushes the rows below it
// down, and the rows past the list's bottom are cut off by its view.
TEST_F(MailBox, SeveralMailsStandOneUnderAnotherAndStayLegible) {
  std::vector<Ref<CM::MailReward>> mails;
  for (int day = 1; day <= 7; ++day) {
    const std::string id = "r" + std::to_string(day);
    Ref<CM::MailReward> m = RewardMail(id.c_str(), day, false, 10 * day);
    // The server's mails name catalogue terms.
    m->Title = Str(day % 2 ? "reward_daily_gift" : "reward_welcome_back");
    m->Message = Str("ui_tip_4");
    mails.push_back(m);
  }
  Seed({}, mails, {});
  Ref<C_LMailBox> box = OpenRewards(2);
  ASSERT_EQ(box->ListMailRewards.size(), 7u);
  auto tops = [&] {
    std::vector<float> y;
    for (const auto& row : box->ListMailRewards) {
      const RectTransform* rt = RectTransform::Of(row->GetTransform().Get());
      y.push_back(rt->AnchoredPosition().y + rt->Height() / 2);
    }
    return y;
  };
  const GameObject& layer = *d.Layer<E_LMailBox>()->GetGameObject();
  std::vector<float> y = tops();
  for (size_t i = 1; i < y.size(); ++i) EXPECT_FLOAT_EQ(y[i - 1] - y[i], 150) << i;
  EXPECT_EQ(LayoutCheck::Run(layer, "E_LMailBox"), std::vector<std::string>{});

  PressOn(box->ListMailRewards[0]->ToggleBtn);
  d.Settle();
  ASSERT_TRUE(box->ListMailRewards[0]->isActive);
  y = tops();
  EXPECT_FLOAT_EQ(y[0] - y[1], 590 + 150 - MailScrollViewRow::kCollapsed) << "the open row pushes the next one down";
  EXPECT_TRUE(box->ListMailRewards[0]->ClaimBtn->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(LayoutCheck::Run(layer, "E_LMailBox"), std::vector<std::string>{});
}

// In a right-to-left language the rows' claim captions read shaped, once: the rows are copies of
// the layer's row templates, shaped with the layer.
TEST_F(MailBox, InARightToLeftLanguageTheClaimCaptionIsShapedOnce) {
  Seed({}, {RewardMail("open", 1, false, 10), RewardMail("later", 2, false, 20)}, {});
  struct LanguageBack {
    Str was = Localization::CurrentLanguage();
    ~LanguageBack() { Localization::SetCurrentLanguage(was); }
  } back;
  ASSERT_TRUE(Localization::SetCurrentLanguage(Str(UITextContent::kArabic)));
  Ref<C_LMailBox> box = OpenRewards(2);
  ASSERT_EQ(box->ListMailRewards.size(), 2u);
  const Str term = UITextContent::GetI2(Str("CLAIM"));
  ASSERT_TRUE(RtlShaper::IsFixed(term.ValueOr(""))) << "the catalogue's term comes shaped";
  for (const Ref<C_MailRewardScrollViewRow>& row : box->ListMailRewards) {
    SCOPED_TRACE(row->MailReward->MailObjectID.ValueOr(""));
    const Str caption = row->ClaimBtn->GetGameObject()->GetComponentInChildren<Text>(true)->GetText();
    EXPECT_EQ(caption, term) << "shaped once, not twice";
  }
}

// A row opened far down a long list scrolls the list to it, and the list stays there: the rows
// grow after the list is placed, and the list's pull toward its old bounds carries it nowhere.
// Opening the row again closes it, and the list comes back within its shorter content.
TEST_F(MailBox, ARowOpenedFarDownALongListStaysInView) {
  std::vector<Ref<CM::MailReward>> mails;
  for (int day = 1; day <= 10; ++day) mails.push_back(RewardMail(("r" + std::to_string(day)).c_str(), day, false, day));
  Seed({}, mails, {});
  Ref<C_LMailBox> box = OpenRewards(2);
  ASSERT_EQ(box->ListMailRewards.size(), 10u);
  const RectTransform* view = RectTransform::Of(box->ScrollView_MailReward->GetTransform().Get());
  // How much of the row's head (its first 132 pixels, the part a closed row shows) the view holds.
  auto headInView = [&](size_t i) {
    const auto row = RectTransform::Of(box->ListMailRewards[i]->GetTransform().Get())->WorldCorners();
    const auto frame = view->WorldCorners();
    const float top = std::min(row[1].y, frame[1].y),
                bottom = std::max(row[1].y - MailScrollViewRow::kCollapsed, frame[0].y);
    return std::max(0.0f, top - bottom);
  };
  ASSERT_EQ(headInView(7), 0.0f) << "the eighth row starts below the view";

  box->ListMailRewards[7]->ToggleClicked();
  d.Advance(3);
  ASSERT_TRUE(box->ListMailRewards[7]->isActive);
  EXPECT_FLOAT_EQ(headInView(7), MailScrollViewRow::kCollapsed);
  EXPECT_FLOAT_EQ(RectTransform::Of(box->MailRewardScrollViewRowParent->GetTransform().Get())->AnchoredPosition().y,
                  150 * 7 - 10);

  box->ListMailRewards[7]->ToggleClicked();
  d.Advance(3);
  EXPECT_FALSE(box->ListMailRewards[7]->isActive);
  const RectTransform* content = RectTransform::Of(box->MailRewardScrollViewRowParent->GetTransform().Get());
  EXPECT_NEAR(content->AnchoredPosition().y, content->Height() - view->Height(), 1)
      << "closed, the list is pulled back to its last view";
}

// Offline a claim shows the network-error notice and sends nothing; online two taps send one
// claim, the dialog shows the server's quantity and the world-rank note, and the badge goes.
TEST_F(MailBox, AClaimIsGatedAndSentOnce) {
  server.On("/api/mailbox/ClaimMailReward/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Json(R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[777]}})"),
                    "application/octet-stream");
  });
  Ref<CM::MailReward> seeded = RewardMail("season", 3, false, 50);
  seeded->Title = Str("mail_reward_season_tittle");
  Seed({}, {seeded}, {});
  Ref<C_LMailBox> box = OpenRewards(2);
  ASSERT_EQ(box->ListMailRewards.size(), 1u);
  Ref<C_MailRewardScrollViewRow> row = box->ListMailRewards[0];
  auto seen = Watch(box);
  EXPECT_TRUE(box->MailRewardNtfImg->ActiveSelf());

  row->ClaimClicked();
  d.Settle();
  ASSERT_EQ(seen->oks.size(), 1u);
  EXPECT_EQ(seen->oks[0], PopupContent::code_PopupContent_NetworkError_new());
  EXPECT_EQ(Requests("/api/mailbox/ClaimMailReward/"), 0u);
  ASSERT_EQ(d.Top(), "E_LPopupOk");
  ASSERT_TRUE(d.Press("btn_Ok"));
  d.Settle();

  Online();
  PressOn(row->ToggleBtn);
  d.Settle();
  EXPECT_TRUE(row->MailReward->WasRead);
  EXPECT_TRUE(box->MailRewardNtfImg->ActiveSelf()) << "reading does not clear the badge";
  PressOn(row->ClaimBtn);
  EXPECT_TRUE(ServerCall::InFlight(row.Get(), "ClaimMailRewards")) << "the press sends the claim";
  row->ClaimClicked();  // a second tap before the answer sends nothing
  d.Settle();
  row->ClaimClicked();
  d.Settle();
  EXPECT_EQ(Requests("/api/mailbox/ClaimMailReward/"), 1u);
  ASSERT_EQ(seen->rewards.size(), 1u);
  EXPECT_EQ(seen->rewards[0]->front()->Quantity, 777);
  EXPECT_EQ(seen->notes[0], PopupContent::reward_world_rank());
  EXPECT_FALSE(row->ClaimBtn->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(row->ObjDone->ActiveSelf());
  Ref<Text> done = row->ObjDone->GetComponentInChildren<Text>();
  ASSERT_TRUE(done) << "the done mark says what it marks";
  EXPECT_EQ(done->VisibleText(), "Claimed");
  EXPECT_FALSE(box->MailRewardNtfImg->ActiveSelf());
}

// A claimed season mail's dialog names the board it ranked on, the world's or the country's;
// any other mail's dialog has no note.
TEST_F(MailBox, ASeasonClaimNamesItsBoard) {
  server.On("/api/mailbox/ClaimMailReward/", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Json(R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[9]}})"),
                    "application/octet-stream");
  });
  const struct {
    const char* id;
    const char* title;
    Str note;
  } cases[] = {{"world", "mail_reward_season_tittle", PopupContent::reward_world_rank()},
               {"country", "mail_reward_season_country_title", PopupContent::reward_country_rank()},
               {"plain", "mail_reward_title", Str("")}};
  ASSERT_NE(PopupContent::reward_world_rank(), PopupContent::reward_country_rank());
  std::vector<Ref<CM::MailReward>> mails;
  for (const auto& c : cases) {
    mails.push_back(RewardMail(c.id, 3, false, 9));
    mails.back()->Title = Str(c.title);
  }
  Seed({}, mails, {});
  Online();
  Ref<C_LMailBox> box = OpenRewards(2);
  ASSERT_EQ(box->ListMailRewards.size(), 3u);
  auto seen = Watch(box);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const size_t before = seen->notes.size();
    for (const Ref<C_MailRewardScrollViewRow>& row : box->ListMailRewards)
      if (row->MailReward->MailObjectID == Str(c.id)) row->ClaimClicked();
    d.Settle();
    ASSERT_EQ(seen->notes.size(), before + 1);
    EXPECT_EQ(seen->notes.back(), c.note);
  }
}

// An empty reply is retried once; the retry's answer claims the mail and shows one dialog.
TEST_F(MailBox, AnEmptyReplyIsRetriedOnceAndShownAsClaimed) {
  // Counted on the server's threads only; the test reads the recorded requests.
  auto answered = std::make_shared<std::atomic<int>>(0);
  server.On("/api/mailbox/ClaimMailReward/", [answered](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    if ((*answered)++ == 0) return;
    res.set_content(Json(R"({"ReturnCode":200,"Message":null,"Data":{"QuantityReward":[5]}})"),
                    "application/octet-stream");
  });
  Seed({}, {RewardMail("m", 3, false, 5)}, {});
  Online();
  Ref<C_LMailBox> box = OpenRewards(1);
  ASSERT_EQ(box->ListMailRewards.size(), 1u);
  auto seen = Watch(box);
  box->ListMailRewards[0]->ClaimClicked();
  d.Settle();
  EXPECT_EQ(Requests("/api/mailbox/ClaimMailReward/"), 2u);
  EXPECT_EQ(seen->rewards.size(), 1u);
  EXPECT_TRUE(box->ListMailRewards[0]->ObjDone->ActiveSelf());
}

// A purchase of one weapon adds it and shows its showcase with its Close caption; a refused purchase claim
// leaves the mail claimable.
TEST_F(MailBox, APurchaseShowsItsWeaponOrStaysClaimableWhenRefused) {
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
  ASSERT_TRUE(config && config->Weapons && !config->Weapons->empty());
  const int32_t weapon = config->Weapons->front()->Id;
  // The answer's code is captured by value and changed by registering the script again, so the
  // server's threads share nothing with the test body.
  auto answerClaimsWith = [this](int code) {
    server.On("/api/mailbox/ClaimMailPurchase/", [code](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content(
          Json(R"({"ReturnCode":)" + std::to_string(code) + R"(,"Message":null,"Data":{"QuantityReward":[1]}})"),
          "application/octet-stream");
    });
  };
  answerClaimsWith(650);
  auto mail = New<CM::MailRewardIAP>();
  mail->MailObjectID = Str("p1");
  mail->Title = Str("Purchase Successful!");
  mail->Message = Str("Thank you for your purchase, you can claim all your items here!");
  mail->Reward = NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Weapon, weapon, 1, 1, 1)});
  Seed({}, {}, {mail});
  Online();
  Ref<C_LMailBox> box = Open(3);
  ASSERT_EQ(box->ListMailPurchases.size(), 1u);
  Ref<C_MailPurchaseScrollViewRow> row = box->ListMailPurchases[0];
  auto seen = Watch(box);
  row->ClaimClicked();
  d.Settle();
  EXPECT_TRUE(row->ClaimBtn->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(row->MailReward->WasOpened);
  EXPECT_TRUE(seen->showcases.empty());
  EXPECT_FALSE(seen->oks.empty()) << "the refusal is shown";

  answerClaimsWith(200);
  row->ClaimClicked();
  d.Settle();
  EXPECT_EQ(seen->showcases, (std::vector<std::string>{"weapon ui_close"}));
  ASSERT_EQ(seen->added.size(), 1u);
  EXPECT_EQ(seen->added[0]->front()->ItemId, weapon);
  EXPECT_TRUE(row->ObjDone->ActiveSelf());
  EXPECT_FALSE(box->MailPurchaseNtfImg->ActiveSelf());
}

TEST(MailBoxOrder, UnopenedFirstThenNewestKeepingTies) {
  std::vector<Ref<CM::MailReward>> mails = {RewardMail("a", 1, true, 1), RewardMail("b", 2, false, 1),
                                            RewardMail("c", 9, true, 1), RewardMail("d", 2, false, 1),
                                            RewardMail("e", 1, false, 1)};
  C_LMailBox::SortDescending(mails);
  std::string order;
  for (const auto& m : mails) order += m->MailObjectID.ValueOr("");
  EXPECT_EQ(order, "bdeca");
}

// A receive time (and a winner's time on the slot machine's board) is a server instant shown on
// the device's clock, across a day's end too.
TEST(MailTime, TheServersInstantIsShownOnTheDevicesClock) {
  struct Row {
    int64_t offsetHours;
    const char* shown;
  };
  const Row rows[] = {{0, "03/14/2026 23:30:05"}, {2, "03/15/2026 01:30:05"}, {-5, "03/14/2026 18:30:05"}};
  const DateTime utc(2026, 3, 14, 23, 30, 5, 0, DateTimeKind::Utc);
  for (const Row& r : rows) {
    DeviceTimeZone::SetUtcOffset(TimeSpan::FromHours(static_cast<double>(r.offsetHours)));
    EXPECT_EQ(MailTimeText(utc), r.shown) << r.offsetHours;
  }
  DeviceTimeZone::UseProcessZone();
}

}  // namespace
}  // namespace ui_test
