/*
 * Turns player records into list rows and back, orders and searches both forms, decides whether a
 * team invitation must be refused, and builds the small controls that screen templates are put
 * together from. A record goes through `RowOf` to be drawn, and `PlayerOf` rebuilds one from the
 * row's fields when a row has to be handed on. Both sorts share `OnlineThenName`, and texts go
 * through `Plain` before being compared or parsed, so a null string acts as an empty one. The
 * functions keep no state between calls; the sorts change the caller's list in place.
 */
#include "social/screens/SocialLists.h"

#include <algorithm>
#include <cstdlib>

#include "config/gen/api.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/ApiEnvelopes.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace social_screens {

std::string Plain(const Str& s) { return s.ValueOr(""); }

// A null player still yields a numbered row with the other fields at their defaults, so the row
// count matches the list. Position 0 gives Index 1.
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
// Null, empty, non-numeric and out-of-range texts all make `stoi` throw and give 0. Parsing stops
// at the first non-digit, so "12a" gives 12.
int32_t Number(const Str& s) {
  try {
    return std::stoi(Plain(s));
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

// `Rank` comes from the row's place in its list: position 4 became Index 5, so Rank is 5. Presence
// is not carried back, so `Online` must not be read from the result as the row's `IsOnline`.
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

Vector3 ViewportOf(Vector3 screen) {
  if (Ref<Camera> camera = Camera::Main()) return camera->ScreenToViewportPoint(screen);
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // Without a main camera the pixels are divided by the screen size: x 480 on a 1920 wide screen
  // gives 0.25. A zero dimension gives 0 instead of a division by zero, and z passes through.
  return {w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z};
}

bool OnlineThenName(bool aOnline, const Str& aName, bool bOnline, const Str& bName) {
  if (aOnline != bOnline) return aOnline;
  // Names compare byte by byte, so case matters: "Zed" comes before "adam". A null name sorts
  // first within its presence group.
  return Plain(aName) < Plain(bName);
}

void SortPlayers(Players& players) {
  if (!players) return;
  std::stable_sort(players->begin(), players->end(), [](const Player& a, const Player& b) {
    // Null entries go to the end. Two nulls compare false both ways, which keeps the strict
    // ordering `stable_sort` requires and avoids dereferencing them.
    if (!a || !b) return static_cast<bool>(a) && !b;
    return OnlineThenName(a->Online, a->DisplayName, b->Online, b->DisplayName);
  });
}

// `RowOf` leaves `IsOnline` false, so presence must be filled in before this call; otherwise the
// rows are ordered by name alone.
void SortRows(std::vector<LeaderBoardCellDto>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const LeaderBoardCellDto& a, const LeaderBoardCellDto& b) {
    return OnlineThenName(a.IsOnline, a.Name, b.IsOnline, b.Name);
  });
}

void ByRankPoints(Players& players) {
  if (!players) return;
  std::stable_sort(players->begin(), players->end(), [](const Player& a, const Player& b) {
    // A null entry counts as the lowest possible score, so it sinks to the end without being
    // dereferenced.
    return (a ? a->RankPoint : INT32_MIN) > (b ? b->RankPoint : INT32_MIN);
  });
}

bool Contains(const Players& players, const Str& accountId) { return static_cast<bool>(Find(players, accountId)); }

// Linear search that skips null entries and returns the first match, or null. The result is the
// list's own record, not a copy.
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
  // With the player's own account unknown, only the mate's level has been judged and the
  // invitation is not refused.
  if (!me) return Str("");
  if (checkMyLevel && me->Level < duo.LevelRequire)
    return UITextContent::StringFormat(UITextContent::RequiresLevel(), {me->NickName, duo.LevelRequire});
  // A missing rank counts as 0 points. The 64-bit type keeps the subtraction below from
  // overflowing.
  const int64_t mine = me->Rank ? me->Rank->RankPoint : 0;
  // The limit itself is allowed: with a range of 200, 1500 against 1700 passes and 1500 against
  // 1701 is refused.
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
  // Reached by every other mode, and by the two above when their configuration is missing or
  // switched off.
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
  // A null or empty caption creates no label object at all.
  if (!caption.IsNullOrEmpty()) {
    // The caption fills the toggle, centred.
    Ref<::Text> label = AddLabel(g, "Text", caption, false);
    RectTransform::Of(label->GetTransform().Get())->Stretch();
    LayerTemplates::Style(label, 24, Color::White());
  }
  LayerTemplates::MarkChosen(toggle);
  return toggle;
}

Ref<Scrollbar> AddEdgeScrollbar(const Ref<GameObject>& view) {
  Ref<GameObject> bar = AddGroup(view, "Scrollbar");
  RectTransform* barRect = RectTransform::Of(bar->GetTransform().Get());
  barRect->SetAnchors({1, 0}, {1, 1});
  // The pivot on the right edge makes the width grow inward: in a view 600 wide the bar covers 584
  // to 600.
  barRect->SetPivot({1, 0.5f});
  barRect->SetSizeDelta({16, 0});
  barRect->SetAnchoredPosition({0, 0});
  bar->AddComponent<Image>()->color = Color(0.3f, 0.33f, 0.4f, 1);
  return bar->AddComponent<Scrollbar>();
}

Ref<InputField> AddInput(const Ref<GameObject>& parent, const std::string& name) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  g->AddComponent<Image>();
  Ref<InputField> input = g->AddComponent<InputField>();
  // Typed text is created with rich text off, so markup someone types shows literally; the
  // placeholder keeps it on.
  input->textComponent = AddLabel(g, "Text", Str(""), true);
  input->placeholder = AddLabel(g, "Placeholder", Str(""), false);
  // What is typed (or the hint) fills the field, inset from its edges, from the left.
  for (const Ref<::Text>& typed : {input->textComponent, input->placeholder}) {
    RectTransform* rt = RectTransform::Of(typed->GetTransform().Get());
    rt->Stretch();
    rt->SetOffsetMin({12, 0});
    // The right inset is negative because it is measured from the right edge: a field 300 wide
    // leaves 276 for text.
    rt->SetOffsetMax({-12, 0});
    typed->alignment = TextAnchor::MiddleLeft;
  }
  return input;
}

}  // namespace social_screens
