/*
 * Checks that clip events reach the components beside the player in the right order and number,
 * and that animation, audio and visibility keep their places within a frame. An event carries an
 * operation name and an argument; as the clock passes its time, the player offers it to the
 * object's components through CallOperation, and the receivers here append to a log that is
 * compared as a whole. Time advances at 1/60 s a frame unless a frame time is set. The closing
 * part covers what a cloned object takes along.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "tests/engine/Fixtures.h"

using namespace engine_test;

namespace {

// Receives clip events by name and writes each call with its converted argument, so one log shows
// order, count and conversion.
class EventSink : public Component {
 public:
  explicit EventSink(std::vector<std::string>* log) : log_(log) {}
  void FireEvent() { log_->push_back("Fire"); }
  void StartIdleEvent(int n) { log_->push_back("StartIdle(" + std::to_string(n) + ")"); }
  void Say(const Str& text) { log_->push_back("Say(" + text.ValueOr("null") + ")"); }
  void OnAnimatorIK(int layer) { log_->push_back("IK(" + std::to_string(layer) + ")"); }
  bool CallOperation(std::string_view name, const OperationArg& arg) override {
    // The table is static because it holds member pointers and no instance; the instance comes in
    // through Call. A name it lacks goes to the base class, and the result tells the caller
    // whether anything handled it.
    static const OperationTable<EventSink> table{{"FireEvent", &EventSink::FireEvent},
                                                 {"StartIdleEvent", &EventSink::StartIdleEvent},
                                                 {"Say", &EventSink::Say},
                                                 {"OnAnimatorIK", &EventSink::OnAnimatorIK}};
    return table.Call(this, name, arg) || Component::CallOperation(name, arg);
  }

 private:
  std::vector<std::string>* log_;
};

// 1 s looping clip: 0.25 FireEvent, 0.75 StartIdleEvent(2), and an event no component knows.
std::shared_ptr<AnimationClip> IdleClip(WrapMode mode = WrapMode::Loop) {
  auto clip = std::make_shared<AnimationClip>("idle", 1.0f, mode);
  // Events are added out of time order, yet the 0.25 event is expected first: firing follows event
  // time, not the order of adding.
  clip->AddEvent(0.75f, "StartIdleEvent", 2);
  clip->AddEvent(0.25f, "FireEvent");
  clip->AddEvent(0.5f, "NoSuchOperation", 1.5f);
  return clip;
}

// The sink writes through a pointer to this rig's own log, so a rig must not be copied or moved
// while its engine still steps.
struct EventRig {
  Engine engine;
  std::vector<std::string> log;
  Ref<GameObject> obj = GameObject::Create("Soldier");
  Ref<Animator> animator;
  explicit EventRig(std::shared_ptr<AnimationClip> clip = IdleClip()) {
    obj->AddComponent<EventSink>(&log);
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Idle", std::move(clip));
    animator = obj->AddComponent<Animator>(c);
  }
};

using Log = std::vector<std::string>;

TEST(AnimEvents, FireInTimeOrderAcrossLoops) {
  EventRig rig;
  LogCapture logs;
  rig.engine.RunFrames(150);  // 2.5 s
  // Events fall at 0.25, 0.75, 1.25, 1.75 and 2.25 s; the next, at 2.75, lies beyond 2.5 s. The
  // event nobody handles leaves no warning behind.
  EXPECT_EQ(rig.log, (Log{"Fire", "StartIdle(2)", "Fire", "StartIdle(2)", "Fire"}));
  EXPECT_TRUE(logs.entries.empty());
}

TEST(AnimEvents, OneLongStepFiresEveryLoopInOrder) {
  EventRig rig;
  // A single step now spans two and a half loops and must give the same list as 150 short ones, so
  // no pass may be skipped or merged.
  rig.engine.SetFrameTime(2.5f);
  rig.engine.Step();
  EXPECT_EQ(rig.log, (Log{"Fire", "StartIdle(2)", "Fire", "StartIdle(2)", "Fire"}));
}

TEST(AnimEvents, PlayNeverFiresBeforeItsStart) {
  EventRig rig;
  rig.animator->Play("Idle", 0, 0.5f);
  // 45 frames are 0.75 s, from 0.5 to 1.25. The event at 0.25 of the first pass lies before the
  // start and is not made up for; Fire comes from the second pass.
  rig.engine.RunFrames(45);  // 0.5 -> 1.25
  EXPECT_EQ(rig.log, (Log{"StartIdle(2)", "Fire"}));
}

TEST(AnimEvents, BackwardsPlayFiresInReverse) {
  EventRig rig;
  rig.animator->Play("Idle", 0, 1.0f);
  // Playing from the end down to 0 meets 0.75 before 0.25, so the order is reversed.
  rig.animator->SetSpeed(-1);
  rig.engine.RunFrames(60);
  EXPECT_EQ(rig.log, (Log{"StartIdle(2)", "Fire"}));
}

TEST(AnimEvents, OnceClipFiresOnlyWithinItsLength) {
  EventRig rig(IdleClip(WrapMode::Once));
  rig.engine.RunFrames(150);
  EXPECT_EQ(rig.log, (Log{"Fire", "StartIdle(2)"}));
  // The state's clock runs on to about 2.5 lengths although the clip ended at 1, so silence after
  // the end cannot come from a stopped clock.
  EXPECT_GT(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.4f);
}

TEST(AnimEvents, TextArgumentAndEventAtTimeZero) {
  auto clip = std::make_shared<AnimationClip>("talk", 1.0f, WrapMode::Loop);
  clip->AddEvent(0.0f, "Say", Str("hello"));
  EventRig rig(clip);
  // The extra frame carries the clock clearly past 1 s, so the result does not hang on landing
  // exactly on the wrap.
  rig.engine.RunFrames(61);  // the start, then the wrap at 1 s
  EXPECT_EQ(rig.log, (Log{"Say(hello)", "Say(hello)"}));
}

// A float argument reaches an int operation cut toward zero and saturated, NaN as 0.
TEST(AnimEvents, AFloatArgumentOfAnIntOperationIsCutAndSaturated) {
  auto clip = std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Once);
  const float values[] = {2.9f, -2.9f, 3e9f, -3e9f, std::nanf("")};
  // The five events sit at 0.1 to 0.5 s, inside the 0.67 s played. Cutting toward zero makes -2.9
  // into -2, not -3, and 3e9 exceeds the int range, so it stops at 2147483647.
  for (size_t i = 0; i < std::size(values); ++i) clip->AddEvent(0.1f * (i + 1), "StartIdleEvent", values[i]);
  EventRig rig(clip);
  rig.engine.RunFrames(40);
  EXPECT_EQ(rig.log,
            (Log{"StartIdle(2)", "StartIdle(-2)", "StartIdle(2147483647)", "StartIdle(-2147483648)", "StartIdle(0)"}));
}

TEST(AnimEvents, InactiveOrDisabledFiresNothing) {
  EventRig rig;
  rig.obj->SetActive(false);
  rig.engine.RunFrames(60);
  rig.obj->SetActive(true);
  // The animator is disabled before another frame runs, so there is no step in which object and
  // component are both on.
  rig.animator->SetEnabled(false);
  rig.engine.RunFrames(60);
  EXPECT_TRUE(rig.log.empty());
}

TEST(AnimEvents, EventThatPlaysAnotherStateStopsTheRest) {
  // StartIdleEvent at 0.3 restarts the clip at 0.9 through Play: the 0.5 and 0.75 events of the
  // old pass must not fire.
  class Jumper : public Component {
   public:
    Ref<Animator> animator;
    std::vector<std::string>* log = nullptr;
    bool CallOperation(std::string_view name, const OperationArg& arg) override {
      if (name == "Jump") {
        log->push_back("Jump");
        // Play is called while the step is still handing out events, so the rest of the old pass
        // has to be given up at this point.
        animator->Play("Idle", 0, 0.9f);
        return true;
      }
      if (name == "Late") {
        log->push_back("Late");
        return true;
      }
      return Component::CallOperation(name, arg);
    }
  };
  auto clip = std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop);
  clip->AddEvent(0.3f, "Jump");
  clip->AddEvent(0.5f, "Late");
  Engine engine;
  std::vector<std::string> log;
  auto obj = GameObject::Create("Jumper");
  auto jumper = obj->AddComponent<Jumper>();
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Idle", clip);
  // The jumper uses both pointers without a check, so they must be set before the first step can
  // deliver an event.
  jumper->animator = obj->AddComponent<Animator>(c);
  jumper->log = &log;
  engine.SetFrameTime(0.6f);
  engine.Step();  // 0 -> 0.6 meets Jump; Late is dropped
  EXPECT_EQ(log, (Log{"Jump"}));
  // Late would next be due at 1.5, the end of this step, but Jump at 1.3 comes first and restarts
  // the state again.
  engine.Step();  // 0.9 -> 1.5: the wrap, then Jump at 1.3
  EXPECT_EQ(log, (Log{"Jump", "Jump"}));
}

TEST(AnimEvents, IkLayerRaisesOnAnimatorIK) {
  EventRig rig;
  auto c = std::dynamic_pointer_cast<AnimatorController>(rig.animator->RuntimeController());
  auto& upper = c->AddLayer("Upper");
  // The pass is switched on for layer 1 alone, so each of the two frames reports IK(1) and none
  // reports IK(0).
  upper.ikPass = true;
  upper.AddState("Aim", std::make_shared<AnimationClip>("aim", 1.0f));
  rig.animator->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
  // A weight above 1 is accepted and stored as 1; the record keeps the right hand at index 3.
  rig.animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 2.0f);
  rig.engine.RunFrames(2);
  EXPECT_EQ(rig.log, (Log{"IK(1)", "IK(1)"}));
  EXPECT_EQ(rig.animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(rig.animator->IKRecord().goals[3].positionWeight, 1.0f);
}

TEST(AnimEvents, LegacyPlayerFiresEventsToo) {
  Engine engine;
  std::vector<std::string> log;
  auto obj = GameObject::Create("Gun");
  obj->AddComponent<EventSink>(&log);
  auto anim = obj->AddComponent<Animation>();
  anim->SetClip(IdleClip(WrapMode::Once));
  anim->Play();
  // 1.5 s is past the end of the 1 s clip, so both events have fired once and the player has
  // stopped by itself.
  engine.RunFrames(90);
  EXPECT_EQ(log, (Log{"Fire", "StartIdle(2)"}));
  EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace

namespace {

// Clip events fire in the animation step: after navigation hooks, before the animation hooks;
// voices end in the audio step; visibility changes after the UI hooks, before LateUpdate.
TEST(AnimFrameOrder, AnimationAudioAndVisibilityHaveTheirPlaces) {
  // Clip events and the visibility message arrive through the same CallOperation, so one log can
  // show where each falls in the frame.
  class Probe : public Component {
   public:
    std::vector<std::string>* log = nullptr;
    Ref<AudioSource> source;
    bool CallOperation(std::string_view name, const OperationArg& arg) override {
      if (name == "Tick" || name == "OnBecameVisible") {
        log->emplace_back(name);
        return true;
      }
      return Component::CallOperation(name, arg);
    }

   protected:
    void LateUpdate() override { log->push_back("late"); }
  };
  Engine engine;
  std::vector<std::string> log;
  auto cam = GameObject::Create("Cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  auto obj = GameObject::Create("Unit");
  // Five units along Z puts the object in the camera's view, which is what raises OnBecameVisible
  // in the first frame.
  obj->GetTransform()->SetPosition({0, 0, 5});
  auto probe = obj->AddComponent<Probe>();
  probe->log = &log;
  auto clip = std::make_shared<AnimationClip>("tick", 1.0f);
  clip->AddEvent(0.0f, "Tick");
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Tick", clip);
  obj->AddComponent<Animator>(c);
  obj->AddComponent<MeshRenderer>();
  auto source = obj->AddComponent<AudioSource>();
  // The clip lasts exactly one frame, so its voice still plays in the navigation and animation
  // hooks and has ended by the audio hook.
  source->PlayOneShot(std::make_shared<AudioClip>("blip", 1.0f / 60));
  for (FrameStep step : {FrameStep::Navigation, FrameStep::Animation, FrameStep::Audio, FrameStep::UI}) {
    // Indexed by the numeric value of FrameStep, so the names must keep the enum's order,
    // including the first two, which this loop does not use.
    const char* names[] = {"physics", "tweens", "navigation", "animation", "audio", "ui"};
    // The name is copied into the hook, because the array and the loop variable are gone when the
    // hook runs; log and source outlive the step and are captured by reference.
    engine.AddFrameHook(step, [&, n = std::string(names[static_cast<int>(step)])] {
      log.push_back(n + (source->IsPlaying() ? "+voice" : ""));
    });
  }
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"navigation+voice", "Tick", "animation+voice", "audio", "ui",
                                           "OnBecameVisible", "late"}));
}

TEST(AnimClone, CopiesSettingsNotRunTimeState) {
  Engine engine;
  auto c = std::make_shared<AnimatorController>();
  c->AddInt("DeadType");
  c->AddLayer("Base").AddState("Idle", std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop));
  auto obj = GameObject::Create("Soldier");
  auto animator = obj->AddComponent<Animator>(c);
  animator->SetSpeed(2);
  animator->SetInteger("DeadType", 3);
  auto fx = obj->AddComponent<ParticleSystem>();
  fx->Main().SetLoop(false);
  engine.RunFrames(15);
  // The copy takes the speed of 2, a setting, but starts with DeadType at its default and its
  // clock at 0.
  auto copy = Instantiate(obj);
  auto copyAnimator = copy->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(copyAnimator->Speed(), 2);
  EXPECT_EQ(copyAnimator->GetInteger("DeadType"), 0);
  EXPECT_FLOAT_EQ(copyAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  // At speed 2, 15 frames add 0.5 to each clock: the copy reaches 0.5 and the original, already at
  // 0.5, reaches 1.0.
  engine.RunFrames(15);
  EXPECT_NEAR(copyAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4);
  // The copy's particle system guards its own duration.
  auto copyFx = copy->GetComponent<ParticleSystem>();
  // Stopping the original must leave the copy playing, which shows that the two do not share play
  // state.
  fx->Stop();
  EXPECT_TRUE(copyFx->IsPlaying());
  LogCapture logs;
  fx->Main().SetDuration(2);
  EXPECT_FLOAT_EQ(fx->Main().Duration(), 2);
  // Duration cannot change while a system plays. The stopped original accepted 2; the playing copy
  // keeps 5, and its refusal is the single log entry.
  copyFx->Main().SetDuration(3);
  EXPECT_FLOAT_EQ(copyFx->Main().Duration(), 5);
  EXPECT_EQ(logs.entries.size(), 1u);
}

}  // namespace
