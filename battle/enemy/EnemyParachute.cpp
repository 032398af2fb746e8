/*
 * Brings a soldier down by parachute: enabling him looks for ground below, gets the canopy and
 * starts a coroutine that moves the canopy, not the soldier, who hangs from it as a child and is
 * carried along. The coroutine keeps the navigation agent locked off during the glide and hands
 * him back to it after landing. isJump allows one attempt and is spent once ground is found;
 * SetJump arms the next. A disable can come in mid-descent, so OnDisable repeats part of the
 * coroutine's clean-up.
 */
#include "battle/enemy/EnemyParachute.h"

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "ui/shell/ModelPlayerMainMenu.h"

namespace {
constexpr float kGroundProbe = 500;
constexpr float kProbeRadius = 0.4f;

Ref<EnemyNavMesh> NavOf(const Ref<StateController>& state) {
  return state ? state->NavMeshController() : Ref<EnemyNavMesh>();
}
}  // namespace

// Looked up on first use and kept; a lookup that finds nothing is tried again on the next call.
// The two getters below work the same way.
Ref<::StateController> EnemyParachute::StateController() {
  if (!stateController_) stateController_ = GetComponent<::StateController>();
  return stateController_;
}

Ref<::BotNetwork> EnemyParachute::BotNetwork() {
  if (!botNetwork_) botNetwork_ = GetComponent<::BotNetwork>();
  return botNetwork_;
}

Ref<::BotAnimatorController> EnemyParachute::BotAnimatorController() {
  if (!botAnimatorController_) botAnimatorController_ = GetComponent<::BotAnimatorController>();
  return botAnimatorController_;
}

Ref<GameObject> EnemyParachute::GetDuPrefab() { return BotManager::GetBotPrefabByName(kTemplate); }

Ref<GameObject> EnemyParachute::ParachuteObj() {
  if (parachuteObj_) return parachuteObj_;
  Ref<GameObject> prefab = GetDuPrefab();
  if (!prefab) return {};
  // Made once and reused for later jumps, which is why OnEnable moves it to the soldier each time.
  parachuteObj_ = Instantiate(prefab, GetTransform()->Position(), Quaternion::Identity());
  parachute = parachuteObj_->GetComponent<Parachute>();
  if (parachute && parachute->model && parachuteModelScale != 1)
    parachute->model->GetTransform()->SetLocalScale(Vector3::One() * parachuteModelScale);
  return parachuteObj_;
}

bool EnemyParachute::IsGrounded() {
  return Physics::SphereCast(GetTransform()->Position(), kProbeRadius, Vector3::Down(), m_GroundHit, kGroundProbe,
                             kGroundMask);
}

void Parachute::OnEnable() {
  Ref<Transform> player = PlayerManager::myPlayer;
  if (!player) return;
  Ref<Transform> self = GetTransform();
  Vector3 look = player->Position();
  look.y = self->Position().y;
  // With look.y set to the canopy's own height the turn is about the vertical alone. At 0.001
  // units apart or less there is no clear direction to face, so the rotation is left as it is.
  if ((look - self->Position()).SqrMagnitude() > 1e-6f) self->LookAt(look, Vector3::Up());
}

void EnemyParachute::OnEnable() {
  // IsGrounded also fills m_GroundHit, which gives the landing point below. With no ground found
  // isJump stays set and the next enable tries again.
  if (!isJump || !IsGrounded()) return;
  isJump = false;
  Ref<GameObject> obj = ParachuteObj();
  if (!obj) return;
  Ref<Transform> canopy = obj->GetTransform();
  canopy->SetPosition(GetTransform()->Position());
  if ((m_GroundHit.point - canopy->Position()).Magnitude() <= 1) return;
  float duration = BattleRandom::Source().Range(minTime, maxTime);
  StartCoroutine(Translation(canopy, canopy->Position(), m_GroundHit.point, duration, MoveType::Time));
}

Routine EnemyParachute::EaseMove(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value,
                                 MoveType moveType) {
  float distance = (endPos - startPos).Magnitude();
  // The rate is the share of the way covered per second: a Time value of 10 gives 0.1, and a Speed
  // value of 5 over 50 units gives 0.1 too. A Speed move of no length gets infinity in place of a
  // division by zero.
  float rate = moveType == MoveType::Time ? 1 / value : (distance > 0 ? value / distance : Mathf::Infinity);
  float t = 0;
  while (true) {
    t += Time::DeltaTime() * rate;
    float s = Mathf::SmoothStep(0, 1, t);
    thisTransform->SetPosition(startPos + (endPos - startPos) * s);
    if (t >= 1) break;
    co_await WaitForNextFrame();
  }
}

Routine EnemyParachute::Translation(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value,
                                    MoveType moveType) {
  co_await WaitForNextFrame();
  Ref<::BotAnimatorController> ator = BotAnimatorController();
  if (ator) ator->ChangeParachuteController(true);
  Ref<EnemyNavMesh> nav = NavOf(StateController());
  if (nav) {
    // Locked off, so nothing switches the agent back on in the air.
    nav->IsSetAgentActive = false;
    nav->EnableNavMeshAgent(false);
  }
  ModelPlayerMainMenu::Switch(GetGameObject(), false);
  Ref<GameObject> obj = ParachuteObj();
  if (obj) {
    obj->SetActive(true);
    if (parachute && parachute->botParent) {
      // Joined without keeping the world position and then zeroed, so he hangs exactly at
      // botParent and follows the canopy.
      GetTransform()->SetParent(parachute->botParent, false);
      GetTransform()->SetLocalPosition(Vector3::Zero());
    }
  }
  co_await EaseMove(thisTransform, startPos, endPos, value, moveType);
  // He leaves the canopy, keeping his place in the world, before it is switched off; as its child
  // he would go inactive with it.
  GetTransform()->SetParent(Ref<Transform>(), true);
  co_await WaitForNextFrame();
  if (obj) obj->SetActive(false);
  Ref<::BotNetwork> hub = BotNetwork();
  if (hub && !hub->Dead && ator) ator->SetCrouch();
  co_await WaitForSeconds(1);
  // Death is tested again after the wait, as he may have been killed while crouching.
  if (hub && !hub->Dead && ator) ator->ChangeParachuteController(false);
  if (hub && !hub->Dead && nav) {
    nav->IsSetAgentActive = true;
    nav->EnableNavMeshAgent(true);
    nav->SetMoveDestination();
    co_await WaitForNextFrame();
    if (!nav->IsnavMeshAgentEnabled() || !nav->IsOnNavMesh())
      hub->BotTakeDamage(true, hub->Id(), kOffMeshDamage, false);
  }
  // Down, alive or not: the model's hand goes back on its weapon.
  ModelPlayerMainMenu::Switch(GetGameObject(), true);
}

void EnemyParachute::OnDisable() {
  // Taken out of the battle in the air (its object switched off), the bot's model gets its hand
  // back for its next life; a component only leaving a bot that is in play leaves it alone, since
  // the bot may be on a new descent already.
  if (!GetGameObject()->ActiveInHierarchy()) ModelPlayerMainMenu::Switch(GetGameObject(), true);
  if (!parachuteObj_ || !PlayerManager::GetLocalPlayer()) return;
  Ref<::BotAnimatorController> ator = BotAnimatorController();
  if (ator && ator->IsOtherAction) ator->ChangeParachuteController(false);
  Ref<EnemyNavMesh> nav = NavOf(StateController());
  // A descent cut short does not reach the step that releases this lock, so it is released here
  // for his next life.
  if (nav) nav->IsSetAgentActive = true;
  try {
    if (parachuteObj_->ActiveSelf()) {
      parachuteObj_->SetActive(false);
      return;
    }
    if (!GetTransform()->Parent()) return;
    // Called by name through CallOperation, so the text must match the entry in its table.
    Invoke("SetParentNull", 0.1f);
    if (nav) nav->EnableNavMeshAgent(true);
    Ref<::BotNetwork> hub = BotNetwork();
    if (nav && hub && !hub->Dead) nav->SetMoveDestination();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("EnemyParachute OnDisable error ") + e.what());
  }
}

void EnemyParachute::SetParentNull() { GetTransform()->SetParent(Ref<Transform>(), true); }

void EnemyParachute::OnDestroy() {
  parachuteObj_ = nullptr;
  parachute = nullptr;
  stateController_ = nullptr;
  botNetwork_ = nullptr;
  botAnimatorController_ = nullptr;
}

bool EnemyParachute::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<EnemyParachute> table{{"SetParentNull", &EnemyParachute::SetParentNull}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
