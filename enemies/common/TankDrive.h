#pragma once
// How a tank drives a path: its hull swings toward the next corner (the forward turned toward the
// corner by at most turnRate radians a second, then the hull eased toward that look by 2 x the
// frame time), and it drives straight only while the corner lies within the corner angle of its
// forward, so sharp corners are taken by turning on the spot. Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

class CarMoveBase;
class NavMeshAgent;

namespace TankDrive {
// One frame of a tank on its path: the current corner (pathIter) becomes the destination and the
// hull swings toward it. Without corners nothing happens; past the last corner the destination is
// none and the agent stops.
struct Leg {
  enum State { kNoPath, kPastEnd, kDriving, kCornerReached };
  State state = kNoPath;
  float distance = 0;       // to the corner
  bool lastCorner = false;  // the corner ends the path
};
Leg Corner(Transform& hull, NavMeshAgent& agent, const std::vector<Vector3>& corners, int pathIter,
           Vector3& destination, float turnRate, float deltaTime);
// The distance at which a corner counts as reached: the agent radius less 2.5, but never under
// 0.5, since a radius of 2.5 or less would leave no distance and the tank would circle its first
// corner for ever.
float CornerReach(float agentRadius);
// The smallest agent radius a tank template may have: above it the reach is the radius less 2.5.
inline constexpr float kMinAgentRadius = 2.5f;
// One frame of the hull's swing toward `corner`, eased by `ease` x the frame time.
void TurnHull(Transform& hull, Vector3 corner, float turnRate, float deltaTime, float ease = 2);
// Degrees between the hull's forward and `corner` seen on the hull's own plane.
float AngleToCorner(const Transform& hull, Vector3 corner);
// One frame of a heavy tank on its path (the car's corner step with its stuck check, the hull
// eased toward the corner by 1 x the frame time): while the corner is farther than the agent
// radius + `reachOffset`, the tracks scroll and the tank drives on at the car's ramped speed when
// the corner lies within `cornerAngle`; nearer, the next corner is taken. True on the frame the
// last corner is reached, where the caller's stop begins. With `chooseNextWhenDone` a mover
// without a path chooses its next drive.
bool DriveHeavy(CarMoveBase& tank, bool chooseNextWhenDone, float reachOffset, float cornerAngle);
// Scrolls the tracks' texture by `speed` of its length a second of the battle clock.
void ScrollTracks(const Ref<Renderer>& tracks, float speed);
}  // namespace TankDrive
