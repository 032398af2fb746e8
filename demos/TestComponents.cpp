/*
 * Drives an animator from the keyboard, runs a target that falls and returns, logs a delayed
 * random number, and ties a manager to the battle clock. The manager subscribes to scene loads
 * while enabled; a battle scene makes it find the clock and listen, and the first timer change
 * sends one value back to that clock. Its listener, its flag and the kept clock are renewed
 * together for each battle scene.
 */
#include "demos/TestComponents.h"

#include <string>

#include "base/Random.h"
#include "battle/flow/GameClient.h"
#include "battle/hud/UITime.h"
#include "battle/player/ImpactEffects.h"
#include "engine/core/Debug.h"
#include "engine/io/Input.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

// ---- TestAnimator ----

namespace {

// A movement key: its Run/Walk/Direction while held down, and the standing pose on release.
struct MoveKey {
  KeyCode key;
  bool run;
  int direction;
};

constexpr MoveKey kMoveKeys[] = {{KeyCode::W, false, 1},
                                 {KeyCode::Q, true, 1},
                                 {KeyCode::S, false, 2},
                                 {KeyCode::A, false, 3},
                                 {KeyCode::D, false, 4}};

void Pose(Animator& animator, bool run, bool walk, int direction) {
  animator.SetBool("Run", run);
  animator.SetBool("Walk", walk);
  animator.SetBool("Falling", false);
  animator.SetInteger("Direction", direction);
}

}  // namespace

void TestAnimator::Update() {
  if (!Animator) return;
  for (const MoveKey& k : kMoveKeys) {
    if (Input::GetKeyDown(k.key)) Pose(*Animator, k.run, true, k.direction);
    // Poses change only on a press or release, so releasing one listed key gives the standing pose
    // even while another is held.
    if (Input::GetKeyUp(k.key)) Pose(*Animator, false, false, 1);
  }
  constexpr KeyCode guns[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
  // The index plus one is the gun number: Alpha3 sits at i = 2 and sets GunType 3.
  for (int i = 0; i < 3; ++i)
    if (Input::GetKeyDown(guns[i]) && Animator->GetInteger("GunType") != i + 1) Animator->SetInteger("GunType", i + 1);
  if (Input::GetKeyDown(KeyCode::Space)) Animator->SetTrigger("Fire");
}

// ---- SimpleTarget ----

void SimpleTarget::TakeDamage(int32_t) {
  // From HP 3 the hits leave 2, 1 and 0, and the third one calls Die itself.
  if (HP > 0) {
    --HP;
    if (HP == 0) Die();
    return;
  }
  Die();
}

void SimpleTarget::Die() {
  if (animator) animator->SetTrigger("Die");
  StartCoroutine(Respawn());
}

Routine SimpleTarget::Respawn() {
  // HP stays at 0 through this wait and is refilled only after the Respawn trigger.
  co_await WaitForSeconds(Random::Shared().Range(3.0f, 7.0f));
  if (animator) animator->SetTrigger("Respawn");
  HP = MaxHP;
}

// ---- SphereAnim ----

void SphereAnim::OnEnable() { StartCoroutine(LogRandomNumber()); }

// The number is drawn at once and delivered ten seconds later, without holding up the frames.
Routine SphereAnim::LogRandomNumber() {
  const int number = Random::Shared().Range(100, 300);
  co_await WaitForSecondsRealtime(10);
  Debug::Log("randomNumber: " + std::to_string(number));
}

// ---- TestManager ----

Ref<TestManager> TestManager::Instance() {
  // A kept reference can outlast its object, so a destroyed manager is looked up again; the result
  // is null when none is loaded.
  if (!_testManager || _testManager->IsDestroyed()) _testManager = EngineObject::FindObjectOfType<TestManager>();
  return _testManager;
}

void TestManager::Awake() {
  _testManager = SelfRef(this);
  // Outliving scene changes lets the scene hook reach the clock of the next battle.
  EngineObject::DontDestroyOnLoad(GetGameObject());
}

void TestManager::OnEnable() {
  // Zero means not subscribed, which keeps a second enabling from adding a second hook.
  if (sceneHook_ == 0)
    sceneHook_ =
        SceneManager::SceneLoaded().Add(Delegate<void(Scene&, LoadSceneMode)>(Bind<&TestManager::OnSceneLoaded>(this)));
}

void TestManager::OnDisable() {
  if (sceneHook_ != 0) SceneManager::SceneLoaded().Remove(sceneHook_);
  sceneHook_ = 0;
}

void TestManager::OnDestroy() {
  Unhook();
  // Another manager may have taken the slot in its own Awake, so only the current holder clears
  // it.
  if (_testManager.Get() == this) _testManager = nullptr;
}

void TestManager::OnSceneLoaded(Scene& scene, LoadSceneMode) {
  const std::string& name = scene.Name();
  // The start-up and menu scenes have no battle clock.
  if (name == "scene_Permission" || name == "scene_Intro" || name == "scene_Feature") return;
  Handle_TEST1();
}

void TestManager::Unhook() {
  if (uITime && !uITime->IsDestroyed()) uITime->SocketO_Timer.RemoveListener(Bind<&TestManager::OnTimerChanged>(this));
}

void TestManager::Handle_TEST1() {
  receiveUITimeEvent = false;
  // The old listener goes before the new search; finding the same clock again would otherwise add
  // a second one.
  Unhook();
  uITime = EngineObject::FindObjectOfType<UITime>();
  if (!uITime) {
    Debug::LogError("Không tìm thấy UITime ở hàm Handle_TEST1");
    return;
  }
  uITime->SocketO_Timer.AddListener(Bind<&TestManager::OnTimerChanged>(this));
  Debug::Log("Đã tìm thấy UITime ở hàm Handle_TEST1");
}

void TestManager::OnTimerChanged(int32_t) {
  if (receiveUITimeEvent) return;
  // Set before the call below, so a timer change raised by that call returns at once.
  receiveUITimeEvent = true;
  if (!uITime || uITime->IsDestroyed()) {
    Debug::LogError("Không tìm thấy UITime ở hàm OnTimerChanged");
    return;
  }
  uITime->SocketO_AddMoreTime.Call(5);
}

Routine TestManager::SendHealthChangedAsync() {
  co_await WaitForSeconds(2);
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) {
    Netwrok::HealthChangeEvent e;
    e.isLocal = true;
    e.shooterId = 2;
    e.victimId = 1;
    e.currentHealth = -1;
    e.damageSlot = Korvane::ConfigData::Enums::DamageSlot::Head;
    client->OnHealthChanged.Publish(e);
  }
  co_await WaitForNextFrame();
}
