/*
 * Runs a dropped kit's per-frame action chain and fetches its tank link half a second late;
 * disabling empties both, so a reused kit starts without stale entries.
 */
#include "enemies/tracked/FirstAidBox.h"

#include "enemies/tracked/Bf109z_Tiger133_GroupMove.h"
#include "enemies/tracked/Tank_Tiger133_Group_Move.h"
#include "engine/nav/NavMeshObstacle.h"

void FirstAidBox::OnEnable() {
  StartCoroutine(SetUp());
  if (obstacle) obstacle->SetCarving(false);
}

Routine FirstAidBox::SetUp() {
  co_await WaitForSeconds(0.5f);
  if (parachuteSc) tankSc = parachuteSc->tankSc;
}

void FirstAidBox::Update() {
  if (!aidBoxAction.Empty()) aidBoxAction.Invoke();
}

void FirstAidBox::OnDisable() {
  aidBoxAction.Clear();
  tankSc = nullptr;
}
