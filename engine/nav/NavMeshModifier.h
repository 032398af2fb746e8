#pragma once
// Marks the static colliders of its object and the objects below it for the navigation build:
// with notWalkable, their volume is cut out of the mesh (agents keep their radius from it).
#include "engine/core/Object.h"

class NavMeshModifier : public Component {
 public:
  bool notWalkable = true;
};
