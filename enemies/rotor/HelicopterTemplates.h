#pragma once
// The code-built templates of the rope-dropping helicopters, registered by the names the bot
// manager loads them under ("Bot/" + the statistics' Model): the troop helicopter and the
// tilt-rotor rope transport. Both stand on the shared aircraft frame with a bobbing body, a rope
// with its animation, a fast rope reaching from the cabin door to just above the ground of the
// drop hover, and the slow rope's end beside it. Which soldiers they drop is their kind's carry
// list. Every template is checked when it is registered, with an error naming the model. The
// rope a soldier slides down on his own ("Bot/SlideRope") is registered with them.
#include <string>
#include <vector>

#include "battle/enemy/TUtilities.h"

class BellUHFloatBody;

struct HelicopterTemplates {
  static constexpr const char* kBellUH = "enemy_bell_uh";
  static constexpr const char* kV22Rope = "enemy_v22_rope";
  // The rope-dropping attack helicopter with rocket pods, and the gunner seated in its left door.
  static constexpr const char* kSeahawk = "enemy_sh60_seahawk";
  static constexpr const char* kSeahawkDoorGunner = "enemy_seahawk_door_gunner";

  // The circuit of the troop helicopters: sides 100 to 130 out, behind and in front 120 to 160
  // out, the attack runs 150 to 180 out, 30 to 40 up, and the way out 400 out behind the player.
  static std::vector<AirPlaneMapMove> Tables();
  // The bobbing of a hovering helicopter's body, rocking `rock`; switched off until its hover.
  static Ref<BellUHFloatBody> AddBobbing(const Ref<Transform>& body, const Ref<Transform>& rock);
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};
