/*
 * Look reduces the running battle to a few totals through Take and restarts its waiting time when
 * they differ from the last ones. Once they have stayed equal for seconds_, Why walks the same
 * managers again and puts the standstill into words: the round, the kills still owed and the
 * living enemies with their places. The battle is only read; what is kept between calls is the
 * last print and two times.
 */
#include "battle/scene/StandstillWatch.h"

#include <iomanip>
#include <sstream>
#include <vector>

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "config/gen/battle_maps.h"
#include "engine/core/Object.h"

namespace {

// The enemies named in the words, at most.
constexpr int kNamed = 4;

std::string KillsLeft(const Ref<ShoreHold::ModeShoreHoldManager>& mode) {
  std::ostringstream s;
  bool first = true;
  if (mode && mode->BotKilled)
    for (auto e : *mode->BotKilled) {
      // Kinds with nothing left to kill are left out; if that leaves no kind at all, the answer is
      // "none".
      if (e.Value <= 0) continue;
      s << (first ? "" : ", ") << "kind " << e.Key << ": " << e.Value;
      first = false;
    }
  return first ? "none" : s.str();
}

}  // namespace

StandstillWatch::Print StandstillWatch::Take() {
  Print p;
  p.playerHealth = InfoExtensions::GetHealth();
  if (Ref<ShoreHold::ModeShoreHoldManager> mode = ShoreHold::ModeShoreHoldManager::Instance()) {
    p.round = mode->currentRound;
    if (mode->TotalBotKilled)
      for (auto e : *mode->TotalBotKilled) p.kills += e.Value;
  }
  if (Ref<BotManager> bots = BotManager::Instance())
    for (const Ref<BotNetwork>& bot : bots->Bots) {
      // Only the living count, so a fall shows in bots and botHealth as well as in the kills.
      if (!bot || bot->Dead) continue;
      ++p.bots;
      p.botHealth += bot->Health;
    }
  return p;
}

std::string StandstillWatch::Look(float now) {
  // looked_ is -1 until the first look, which therefore passes and sets the baseline. Calls less
  // than a second after a look get the empty answer, even when that look had found a standstill.
  if (looked_ >= 0 && now - looked_ < 1) return {};
  const Print print = Take();
  if (looked_ < 0 || !(print == last_)) {
    last_ = print;
    since_ = now;
  }
  looked_ = now;
  // since_ is the time of the look that saw the change: with seconds_ 60 and a change seen at 100,
  // the words come at 160 at the earliest.
  return now - since_ >= seconds_ ? Why(seconds_) : std::string();
}

std::string StandstillWatch::Why(float seconds) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(0) << "the battle cannot go on: for " << seconds
    << " s of battle no enemy came or fell and no shot took health off an enemy or the player; ";
  Ref<ShoreHold::ModeShoreHoldManager> mode = ShoreHold::ModeShoreHoldManager::Instance();
  // currentRound counts from zero, the words from one; 0 means that there is no main mode.
  const int32_t round = mode ? mode->currentRound + 1 : 0;
  const int32_t rounds = mode && mode->FightRounds ? static_cast<int32_t>(mode->FightRounds->size()) : 0;
  s << "round " << round << "/" << rounds << " waits for kills (" << KillsLeft(mode) << ")";
  const Ref<Transform>& gun = PlayerManager::myPlayer;
  std::vector<Ref<BotNetwork>> live;
  if (Ref<BotManager> bots = BotManager::Instance())
    for (const Ref<BotNetwork>& bot : bots->Bots)
      if (bot && !bot->Dead) live.push_back(bot);
  if (live.empty()) {
    s << " and no enemy is on the map";
    return s.str();
  }
  s << " of " << live.size() << (live.size() == 1 ? " enemy that neither reaches" : " enemies that neither reach")
    << " the gun nor is reached: ";
  s << std::setprecision(1);
  for (size_t i = 0; i < live.size() && i < kNamed; ++i) {
    const Ref<BotNetwork>& bot = live[i];
    const Vector3 p = bot->GetTransform()->Position();
    Ref<Korvane::ConfigData::Models::EnemyStats> kind = bot->Kind();
    s << (i ? "; " : "") << (kind && !kind->BotName.IsNullOrEmpty() ? kind->BotName.ValueOr("") : "an enemy")
      << " (statistics " << (kind ? kind->Id : 0) << ") at (" << p.x << ", " << p.y << ", " << p.z << ")";
    if (gun) s << ", " << Vector3::Distance(p, gun->Position()) << " m from the gun";
  }
  if (live.size() > kNamed) s << "; and " << live.size() - kNamed << " more";
  return s.str();
}
