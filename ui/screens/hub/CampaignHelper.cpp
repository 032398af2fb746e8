/*
 * Shows one pair of entry objects and hides the other; the switch is read once, so both pairs
 * follow the same answer, and empty objects are skipped.
 */
#include "ui/screens/hub/CampaignHelper.h"

#include "config/helper/ConfigDataHelper.h"

void C_CampaignHelper::OnComponentCreate() {
  const bool worldMap = ConfigDataHelper::GetActiveWorlMap();
  for (const Ref<GameObject>& g : {newPvEObj, newPvPObj})
    if (g) g->SetActive(worldMap);
  for (const Ref<GameObject>& g : {oldPvEObj, oldPvPObj})
    if (g) g->SetActive(!worldMap);
}
