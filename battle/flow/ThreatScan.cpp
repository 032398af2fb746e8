#include "battle/flow/ThreatScan.h"

#include <bit>
#include <cmath>

#include "battle/enemy/EnemyShooter.h"
#include "battle/flow/BotLink.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/StateController.h"
#include "engine/core/ActivityStamp.h"
#include "engine/core/LonePoseWrites.h"

namespace {
// The coarse look's margin on the cosine, far above its rounding, and the shortest line squared it
// takes (a shorter one has no direction worth the name and takes the exact test).
constexpr double kCoarseSlack = 1e-4;
constexpr double kCoarseLine = 1e-12;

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
uintptr_t Bits(const BotNetwork* bot) { return reinterpret_cast<uintptr_t>(bot); }
uintptr_t Bits(const Ref<BotNetwork>& bot) { return Bits(bot.Address()); }
}  // namespace

void ThreatScan::EndShot() {
  if (shots_ > 0 && --shots_ == 0) checked_ = angleKept_ = false;
}

void ThreatScan::Check(const std::vector<Ref<BotNetwork>>& bots, size_t first, size_t last) {
  for (size_t i = first; i < last; ++i) {
    Entry& e = entries_[i];
    e = Entry{};
    e.bot = bots[i].Address();
    const BotNetwork* b = bots[i].Get();
    if (!b || b->IsDestroyed()) continue;
    e.reach = kBot;
    // Only compared with the shooter's node: the address is enough (a live bot's node lives).
    e.self = b->GetTransform().Address();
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
    if (!muzzle->ParentPtr()) rootMuzzle_ = true;
  }
}

bool ThreatScan::Relinked(const Entry& e) {
  // Only live objects are read: what was gone at the check stays gone for the shot.
  if (e.reach >= kBot && e.bot->state.Address() != e.ai) return true;
  if (e.reach >= kAi && e.ai->Shooter.Address() != e.shooter) return true;
  return e.reach >= kShooter && e.shooter->Muzzle.Address() != e.muzzle;
}

bool ThreatScan::MuzzleNow(Entry& e, uint64_t now) {
  if (e.stamp == now) return false;
  // A write to any pose or parent up the chain stamps that transform above the kept stamp.
  const bool moved = e.muzzle->ChainVersion() > e.stamp;
  if (moved) e.at = e.shooter->MuzzlePosition();
  e.stamp = now;
  return moved;
}

bool ThreatScan::Recheck(const VersionedList<Ref<BotNetwork>>& list) {
  const std::vector<Ref<BotNetwork>>& bots = list.Items();
  // Every link is read before any is acted on, with no branch on what was read, so that the reads
  // of all the bots are in flight at once; a relink is rare and then each entry is looked at.
  if (bots.size() != entries_.size()) return false;
  const uint64_t links = BotLinks::Version();
  bool listed = true, relinked = false;
  if (links == links_ && list.Version() == listVersion_) {
    // Neither a link nor the list changed since the entries were made or last found current.
  } else if (links == links_) {
    // No link anywhere was written since the entries were made: only the list can differ.
    // Four at a time, the differences gathered without a branch.
    const BotNetwork* const* at = listed_.data();
    const Ref<BotNetwork>* now = bots.data();
    const size_t n = entries_.size();
    uintptr_t differ = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
      differ |= (Bits(now[i]) ^ Bits(at[i])) | (Bits(now[i + 1]) ^ Bits(at[i + 1])) |
                (Bits(now[i + 2]) ^ Bits(at[i + 2])) | (Bits(now[i + 3]) ^ Bits(at[i + 3]));
    for (; i < n; ++i) differ |= Bits(now[i]) ^ Bits(at[i]);
    listed = differ == 0;
  } else {
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      listed &= bots[i].Address() == e.bot;
      if (e.reach == kArmed)
        relinked |= (e.bot->state.Address() != e.ai) | (e.ai->Shooter.Address() != e.shooter) |
                    (e.shooter->Muzzle.Address() != e.muzzle);
      else
        relinked |= Relinked(e);
    }
  }
  if (!listed) return false;
  listVersion_ = list.Version();
  if (relinked) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (Relinked(entries_[i])) Check(bots, i, i + 1);
    aimed_ = false;
  }
  links_ = links;
  const uint64_t now = Transform::ChangeCounter();
  if (now == seen_) return true;  // no pose anywhere was written since the last look
  const uint64_t lone = LonePoseWrites::Count();
  // Only lone transforms were written since (the pellets' own tracers, say): a muzzle with a
  // parent is none of them and nothing above it moved. A muzzle that is a root could be one.
  if (!rootMuzzle_ && now - seen_ == lone - lone_) {
    seen_ = now;
    lone_ = lone;
    return true;
  }
  // A muzzle may have been made a root since: its parent is read again with its pose.
  bool root = false;
  for (Entry& e : entries_) {
    if (e.reach != kArmed) continue;
    root |= !e.muzzle->ParentPtr();
    if (MuzzleNow(e, now)) aimed_ = false;
  }
  rootMuzzle_ = root;
  seen_ = now;
  lone_ = lone;
  return true;
}

void ThreatScan::Aim(const Transform* self, Vector3 from) {
  aimed_ = true;
  aimSelf_ = self;
  aimFrom_ = from;
  const size_t most = entries_.size();
  aims_.ux.resize(most);
  aims_.uy.resize(most);
  aims_.uz.resize(most);
  aims_.dx.resize(most);
  aims_.dy.resize(most);
  aims_.dz.resize(most);
  aims_.sqr.resize(most);
  aims_.d.resize(most);
  aims_.entry.resize(most);
  size_t n = 0;
  for (size_t i = 0; i < most; ++i) {
    const Entry& e = entries_[i];
    if (e.reach != kArmed || e.self == self) continue;
    const Vector3 d = e.at - from;
    if (d.SqrMagnitude() < 1) continue;
    const double dx = d.x, dy = d.y, dz = d.z;
    aims_.dx[n] = dx;
    aims_.dy[n] = dy;
    aims_.dz[n] = dz;
    aims_.sqr[n] = dx * dx + dy * dy + dz * dz;
    const double length = std::sqrt(aims_.sqr[n]);
    aims_.ux[n] = static_cast<float>(dx / length);
    aims_.uy[n] = static_cast<float>(dy / length);
    aims_.uz[n] = static_cast<float>(dz / length);
    aims_.d[n] = d;
    aims_.entry[n] = static_cast<uint32_t>(i);
    ++n;
  }
  aims_.count = n;
}

void ThreatScan::Threaten(const VersionedList<Ref<BotNetwork>>& list, const Ref<Transform>& shootFrom,
                          Vector3 shootPoint, float half) {
  // An angle is never below a limit of 0 or less (nor below none): nothing can be alarmed, and the
  // kept look stays as it is for the next call to check.
  if (!(half > 0)) return;
  const Vector3 from = shootFrom->Position();
  const Vector3 line = shootPoint - from;
  // Every pellet asks every bot, so the far-off ones are turned away by the cosine of the angle,
  // without its arc cosine: a cosine this far below the limit's is an angle above the limit
  // whatever the rounding (the arc cosine's slope is at least 1), and the rest take the exact
  // angle test.
  const double lx = line.x, ly = line.y, lz = line.z;
  const double lineSqr = lx * lx + ly * ly + lz * lz;
  // A shot's pellets share their limit, so its cosine is worked out again only for another one.
  if (!cosKept_ || std::bit_cast<uint32_t>(half) != cosOf_) {
    rejectBelow_ = std::cos(static_cast<double>(half) / 57.29577951308232) - 1e-6;
    cosOf_ = std::bit_cast<uint32_t>(half);
    cosKept_ = true;
  }
  const double rejectBelow = rejectBelow_;
  const Transform* self = shootFrom.Get();

  // Within a shot nothing is destroyed or freed; between shots the departures stamp tells whether
  // anything was (activation alone changes nothing the check reads, so the frame's pool traffic
  // keeps it). Either way the light look still catches relinks and a changed list.
  const bool still = checked_ || (kept_ && ActivityStamp::Departures() == activity_);
  if (!still || !Recheck(list)) {
    const std::vector<Ref<BotNetwork>>& bots = list.Items();
    entries_.resize(bots.size());
    listed_.resize(bots.size());
    links_ = BotLinks::Version();
    rootMuzzle_ = false;
    Check(bots, 0, bots.size());
    for (size_t i = 0; i < bots.size(); ++i) listed_[i] = entries_[i].bot;
    listVersion_ = list.Version();
    seen_ = Transform::ChangeCounter();
    lone_ = LonePoseWrites::Count();
    activity_ = ActivityStamp::Departures();
    kept_ = true;
    aimed_ = false;
  }
  checked_ = shots_ > 0;
  // The muzzles as seen from the shooter stay as they are while neither moves: only the line is
  // new, and one pass over the kept offsets, with no branch, marks the few bots near it.
  // (The shooter's place is compared exactly: the vector's own equality allows for rounding.)
  if (!aimed_ || aimSelf_ != self || aimFrom_.x != from.x || aimFrom_.y != from.y || aimFrom_.z != from.z)
    Aim(self, from);
  const size_t n = aims_.count;
  near_.resize(n);
  // Whole blocks of four for the coarse look, the tail kept clear.
  const size_t blocks = (n + 3) / 4;
  coarse_.assign(blocks * 4, 0);
  const double* dx = aims_.dx.data();
  const double* dy = aims_.dy.data();
  const double* dz = aims_.dz.data();
  const double* sqr = aims_.sqr.data();
  uint32_t* found = near_.data();
  size_t count = 0;
  if (rejectBelow > 0 && lineSqr > kCoarseLine) {
    // A coarse look in single precision over the unit offsets first: its cosine is within 1e-6
    // of the true one, so what it puts below the limit by more than kCoarseSlack is far off for
    // the exact test too. It runs four bots at a time; the few it keeps take the exact test.
    const double length = std::sqrt(lineSqr);
    const float ex = static_cast<float>(lx / length), ey = static_cast<float>(ly / length),
                ez = static_cast<float>(lz / length);
    const float below = static_cast<float>(rejectBelow - kCoarseSlack);
    const float* ux = aims_.ux.data();
    const float* uy = aims_.uy.data();
    const float* uz = aims_.uz.data();
    int32_t* keep = coarse_.data();
    for (size_t i = 0; i < n; ++i) keep[i] = !(ux[i] * ex + uy[i] * ey + uz[i] * ez < below);
    const double limit = rejectBelow * rejectBelow;
    for (size_t block = 0; block < blocks; ++block) {
      const int32_t* k = keep + block * 4;
      if ((k[0] | k[1] | k[2] | k[3]) == 0) continue;  // almost every block: no bot near the line
      for (size_t i = block * 4; i < block * 4 + 4; ++i) {
        if (!keep[i]) continue;
        const double product = sqr[i] * lineSqr;
        const double dot = dx[i] * lx + dy[i] * ly + dz[i] * lz;
        const bool far = (dot <= 0) | (dot * dot < limit * product);
        if ((product < 1e-30) | !far) found[count++] = static_cast<uint32_t>(i);
      }
    }
  } else {
    for (size_t i = 0; i < n; ++i)
      if (!FarOffLine(aims_.d[i], lx, ly, lz, lineSqr, rejectBelow)) found[count++] = static_cast<uint32_t>(i);
  }
  for (size_t k = 0; k < count; ++k) {
    const size_t i = found[k];
    if (!(Vector3::Angle(aims_.d[i], line) < half)) continue;
    StateController* ai = entries_[aims_.entry[i]].ai;
    ai->isSurprising = true;
    ai->threatenFrom = from;
    ai->threatenBy = shootFrom;
  }
}
