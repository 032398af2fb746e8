/*
 * Steps two kinds of rope once a frame and hands their points to a line renderer. RopeController
 * keeps a section's speed as the difference of its last two positions, and its pay-out and reel-in
 * coroutines change nothing but lengthPerPart, which the stretch passes then enforce.
 * RopeSimulator has no forces: it walks from the node to the tail, using points already moved this
 * frame.
 */
#include "enemies/rotor/RopeLines.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kStep = 0.05f;
constexpr int kStretchPasses = 20;
constexpr float kGravity = 9.81f;
constexpr float kLineWidth = 0.2f;
}  // namespace

const RopeController::RopeSection RopeController::RopeSection::zero{};

void RopeController::OnEnable() { lengthPerPart = 0; }

void RopeController::Start() {
  StartRope = GetTransform();
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
  allRopeSections.clear();
  for (int i = 0; i < numberPart; ++i) allRopeSections.emplace_back(StartRope->Position());
}

void RopeController::Update() {
  DisplayRope();
  UpdateRopeSimulation();
}

void RopeController::DisplayRope() {
  if (!lineRenderer) return;
  lineRenderer->SetStartWidth(kLineWidth);
  lineRenderer->SetEndWidth(kLineWidth);
  std::vector<Vector3> points;
  points.reserve(allRopeSections.size());
  for (const RopeSection& s : allRopeSections) points.push_back(s.pos);
  lineRenderer->SetPositions(std::move(points));
}

void RopeController::UpdateRopeSimulation() {
  if (allRopeSections.empty()) return;
  const float dt = Time::FixedDeltaTime();
  if (StartRope) allRopeSections[0].pos = StartRope->Position();
  for (size_t i = 1; i < allRopeSections.size(); ++i) {
    RopeSection& s = allRopeSections[i];
    const Vector3 before = s.pos;
    s.pos = s.pos + (s.pos - s.oldPos) + Vector3(0, -kGravity * dt, 0);
    s.oldPos = before;
  }
  // Correcting one pair pulls the next one out of length again, so the passes are repeated to
  // spread the error along the rope.
  for (int i = 0; i < kStretchPasses; ++i) ImplementMaximumStretch();
}

void RopeController::ImplementMaximumStretch() {
  for (size_t i = 0; i + 1 < allRopeSections.size(); ++i) {
    RopeSection& a = allRopeSections[i];
    RopeSection& b = allRopeSections[i + 1];
    const float d = Vector3::Distance(a.pos, b.pos);
    const float l = lengthPerPart;
    if (d == l) continue;
    // The direction flips with the sign of the error, so the same additions serve a stretched and
    // a squeezed pair. At rest length 1 and distance 1.4 an inner pair moves 0.2 from both ends.
    const Vector3 direction = d > l ? (a.pos - b.pos).Normalized() : (b.pos - a.pos).Normalized();
    const float change = std::fabs(d - l);
    // The top section is pinned to its node, so its neighbour takes the whole correction.
    if (i == 0) {
      b.pos = b.pos + direction * change;
    } else {
      b.pos = b.pos + direction * (change * 0.5f);
      a.pos = a.pos - direction * (change * 0.5f);
    }
  }
}

void RopeController::DropRope(float endLength, float time) { StartCoroutine(DropRopeEnumerator(endLength, time)); }

void RopeController::ShrinkRope(float time) { StartCoroutine(ShrinkRopeEnumerator(time)); }

Routine RopeController::DropRopeEnumerator(float endLength, float time) {
  // A time shorter than one step pays the whole length out at once.
  const float step = time > kStep ? endLength / (time / kStep) : endLength;
  // The first step comes before the first wait. An end length of 1 over 0.5 s gives steps of 0.1
  // and about nine waits; the last step may overshoot slightly.
  lengthPerPart += step;
  while (lengthPerPart < endLength && step > 0) {
    co_await WaitForSeconds(kStep);
    lengthPerPart += step;
  }
}

Routine RopeController::ShrinkRopeEnumerator(float time) {
  const float step = time > kStep ? lengthPerPart / (time / kStep) : lengthPerPart;
  lengthPerPart -= step;
  while (lengthPerPart > 0 && step > 0) {
    co_await WaitForSeconds(kStep);
    lengthPerPart -= step;
  }
  // The length may end a little below zero here; OnEnable sets it to 0 before the rope is used
  // again.
  GetGameObject()->SetActive(false);
}

void RopeSimulator::OnEnable() {
  myTrans = GetTransform();
  ListBonePos.assign(static_cast<size_t>(std::max(numberBone, 0)), Vector3::Zero());
  for (size_t i = 0; i < ListBonePos.size(); ++i)
    ListBonePos[i] = myTrans->Position() - myTrans->Forward() * (static_cast<float>(i) * boneLength);
  if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
  if (lineRenderer) lineRenderer->SetPositions(ListBonePos);
}

void RopeSimulator::Update() {
  if (ListBonePos.empty()) return;
  dir = myTrans->Forward();
  ListBonePos[0] = myTrans->Position();
  const float t = std::clamp(lerpValue, 0.0f, 1.0f);
  for (size_t i = 1; i < ListBonePos.size(); ++i) {
    EndPos = ListBonePos[i - 1] - dir * static_cast<float>(boneLength);
    // With lerpValue 0.2 a point closes a fifth of its gap per frame, so a turn of the node
    // travels down the chain with a lag.
    ListBonePos[i] = Vector3::Lerp(ListBonePos[i], EndPos, t);
    dir = (ListBonePos[i - 1] - ListBonePos[i]).Normalized();
  }
  if (lineRenderer) lineRenderer->SetPositions(ListBonePos);
}
