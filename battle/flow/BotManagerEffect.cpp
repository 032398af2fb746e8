/*
 * Reads the local player's running effect from the current player rig, answering 0 without one.
 */
#include "battle/flow/BotManager.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/PlayerManager.h"

int32_t BotManager::GetCurrentEffectType() const {
  std::shared_ptr<PlayerRig> rig = PlayerRig::Current();
  return rig ? rig->CurrentEffect(PlayerManager::_localPlayer) : 0;
}
