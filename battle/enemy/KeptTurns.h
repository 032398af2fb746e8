#pragma once
// Turn maths kept for the inputs last seen, bit for bit: the parts of the battle that hold still
// between frames (a parked vehicle's tilt, a wing at its stop, a turret on its mark) convert the
// same rotation to angles, or the same angles to a rotation, frame after frame. Each answer is
// the engine's own for those inputs, worked out once and handed out again while it stays in the
// table (a small table per thread, one slot for each input by its bits). Worth it where the
// inputs mostly repeat: a miss costs the lookup on top of the work.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/math/Math.h"

namespace kept_turns {
namespace detail {
constexpr int kSlotBits = 8;

template <size_t N>
struct Bits {
  std::array<uint32_t, N> words{};
  bool operator==(const Bits&) const = default;
  // Spread over the table by every word: the inputs of one part differ in a few low bits of one
  // component from frame to frame.
  size_t Slot() const {
    uint64_t h = 0;
    for (uint32_t w : words) h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> (64 - kSlotBits));
  }
};

template <class... F>
Bits<sizeof...(F)> BitsOf(F... f) {
  return {{std::bit_cast<uint32_t>(f)...}};
}

template <size_t N, class Out>
struct Entry {
  Bits<N> in;
  Out out;
  bool used = false;
};
template <size_t N, class Out>
using Table = std::array<Entry<N, Out>, size_t{1} << kSlotBits>;

inline thread_local Table<4, Vector3> eulerAngles;
inline thread_local Table<3, Quaternion> euler;
inline thread_local Table<6, Quaternion> lookRotation;

// The work on a miss, kept out of the callers' code.
void FillEulerAngles(Entry<4, Vector3>& e, const Bits<4>& in, const Quaternion& q);
void FillEuler(Entry<3, Quaternion>& e, const Bits<3>& in, Vector3 angles);
void FillLookRotation(Entry<6, Quaternion>& e, const Bits<6>& in, Vector3 forward, Vector3 up);
}  // namespace detail

// Quaternion::EulerAngles of q.
inline Vector3 EulerAngles(const Quaternion& q) {
  const detail::Bits<4> in = detail::BitsOf(q.x, q.y, q.z, q.w);
  detail::Entry<4, Vector3>& e = detail::eulerAngles[in.Slot()];
  if (!e.used || !(e.in == in)) [[unlikely]]
    detail::FillEulerAngles(e, in, q);
  return e.out;
}

// Quaternion::Euler of angles.
inline Quaternion Euler(Vector3 angles) {
  const detail::Bits<3> in = detail::BitsOf(angles.x, angles.y, angles.z);
  detail::Entry<3, Quaternion>& e = detail::euler[in.Slot()];
  if (!e.used || !(e.in == in)) [[unlikely]]
    detail::FillEuler(e, in, angles);
  return e.out;
}

// Quaternion::LookRotation of forward and up.
inline Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up()) {
  const detail::Bits<6> in = detail::BitsOf(forward.x, forward.y, forward.z, up.x, up.y, up.z);
  detail::Entry<6, Quaternion>& e = detail::lookRotation[in.Slot()];
  if (!e.used || !(e.in == in)) [[unlikely]]
    detail::FillLookRotation(e, in, forward, up);
  return e.out;
}
}  // namespace kept_turns
