#pragma once
// Animates a vehicle that has no animation controller, in fixed steps that each schedule the next
// by name: wheels spun in 10-degree steps with a scrolling wheel texture, a body that pitches and
// rolls along designer curves when the vehicle starts or stops (or rocks on water), two doors that
// swing in 30 relative steps, and an engine sound that fades in and out. Every animation ends by
// not scheduling itself again. Doors left open when the vehicle is put away close quickly when it
// comes back. Main loop only.
#include <optional>
#include <string>

#include "enemies/vehicles/ScriptAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

class AnimationManager : public Component {
 public:
  enum class OpenDoor2 { none = 0, forward_z = 1, up_down_x = 2, horizontal_y = 3 };
  static constexpr int kDoorSteps = 30;
  static constexpr int kWheelSteps = 20;

  std::optional<ScriptAnimation> Animation_Obj;
  std::optional<ScriptAnimation> Ani_InSea_Obj;
  Ref<Transform> WheelLeft, WheelRight, WheelLeft2, WheelRight2, WheelRear, WheelRear2;
  float angle = 0;
  bool Moving = false;
  OpenDoor2 Open = OpenDoor2::none;
  Ref<Transform> DoorL, DoorR;
  Vector3 AngleDoor;
  int FarmMax_Open = 0;
  int checkDoor = 0;
  bool HaveDoor = false;
  bool OnEnDoor = false;
  Ref<Renderer> MaterialWheel;
  Ref<AudioSource> audioSource1;
  Ref<Transform> bodyOto;
  float countTime = 0;
  int FramesAnimation = 0;
  float FramesWheel = 0;
  int FramesMax = 0;
  int FramesMax2 = 0;
  int FramesAnimation2 = 0;
  float countTime2 = 0;
  bool InMax2 = false;
  std::string StateAnimtion;
  float angleWheel2 = 1;
  float angleWheel = 1;

  // Starts or stops the wheels, the start or stop sway and the engine's fade.
  void StartRunAllWheel(bool currentMoving);
  // 1 opens the doors, -1 closes them; the label is only descriptive.
  void StateDoor(int i, const std::string& Statedoor);
  void RunAllWheel();
  void coutTime();
  void Open_Close_Door();
  void OnSoundMove();
  void OffSoundMove();
  void OnSea();
  void startAnimtionBody(float countTimeCurrent, int Frames, const std::string& state);
  void startOnSea(float countTimeCurrent, int Frames, const std::string& state);
  // One body step of 0.01 on the curves, nothing scheduled.
  void animatorBody();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void PoseBody();
  Routine CloseDoorsOnEnable();
};
