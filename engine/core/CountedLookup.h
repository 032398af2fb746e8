#pragma once
// Whole-scene searches for a class that counts its live objects (it holds a LiveCount<itself>,
// as member or base). A class that is looked up often and is mostly absent (a manager that only
// some scenes hold) answers at once while none of it is alive: nothing that is not alive can be
// in a scene, so the walk over every loaded object is skipped. Objects of derived classes count
// too, through the part of them that is the counted class.
#include "base/LiveCount.h"
#include "engine/core/Object.h"

template <class T>
Ref<T> FindCountedObjectOfType(bool includeInactive = false) {
  if (LiveCount<T>::Alive() == 0) return Ref<T>();
  return EngineObject::FindObjectOfType<T>(includeInactive);
}
