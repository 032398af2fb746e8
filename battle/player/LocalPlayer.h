#pragma once
// The local player's rig component on the "Player/LocalPlayer" template. Until the player rig
// lands it is the player's stand-in: its object is the point enemies aim at, and its battle state
// lives in InfoExtensions.
#include "engine/loop/Engine.h"

class LocalPlayer : public Component {};
