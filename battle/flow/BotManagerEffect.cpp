#include "battle/flow/BotManager.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerShooter.h"

int32_t BotManager::GetCurrentEffectType() const {
  Ref<LocalPlayer> local = PlayerManager::_localPlayer;
  return local && local->PlayerShooter ? local->PlayerShooter->GetCurrentEffect() : 0;
}
