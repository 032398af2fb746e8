#include "battle/flow/ThreatScan.h"

#include <cmath>

#include "battle/enemy/EnemyShooter.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"

namespace {
// The cosine of the angle between d and the line is below `cosine` (and the angle is defined):
// without a square root or division where the cosine is positive, as it is for every limit
// below 90 degrees.
bool FarOffLine(Vector3 d, double lx, double ly, double lz, double lineSqr, double cosine) {
  const double dx = d.x, dy = d.y, dz = d.z;
  const double product = (dx * dx + dy * dy + dz * dz) * lineSqr;
  if (product < 1e-30) return false;
  const double dot = dx * lx + dy * ly + dz * lz;
  if (cosine > 0) return dot <= 0 || dot * dot < cosine * cosine * product;
  return dot / std::sqrt(product) < cosine;
}
}  // namespace

void ThreatScan::EndShot() {
  if (shots_ > 0 && --shots_ == 0) checked_ = false;
}

void ThreatScan::Check(const std::vector<Ref<BotNetwork>>& bots, size_t first, size_t last) {
  for (size_t i = first; i < last; ++i) {
    Entry& e = entries_[i];
    e = Entry{};
    e.bot = bots[i].Address();
    const BotNetwork* b = bots[i].Get();
    if (!b || b->IsDestroyed()) continue;
    e.reach = kBot;
    e.self = b->GetTransform().Get();
    e.ai = b->state.Address();
  }
  for (size_t i = first; i < last; ++i) {
    Entry& e = entries_[i];
    if (e.reach != kBot) continue;
    const StateController* ai = e.bot->state.Get();
    if (!ai || ai->IsDestroyed()) continue;
    e.reach = kAi;
    e.shooter = ai->Shooter.Address();
  }
  for (size_t i = first; i < last; ++i) {
    Entry& e = entries_[i];
    if (e.reach != kAi) continue;
    const EnemyShooter* shooter = e.ai->Shooter.Get();
    if (!shooter || shooter->IsDestroyed()) continue;
    e.reach = kShooter;
    e.muzzle = shooter->Muzzle.Address();
  }
  const uint64_t now = Transform::ChangeCounter();
  for (size_t i = first; i < last; ++i) {
    Entry& e = entries_[i];
    if (e.reach != kShooter) continue;
    const Transform* muzzle = e.shooter->Muzzle.Get();
    if (!muzzle || muzzle->IsDestroyed()) continue;
    e.reach = kArmed;
    e.stamp = now;
    e.at = e.shooter->MuzzlePosition();
  }
}

bool ThreatScan::Relinked(const Entry& e) {
  // Only live objects are read: what was gone at the check stays gone for the shot.
  if (e.reach >= kBot && e.bot->state.Address() != e.ai) return true;
  if (e.reach >= kAi && e.ai->Shooter.Address() != e.shooter) return true;
  return e.reach >= kShooter && e.shooter->Muzzle.Address() != e.muzzle;
}

Vector3 ThreatScan::MuzzleNow(Entry& e, uint64_t now) {
  if (e.stamp == now) return e.at;
  // A write to any pose or parent up the chain stamps that transform above the kept stamp.
  if (e.muzzle->ChainVersion() > e.stamp) e.at = e.shooter->MuzzlePosition();
  e.stamp = now;
  return e.at;
}

bool ThreatScan::Lists(const std::vector<Ref<BotNetwork>>& bots) const {
  if (bots.size() != entries_.size()) return false;
  for (size_t i = 0; i < bots.size(); ++i)
    if (bots[i].Address() != entries_[i].bot) return false;
  return true;
}

void ThreatScan::Threaten(const std::vector<Ref<BotNetwork>>& bots, const Ref<Transform>& shootFrom, Vector3 shootPoint,
                          float half) {
  const Vector3 from = shootFrom->Position();
  const Vector3 line = shootPoint - from;
  // Every pellet asks every bot, so the far-off ones are turned away by the cosine of the angle,
  // without its arc cosine: a cosine this far below the limit's is an angle above the limit
  // whatever the rounding (the arc cosine's slope is at least 1), and the rest take the exact
  // angle test.
  const double lx = line.x, ly = line.y, lz = line.z;
  const double lineSqr = lx * lx + ly * ly + lz * lz;
  const double rejectBelow = std::cos(static_cast<double>(half) / 57.29577951308232) - 1e-6;
  const Transform* self = shootFrom.Get();

  const bool fresh = !checked_ || !Lists(bots);
  if (fresh) {
    entries_.resize(bots.size());
    Check(bots, 0, bots.size());
  }
  checked_ = shots_ > 0;
  const uint64_t now = Transform::ChangeCounter();
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!fresh && Relinked(e)) Check(bots, i, i + 1);
    if (e.reach != kArmed) continue;
    const Vector3 d = MuzzleNow(e, now) - from;
    if (d.SqrMagnitude() < 1) continue;
    if (FarOffLine(d, lx, ly, lz, lineSqr, rejectBelow)) continue;
    if (e.self == self) continue;
    if (Vector3::Angle(d, line) < half) {
      e.ai->isSurprising = true;
      e.ai->threatenFrom = from;
      e.ai->threatenBy = shootFrom;
    }
  }
}
