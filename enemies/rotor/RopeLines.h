#pragma once
// Two hanging ropes drawn as a line of points. RopeController is a point-mass rope stepped by
// positions (gravity, then 20 passes holding neighbours at the rest length, the top fixed at its
// node) that can be paid out and reeled in over a time. RopeSimulator is a trailing chain: each
// point eases toward its place one bone length behind its predecessor. Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

class RopeController : public Component {
 public:
  struct RopeSection {
    Vector3 pos;
    Vector3 oldPos;
    RopeSection() = default;
    explicit RopeSection(Vector3 at) : pos(at), oldPos(at) {}
    static const RopeSection zero;
  };

  int numberPart = 15;
  float lengthPerPart = 0;
  Ref<Transform> StartRope;
  Ref<LineRenderer> lineRenderer;
  std::vector<RopeSection> allRopeSections;

  int GetNumberPast() const { return numberPart; }
  // Pays the rope out to `endLength` between neighbours over `time` s, in steps of 0.05 s.
  void DropRope(float endLength, float time);
  // Reels the rope in over `time` s, then hides its object.
  void ShrinkRope(float time);
  void DisplayRope();
  void UpdateRopeSimulation();
  void ImplementMaximumStretch();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  Routine DropRopeEnumerator(float endLength, float time);
  Routine ShrinkRopeEnumerator(float time);
};

class RopeSimulator : public Component {
 public:
  Ref<LineRenderer> lineRenderer;
  int numberBone = 10;
  int boneLength = 1;
  float lerpValue = 0.2f;
  Ref<Transform> myTrans;
  std::vector<Vector3> ListBonePos;
  Vector3 EndPos;
  Vector3 dir;

 protected:
  void OnEnable() override;
  void Update() override;
};
