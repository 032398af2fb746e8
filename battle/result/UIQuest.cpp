/*
 * Feeds two separate displays, the quest strip and the warning line, each with one coroutine
 * handle that a newer notice stops and replaces. ShowQuest calls GetQuest at intervals, which puts
 * the first open quest on the strip through ShowWarningWithPanel. Kill records take another path:
 * UpdateQuestInBattle starts Progress, which lets UpdateQuestKill change the quest records and
 * then plays the collected steps as sounds and medals. Both paths pass every quest through
 * Eligible, so a quest marked done drops out of counting and display alike. Link connects the
 * outside events while the component is enabled, except in the tutorial.
 */
#include "battle/result/UIQuest.h"

#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BulletCamera.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/result/MainModeMessages.h"
#include "battle/result/PlayerStats.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"
#include "framework/VelmorExtensions.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;

namespace {
// Seconds between two showings of the quest when the configuration gives none or 0.
constexpr float kDefaultShowQuest = 120;
// Seconds after OnHideWarning during which ShowWarningWithPanel drops new notices.
constexpr float kHiddenOnRequest = 5;

bool Tutorial() {
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  return p && p->IsTutorialMode();
}

// Gives the account's own list, not a copy, so a change to a quest's progress is seen by the next
// reader; null without player data.
List<Ref<M::QuestPlayer>> Quests() {
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  return p ? p->MainQuestInGame : nullptr;
}

// A quest's three configuration records; false when it is done or one of them is missing.
bool Eligible(const Ref<M::QuestPlayer>& q, Ref<M::Quest>& quest, Ref<M::QuestInfo>& info,
              Ref<M::QuestAttribute>& attribute) {
  // On false the three outputs may be partly filled, since a later lookup can fail after an
  // earlier one succeeded; use them only on true.
  if (!q || q->Done) return false;
  try {
    quest = ConfigDataHelper::GetMainQuestById(q->ID);
    info = ConfigDataHelper::GetQuestInfoById(q->QuestInfoID);
    attribute = ConfigDataHelper::GetMainQuestAttributeById(q->QuestAttributeID);
  } catch (const std::exception&) {
    return false;
  }
  return quest && info && attribute;
}

// Parameter 0 is the quest's target; parameters 1 and 2 narrow the kind, for example to a weapon
// or a level. A missing one throws instead of passing for 0, which as a target would complete the
// quest at once.
int32_t Parameter(const Ref<M::QuestAttribute>& a, size_t i) {
  if (!a->Parameters || a->Parameters->size() <= i) throw ArgumentOutOfRangeError("quest parameter");
  return (*a->Parameters)[i];
}
bool HasParameters(const Ref<M::QuestAttribute>& a, size_t n) { return a->Parameters && a->Parameters->size() >= n; }

// Adds the values whose key passes the test; a null map gives 0.
template <class Keep>
int32_t SumWhere(const Map<int32_t, int32_t>& map, Keep keep) {
  int32_t sum = 0;
  if (map)
    for (auto e : *map)
      if (keep(e.Key)) sum += e.Value;
  return sum;
}

bool Above(int32_t key, int32_t bound) { return key > bound; }
}  // namespace

Ref<GameObject> UIQuest::CreatePanel() {
  Ref<GameObject> root = RectTransform::Create("UIQuest");
  Ref<UIQuest> quest = root->AddComponent<UIQuest>();
  quest->uiQuestObj = code_built::MakeRect("Strip", root, {0, 380}, {700, 50});
  quest->questTxt = code_built::Caption("Text", quest->uiQuestObj, {0, 0}, {700, 50}, Str(""));
  quest->uiQuestObj->SetActive(false);
  quest->warningTxt = code_built::Caption("Warning", root, {0, 330}, {700, 40}, Str(""));
  quest->warningTxt->GetGameObject()->SetActive(false);
  quest->parentMedal = code_built::MakeRect("Medals", root, {0, 260}, {400, 60})->GetTransform();
  for (const char* name : {"quest_step", "quest_complete", "mission_success"})
    quest->SoundQuest.push_back(std::make_shared<AudioClip>(name, 1));
  return root;
}

// ---- quest kinds

bool UIQuest::ScoreQuest(QuestType questType, int32_t qIType) {
  // The kinds whose title names a campaign, which GetQuestContent looks up by score.
  return questType == QuestType::ReachPoint && (qIType == 3 || qIType == 4);
}
// The kind whose title names the item of its first reward instead of a number.
bool UIQuest::PurchaseQuest(QuestType questType, int32_t qIType) {
  return questType == QuestType::SpentMoney && qIType == 3;
}
bool UIQuest::SpecialQuest(QuestType type, int32_t type2) {
  return type == QuestType::PlayTime && (type2 == 4 || type2 == 5);
}
bool UIQuest::RemoveAdsQuest(int32_t mainquestId) { return mainquestId == 136; }

// ---- life

void UIQuest::OnEnable() {
  // In the tutorial neither kills nor notices are listened to, though Start still runs and can
  // show the quest.
  if (!Tutorial()) Link(true);
}

void UIQuest::OnDisable() { Link(false); }

void UIQuest::OnDestroy() {
  // OnDisable may have unlinked already; the linked_ test in Link makes the second call do
  // nothing.
  Link(false);
  Dispose();
}

void UIQuest::Dispose() {
  SocketO_ShowWarning.UnRegister();
  SocketO_MissionResult.UnRegister();
  SocketO_HideWarning.UnRegister();
}

// The commands, the kill records, a boss's death and the main mode's notices.
void UIQuest::Link(bool on) {
  // Keeps the listeners from being added twice or removed when they were not added.
  if (on == linked_) return;
  Ref<UIQuest> self = GetComponent<UIQuest>();
  Ref<BotManager> bots = BotManager::Instance();
  MainModeMessages::Void<Str, int32_t>* showWarning = MainModeMessages::Running().showWarning;
  using Warning = Call<Str, int32_t>;
  if (on) {
    SocketO_ShowWarning.Register(Bind<&UIQuest::OnShowWarning>(self));
    SocketO_MissionResult.Register(Bind<&UIQuest::OnMissionResult>(self));
    SocketO_HideWarning.Register(Bind<&UIQuest::OnHideWarning>(self));
    Config::OnKillInfoAdd.AddListener(Bind<&UIQuest::UpdateQuestInBattle>(self));
    if (bots) bots->SocketO_BossDie.AddListener(Bind<&UIQuest::OnBossDie>(self));
    if (showWarning) showWarning->AddListener(Bind<&Warning::Call>(&SocketO_ShowWarning));
  } else {
    Config::OnKillInfoAdd.RemoveListener(Bind<&UIQuest::UpdateQuestInBattle>(self));
    if (bots) bots->SocketO_BossDie.RemoveListener(Bind<&UIQuest::OnBossDie>(self));
    if (showWarning) showWarning->RemoveListener(Bind<&Warning::Call>(&SocketO_ShowWarning));
  }
  linked_ = on;
}

void UIQuest::Start() { StartCoroutine(FirstFrame()); }

Routine UIQuest::FirstFrame() {
  if (questTxt) questTxt->SetText(Str(""));
  List<Ref<M::QuestPlayer>> quests = Quests();
  // Without quests the display loop does not start and waitHide keeps its default of 10 s.
  if (!ConfigDataHelper::UseQuest() || !quests || quests->empty()) co_return;
  try {
    if (Ref<M::QuestConfig> config = ConfigDataHelper::GetQuestConfig(); config && config->TimeHideQuest != 0)
      waitHide = static_cast<float>(config->TimeHideQuest);
  } catch (const std::exception&) {
  }
  // The per-battle counts have to be cleared before ShowQuest, or the first text could show the
  // last battle's progress.
  ResetQuestInABattle();
  StartCoroutine(ShowQuest());
}

void UIQuest::ResetQuestInABattle() {
  List<Ref<M::QuestPlayer>> quests = Quests();
  if (!quests) return;
  for (const Ref<M::QuestPlayer>& q : *quests) {
    Ref<M::Quest> quest;
    Ref<M::QuestInfo> info;
    Ref<M::QuestAttribute> attribute;
    if (!Eligible(q, quest, info, attribute) || quest->Type != QuestType::Kill) continue;
    // Types 2 and 13 count within one battle: a type 2 quest left at 4 of 10 starts again at 0.
    // Type 1 counts the same kills as type 2 but keeps its progress between battles.
    if ((info->Type == 2 || info->Type == 13) && q->Progress != 0) q->Progress = 0;
  }
}

Routine UIQuest::ShowQuest() {
  float interval = kDefaultShowQuest;
  try {
    if (Ref<M::QuestConfig> config = ConfigDataHelper::GetQuestConfig(); config && config->TimeShowQuest != 0)
      interval = static_cast<float>(config->TimeShowQuest);
  } catch (const std::exception&) {
  }
  // The tutorial shows its quest at once; otherwise the first showing comes after a whole
  // interval.
  if (Tutorial()) GetQuest();
  // The loop has no end of its own and runs as long as the component's coroutines do.
  for (;;) {
    co_await WaitForSeconds(interval);
    GetQuest();
  }
}

void UIQuest::GetQuest() {
  List<Ref<M::QuestPlayer>> quests = Quests();
  if (!quests) return;
  for (const Ref<M::QuestPlayer>& q : *quests) {
    Ref<M::Quest> quest;
    Ref<M::QuestInfo> info;
    Ref<M::QuestAttribute> attribute;
    if (!Eligible(q, quest, info, attribute)) continue;
    try {
      const int32_t target = Parameter(attribute, 0);
      const std::string text = GetQuestContent(quest, info, attribute).ValueOr("") + " (" +
                               std::to_string(q->Progress) + "/" + std::to_string(target) + ")";
      ShowWarningWithPanel(Str(text), 0);
    } catch (const std::exception&) {
    }
    // Only the first eligible quest is shown. The search ends here even if building its text
    // threw, so a later quest does not step in.
    return;
  }
}

// Builds the title by quest kind; without a target parameter or on a failure the result is an
// empty text, to which GetQuest still adds the progress.
Str UIQuest::GetQuestContent(const Ref<Quest>& q, const Ref<QuestInfo>& qI, const Ref<QuestAttribute>& qA) {
  if (!HasParameters(qA, 1)) return Str("");
  const Str title = UITextContent::GetI2(qI->Title);
  const int32_t target = Parameter(qA, 0);
  const int32_t second = HasParameters(qA, 2) ? Parameter(qA, 1) : 0;
  try {
    if (PurchaseQuest(q->Type, qI->Type)) {
      Str offer = qA->Rewards && !qA->Rewards->empty()
                      ? ConfigDataHelper::GetNameItemOfferByRewardItem(qA->Rewards->front())
                      : Str("");
      return UITextContent::StringFormat(title, {offer});
    }
    if (ScoreQuest(q->Type, qI->Type)) {
      try {
        List<Ref<M::CampaignConfig>> campaigns = ConfigDataHelper::GetPVEConfig()->CampaignConfigs;
        if (campaigns)
          for (const Ref<M::CampaignConfig>& c : *campaigns)
            if (c && c->RoomConfig && c->RoomConfig->Score == target - 1)
              return UITextContent::StringFormat(
                  title, {VelmorExtensions::ToTitle(UITextContent::GetI2(c->RoomConfig->Name))});
        return Str("");
      } catch (const std::exception&) {
      }
    }
    return UITextContent::StringFormat(title, {target, second});
  } catch (const std::exception&) {
    return Str("");
  }
}

// ---- counting kills

void UIQuest::UpdateQuestInBattle(Ref<KillInfo> killInfo) {
  // The battle statistics go on adding later kills into the record it reports (the first record of
  // a weapon is that weapon's running total), so the count takes the kill as it was reported.
  if (ConfigDataHelper::UseQuest() && !Tutorial() && killInfo)
    StartCoroutine(Progress(PlayerStats::Detached(*killInfo)));
}

// The quests are read after the first wait, and the counting loop has no wait inside, so a quest
// finished by an earlier record is seen as done here and is not completed twice.
Routine UIQuest::Progress(Ref<KillInfo> killInfo) {
  co_await WaitForSeconds(1.2f);
  std::vector<std::string> steps;
  int32_t done = 0;
  if (List<Ref<M::QuestPlayer>> quests = Quests())
    for (const Ref<M::QuestPlayer>& q : *quests) {
      Ref<M::Quest> quest;
      Ref<M::QuestInfo> info;
      Ref<M::QuestAttribute> attribute;
      if (Eligible(q, quest, info, attribute) && quest->Type == QuestType::Kill)
        UpdateQuestKill(q, killInfo, info, attribute, steps, done);
    }
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  // Steps follow each other half a second apart so that their sounds and medals do not fall
  // together.
  for (const std::string& step : steps) {
    co_await WaitForSeconds(0.5f);
    PlaySound(0);
    if (medals) medals->ShowMedal(E::MedalType::QuestPoint, Str(step), parentMedal);
  }
  if (done == 0) co_return;
  co_await WaitForSeconds(5);
  for (int32_t i = 0; i < done; ++i) {
    co_await WaitForSeconds(0.5f);
    PlaySound(1);
    if (medals) medals->ShowMedal(E::MedalType::QuestComplete, Str(""), parentMedal);
  }
  co_await WaitForSeconds(5);
  // The completed quests no longer pass Eligible, so this brings up the next open one without
  // waiting for the interval.
  GetQuest();
}

// Takes from the kill record the number that fits the quest's type, adds it to the progress and
// reports the step through the last two arguments.
void UIQuest::UpdateQuestKill(const Ref<QuestPlayer>& questInDB, const Ref<KillInfo>& killInfo,
                              const Ref<QuestInfo>& qI, const Ref<QuestAttribute>& qA,
                              std::vector<std::string>& doingContents, int32_t& doneCount) {
  const KillInfo& k = *killInfo;
  const bool p1 = HasParameters(qA, 2);
  const int32_t P1 = p1 ? Parameter(qA, 1) : 0;
  int32_t d = 0;
  switch (qI->Type) {
    case 1:
    case 2:
      d = k.Kill;
      break;
    case 3:
      d = k.HeadShot;
      break;
    case 4:
      d = k.KillTwo;
      break;
    case 5:
      d = k.KillThree;
      break;
    case 7:
      d = k.KillFive;
      break;
    case 9:
      d = k.WallBuster;
      break;
    case 10:
      d = k.Kingslayer;
      break;
    case 11:
      d = k.Survival;
      break;
    case 12:
      d = k.Longshot;
      break;
    case 13:
      // Kills count only if the record's weapon is the one in parameter 1; without that parameter
      // nothing counts.
      d = p1 && k.WeaponID == P1 ? k.Kill : 0;
      break;
    case 14:
      d = p1 ? Sum(k.KillLevelHeadshot, P1) : 0;
      break;
    case 15:
      d = p1 ? Sum(k.KillLevelBodyshot, P1) : 0;
      break;
    case 18:
      d = p1 ? Sum2(k.KillLevelWallBusterWithHeadshot, P1) : 0;
      break;
    case 19:
      d = p1 ? Sum(k.KillLevelWallbuster, P1) : 0;
      break;
    case 20: {
      // Gives at most one step per record, when the map's entry under parameter 1 holds exactly
      // parameter 2.
      const int32_t* weapon =
          HasParameters(qA, 3) && k.KillBotTypeWithWeapon ? k.KillBotTypeWithWeapon->Find(P1) : nullptr;
      d = weapon && *weapon == Parameter(qA, 2) ? 1 : 0;
      break;
    }
    case 21:
      d = p1 ? Sum3(k.KillBotType, P1) : 0;
      break;
    case 22:
      d = p1 ? Sum4(k.KillBotNotCarry, P1) : 0;
      break;
    default:
      // A type without a case leaves the quest as it is and adds no step.
      return;
  }
  if (d < 1) return;
  const int32_t target = Parameter(qA, 0);
  questInDB->Progress += d;
  // The progress stops at the target: 8 of 10 plus 3 kills becomes 10, and the step reads "3
  // (10/10)", with the kills as reported before the cap.
  if (questInDB->Progress >= target) {
    questInDB->Progress = target;
    questInDB->Done = true;
  }
  doingContents.push_back(std::to_string(d) + " (" + std::to_string(questInDB->Progress) + "/" +
                          std::to_string(target) + ")");
  if (questInDB->Done) ++doneCount;
}

// The bound itself is left out: with values 2, 1 and 4 under keys 1, 3 and 5 and a bound of 3, the
// sum is 4.
int32_t UIQuest::Sum(const Map<int32_t, int32_t>& map, int32_t above) {
  return SumWhere(map, [above](int32_t key) { return Above(key, above); });
}
// Like Sum, but key 0 counts whatever the bound is.
int32_t UIQuest::Sum2(const Map<int32_t, int32_t>& map, int32_t above) {
  return SumWhere(map, [above](int32_t key) { return key == 0 || Above(key, above); });
}
int32_t UIQuest::Sum3(const Map<int32_t, int32_t>& map, int32_t key) {
  return SumWhere(map, [key](int32_t k) { return k == key; });
}
int32_t UIQuest::Sum4(const Map<int32_t, int32_t>& map, int32_t key) { return Sum3(map, key); }

// ---- the strip and the line

void UIQuest::OnShowWarning(Str text, int32_t delay) {
  if (GetGameObject()->ActiveInHierarchy()) ShowWarningWithPanel(std::move(text), delay);
}

void UIQuest::ShowWarningWithPanel(Str content, int32_t delay) {
  // Holds for GetQuest too, so right after a boss's death the strip stays hidden for 5 s. The
  // starting value of timeHideWarning lies far enough back to let the first notice through.
  if (Time::TimeSinceStart() - timeHideWarning < kHiddenOnRequest) return;
  // An empty text shows the strip again with what it last said.
  if (!content.IsNullOrEmpty() && questTxt) questTxt->SetText(std::move(content));
  // A newer notice takes the strip over for its own time.
  if (strip_) StopCoroutine(strip_);
  strip_ = StartCoroutine(StripFor(static_cast<float>(delay)));
}

Routine UIQuest::StripFor(float delay) {
  // The delay holds back only the showing; the caller has already changed the text, so a strip
  // still on screen shows it at once.
  if (delay > 0) co_await WaitForSeconds(delay);
  if (uiQuestObj) uiQuestObj->SetActive(true);
  co_await WaitForSeconds(waitHide);
  if (uiQuestObj) uiQuestObj->SetActive(false);
  // Clears the handle so that the next notice does not try to stop a finished coroutine.
  strip_ = Coroutine();
}

// The warning line has its own handle and is not held back by the 5 s after OnHideWarning.
void UIQuest::ShowWarning(Str content, int32_t delay) {
  if (!content.IsNullOrEmpty() && warningTxt) warningTxt->SetText(std::move(content));
  if (line_) StopCoroutine(line_);
  line_ = StartCoroutine(LineFor(static_cast<float>(delay)));
}

Routine UIQuest::LineFor(float delay) {
  if (delay > 0) co_await WaitForSeconds(delay);
  if (warningTxt) warningTxt->GetGameObject()->SetActive(true);
  co_await WaitForSeconds(waitHide);
  if (warningTxt) warningTxt->GetGameObject()->SetActive(false);
  line_ = Coroutine();
}

void UIQuest::OnHideWarning() {
  if (strip_) StopCoroutine(strip_);
  strip_ = Coroutine();
  if (uiQuestObj) uiQuestObj->SetActive(false);
  // Starts the time in which new strip notices are dropped; the warning line is left alone.
  timeHideWarning = Time::TimeSinceStart();
}

void UIQuest::OnBossDie(Ref<Korvane::ConfigData::Models::EnemyStats>) { OnHideWarning(); }

void UIQuest::OnMissionResult(int32_t) { StartCoroutine(OnMissionResultAsync()); }

Routine UIQuest::OnMissionResultAsync() {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  // The mission banner is up for the same 3 s after the bullet camera, so this line follows it.
  co_await WaitForSeconds(3);
  ShowWarning(
      UITextContent::GetI2New(Str("ui_mission_success"), Str("Mission Success: The next mission has been activated")),
      0);
  PlaySound(2);
  co_await WaitForNextFrame();
  PlaySound(1);
  if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
    medals->ShowMedal(E::MedalType::QuestComplete, Str(""), parentMedal);
}

void UIQuest::PlaySound(size_t index) {
  // An index without a clip is silent.
  if (index < SoundQuest.size() && SoundQuest[index]) SoundManager::PlaySound(SoundQuest[index], 1);
}
