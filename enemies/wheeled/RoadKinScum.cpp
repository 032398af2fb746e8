/*
 * Turns the car's health messages into its looks. Each change is checked first for the breakdown
 * and then for death, and death ends the listening, so the wreck sequence starts once. The
 * breakdown swaps the body for the broken-down look until ActiveBody is called by name; death
 * overrides either look with the wreck, and the blast follows.
 */
#include "enemies/wheeled/RoadKinScum.h"

#include "battle/enemy/TUtilities.h"

using VelmorFW::EventDriven::Bind;

void RoadKinScum_Move_Controller::OnEnable() {
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
}

void RoadKinScumEffecf::OnEnable() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (botNet && !listening_) {
    botNet->SocketO_HealthChanged.AddListener(Bind<&RoadKinScumEffecf::OnHealthChange>(this));
    listening_ = true;
  }
}

void RoadKinScumEffecf::OnDisable() { StopListening(); }

void RoadKinScumEffecf::StopListening() {
  if (botNet && listening_)
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&RoadKinScumEffecf::OnHealthChange>(this));
  listening_ = false;
}

void RoadKinScumEffecf::OnHealthChange(int) {
  if (!botNet) return;
  // A single blow from half health to death passes both tests: the breakdown's blast comes too,
  // but BrakeVehicle leaves the broken looks off for a dead car.
  if (TUtilities::GetCurrentPercentHP(botNet) <= kBreakDownAt) BrakeVehicle();
  if (botNet->Dead) {
    StopListening();
    StartCoroutine(DeadTask());
  }
}

void RoadKinScumEffecf::BrakeVehicle() {
  // isBrake is true while the breakdown is still to come; clearing it first keeps later hits below
  // a fifth from repeating it.
  if (!isBrake) return;
  isBrake = false;
  if (botAgent) botAgent->SetEnabled(false);
  TUtilities::SpawmExplosion(explosionObject, 0, 0, GetTransform()->Position(), false, TUtilities::ShooterId(botNet),
                             false, 50, 20, 1);
  if (body) body->SetActive(false);
  if (Ref<GameObject> broken = Step(kBrokenBody); broken && body)
    broken->GetTransform()->SetPosition(body->GetTransform()->Position());
  if (!botNet->Dead) {
    if (Ref<GameObject> broken = Step(kBrokenBody)) broken->SetActive(true);
    if (Ref<GameObject> look = Step(kBrokenDown)) look->SetActive(true);
  }
}

void RoadKinScumEffecf::ActiveBody() {
  // A call that arrives after death must not put the body back over the wreck or switch the agent
  // on again.
  if (!botNet || botNet->Dead) return;
  if (Ref<GameObject> broken = Step(kBrokenBody)) broken->SetActive(false);
  if (body) body->SetActive(true);
  if (botAgent) botAgent->SetEnabled(true);
}

void RoadKinScumEffecf::ActiveStep(size_t index) {
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i]) steps[i]->SetActive(i == index);
}

Routine RoadKinScumEffecf::DeadTask() {
  if (botAgent) {
    // The agent accepts a stop only while it is enabled and on the mesh, so both are checked
    // before it is switched off.
    if (botAgent->Enabled() && botAgent->IsOnNavMesh()) botAgent->SetIsStopped(true);
    botAgent->SetEnabled(false);
  }
  if (body) body->SetActive(false);
  ActiveStep(kWreck);
  co_await WaitForSeconds(kWreckBlast);
  if (Ref<GameObject> wreck = Step(kWreck)) wreck->SetActive(false);
  ExplosionCar();
}

void RoadKinScumEffecf::ExplosionCar() {
  const Vector3 at = explosionPos ? explosionPos->Position() : GetTransform()->Position();
  TUtilities::SpawmExplosion(explosionObject, botNet, at, 0, true, false, 1, 0, 1);
}

bool RoadKinScumEffecf::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<RoadKinScumEffecf> table{{"ActiveBody", &RoadKinScumEffecf::ActiveBody}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
