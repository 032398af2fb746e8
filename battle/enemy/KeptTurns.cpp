/*
 * Fills one slot on a miss: the engine's answer, the input bits it answers for, and the used mark,
 * replacing whatever input held that slot before.
 */
#include "battle/enemy/KeptTurns.h"

namespace kept_turns::detail {
void FillEulerAngles(Entry<4, Vector3>& e, const Bits<4>& in, const Quaternion& q) {
  e.out = q.EulerAngles();
  e.in = in;
  e.used = true;
}

void FillEuler(Entry<3, Quaternion>& e, const Bits<3>& in, Vector3 angles) {
  e.out = Quaternion::Euler(angles);
  e.in = in;
  e.used = true;
}

void FillLookRotation(Entry<6, Quaternion>& e, const Bits<6>& in, Vector3 forward, Vector3 up) {
  e.out = Quaternion::LookRotation(forward, up);
  e.in = in;
  e.used = true;
}
}  // namespace kept_turns::detail
