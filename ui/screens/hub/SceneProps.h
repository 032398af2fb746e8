#pragma once
// Self-running props of the map scenes and of the lobby's scrolling map: moving water, a swinging
// crane, a blinking picture, a scrolling lightning beam, and the label that keeps the map's name on
// screen while the lobby map scrolls. Nothing calls them; each runs from its own frame updates.
// Main loop only.
#include "engine/math/Geometry.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Scrolls the water's texture along its height at a steady speed; water without a texture to
// scroll hides its object.
class MoveWave : public Component {
 public:
  Ref<Renderer> wave;
  Vector2 tiling{20, 20};
  float waveSpeed = 0;

 protected:
  void OnEnable() override;
  void Update() override;
};

// Swings its object about the vertical axis between two yaw limits, at a speed drawn anew at each
// limit, resting there for waitTime seconds. It moves one frame's worth every updateRate frames.
class CraneRota : public Component {
 public:
  Vector2 MimMaxRotaValue{-90, 90};
  Vector2 MimMaxRotaSpeed{10, 30};
  int updateRate = 5;
  float waitTime = 5;

  float currentSpeed = 0;
  int currentDir = 1;
  float maxRotaValue = 0, minRotaValue = 0;
  int countFrame = 0;
  float countWaitTime = 0;

 protected:
  void Start() override;
  void Update() override;
};

// Blinks the image on its object: the alpha rises by speedValue a frame for 16 frames, then falls
// and rises by turns, 17 frames each.
class FlickScript : public Component {
 public:
  Ref<Image> myImg;
  int count = 0;
  float speedValue = 0.06f;
  float alphaValue = 0.2f;
  float rValue = 1, gValue = 1, bValue = 1;

 protected:
  void OnEnable() override;
  void Update() override;
};

// Runs the beam's texture along the line, restarting every 0.6 of an offset.
class LightningBeamEffect : public Component {
 public:
  Ref<LineRenderer> line;
  float xOffset = 0;

 protected:
  void Update() override;
};

// Pins the map's name label to a fixed place of the view as the lobby map scrolls, kept inside its
// parent area less a margin.
class HoldMapNameInScene : public Component {
 public:
  Ref<RectTransform> mapNameRectTran;
  Ref<RectTransform> mapNameParent;
  Ref<ScrollRect> myScrollRect;
  float clampMin = 0, clampMax = 0;
  float campOffer = 10;
  float SceneRaito = 0;

  void OnScrollChanged(Vector2 value);

 protected:
  void Start() override;
  void OnDestroy() override;
};
