#pragma once

#include <memory>

#include "base/Ref.h"
#include "engine/core/Object.h"

// Base of a component of which one instance at a time is current. The instance takes its place
// when its object is created; a second one created while the first is still alive destroys its
// whole object. Nothing clears Instance when its object is destroyed: the stale reference tests
// as absent, and the next instance created takes its place. The base does nothing to carry its
// object across a scene change.
template <class T>
class VelmorSingleton : public Component {
 public:
  // The current instance; tests as absent once its object has been destroyed.
  static const Ref<T>& Instance() { return instance_; }

 protected:
  // The creation step; a derived class that extends it calls this first.
  void Awake() override {
    if (instance_) {
      Destroy(GetGameObject());
      return;
    }
    instance_ = Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 private:
  static inline Ref<T> instance_;
};
