#pragma once

#include <cstddef>

#include "base/Collections.h"
#include "base/Ref.h"
#include "engine/core/Object.h"
#include "framework/VMF_Component.h"

namespace framework_detail {

// An entity drives the components of its list through their six steps, pass by pass: every
// component finishes a pass before the next pass begins, so no message is linked before every
// component has set up its state, and no component tears down before every link is cut.
//
// Each pass reads the list afresh. An absent list runs nothing, not even the entity's own
// SocketLink or SocketUnlink; an empty list still runs them. A component listed twice is driven
// twice. An error in a step leaves that pass and the later passes of the same step; the next
// frame's update pass starts again from the first component.
//
// SkipDead: the screen entity skips empty and destroyed entries when it links and unlinks (its
// creation and destruction passes). Elsewhere an empty entry fails with NullReferenceError.
template <class C, bool SkipDead>
class ExtendEntity : public Component {
 public:
  // The entity's components in the order they are driven; authored with the object.
  Array<Ref<C>> Components;

  ExtendEntity() = default;
  // A copy of a live entity drives the copy's own components, not the original's: the list is
  // copied, so its entries point at their counterparts in the copied tree.
  ExtendEntity(const ExtendEntity& other)
      : Component(other),
        Components(other.Components.IsNull() ? Array<Ref<C>>() : New<ArrayOf<Ref<C>>>(*other.Components)) {}

  // The entity's own linking, after its components linked, and its unlinking, after they unlinked.
  virtual void SocketLink() = 0;
  virtual void SocketUnlink() = 0;

 protected:
  void Awake() final {
    if (Components.IsNull()) return;
    Pass(&C::OnComponentAwake, SkipDead);
    Pass(&C::SocketLink, SkipDead);
    SocketLink();
  }

  void Start() final { Pass(&C::OnComponentCreate, false); }

  void Update() final { Pass(&C::OnComponentUpdate, false); }

  void OnDestroy() final {
    if (Components.IsNull()) return;
    Pass(&C::SocketUnlink, SkipDead);
    SocketUnlink();
    Pass(&C::OnComponentDestroy, SkipDead);
  }

 private:
  void Pass(void (C::*step)(), bool skipDead) {
    Array<Ref<C>> list = Components;  // held for the pass, whatever a step does to the field
    if (list.IsNull()) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
      Ref<C> component = (*list)[i];
      if (skipDead && !component) continue;
      ((*component).*step)();  // an empty entry throws NullReferenceError
    }
  }
};

}  // namespace framework_detail

// The entity of a plain scene object.
class VMF_ExtendEntity : public framework_detail::ExtendEntity<VMF_Component, false> {};

// The entity of a screen.
class VMF_UIExtendEntity : public framework_detail::ExtendEntity<VMF_UIComponent, true> {};
