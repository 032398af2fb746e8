/*
 * Fills the rows of the kill feed and runs the panel for the player's own kill. A row writes its
 * texts and pictures, then a coroutine fits its width once the layout has caught up. For the own
 * kill, ShowMyKillFor starts MyKill, which waits until CanShowKillScore is raised, counts up to
 * KillScore and hides the panel again. Both values are shared by the whole class and arrive
 * through the FeedScore installed at program start, so the code that sets them needs no feed
 * object.
 */
#include "battle/hud/UIBattleActivity.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/UIItemLoading.h"
#include "config/helper/Config.h"
#include "engine/ui/Canvas.h"
#include "framework/SoundManager.h"
#include "services/download/AssetsManager.h"
#include "ui/texts/UITextContent.h"

namespace {
// The kill feed's score line, as the player's rig sets it.
class FeedScore : public KillFeedScore {
 public:
  void SetScore(int32_t score) override { UIBattleActivity::KillScore = score; }
  void SetShown(bool canShow) override { UIBattleActivity::CanShowKillScore = canShow; }
};
// Served from the program's start: a program that has a kill feed links this file.
[[maybe_unused]] const bool g_served = (KillFeedScore::Install(std::make_shared<FeedScore>()), true);
}  // namespace

namespace {
Ref<UiSprite> WeaponSymbol(int32_t weaponId) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  return assets ? UiSpriteOf(assets->GetImageSymbolWeaponById(weaponId)) : Ref<UiSprite>();
}

// Pictures made here are only for show, so they do not catch touches meant for the controls
// beneath.
template <class I = Image>
Ref<I> Mark(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
  Ref<I> image = code_built::MakeRect(name, parent, at, size)->AddComponent<I>();
  image->raycastTarget = false;
  return image;
}
}  // namespace

// ---- a row

void UIBattleActivityItem::Write(const Ref<Text>& text, const Str& value) {
  if (!text) return;
  // The text's box is as wide as its characters, so the row can fit itself around it.
  if (Ref<RectTransform> rect = text->GetTransform().As<RectTransform>())
    rect->SetSizeDelta({kUnitsPerCharacter * static_cast<float>(value.ValueOr("").size()), rect->SizeDelta().y});
  text->SetText(value);
}

void UIBattleActivityItem::Show(const Ref<Image>& image, bool shown) {
  if (image) image->GetGameObject()->SetActive(shown);
}

void UIBattleActivityItem::SetInfo(Str shooter, int32_t weaopnId, Str victim, DamageSlot damageSlot) {
  if (shooterText) {
    const Str mine = Config::PlayerData ? Config::PlayerData->AccountName : Str("");
    shooterText->color = shooter == mine ? Color(0, 1, 0, 1) : Color::White();
  }
  Write(shooterText, shooter);
  Write(victimText, victim);
  if (weaponImage) weaponImage->SetImage(WeaponSymbol(weaopnId));
  // Only the drawing is switched off, so the object stays active and FitWidth still counts its
  // width; SetInfo2 switches off the object itself, which frees the space.
  if (killImage) killImage->SetEnabled(damageSlot == DamageSlot::Head || damageSlot == DamageSlot::WallHead);
  // A row can be refilled while an earlier fit is still waiting; that fit is stopped so that it
  // cannot set a width summed partly from the old texts.
  if (fitting_) StopCoroutine(fitting_);
  fitting_ = StartCoroutine(FitWidth());
}

void UIBattleActivityItem::SetInfo2(const BattleActivity& obj, Ref<UiSprite> weaponSprite) {
  Write(shooterText, obj.shooter);
  if (victimObj) victimObj->SetActive(!obj.victim.IsNullOrEmpty());
  if (weaponImage) {
    weaponImage->SetActive(obj.weaopnId != 0);
    // A sprite passed in wins over the lookup by weapon id; id 0 means no weapon and hides the
    // picture.
    if (obj.weaopnId != 0) weaponImage->SetImage(weaponSprite ? weaponSprite : WeaponSymbol(obj.weaopnId));
  }
  Show(killImage, obj.isHeadShot);
  // In other modes the dead and downed marks are left as they are.
  if (Config::PlayerData && Config::PlayerData->ModeType == Korvane::ConfigData::Enums::ModeType::TeamDeathMatchPVP) {
    Show(deadImage, obj.isDead);
    Show(dbnoImage, !obj.isDead);
  }
  // Distance 0 writes an empty text, which Write also shrinks to width 0.
  Write(distanceText, obj.distance != 0 ? Str(std::to_string(obj.distance) + "m ") : Str(""));
  Write(victimText, obj.victim);
  if (fitting_) StopCoroutine(fitting_);
  fitting_ = StartCoroutine(FitWidth());
}

// The children's widths settle over the frames after their texts change.
Routine UIBattleActivityItem::FitWidth() {
  // Each active direct child costs one frame, so a row with three of them gets its new width after
  // three frames. Hidden children add neither width nor delay.
  float width = kEmptyWidth;
  Ref<Transform> row = GetTransform();
  for (int i = 0; i < row->ChildCount(); ++i) {
    Ref<Transform> child = row->GetChild(i);
    if (!child || !child->GetGameObject()->ActiveSelf()) continue;
    co_await WaitForNextFrame();
    if (Ref<RectTransform> rect = child.As<RectTransform>()) width += rect->Width();
  }
  if (Ref<RectTransform> rect = row.As<RectTransform>()) rect->SetSizeDelta({width, rect->SizeDelta().y});
  fitting_ = Coroutine();
}

// ---- the feed

Ref<GameObject> UIBattleActivity::CreatePanel() {
  Ref<GameObject> root = RectTransform::Create("UIBattleActivity");
  Ref<UIBattleActivity> feed = root->AddComponent<UIBattleActivity>();
  Ref<GameObject> row = code_built::MakeRect("ActivityItem", root, {0, 0}, {400, 40});
  // This row is the pattern WarmUpPool gives to the pool, and stays inactive itself.
  row->SetActive(false);
  Ref<UIBattleActivityItem> item = row->AddComponent<UIBattleActivityItem>();
  row->AddComponent<ObjectPool_UIBattleActivityItem>()->canvasGroup = row->AddComponent<CanvasGroup>();
  item->shooterText = code_built::Caption("Shooter", row, {0, 0}, {0, 40}, Str(""));
  item->weaponImage = Mark<YImage>("Weapon", row, {0, 0}, {90, 40});
  item->killImage = Mark("HeadShot", row, {0, 0}, {40, 40});
  item->victimObj = code_built::MakeRect("Victim", row, {0, 0}, {40, 40});
  item->victimText = code_built::Caption("Name", item->victimObj, {0, 0}, {0, 40}, Str(""));
  item->dbnoImage = Mark("Downed", item->victimObj, {0, 0}, {40, 40});
  item->deadImage = Mark("Dead", item->victimObj, {0, 0}, {40, 40});
  item->distanceText = code_built::Caption("Distance", row, {0, 0}, {0, 40}, Str(""));
  feed->activityItem = row;

  Ref<GameObject> mine = code_built::MakeRect("MyKill", root, {0, -200}, {500, 120});
  feed->bg1 = Mark("Background1", mine, {0, 0}, {500, 120});
  feed->bg2 = Mark("Background2", mine, {0, 0}, {480, 100});
  feed->imageKill = Mark("Kill", mine, {-180, 0}, {80, 80});
  feed->enemyKilled = code_built::Caption("Victim", mine, {0, 20}, {300, 40}, Str(""));
  feed->distanceKill = code_built::Caption("Distance", mine, {0, -20}, {300, 40}, Str(""));
  feed->killScore = code_built::Caption("Score", mine, {180, 0}, {120, 40}, Str(""));
  feed->myAudio = mine->AddComponent<AudioSource>();
  // The count-up sound plays only during a count.
  feed->myAudio->SetPlayOnAwake(false);
  return root;
}

void UIBattleActivity::Awake() {
  // The score outlives a single feed, so a new one starts by clearing what the last battle left.
  KillScore = 0;
  Ref<SoundManager> sound = SoundManager::Instance;
  if (myAudio && sound && sound->soundMixerMaster) myAudio->SetOutputAudioMixerGroup(sound->soundMixerMaster);
}

void UIBattleActivity::OnEnable() { ShowMyKill(false); }

// The name is looked up until it is not null, then kept.
const Str& UIBattleActivity::MyName() {
  if (myName_.IsNull()) myName_ = PlayerManager::AccountLabel();
  return myName_;
}

// With the flag down, a MyKill that is still waiting holds on until the score line is allowed
// again.
void UIBattleActivity::OnKillMarkShow() {
  ShowMyKill(false);
  CanShowKillScore = false;
}

void UIBattleActivity::ShowMyKill(bool showing) {
  for (const Ref<Image>& image : {imageKill, bg1, bg2})
    if (image) image->SetEnabled(showing);
  for (const Ref<Text>& text : {enemyKilled, distanceKill, killScore})
    if (text) text->SetEnabled(showing);
  // The sound stops whether the panel is being shown or hidden, so a caller that wants it must
  // start it after this call.
  if (myAudio && myAudio->IsPlaying()) myAudio->Stop();
}

void UIBattleActivity::ShowMyKillFor(const BattleActivity& report) {
  if (report.shooter != MyName()) return;
  // Stopping the coroutine skips the clean-up at its end, so the panel and the counting sound are
  // put away here first.
  ShowMyKill(false);
  if (showMyKill) StopCoroutine(showMyKill);
  showMyKill = StartCoroutine(MyKill(report.victim, report.distance));
}

Routine UIBattleActivity::MyKill(Str victim, int32_t distance) {
  while (!CanShowKillScore) co_await WaitForNextFrame();
  // The flag can be lowered during this extra frame, which is why it is checked again before the
  // panel appears.
  co_await WaitForNextFrame();
  if (enemyKilled) enemyKilled->SetText(victim);
  if (distanceKill) distanceKill->SetText(UITextContent::StringFormat(Str("{0}m"), {distance}));
  while (!CanShowKillScore) co_await WaitForNextFrame();
  ShowMyKill(true);
  // Read only now, after the waits, and then fixed: a score set during the count does not move the
  // target.
  const int32_t target = KillScore;
  // At least one point a step, so that a score below the step count still reaches its total.
  const int32_t step =
      std::max(1, static_cast<int32_t>(std::trunc(static_cast<float>(target) / (killScoreTime / waitScore))));
  if (myAudio) myAudio->Play();
  int32_t count = 0;
  while (count < target) {
    // The step is cut to whole points, so the count may take one step more than planned and its
    // last step is clipped. If killScoreTime were 1 and waitScore 0.1, a score of 125 would rise
    // by 12 ten times to 120, then end on 125.
    count = std::min(count + step, target);
    if (killScore) killScore->SetText(UITextContent::StringFormat(Str("+{0}"), {count}));
    co_await WaitForSeconds(waitScore);
  }
  if (myAudio) myAudio->Stop();
  co_await WaitForSeconds(waitToHideMyKill);
  ShowMyKill(false);
  // Lowered so that the next kill waits for its own score.
  CanShowKillScore = false;
  showMyKill = Coroutine();
}

void UIBattleActivity::WarmUpPool() {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool || !activityItem) return;
  std::vector<Ref<GameObject>> rows;
  for (int i = 0; i < kWarmUpRows; ++i)
    if (Ref<GameObject> row = pool->PopFromPool(activityItem, false, true, GetTransform())) rows.push_back(row);
  // The rows go back only after all have been taken out; returning each at once could hand the
  // same row out again and leave the pool with fewer than kWarmUpRows.
  for (Ref<GameObject>& row : rows) pool->PushToPool(row);
}
