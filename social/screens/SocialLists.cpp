#include "social/screens/SocialLists.h"

#include <algorithm>
#include <cstdlib>

#include "config/gen/api.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/ApiEnvelopes.h"
#include "ui/texts/UITextContent.h"

namespace social_screens {

std::string Plain(const Str& s) { return s.ValueOr(""); }

LeaderBoardCellDto RowOf(const Player& p, int32_t i) {
  LeaderBoardCellDto r;
  r.Index = i + 1;
  if (!p) return r;
  r.AvatarUrl = p->AvatarURL;
  r.Name = p->DisplayName;
  r.Region = p->CountryName;
  r.RankPoint = Str(std::to_string(p->RankPoint));
  r.Level = Str(std::to_string(p->Level));
  r.AccountId = p->AccountId;
  r.State = p->State;
  r.AvatarId = p->AvatarId;
  r.BorderId = p->BorderId;
  return r;
}

namespace {
int32_t Number(const Str& s) {
  try {
    return std::stoi(Plain(s));
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

Player PlayerOf(const LeaderBoardCellDto& row) {
  Player p = New<CM::PlayerInfoLeaderboard>();
  p->DisplayName = row.Name;
  p->AvatarURL = row.AvatarUrl;
  p->CountryName = row.Region;
  p->RankPoint = Number(row.RankPoint);
  p->Level = Number(row.Level);
  p->Rank = row.Index;
  p->AccountId = row.AccountId;
  p->State = row.State;
  p->AvatarId = row.AvatarId;
  p->BorderId = row.BorderId;
  return p;
}

bool OnlineThenName(bool aOnline, const Str& aName, bool bOnline, const Str& bName) {
  if (aOnline != bOnline) return aOnline;
  return Plain(aName) < Plain(bName);
}

void SortPlayers(Players& players) {
  if (!players) return;
  std::stable_sort(players->begin(), players->end(), [](const Player& a, const Player& b) {
    if (!a || !b) return static_cast<bool>(a) && !b;
    return OnlineThenName(a->Online, a->DisplayName, b->Online, b->DisplayName);
  });
}

void SortRows(std::vector<LeaderBoardCellDto>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const LeaderBoardCellDto& a, const LeaderBoardCellDto& b) {
    return OnlineThenName(a.IsOnline, a.Name, b.IsOnline, b.Name);
  });
}

void ByRankPoints(Players& players) {
  if (!players) return;
  std::stable_sort(players->begin(), players->end(), [](const Player& a, const Player& b) {
    return (a ? a->RankPoint : INT32_MIN) > (b ? b->RankPoint : INT32_MIN);
  });
}

bool Contains(const Players& players, const Str& accountId) { return static_cast<bool>(Find(players, accountId)); }

Player Find(const Players& players, const Str& accountId) {
  if (!players) return nullptr;
  for (const Player& p : *players)
    if (p && Plain(p->AccountId) == Plain(accountId)) return p;
  return nullptr;
}

Str DuoRefusal(const CM::DuoConfig& duo, const CM::PlayerInfoLeaderboard& mate, const CM::AccountInfo* me,
               bool checkMyLevel) {
  if (mate.Level < duo.LevelRequire)
    return UITextContent::StringFormat(UITextContent::RequiresLevel(), {mate.DisplayName, duo.LevelRequire});
  if (!me) return Str("");
  if (checkMyLevel && me->Level < duo.LevelRequire)
    return UITextContent::StringFormat(UITextContent::RequiresLevel(), {me->NickName, duo.LevelRequire});
  const int64_t mine = me->Rank ? me->Rank->RankPoint : 0;
  if (duo.RankpointRange != 0 && std::llabs(mine - static_cast<int64_t>(mate.RankPoint)) > duo.RankpointRange)
    return UITextContent::StringFormat(UITextContent::WarningRankDiff(), {duo.RankpointRange});
  return Str("");
}

namespace {
// The hub's mode numbers a team start can be in.
constexpr int32_t kTeamDeathMatchPVP = 4;
constexpr int32_t kSoloWithFriend = 3;
}  // namespace

int32_t ModeLevelRequire(int32_t mode) {
  if (mode == kTeamDeathMatchPVP) {
    Ref<CM::DuoConfig> duo = ConfigDataHelper::GetDuoConfig();
    if (duo && duo->Enable) return duo->LevelRequire;
  } else if (mode == kSoloWithFriend) {
    Ref<CM::SoloConfig> solo = ConfigDataHelper::GetSoloConfig();
    if (solo && solo->ModeConfig && solo->ModeConfig->Enable) return solo->ModeConfig->LevelRequire;
  }
  return 100;
}

Str ModeName(int32_t mode) {
  switch (mode) {
    case kTeamDeathMatchPVP:
      return UITextContent::InviteToLobby();
    case kSoloWithFriend:
      return UITextContent::SoloWithFriend();
    default:
      return Str("");
  }
}

// ---- controls ----

Ref<GameObject> AddGroup(const Ref<GameObject>& parent, const std::string& name) {
  return RectTransform::Create(name, parent->GetTransform());
}

Ref<::Text> AddLabel(const Ref<GameObject>& parent, const std::string& name, const Str& text, bool playerText) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  Ref<::Text> t = g->AddComponent<::Text>();
  t->supportRichText = !playerText;
  t->SetText(text);
  return t;
}

Ref<Toggle> AddToggle(const Ref<GameObject>& parent, const std::string& name, const Str& caption,
                      const Ref<ToggleGroup>& group) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  g->AddComponent<Image>();
  Ref<Toggle> toggle = g->AddComponent<Toggle>();
  if (group) toggle->SetGroup(group.Get());
  if (!caption.IsNullOrEmpty()) AddLabel(g, "Text", caption, false);
  return toggle;
}

Ref<InputField> AddInput(const Ref<GameObject>& parent, const std::string& name) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  g->AddComponent<Image>();
  Ref<InputField> input = g->AddComponent<InputField>();
  input->textComponent = AddLabel(g, "Text", Str(""), true);
  input->placeholder = AddLabel(g, "Placeholder", Str(""), false);
  return input;
}

// ---- rows ----

// One row object and the record it shows; its buttons call the list's callbacks.
class PlayerRowCell : public Component {
 public:
  LeaderBoardCellDto data;
  std::weak_ptr<LeaderBoardScrollViewContext> context;

  void Pressed() {
    if (auto c = context.lock(); c && c->OnViewProfile) c->OnViewProfile(PlayerOf(data), Vector3{});
  }
  void Accept() { Add(CE::FriendType::Acept); }
  void AddOrAccept() { Add(data.State == CE::FriendType::Request ? CE::FriendType::Acept : CE::FriendType::Pending); }
  void Cancel() {
    auto c = context.lock();
    if (!c || !c->OnUnFriend) return;
    auto req = New<RQ::UnFriendRequestData>();
    req->FriendID = data.AccountId;
    c->OnUnFriend(req);
  }
  void Chat() {
    if (auto c = context.lock(); c && c->OnChatWithFriend) c->OnChatWithFriend(data.AccountId);
  }

 private:
  void Add(CE::FriendType state) {
    auto c = context.lock();
    if (!c || !c->OnAddFriend) return;
    auto req = New<RQ::AddFriendRequestData>();
    req->FriendID = data.AccountId;
    req->State = state;
    c->OnAddFriend(req);
  }
};

struct PlayerRows::Cell {
  Ref<GameObject> root;
  Ref<PlayerRowCell> cell;
  Ref<::Text> index, name, level, rankPoint, gold;
  Ref<GameObject> online, ntf, medal, right, add, waiting, chat;
};

namespace {
Ref<GameObject> RowButton(const Ref<GameObject>& parent, const std::string& name, const Str& caption,
                          UiCall<> onClick) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  g->AddComponent<Image>();
  Ref<Button> b = g->AddComponent<Button>();
  AddLabel(g, "Text", caption, false);
  b->onClick.AddListener(std::move(onClick));
  return g;
}
}  // namespace

void PlayerRows::Show(const std::vector<LeaderBoardCellDto>& rows,
                      const std::shared_ptr<LeaderBoardScrollViewContext>& context, bool buttons) {
  if (!container_ || container_->IsDestroyed()) return;
  rows_.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), kMaxRows)));
  while (cells_.size() < rows_.size()) {
    auto c = std::make_shared<Cell>();
    const size_t i = cells_.size();
    c->root = RectTransform::Create("Row" + std::to_string(i), container_->GetTransform());
    c->root->AddComponent<Image>();
    c->cell = c->root->AddComponent<PlayerRowCell>();
    c->root->AddComponent<Button>()->onClick.AddListener(UiCall<>::Bind<&PlayerRowCell::Pressed>(c->cell));
    c->index = AddLabel(c->root, "Index", Str(""), false);
    c->name = AddLabel(c->root, "Name", Str(""), true);
    c->level = AddLabel(c->root, "Level", Str(""), false);
    c->rankPoint = AddLabel(c->root, "RankPoint", Str(""), false);
    c->gold = AddLabel(c->root, "Gold", Str(""), false);
    c->online = AddLabel(c->root, "Online", UITextContent::Online(), false)->GetGameObject();
    c->ntf = AddGroup(c->root, "Ntf");
    c->medal = AddGroup(c->root, "Medal");
    if (buttons) {
      c->right = AddGroup(c->root, "RightButton");
      RowButton(c->right, "Accept", Str("Accept"), UiCall<>::Bind<&PlayerRowCell::Accept>(c->cell));
      RowButton(c->right, "Cancel", Str("Cancel"), UiCall<>::Bind<&PlayerRowCell::Cancel>(c->cell));
      c->add = RowButton(c->root, "Add", Str("+"), UiCall<>::Bind<&PlayerRowCell::AddOrAccept>(c->cell));
      c->waiting = AddGroup(c->root, "Waiting");
      c->chat = RowButton(c->root, "Chat", Str("Chat"), UiCall<>::Bind<&PlayerRowCell::Chat>(c->cell));
    }
    cells_.push_back(c);
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    const auto& c = cells_[i];
    const bool on = i < rows_.size();
    c->root->SetActive(on);
    if (!on) continue;
    const LeaderBoardCellDto& r = rows_[i];
    c->cell->data = r;
    c->cell->context = context;
    c->index->SetText(Str(std::to_string(r.Index)));
    c->index->GetGameObject()->SetActive(!(r.indexSprite && r.Index < 4));
    c->medal->SetActive(r.indexSprite && r.Index < 4);
    c->name->SetText(r.Name);
    c->level->SetText(r.Level);
    c->rankPoint->SetText(r.RankPoint);
    c->gold->SetText(r.Gold != 0 ? Str(std::to_string(r.Gold)) : Str(""));
    c->online->SetActive(r.IsOnline);
    c->ntf->SetActive(r.Ntf);
    if (!buttons || !c->right) continue;
    // The friend buttons that fit the tab (1 all friends, 2 requests, 0 the others) and the relation.
    using FT = CE::FriendType;
    const bool chat = r.Tab == 1 && r.State == FT::Acept;
    const bool add = r.Tab == 0 && (r.State == FT::None || r.State == FT::Request);
    const bool waiting = r.Tab == 0 && r.State == FT::Pending;
    c->chat->SetActive(chat);
    c->add->SetActive(add);
    c->waiting->SetActive(waiting);
    c->right->SetActive(!chat && !add && !waiting && r.State == FT::Request);
  }
  shown_ = rows_.size();
}

}  // namespace social_screens
