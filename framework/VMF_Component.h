#pragma once

#include "engine/core/Object.h"

// The six steps of a framework component, in the order its entity drives them:
//   OnComponentAwake    when the entity's object is created, before any linking
//   SocketLink          after every component of the entity has run OnComponentAwake
//   OnComponentCreate   on the entity's first frame
//   OnComponentUpdate   every frame of the entity (whether or not this component is active)
//   SocketUnlink        when the entity's object is destroyed, first
//   OnComponentDestroy  after every link of the entity and its components is cut
// The component's own engine hooks play no part in them.

// Base of the components of plain scene objects, driven by a VMF_ExtendEntity.
class VMF_Component : public Component {
 public:
  virtual void OnComponentAwake() = 0;
  virtual void SocketLink() = 0;
  virtual void OnComponentCreate() = 0;
  virtual void OnComponentUpdate() = 0;
  virtual void SocketUnlink() = 0;
  virtual void OnComponentDestroy() = 0;
};

// Base of the components of screens, driven by a VMF_UIExtendEntity.
class VMF_UIComponent : public Component {
 public:
  virtual void OnComponentAwake() = 0;
  virtual void SocketLink() = 0;
  virtual void OnComponentCreate() = 0;
  virtual void OnComponentUpdate() = 0;
  virtual void SocketUnlink() = 0;
  virtual void OnComponentDestroy() = 0;
};
