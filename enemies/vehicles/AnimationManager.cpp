/*
 * Moves wheels, body, doors and sound with separate counters, each advanced by a method that asks
 * the timer to call it again by name. CallOperation turns those names into calls, so a new
 * repeating step must also be entered in its table. StartRunAllWheel begins driving or stopping,
 * while StateDoor and startOnSea begin the door and water motions. The sway and the water rock
 * write the same body rotation, so whichever runs last shows.
 */
#include "enemies/vehicles/AnimationManager.h"

namespace {
constexpr float kStep = 0.05f;
constexpr float kFastDoorStep = 0.01f;
constexpr float kCurveStep = 0.1f;  // curve time per step: the curves play at twice real time
}  // namespace

void AnimationManager::Start() {
  if (MaterialWheel)
    if (Ref<Renderer> own = MaterialWheel->GetGameObject()->GetComponent<Renderer>()) MaterialWheel = own;
  HaveDoor = DoorL || DoorR;
}

void AnimationManager::OnEnable() {
  angleWheel = 1;
  // This factor multiplies the wheel angle, so 0 would hold the wheels still; a negative value is
  // kept and spins them backwards.
  if (angleWheel2 == 0) angleWheel2 = 1;
  if (HaveDoor && checkDoor == 1) StartCoroutine(CloseDoorsOnEnable());
}

Routine AnimationManager::CloseDoorsOnEnable() {
  // Must be set before StateDoor, whose first step already uses it to choose the delay to the
  // next. At 0.01 s a step the 30 steps nominally take 0.3 s instead of 1.5 s, well inside the 2 s
  // wait that keeps the flag up.
  OnEnDoor = true;
  StateDoor(-1, "closeDoor");
  co_await WaitForSeconds(2);
  OnEnDoor = false;
}

void AnimationManager::StartRunAllWheel(bool currentMoving) {
  Moving = currentMoving;
  if (Moving) RunAllWheel();
  if (Animation_Obj) {
    if (Moving)
      startAnimtionBody(static_cast<float>(Animation_Obj->Time_Start_Ani1), Animation_Obj->FramesMax_Ani1, "Start");
    else
      startAnimtionBody(static_cast<float>(Animation_Obj->Time_Start_Ani2), Animation_Obj->FramesMax_Ani2, "Stop");
  }
  if (!audioSource1) return;
  if (Moving) {
    OnSoundMove();
  } else {
    // The fade-out starts from full volume, though the fade-in stops near 0.7; at 0.05 every 0.1 s
    // it lasts about 2 s.
    audioSource1->SetVolume(1);
    OffSoundMove();
  }
}

void AnimationManager::RunAllWheel() {
  // This is how the wheels stop: the pending call finds Moving false, schedules nothing and leaves
  // them at their last angle.
  if (!Moving) return;
  if (FramesWheel < kWheelSteps) {
    FramesWheel += 1;
    // The angle is worked out afresh from the counter, not added up: step 5 with both factors at 1
    // gives 50 degrees.
    angle = FramesWheel * 10 * angleWheel * angleWheel2;
    const Quaternion spin = Quaternion::Euler(angle, 0, 0);
    for (const Ref<Transform>& wheel : {WheelLeft, WheelRight, WheelLeft2, WheelRight2, WheelRear, WheelRear2})
      if (wheel) wheel->SetLocalRotation(spin);
    if (MaterialWheel && MaterialWheel->GetMaterial())
      MaterialWheel->GetMaterial()->SetMainTextureOffset({0, FramesWheel * -0.02f});
  } else {
    angle = 0;
    FramesWheel = 0;
    // Dropping the pending calls leaves just the one scheduled below, even if repeated starts had
    // set several going.
    CancelInvoke("RunAllWheel");
  }
  Invoke("RunAllWheel", kStep);
}

void AnimationManager::startAnimtionBody(float countTimeCurrent, int Frames, const std::string& state) {
  countTime = countTimeCurrent;
  FramesMax = Frames;
  StateAnimtion = state;
  coutTime();
}

void AnimationManager::PoseBody() {
  if (!bodyOto || !Animation_Obj) return;
  bodyOto->SetLocalRotation(
      Quaternion::Euler(Animation_Obj->Evaluate(0, countTime), 0, Animation_Obj->Evaluate(1, countTime)));
}

void AnimationManager::coutTime() {
  // The counter is zeroed for the next start, and the body keeps its last pose. With 20 frames the
  // curve advances by 2 in about 1 s.
  if (FramesAnimation >= FramesMax) {
    FramesAnimation = 0;
    return;
  }
  FramesAnimation += 1;
  countTime += kCurveStep;
  PoseBody();
  Invoke("coutTime", kStep);
}

void AnimationManager::animatorBody() {
  countTime += 0.01f;
  PoseBody();
}

void AnimationManager::StateDoor(int i, const std::string&) {
  if (!HaveDoor) return;
  checkDoor = i;
  Open_Close_Door();
}

void AnimationManager::Open_Close_Door() {
  // The step counter ends the swing, not the door's angle, since each step only rotates the door
  // relative to where it is.
  if (FarmMax_Open >= kDoorSteps) {
    FarmMax_Open = 0;
    return;
  }
  FarmMax_Open += 1;
  // The sign reverses the swing: with 90 about y, opening turns the right door +3 degrees a step
  // and the left -3, while closing at -1 swaps the signs.
  const float dir = static_cast<float>(checkDoor);
  Vector3 right, left;
  switch (Open) {
    case OpenDoor2::forward_z:
      right = {0, 0, AngleDoor.z / kDoorSteps * dir};
      left = {0, 0, AngleDoor.z / -kDoorSteps * dir};
      break;
    case OpenDoor2::horizontal_y:
      right = {0, AngleDoor.y / kDoorSteps * dir, 0};
      left = {0, AngleDoor.y / -kDoorSteps * dir, 0};
      break;
    case OpenDoor2::up_down_x:
      right = left = {AngleDoor.x / kDoorSteps * dir, 0, 0};
      break;
    case OpenDoor2::none:
      break;
  }
  if (Open != OpenDoor2::none) {
    if (DoorR) DoorR->Rotate(right);
    if (DoorL) DoorL->Rotate(left);
  }
  Invoke("Open_Close_Door", OnEnDoor ? kFastDoorStep : kStep);
}

void AnimationManager::OnSoundMove() {
  if (!audioSource1 || !(audioSource1->Volume() < 0.7f)) return;
  audioSource1->SetVolume(audioSource1->Volume() + 0.05f);
  Invoke("OnSoundMove", 0.1f);
}

void AnimationManager::OffSoundMove() {
  if (!audioSource1 || !(audioSource1->Volume() > 0)) return;
  audioSource1->SetVolume(audioSource1->Volume() - 0.05f);
  Invoke("OffSoundMove", 0.1f);
}

void AnimationManager::startOnSea(float countTimeCurrent, int Frames, const std::string&) {
  countTime2 = countTimeCurrent;
  FramesMax2 = Frames;
  OnSea();
}

void AnimationManager::OnSea() {
  if (FramesAnimation2 < FramesMax2) {
    FramesAnimation2 += 1;
    countTime2 += kCurveStep;
    if (bodyOto && Ani_InSea_Obj)
      bodyOto->SetLocalRotation(Quaternion::Euler(Ani_InSea_Obj->Evaluate(0, countTime2), 0, 0));
    Invoke("OnSea", kStep);
    return;
  }
  // A curve of no steps has nothing to loop over: starting it over at once would never end.
  if (InMax2 || FramesMax2 <= 0) return;
  countTime2 = 0;
  FramesAnimation2 = 0;
  OnSea();
}

bool AnimationManager::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<AnimationManager> table{
      {"RunAllWheel", &AnimationManager::RunAllWheel},         {"coutTime", &AnimationManager::coutTime},
      {"Open_Close_Door", &AnimationManager::Open_Close_Door}, {"OnSoundMove", &AnimationManager::OnSoundMove},
      {"OffSoundMove", &AnimationManager::OffSoundMove},       {"OnSea", &AnimationManager::OnSea}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}
