/*
 * Queues battle medals, tallies their worth, shows them as fading labels, and turns the battle's
 * running scores into closing cash, experience and rank figures. A medal given to ShowMedal is
 * tallied by AddScore at once, then waits in queue_ until Update passes it to Show, which takes a
 * label from the object pool. Animate slides and fades the labels, and Hide returns them to the
 * pool. The column and label templates arrive through TakeColumn, called by CreateColumn or by
 * FindColumn in Start. GetBattleScore is the base of the kill cash, the level cash and the
 * experience earned in rank mode.
 */
#include "battle/flow/UIBattleMedalManager.h"

#include <algorithm>
#include <cmath>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/KillMarkNotice.h"
#include "battle/flow/MedalItem.h"
#include "battle/pool/ObjectPool.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Canvas.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {

Ref<ExtendedPlayerData> Player() { return Config::PlayerData; }
// False for every mode while there is no player data, so Tutorial and Rank can both be false.
bool IsMode(E::ModeType mode) {
  Ref<ExtendedPlayerData> p = Player();
  return p && p->ModeType == mode;
}
bool Tutorial() { return IsMode(E::ModeType::Tutorial); }
bool Rank() { return IsMode(E::ModeType::RankShoreHoldSolo); }
int32_t Trunc(float v) { return TruncToInt32(v); }
// The factor a in rank mode when it is set, b otherwise.
float RankPick(float a, float b) { return Rank() && a != 0 ? a : b; }
Ref<M::ScaleFactor> Factors() {
  Ref<M::BattleConfig> battle = ConfigDataHelper::GetBattleConfig();
  return battle->PVEConfig->ShoreHoldScaleFactor;
}
// The QuantityMin of the first tutorial battle reward of the type (and item, when given).
int32_t TutorialReward(E::RewardType type, int32_t itemId) {
  // The first match wins, and a negative itemId accepts any item. A missing list, no match and an
  // exception while reading all end as 0.
  try {
    List<Ref<M::RewardItem>> rewards = ConfigDataHelper::GetTutorialBattleReward();
    if (rewards)
      for (const Ref<M::RewardItem>& r : *rewards)
        if (r && r->RewardType == type && (itemId < 0 || r->ItemId == itemId)) return r->QuantityMin;
  } catch (const std::exception&) {
  }
  return 0;
}
Ref<Netwrok::GameClient> Client() { return Netwrok::GameClient::Instance(); }
// The kind's enumeration name; a number outside the enumeration by its value.
std::string KindName(E::MedalType t) {
  // The name is also the tail of the catalogue key in Show, so renaming a member of the
  // enumeration changes which term is found.
  for (const ser::EnumMember& m : ser::EnumInfo<E::MedalType>::members)
    if (m.value == static_cast<int64_t>(t)) return m.name;
  return std::to_string(static_cast<int>(t));
}
// Works byte by byte on a to z only. Other bytes pass unchanged, which keeps multi-byte UTF-8 text
// intact but leaves accented letters in lower case.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
void Write(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// 0 when there are no current counts or they are not kept, which makes GetRankTimePlay 0 as well.
int32_t TimePlayed() {
  std::shared_ptr<BattleCounts> stats = BattleCounts::Current();
  return stats && stats->Kept() ? stats->GetTimePlayed() : 0;
}
}  // namespace

// Searches the scene while nothing is cached, so a caller that comes before Awake can still find
// the manager. The result is null when the search finds none.
Ref<UIBattleMedalManager> UIBattleMedalManager::Instance() {
  if (!_instance) _instance = FindObjectOfType<UIBattleMedalManager>();
  return _instance;
}

void UIBattleMedalManager::Awake() {
  _instance = GetComponent<UIBattleMedalManager>();
  BATTLESCORE = InGameContent::BATTLESCORE();
  CASH = InGameContent::CASH();
  EXP = InGameContent::EXP();
}

void UIBattleMedalManager::OnDestroy() {
  // Clears the shared pointer only when it still names this object, so a successor that has
  // already registered itself in Awake is not lost.
  if (_instance.Get() == this) _instance = nullptr;
}

// Each enabling starts a new tally: medals still waiting are dropped, and the cash and experience
// totals return to 0. The list is replaced rather than emptied, so a caller that copied the handle
// from myMedals() keeps the old tally.
void UIBattleMedalManager::OnEnable() {
  myMedals_ = NewList<Ref<D_Medal>>();
  queue_.clear();
  totalBonusCash = totalBonusHealthKit = totalBonusFinder = totalBonusBadage = totalBonusRocket = totalBonusGrenade =
      totalBonusExp = 0;
  LinkKillMarks(true);
}

void UIBattleMedalManager::OnDisable() { LinkKillMarks(false); }

// May be called repeatedly: a request that matches killMarksLinked_ does nothing. With no current
// notice the flag keeps its value, so a link that came too early in OnEnable gets a second chance
// in Start.
void UIBattleMedalManager::LinkKillMarks(bool link) {
  if (link == killMarksLinked_) return;
  std::shared_ptr<KillMarkNotice> notice = KillMarkNotice::Current();
  if (!notice) return;
  auto listener = VelmorFW::EventDriven::Bind<&UIBattleMedalManager::OnKillMarkShow>(this);
  // Linking sets the flag only when Link reports success, whereas unlinking clears it whatever
  // Link returns.
  if (notice->Link(listener, link) || !link) killMarksLinked_ = link;
}

void UIBattleMedalManager::Start() {
  // The battle screen, and with it the kill-mark queue and the medal canvas, is made after this
  // manager was enabled.
  LinkKillMarks(true);
  // Must come before WarmUpPool, which needs the three label templates that TakeColumn creates.
  FindColumn();
  Ref<ExtendedPlayerData> p = Player();
  if (p) {
    if (p->IsShoreHoldRankMode()) {
      // The map identifier is the score with a final 9: a score of 3 gives 39, and GetBattleScore
      // then multiplies by 39 + 1 = 40.
      ShoreHoldId = p->CurrentRankShoreHoldScore * 10 + 9;
      CurrentZDScore = p->CurrentRankShoreHoldScore;
    } else {
      if (Ref<Netwrok::GameClient> client = Client()) ShoreHoldId = client->GetShoreHoldId();
      CurrentZDScore = p->CurrentShoreHoldScore;
    }
    AccountLevel = p->AccountLevel;
  }
  try {
    WarmUpPool();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Medal labels: the pool warm-up failed: ") + e.what());
  }
}

// All the labels, up to nine, are taken out before the first goes back. Returning each one at once
// would let the pool hand the same object out again instead of making the next.
void UIBattleMedalManager::WarmUpPool() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool) return;
  std::vector<Ref<GameObject>> taken;
  const std::pair<Ref<GameObject>, int> counts[] = {{MedalPrefab, 5}, {QuestPointPrefab, 2}, {QuestCompletePrefab, 2}};
  for (const auto& [prefab, count] : counts)
    for (int i = 0; prefab && i < count; ++i)
      if (Ref<GameObject> obj = pool->PopFromPool(prefab, false, true, GetTransform())) taken.push_back(obj);
  for (Ref<GameObject>& obj : taken) pool->PushToPool(obj);
}

// ---- medals

void UIBattleMedalManager::ShowMedal(MedalType t, const Str& content, const Ref<Transform>& parent) {
  MedalUIData medal;
  medal.Medal = t;
  medal.SubMessageContent = content;
  medal.Parent = parent;
  ShowMedal(medal);
}

void UIBattleMedalManager::ShowMedal(const MedalUIData& t) { Enqueue(t); }

void UIBattleMedalManager::Enqueue(const MedalUIData& medal) {
  // A medal earns its worth when it is handed in: the battle may end while it still waits for its
  // turn in the column, and its cash and experience must be in the result all the same.
  Queued queued{medal, nullptr, 0};
  // The record and bonus score stay with the queued entry, so SecondLine can print the worth later
  // without tallying the medal again.
  queued.record = AddScore(medal, queued.bonusSc);
  if (ShowDebug) Debug::Log("<color=green>Enqueue Showing medal " + KindName(medal.Medal) + "</color>");
  queue_.push_back(std::move(queued));
}

// With showMedal false the medal still counts in the tally and the totals, but no label is queued
// and the computed bonus score is dropped.
void UIBattleMedalManager::ShowMedal(MedalType t, bool showMedal, float bonusScore, int32_t bonusAppendScore,
                                     int32_t bonusAppendCash, int32_t bonusAppendExp, const Str& content) {
  MedalUIData medal{t, bonusScore, bonusAppendScore, bonusAppendCash, bonusAppendExp, content, "", nullptr};
  if (showMedal) {
    Enqueue(medal);
    return;
  }
  int32_t bonus = 0;
  AddScore(medal, bonus);
}

// Keeps one record per kind in myMedals_: the first medal of a kind adds a copy with Count 1,
// later ones raise that Count. The returned record is the tally's own, so its Count can still grow
// while the medal waits. A kind absent from the configuration gives null and a bonus score of 0,
// yet its cash and experience are still added.
Ref<M::D_Medal> UIBattleMedalManager::AddScore(const MedalUIData& medalUIData, int32_t& bonusSc) {
  bonusSc = 0;
  Ref<D_Medal> record;
  for (const Ref<D_Medal>& m : *myMedals_)
    if (m && m->Id == static_cast<uint8_t>(medalUIData.Medal)) {
      record = m;
      break;
    }
  if (record) {
    ++record->Count;
  } else if (Ref<D_Medal> configured = GetMedal(medalUIData.Medal)) {
    // A copy of this battle's own: the tally must not write into the shared configuration.
    record = New<D_Medal>(configured->Id, configured->IconName, configured->BonusBattleScore, configured->BonusCash,
                          configured->BonusGoldDust, configured->BonusEXP, 1);
    myMedals_->push_back(record);
  }
  // The multiplied part is cut to a whole number before the fixed part is added: a configured
  // score of 50, a multiplier of 0.5 and 5 appended give 5 + 25 = 30. SecondLine adds the
  // configured 50 on top and prints +80.
  if (record)
    bonusSc = medalUIData.BonusAppendScore +
              Trunc(medalUIData.BonusMultipleScore * static_cast<float>(record->BonusBattleScore));
  if (medalUIData.BonusAppendCash > 0) {
    totalBonusCash += medalUIData.BonusAppendCash;
    // The same amount comes off the player's FarmCash, on the side that matches the current mode.
    // Zero and negative amounts change neither that nor the total.
    if (Ref<ExtendedPlayerData> p = Player(); p && p->FarmCash) {
      if (p->IsPVEMode())
        p->FarmCash->PVE -= medalUIData.BonusAppendCash;
      else
        p->FarmCash->PVP -= medalUIData.BonusAppendCash;
    }
  }
  if (medalUIData.BonusAppendExp > 0) totalBonusExp += medalUIData.BonusAppendExp;
  return record;
}

// Returns the shared configuration's own record, so callers must not write to it. Null stands
// alike for a missing configuration, a failed read and an unlisted kind.
Ref<M::D_Medal> UIBattleMedalManager::GetMedal(MedalType t) {
  Ref<M::MedalConfig> config;
  try {
    config = ConfigDataHelper::GetMedalConfig();
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!config || !config->medalConfig) return nullptr;
  for (const Ref<D_Medal>& m : *config->medalConfig)
    if (m && m->Id == static_cast<uint8_t>(t)) return m;
  return nullptr;
}

void UIBattleMedalManager::Update() {
  // At most one medal starts per step, and only while at most two labels stand in the main
  // column, so it never holds more than three.
  if (!IsPlay && !queue_.empty()) {
    float now = Time::TimeSinceStart();
    // lastTimeQueue_ begins far in the past, so the first medal needs no wait; later starts are
    // more than queueStep (0.5) seconds apart. Quest medals pass the same gate, so a full main
    // column holds them back too.
    if (now > lastTimeQueue_ + queueStep && showingMedalsPrefab.size() <= 2) {
      Queued head = std::move(queue_.front());
      queue_.pop_front();
      Show(head);
      lastTimeQueue_ = now;
    }
  }
  // While IsPlay is set the main column stands still and the queue waits, but the quest column
  // keeps moving.
  if (!IsPlay) Animate(showingMedalsPrefab, uiMedalsPrefab, ElementSize);
  Animate(showingQuestMedalsPrefab, uiQuestMedalsPrefab, QuestElementSize);
}

// The kind picks the template and Parent picks the column, as two separate choices: a QuestPoint
// medal without a parent enters the main column with its own template. When the template, pool or
// label is not to be had, the medal is dropped unseen, though Enqueue has already counted its
// worth.
void UIBattleMedalManager::Show(const Queued& queued) {
  const MedalUIData& medal = queued.medal;
  if (ShowDebug)
    Debug::Log("<color=magenta>Showing medal " + KindName(medal.Medal) + " cash " +
               std::to_string(medal.BonusAppendCash) + " </color>");
  const Ref<GameObject>& prefab = medal.Medal == MedalType::QuestComplete ? QuestCompletePrefab
                                  : medal.Medal == MedalType::QuestPoint  ? QuestPointPrefab
                                                                          : MedalPrefab;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!prefab || !pool) return;
  Ref<GameObject> obj = pool->PopFromPool(prefab, false, true, medal.Parent ? medal.Parent : MedalContainer);
  Ref<MedalItem> item = obj ? obj->GetComponent<MedalItem>() : Ref<MedalItem>();
  if (!item) return;

  // A kind without a term in the catalogue is titled by its name, never by the raw key.
  Str title = UITextContent::GetI2Empty(Str("medal_" + KindName(medal.Medal)));
  // A message sent with the medal beats the catalogue term, and the kind's name is the last
  // resort. Upper-casing follows the choice, so it covers all three.
  if (!medal.MessageContent.IsNullOrEmpty()) title = medal.MessageContent;
  if (title.IsNullOrEmpty()) title = Str(KindName(medal.Medal));
  title = Str(Upper(title.Value()));
  Write(item->TextLabel, title);
  Write(item->TextLabelDisplay, title);

  const bool quest = static_cast<bool>(medal.Parent);
  std::vector<Ref<MedalItem>>& showing = quest ? showingQuestMedalsPrefab : showingMedalsPrefab;
  // The end of the list is what Arrange takes as the newest place. The label must be in before
  // Arrange runs, because Animate moves only the walked copy made there.
  showing.push_back(item);
  item->ShowBonus(SecondLine(queued));
  if (quest)
    Arrange(showingQuestMedalsPrefab, uiQuestMedalsPrefab, QuestElementSize);
  else if (!IsPlay)
    Arrange(showingMedalsPrefab, uiMedalsPrefab, ElementSize);
  if (Ref<UiSprite> icon = IconOf(medal.Medal)) item->ShowIcon(icon);
}

// The medal's own text replaces the figures entirely. Otherwise a score of 80, 100 cash and 20
// experience read as +80, +100 with the CASH word, then +20 with the EXP word; a part below 1 is
// left out.
Str UIBattleMedalManager::SecondLine(const Queued& queued) const {
  const MedalUIData& medal = queued.medal;
  if (!medal.SubMessageContent.IsNullOrEmpty()) return medal.SubMessageContent;
  std::string line;
  if (queued.record) {
    int32_t score = queued.record->BonusBattleScore + queued.bonusSc;
    if (score >= 1) line += "+" + std::to_string(score) + " ";
  }
  // No separator between the cash word and the experience part, as the screen has always shown.
  if (medal.BonusAppendCash >= 1) line += "+" + std::to_string(medal.BonusAppendCash) + " " + CASH.ValueOr("");
  if (medal.BonusAppendExp >= 1) line += "+" + std::to_string(medal.BonusAppendExp) + " " + EXP.ValueOr("");
  return Str(line);
}

// The slots index listSpriteIcon, which is empty until TakeColumn fills it; the bounds check then
// yields a null icon instead of reading past the end.
Ref<UiSprite> UIBattleMedalManager::IconOf(MedalType t) const {
  static constexpr std::pair<MedalType, size_t> kSlots[] = {
      {MedalType::PickupBroneMaterial, 0},  {MedalType::PickupTitanMaterial, 1}, {MedalType::PickupGoldMaterial, 2},
      {MedalType::PickupOsmiumMaterial, 3}, {MedalType::PickupRepairKit, 4},     {MedalType::PickupAirdrop, 5},
      {MedalType::PickupInfantry, 6},       {MedalType::PickupHelicopter, 7},    {MedalType::PickupNapalm, 8},
      {MedalType::PickupRocket, 9},         {MedalType::PickHealthKit, 10}};
  for (const auto& [kind, slot] : kSlots)
    if (kind == t) return slot < listSpriteIcon.size() ? listSpriteIcon[slot] : Ref<UiSprite>();
  return {};
}

void UIBattleMedalManager::Arrange(std::vector<Ref<MedalItem>>& showing, std::vector<Ref<MedalItem>>& walked,
                                   float elementSize) {
  // With ElementSize 150 and Spacing 50, three labels get y targets of -400, -200 and 0 from
  // oldest to newest. Only the target is set here; Animate does the moving. Since i stays below n,
  // the unsigned n - 1 - i cannot wrap.
  const size_t n = showing.size();
  for (size_t i = 0; i < n; ++i)
    if (showing[i]) showing[i]->ExactlyPosition = {0, -(elementSize + Spacing) * static_cast<float>(n - 1 - i)};
  walked = showing;
}

void UIBattleMedalManager::Animate(std::vector<Ref<MedalItem>>& showing, std::vector<Ref<MedalItem>>& walked,
                                   float elementSize) {
  if (walked.empty()) return;
  const float now = Time::TimeSinceStart();
  // The share of the remaining way covered in this frame: at LerpSpeed 15, a frame of 1/60 s moves
  // a label a quarter of the way. The clamp keeps a long frame from overshooting the target.
  const float step = std::clamp(Time::DeltaTime() * LerpSpeed, 0.0f, 1.0f);
  // The walk is over a copy: hiding a label rebuilds the walked list.
  const std::vector<Ref<MedalItem>> labels = walked;
  for (const Ref<MedalItem>& item : labels) {
    // Labels at zero opacity are passed over, so one already hidden is not returned to the pool
    // twice. A label must therefore join with an opacity above 0, or this loop neither moves nor
    // retires it.
    if (!item || !item->CanvasPrefab || item->CanvasPrefab->Alpha() <= 0) continue;
    if (item->RectTransform)
      item->RectTransform->SetAnchoredPosition(
          Lerp(item->RectTransform->AnchoredPosition(), item->ExactlyPosition, step));
    // Age as a share of ShowTime: at 2.5 s with the default curve, the key at 0.8 falls at 2.0 s
    // with full opacity, and the last key at 2.5 s with none.
    const float alpha = ColorFade.Evaluate((now - item->BirthTime) / ShowTime);
    item->CanvasPrefab->SetAlpha(alpha);
    if (alpha <= 0) Hide(item, showing, walked, elementSize);
  }
}

// The label leaves both lists before it enters the pool, so a reused object is not moved by its
// former column. item must not refer to an element of showing itself, because the erase would
// shift another label into its place; both callers pass elements of a copy.
void UIBattleMedalManager::Hide(const Ref<MedalItem>& item, std::vector<Ref<MedalItem>>& showing,
                                std::vector<Ref<MedalItem>>& walked, float elementSize) {
  auto at = std::find(showing.begin(), showing.end(), item);
  if (at != showing.end()) showing.erase(at);
  Arrange(showing, walked, elementSize);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  Ref<GameObject> obj = item->GetGameObject();
  if (pool && obj) pool->PushToPool(obj);
}

// Empties the main column at once. Quest labels stay, and so do the queued medals, which Update
// goes on starting afterwards.
void UIBattleMedalManager::OnKillMarkShow() {
  const std::vector<Ref<MedalItem>> labels = showingMedalsPrefab;
  for (const Ref<MedalItem>& item : labels) {
    if (!item) continue;
    if (item->CanvasPrefab) item->CanvasPrefab->SetAlpha(0);
    Hide(item, showingMedalsPrefab, uiMedalsPrefab, ElementSize);
  }
}

Ref<GameObject> UIBattleMedalManager::CreateColumn(const Ref<Transform>& screen) {
  Ref<GameObject> canvas = RectTransform::Create("MedalCanvas", screen);
  canvas->AddComponent<Canvas>()->SetSortingOrder(1);
  canvas->AddComponent<CanvasScaler>();
  // The newest label stands at the column's origin, the older ones below it.
  Ref<GameObject> column = code_built::MakeRect("MedalColumn", canvas, {660, 330}, {420, 150});
  Ref<GameObject> templates = code_built::MakeRect("MedalTemplates", canvas, {0, 0}, {0, 0});
  // Inactive, so the templates built beneath it are not drawn themselves and serve only as sources
  // for pooled labels.
  templates->SetActive(false);
  Ref<UIBattleMedalColumn> holder = canvas->AddComponent<UIBattleMedalColumn>();
  holder->column = column->GetTransform();
  holder->templates = templates->GetTransform();
  if (Ref<UIBattleMedalManager> manager = Instance()) manager->TakeColumn(holder->column, holder->templates);
  return canvas;
}

void UIBattleMedalManager::TakeColumn(const Ref<Transform>& column, const Ref<Transform>& templates) {
  // Taking the same column again would build a second set of templates, so a repeat is ignored; a
  // different column replaces the container, templates and icons.
  if (!column || !templates || MedalContainer == column) return;
  MedalContainer = column;
  MedalPrefab = MedalItem::CreateTemplate("MedalLabel", templates, ElementSize, 40);
  QuestPointPrefab = MedalItem::CreateTemplate("QuestPointLabel", templates, QuestElementSize, 20);
  QuestCompletePrefab = MedalItem::CreateTemplate("QuestCompleteLabel", templates, QuestElementSize, 20);
  // The pickup icons by slot: materials, support calls, rockets and health kits.
  listSpriteIcon.clear();
  // The order must match kSlots in IconOf, from bronze at 0 to the health kit at 10. A name
  // inserted in the middle would shift the icons of the kinds after it.
  for (const char* icon :
       {"icon_material_bronze", "icon_material_titan", "icon_material_gold", "icon_material_osmium", "icon_repair_kit",
        "icon_airdrop", "icon_infantry", "icon_helicopter", "icon_napalm", "icon_rocket", "icon_health_kit"})
    listSpriteIcon.push_back(New<UiSprite>(UiSprite{icon, {90, 90}}));
}

void UIBattleMedalManager::FindColumn() {
  if (MedalContainer) return;
  if (Ref<UIBattleMedalColumn> holder = FindObjectOfType<UIBattleMedalColumn>(true))
    TakeColumn(holder->column, holder->templates);
}

// The score is raised before the message goes out, so a listener that reads GetRankBattleScore
// sees the new value.
void UIBattleMedalManager::UpdateRankBattleScore(int32_t value) {
  RankBattleScore += value;
  SocketO_UpdateLeaderboard.Publish();
}

void UIBattleMedalManager::SetShoreHoldId(int32_t shoreholdId, int32_t currentZDScore) {
  // The same final 9 as in Start: 4 becomes 49. The second argument is stored as it comes.
  ShoreHoldId = shoreholdId * 10 + 9;
  CurrentZDScore = currentZDScore;
}

// ---- end-of-battle figures

int32_t UIBattleMedalManager::GetBattleScore() const {
  Ref<ExtendedPlayerData> p = Player();
  float w = p && p->PvEWin ? 1.0f : 0.0f;
  // W is 1 without a win and 1 + 1.2 = 2.2 with one. A BattleScore of 10 and a ShoreHoldId of 19
  // give 2.2 * 10 * 20 = 440 after a win and 200 otherwise.
  float W = w + (2 * w / 10 + 1);
  int32_t b0 = Trunc(W * static_cast<float>(BattleScore) * static_cast<float>(ShoreHoldId + 1));
  try {
    Ref<M::ScaleFactor> f = Factors();
    float k = RankPick(f->HeSoQDRank, f->HeSoQD);
    // A factor of 0 counts as unset and leaves the score unscaled, as does an exception while
    // reading the configuration.
    return k != 0 ? Trunc(k * static_cast<float>(b0)) : b0;
  } catch (const std::exception&) {
    return b0;
  }
}

// Outside the tutorial and rank mode there is no kill cash. In rank mode a factor of 0 passes the
// battle score through unscaled.
int32_t UIBattleMedalManager::GetCashKill() const {
  if (Tutorial()) return TutorialReward(E::RewardType::Currency, 2);
  if (!Rank()) return 0;
  int32_t b = GetBattleScore();
  Ref<M::ScaleFactor> f = Factors();
  float k = RankPick(f->HeSoCashBonusRank, f->HeSoCashBonus);
  return k != 0 ? Trunc(k * static_cast<float>(b)) : b;
}

// Account level 25 and a battle score of 400 give 25 / 10 * 400 = 1000 before the factor. Unlike
// in GetCashKill, a factor of 0 makes the result 0; only a failed read leaves the value unscaled.
int32_t UIBattleMedalManager::GetCashLevel() const {
  if (!Rank() || Tutorial()) return 0;
  int32_t b = GetBattleScore();
  int32_t v = Trunc(static_cast<float>(AccountLevel) / 10.0f * static_cast<float>(b));
  try {
    Ref<M::ScaleFactor> f = Factors();
    return Trunc(RankPick(f->HeSoCashBonusLevelRank, f->HeSoCashBonusLevel) * static_cast<float>(v));
  } catch (const std::exception&) {
    return v;
  }
}

// Just the surplus that CashKillScale adds to the kill cash: 200 at a scale of 1.5 gives 100. At a
// scale below 1 the difference would be negative, and max turns it into 0.
int32_t UIBattleMedalManager::GetSubCash() const {
  if (Tutorial()) return 0;
  int32_t c = GetCashKill();
  Ref<ExtendedPlayerData> p = Player();
  float scale = p ? p->CashKillScale : 1.0f;
  return std::max(0, Trunc(scale * static_cast<float>(c) - static_cast<float>(c)));
}

// -1 marks a value not fetched yet. The first call outside the tutorial asks the client and keeps
// the answer, or 0 when there is no client. This caching is why GetWinCash and GetWinExp are not
// const.
float UIBattleMedalManager::GetScaleWithStar() {
  if (Tutorial()) return 0;
  if (tempScaleWithStar == -1) {
    Ref<Netwrok::GameClient> client = Client();
    tempScaleWithStar = client ? client->GetScaleWithStar() : 0;
  }
  return tempScaleWithStar;
}

int32_t UIBattleMedalManager::GetWinCash() {
  if (Tutorial()) return 0;
  Ref<Netwrok::GameClient> client = Client();
  float cash = client ? static_cast<float>(client->GetShoreHoldCashRewardByScore()) : 0;
  return Trunc(GetScaleWithStar() * cash);
}

// The tutorial pays its configured reward instead of the sum, and a SoloWithFriend battle pays
// nothing. In other modes outside rank, the kill cash, level cash and surplus are 0, so only the
// win cash is left.
int32_t UIBattleMedalManager::GetCash() {
  if (Tutorial()) return TutorialReward(E::RewardType::Currency, 2);
  if (IsMode(E::ModeType::SoloWithFriend)) return 0;
  int32_t sum = GetCashKill() + GetCashLevel() + GetSubCash() + GetWinCash();
  return Trunc(static_cast<float>(sum));
}

// Follows GetCashKill, except that a factor of 0 gives 0 here.
int32_t UIBattleMedalManager::GetEXP() const {
  if (Tutorial()) return TutorialReward(E::RewardType::Exp, -1);
  if (!Rank()) return 0;
  Ref<M::ScaleFactor> f = Factors();
  return Trunc(RankPick(f->HeSoExpRank, f->HeSoExp) * static_cast<float>(GetBattleScore()));
}

int32_t UIBattleMedalManager::GetSubExp() const {
  if (Tutorial()) return 0;
  int32_t e = GetEXP();
  Ref<ExtendedPlayerData> p = Player();
  float scale = p ? p->ExpScale : 1.0f;
  return std::max(0, Trunc(scale * static_cast<float>(e) - static_cast<float>(e)));
}

int32_t UIBattleMedalManager::GetWinExp() {
  if (Tutorial()) return 0;
  Ref<Netwrok::GameClient> client = Client();
  float exp = client ? static_cast<float>(client->GetShoreHoldExpRewardByScore()) : 0;
  return Trunc(GetScaleWithStar() * exp);
}

// Farmed experience counts in every mode, including the tutorial, where the surplus and win parts
// are 0.
int32_t UIBattleMedalManager::GetTotalExp() { return GetEXP() + GetSubExp() + GetWinExp() + GetFarmExp(); }

int32_t UIBattleMedalManager::GetRankKill() const {
  if (!Rank()) return 0;
  // CurrentZDScore picks the factor, so Start or SetShoreHoldId must have set it before. The
  // points come from RankBattleScore, not from BattleScore.
  return Trunc(M::ScaleFactor::ClosestTo(Factors()->HeSoRankStep, CurrentZDScore) *
               static_cast<float>(RankBattleScore));
}

// The time played both picks the factor and is multiplied by it: 120 at a factor of 0.5 gives 60.
int32_t UIBattleMedalManager::GetRankTimePlay() const {
  if (!Rank()) return 0;
  int32_t t = TimePlayed();
  return Trunc(M::ScaleFactor::ClosestTo(Factors()->HeSoTimeStep, t) * static_cast<float>(t));
}

// Best times are keyed by CurrentZDScore; a missing entry and a negative one both read as 0.
int32_t UIBattleMedalManager::GetBestTime() const {
  Ref<ExtendedPlayerData> p = Player();
  if (!p || !p->BestTimeEnd) return 0;
  const float* best = p->BestTimeEnd->Find(CurrentZDScore);
  return best && *best >= 0 ? Trunc(*best) : 0;
}

// Only time beyond the stored best earns points: 300 played against a best of 240 at a factor of 2
// gives 120, and a shorter battle gives 0. With no stored best the whole time counts. The full
// time, not the excess, picks the factor.
int32_t UIBattleMedalManager::GetRankBestTime() const {
  if (!Rank()) return 0;
  Ref<ExtendedPlayerData> p = Player();
  const float* stored = p && p->BestTimeEnd ? p->BestTimeEnd->Find(CurrentZDScore) : nullptr;
  float best = stored ? *stored : 0;
  int32_t t = TimePlayed();
  return Trunc(std::max(static_cast<float>(t) - best, 0.0f) *
               M::ScaleFactor::ClosestTo(Factors()->HeSoBestTimeStep, t));
}

// Outside rank mode the first three parts are 0 and just the farmed points remain.
int32_t UIBattleMedalManager::GetTotalRank() const {
  return GetRankKill() + GetRankTimePlay() + GetRankBestTime() + GetFarmRankPoint();
}

// Differs from 1 only for a replay in ShoreHold mode with an entry for CurrentZDScore. Each
// missing piece falls back to 1, which leaves a product unchanged.
float UIBattleMedalManager::GetScale() const {
  Ref<Netwrok::GameClient> client = Client();
  if (!client || !client->rePlay || !IsMode(E::ModeType::ShoreHold)) return 1;
  Ref<M::BattleConfig> battle = ConfigDataHelper::GetBattleConfig();
  if (!battle || !battle->CampaignRePlayScaleReward) return 1;
  const float* scale = battle->CampaignRePlayScaleReward->Find(CurrentZDScore);
  return scale ? *scale : 1;
}

std::pair<int32_t, List<int32_t>> UIBattleMedalManager::GetStar() const {
  Ref<Netwrok::GameClient> client = Client();
  if (!client) return {0, NewList<int32_t>()};
  return client->GetStar();
}

bool UIBattleMedalManager::IsReceiveBattleChest() const {
  Ref<Netwrok::GameClient> client = Client();
  if (!client || !client->IsReceiveBattleChest()) return false;
  Ref<ExtendedPlayerData> p = Player();
  return client->GetTimeReceiveBattleChest() <= GetRankTimePlay() && (Rank() || (p && p->PvEWin));
}

// Asks the configuration rather than the battle's tally, so it answers before a medal of the kind
// is earned; an unlisted kind gives 0.
int32_t UIBattleMedalManager::GetMedal_BonusBattleScore(MedalType t) {
  Ref<D_Medal> m = GetMedal(t);
  return m ? m->BonusBattleScore : 0;
}
