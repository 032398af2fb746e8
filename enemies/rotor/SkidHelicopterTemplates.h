#pragma once
// The code-built templates of the helicopters that carry soldiers on their landing skids: the
// light transport whose soldiers jump off near the player before it circles and attacks, the light
// attack helicopter whose seated soldiers fire from the skids, and the skid rider those soldiers
// may be ("enemy_skid_rider": a soldier who aims and fires from his seat and falls when killed).
// Each helicopter is checked when it is registered, with an error naming the model: it needs at
// least one skid seat, and the attack helicopter an animation set for every seat and two rocket
// points.
#include <string>
#include <vector>

#include "enemies/planes/AirTemplates.h"

struct SkidHelicopterModel {
  enum class Kind { Transport, Attack };
  AircraftModel frame;  // the model name, speeds, body, damage steps, blast, rocket and tables
  Kind kind = Kind::Transport;
  std::vector<Vector3> seats;  // the skid seats, local to the body
};

struct SkidHelicopterTemplates {
  static constexpr const char* kMH6 = "enemy_mh6";
  static constexpr const char* kAh6 = "enemy_ah6";
  static constexpr const char* kSkidRider = "enemy_skid_rider";

  static const std::vector<SkidHelicopterModel>& Models();
  static void Register(const SkidHelicopterModel& model);
  // The rider on the skids (kSkidRider).
  static void RegisterSkidRider(const std::string& model);
};
