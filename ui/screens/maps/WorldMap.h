#pragma once
// The dressing of a 3D world map: a large ground of square tiles streamed around the camera, random
// animations on decorations, a turning cloud layer, and paths of points relative to an object.
// Nothing calls them; the scene's objects carry them and the frame loop runs them. Main loop only.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/math/Geometry.h"
#include "framework/TED_VoidMessage.h"

// Keeps the ViewAmount x ViewAmount tiles around the camera in the scene. Tile (x, z) is the
// packaged template "Maps/<MapType>/Plane<x>_<z>", cached by that path; its copy carries the tile
// name and stands at (Width * x, 0, Width * z). A tile leaving the view is destroyed; a template once loaded
// stays cached, so a tile coming back needs no new load.
//
// Slots: with half = ViewAmount / 2, tile (cx + dx, cz + dz) sits in currentBlocks[dx + half]
// [half - dz], (cx, cz) being the camera's tile: column 0 holds the lowest x, row 0 the highest z.
class MapBuilder : public Component {
 public:
  std::string MapType;
  Ref<Transform> CameraTranform;
  float Width = 100;
  int MaxTile = 10;
  int ViewAmount = 5;
  std::array<int, 2> currentIndex{0, 0};
  std::vector<std::vector<Ref<GameObject>>> currentBlocks;  // [column][row]
  std::vector<Ref<GameObject>> cacheBlocks;
  std::vector<Ref<GameObject>> cachePrefabs;
  bool firstLoadDone = false;
  // Published once, when the tile under the camera is first placed.
  VelmorFW::EventDriven::TED_VoidMessage<> OnMapLoaded;

  // The builder of the loaded scenes, found on first use and kept.
  static Ref<MapBuilder> Instance();

  // The tile a world position lies on, each part truncated toward zero.
  std::array<int, 2> GetIndexByPosition(Vector3 position) const;
  Vector3 GetPositionByIndex(int x, int z) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void LoadView();
  Routine LoadTile(int x, int z, int column, int row);
  // Where tile (x, z) belongs in the view around currentIndex; false when it lies outside.
  bool SlotOf(int x, int z, int& column, int& row) const;
  void Place(const Ref<GameObject>& tile, int column, int row, int x, int z);
  void DestroyTile(const Ref<GameObject>& tile);
  static std::string TileName(int x, int z);
};

// Fires one of the animator's triggers "trigger1" .. "trigger<randomMax - 1>" at random every
// `time` seconds, for as long as the decoration lives.
class MapDeco : public Component {
 public:
  Ref<Animator> animator;
  float time = 5;
  int randomMax = 5;
  int trigger1 = Animator::StringToHash("trigger1"), trigger2 = Animator::StringToHash("trigger2"),
      trigger3 = Animator::StringToHash("trigger3"), trigger4 = Animator::StringToHash("trigger4"),
      trigger5 = Animator::StringToHash("trigger5"), trigger6 = Animator::StringToHash("trigger6"),
      trigger7 = Animator::StringToHash("trigger7"), trigger8 = Animator::StringToHash("trigger8"),
      trigger9 = Animator::StringToHash("trigger9"), trigger10 = Animator::StringToHash("trigger10");

 protected:
  void Start() override;

 private:
  Routine PlayAtRandom();
};

// Turns its object about the vertical axis by moveSpeed degrees every frame (not per second).
class RotaCloudMap6 : public Component {
 public:
  float moveSpeed = 0.1f;

 protected:
  void Update() override;
};

// A path of points given as offsets from its object. The object goes back to where it first
// started each time it starts again, so a moved path is laid out from its first place.
class PathCreator : public Component {
 public:
  bool isLoop = false;
  std::vector<Vector3> List_Points;

  // A new list: each offset plus the object's current world position.
  std::vector<Vector3> getPoints() const;
  Vector3 originalTransformPosition() const { return originalPosition_; }
  bool originalTransformPositionStatus() const { return originalPositionTaken_; }

 protected:
  void Start() override { Initialization(); }
  virtual void Initialization();

 private:
  Vector3 originalPosition_;
  bool originalPositionTaken_ = false;
};
