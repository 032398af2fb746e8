/*
 * Plays the mission result banner and the effects of boss and sub-boss kills from three message
 * calls that Start registers. LinkMode connects the running mode's result notice to
 * SocketO_MissionResult, whose handler starts a coroutine; the two kill handlers do the same for
 * their effect and sound. Each coroutine first waits until the bullet camera is off, so a message
 * that arrives during a bullet shot is held back, not dropped. The mission descriptions at the end
 * are text lookups that share no state with the banner.
 */
#include "battle/result/UIMission.h"

#include "battle/CodeBuiltRects.h"
#include "battle/flow/BulletCamera.h"
#include "battle/result/MainModeMessages.h"
#include "battle/result/UIMatch.h"
#include "engine/anim/Animator.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

namespace {
void SetShown(const Ref<Animator>& animator, bool shown) {
  if (animator) animator->GetGameObject()->SetActive(shown);
}
}  // namespace

Ref<GameObject> UIMission::CreatePanel() {
  Ref<GameObject> root = RectTransform::Create("UIMission");
  Ref<UIMission> mission = root->AddComponent<UIMission>();
  Ref<GameObject> banner = code_built::MakeRect("Result", root, {0, 200}, {800, 160});
  mission->myAnimator = banner->AddComponent<Animator>();
  mission->matchStatusImage = code_built::Caption("Status", banner, {0, 0}, {800, 160}, Str(""));
  // The order is the message's index: ShowResult reads entry 0 for a failure and entry 1 for a
  // success.
  mission->matchStatusSprite = {InGameContent::Loser(), InGameContent::Win()};
  banner->SetActive(false);
  Ref<GameObject> effect = code_built::MakeRect("BossKill", root, {0, 0}, {600, 600});
  mission->myAnimatorFX = effect->AddComponent<Animator>();
  effect->SetActive(false);
  mission->missSuccessAudio = std::make_shared<AudioClip>("mission_success", 2.5f);
  mission->missfailedAudio = std::make_shared<AudioClip>("mission_failed", 2.5f);
  mission->killSubBosssAudio = std::make_shared<AudioClip>("kill_sub_boss", 1.5f);
  return root;
}

void UIMission::Start() {
  Ref<UIMission> self = GetComponent<UIMission>();
  SocketO_MissionResult.Register(Bind<&UIMission::OnMissionResult>(self));
  SocketO_KillBoss.Register(Bind<&UIMission::OnKillBoss>(self));
  SocketO_KillSubBoss.Register(Bind<&UIMission::OnKillSubBoss>(self));
  // A match object that was set beforehand is kept; the search only fills an empty reference.
  if (!uiMatch)
    if (Ref<UIMatch> match = FindObjectOfType<UIMatch>(true)) uiMatch = match->GetGameObject();
  LinkMode(true);
}

void UIMission::OnDestroy() {
  // The mode's listener is bound to the address of a member of this object, so it has to be
  // removed before the object goes.
  LinkMode(false);
  Dispose();
}

void UIMission::Dispose() {
  SocketO_MissionResult.UnRegister();
  SocketO_KillBoss.UnRegister();
  SocketO_KillSubBoss.UnRegister();
}

// The round manager reports the result of the mission to the banner.
void UIMission::LinkMode(bool on) {
  if (on == linked_) return;
  MainModeMessages::Void<int32_t>* missionResult = MainModeMessages::Running().missionResult;
  // Without a running mode nothing is linked and linked_ keeps its value, so a later call can
  // still link.
  if (!missionResult) return;
  using Int = Call<int32_t>;
  if (on)
    missionResult->AddListener(Bind<&Int::Call>(&SocketO_MissionResult));
  else
    missionResult->RemoveListener(Bind<&Int::Call>(&SocketO_MissionResult));
  linked_ = on;
}

void UIMission::OnMissionResult(int32_t index) {
  if (!GetGameObject()->ActiveInHierarchy()) return;
  StartCoroutine(ShowResult(index));
  // The round banner goes at once, even while ShowResult is still waiting for the bullet camera.
  if (uiMatch) uiMatch->SetActive(false);
}

// An index outside the two texts, such as 2, keeps the previous text and plays no sound, but the
// banner is still shown for its full time.
Routine UIMission::ShowResult(int32_t index) {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  if (matchStatusImage && index >= 0 && static_cast<size_t>(index) < matchStatusSprite.size())
    matchStatusImage->SetText(matchStatusSprite[static_cast<size_t>(index)]);
  SetShown(myAnimator, true);
  const AudioClipRef& clip = index == 1 ? missSuccessAudio : index == 0 ? missfailedAudio : nullptr;
  if (clip) SoundManager::PlaySound(clip, 2);
  co_await WaitForSeconds(kResultSeconds);
  SetShown(myAnimator, false);
}

void UIMission::OnKillBoss() {
  if (!GetGameObject()->ActiveInHierarchy() || !myAnimatorFX) return;
  StartCoroutine(KillBossEffect());
}

// Once the bullet camera is off the effect starts 2 s later and stays for 3 s, so it is gone after
// 5 s.
Routine UIMission::KillBossEffect() {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  co_await WaitForSeconds(2);
  SetShown(myAnimatorFX, true);
  co_await WaitForSeconds(3);
  SetShown(myAnimatorFX, false);
}

void UIMission::OnKillSubBoss() {
  if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(KillSubBossSound());
}

Routine UIMission::KillSubBossSound() {
  while (BulletCameraOn()) co_await WaitForNextFrame();
  co_await WaitForSeconds(1);
  if (killSubBosssAudio) SoundManager::PlaySound(killSubBosssAudio, 1);
}

// ---- mission descriptions

Str MissionType::GetI2(const Str& key) {
  try {
    return UITextContent::GetI2(key);
  } catch (const std::exception&) {
    // A failed lookup gives the key itself, so the caller gets a readable string instead of an
    // exception.
    return key;
  }
}

namespace {
// The key's text, or the built-in text when the lookup itself fails.
Str Mission(const char* key, const char* builtIn) {
  try {
    return MissionType::GetI2(Str(key));
  } catch (const std::exception&) {
    return Str(builtIn);
  }
}
}  // namespace

// The placeholders come back unfilled: {0} is the number of minutes, which the caller has to
// format in.
Str MissionType::mission_1() {
  return Mission("mission_1", "Trong {0} phút giết được càng nhiều bot bất kì càng tốt cho đến khi hết giờ");
}
Str MissionType::mission_2() {
  return Mission("mission_2", "Trong {0} phút giết được càng nhiều bot chỉ định càng tốt cho đến khi hết giờ");
}
Str MissionType::mission_3() { return Mission("mission_3", "Trong {0} phút giết được {1} con bot bất kì"); }
Str MissionType::mission_4() { return Mission("mission_4", "Trong {0} phút giết được {1} con bot chỉ định"); }
Str MissionType::mission_5() {
  return Mission("mission_5", "Bảo vệ cứ điểm, công trình, con người trong khoảng thời gian {0} phút");
}
// Here {1} is what has to be killed first and {2} the count of other bots, whereas in mission_3,
// mission_4 and mission_7 {1} is the count.
Str MissionType::mission_6() { return Mission("mission_6", "Trong vòng {0} phút giết {1} và {2} con bot bất kì "); }
Str MissionType::mission_7() {
  return Mission("mission_7", "Trong vòng {0} phút bảo vệ thành công trạm Radar và giết {1} con bot bất kì");
}
Str MissionType::mission_8() {
  return Mission("mission_8", "Trong vòng {0} phút bảo vệ thành công trạm Radar và giết {1}");
}
Str MissionType::mission_9() {
  return Mission("mission_9", "Trong vòng {0} phút bảo vệ thành công kho vũ khí và giết {1}, {2} con bot bất kì");
}
