#pragma once
// The one price rule of special ammunition, shared by the buy popup that shows it, the data
// manager that takes it from the cached purse and the offline database that charges it: rounds
// are sold in whole packs of the ammunition's pack amount, at least one pack, at the pack's price.
// A kind with a pack amount of 0 (or less) has no whole packs, so any count of it is one pack, as
// the server charges it.
// In 64 bits, as the purse is: a large count of an expensive kind goes past 2^31.
#include <cstdint>

namespace ammo_price {

// The packs a count of rounds is sold as: whole packs, at least one (a pack amount of 0 or less
// gives none, so one).
constexpr int64_t Packs(int64_t rounds, int32_t packAmount) {
  const int64_t packs = packAmount > 0 ? rounds / packAmount : 0;
  return packs < 1 ? 1 : packs;
}

// What a count of rounds costs at `packPrice` a pack.
constexpr int64_t Price(int64_t rounds, int32_t packAmount, int32_t packPrice) {
  return Packs(rounds, packAmount) * packPrice;
}

}  // namespace ammo_price
