/*
 * Builds small animation graphs and legacy clip players, steps an engine by whole frames and
 * compares state names, clocks, parameters and transforms with worked-out values. Clips go into
 * states, states into a controller's layers, and the controller onto an object's Animator; an
 * engine step then advances the clock, takes transitions and writes the pose. Frame counts stand
 * for time at 1/60 s a frame, so 30 frames are 0.5 s and a changed clip length changes the
 * expected numbers. Scenes create their engine before their objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "tests/engine/Fixtures.h"

using namespace engine_test;

namespace {

// Idle (1 s loop) -> "JumpOutBoat" -> JumpOut (2.4 s) -> back to Idle at its end.
std::shared_ptr<AnimatorController> BoatController() {
  auto c = std::make_shared<AnimatorController>("Boat");
  c->AddTrigger("JumpOutBoat");
  c->AddInt("DeadType");
  c->AddBool("IsMoving");
  // The default differs from 0, so reading Speed back can be told from reading an unknown
  // parameter, which gives 0.
  c->AddFloat("Speed", 0.5f);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Idle", std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop));
  base.AddState("JumpOut", std::make_shared<AnimationClip>("jump_out", 2.4f));
  base.AddState("Dead", std::make_shared<AnimationClip>("dead", 3.0f));
  base.AddTransition("Idle", "JumpOut").If("JumpOutBoat");
  // Exit time is measured in clip lengths: 1.0 is the end of the 2.4 s clip, not one second.
  base.AddTransition("JumpOut", "Idle").ExitTime(1.0f);
  // DeadType starts at 0, so this does not hold until a positive number is set; it then applies
  // from Idle and JumpOut alike.
  base.AddAnyStateTransition("Dead").Greater("DeadType", 0);
  return c;
}

// Members are initialised in this order and destroyed in reverse. The engine has to exist before
// the object is created, and the animator's initialiser uses obj, so the order must stay.
struct Rig {
  Engine engine;
  Ref<GameObject> obj = GameObject::Create("Soldier");
  Ref<Animator> animator = obj->AddComponent<Animator>(BoatController());
};

// Thirty frames are 0.5 s of a 1 s loop. Normalized time counts lengths played and neither wraps
// nor loses its sign: speed 2 gives 1.0 rather than 0, and speed -1 gives -0.5 rather than 0.5.
TEST(AnimController, ClockFollowsSpeedTimeScaleAndUpdateMode) {
  struct Case {
    const char* name;
    float speed, timeScale;
    AnimatorUpdateMode mode;
    float expected;  // Idle's normalized time after 30 frames
  };
  const Case cases[] = {
      {"normal", 1, 1, AnimatorUpdateMode::Normal, 0.5f},
      {"double speed", 2, 1, AnimatorUpdateMode::Normal, 1.0f},
      {"speed 0 freezes", 0, 1, AnimatorUpdateMode::Normal, 0.0f},
      {"backwards", -1, 1, AnimatorUpdateMode::Normal, -0.5f},
      {"paused game", 1, 0, AnimatorUpdateMode::Normal, 0.0f},
      {"unscaled at time scale 0", 1, 0, AnimatorUpdateMode::UnscaledTime, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.animator->SetSpeed(c.speed);
    rig.animator->SetUpdateMode(c.mode);
    // The scale is set through a static call, not on the rig, so each case sets its own value
    // before any frame runs, 1 included.
    Time::SetTimeScale(c.timeScale);
    rig.engine.RunFrames(30);
    AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_NEAR(info.normalizedTime, c.expected, 1e-4);
    EXPECT_EQ(rig.animator->Speed() < 0, c.speed < 0);
  }
}

TEST(AnimController, TriggerSwitchesInItsFrameAndExitTimeReturns) {
  Rig rig;
  rig.engine.RunFrames(10);
  rig.animator->SetTrigger("JumpOutBoat");
  // One step is enough: the trigger set between frames is seen in the very next one.
  rig.engine.Step();
  AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("JumpOut"));
  EXPECT_FLOAT_EQ(info.length, 2.4f);
  // The step that takes the transition also advances the new state: 1/60 s of 2.4 s is about
  // 0.0069, not 0.
  EXPECT_NEAR(info.normalizedTime, (1.0f / 60) / 2.4f, 1e-5);
  EXPECT_FALSE(info.loop);
  // The trigger was consumed; at the clip's end the exit-time transition goes back to Idle.
  rig.engine.RunFrames(142);  // 143 frames of 1/60 s: just under 2.4 s
  // 143 frames are about 2.383 s, a normalized 0.993, so the exit time of 1.0 is not reached yet.
  EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("JumpOut"));
  // Frame 144 makes it 144/60 = 2.4 s, exactly one length, and the exit transition is taken.
  rig.engine.Step();
  EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // A trigger still set would send Idle back to JumpOut within these frames.
  rig.engine.RunFrames(5);
  EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(AnimController, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  Rig rig;
  rig.animator->SetInteger("DeadType", 7);
  rig.engine.RunFrames(30);
  AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Dead"));
  // DeadType stays 7, so the any-state condition holds in each of the 30 frames. Entering Dead
  // again each time would keep the clock near its start; instead 0.5 s of the 3 s clip has played,
  // about 0.167.
  EXPECT_NEAR(info.normalizedTime, 0.5f / 3.0f, 1e-4);
}

// An animator whose condition transitions found nothing to take does not look again while the
// parameters, the graph and its state stay as they were: each change below must still be seen at
// the next step, after quiet frames in which nothing held.
TEST(AnimController, AConditionThatComesToHoldAfterQuietFramesIsTakenAtTheNextStep) {
  // Layer 0: Wait -> Go once armed and the trigger is not set. Layer 1: Idle -> Walk (B), Run
  // (F > 1), Jump (T, consumed), any state -> Dead (I == 7); Jump -> Away once B is false.
  auto graph = [] {
    auto c = std::make_shared<AnimatorController>("Quiet");
    c->AddBool("B");
    c->AddBool("Armed");
    c->AddFloat("F", 0.5f);
    c->AddInt("I");
    c->AddTrigger("T");
    // This layer must be added first. Layers are evaluated in order, and the trigger case needs
    // this one to look at T before the next layer consumes it.
    AnimatorControllerLayer& waits = c->AddLayer("Waits");
    waits.AddState("Wait", std::make_shared<AnimationClip>("wait", 1.0f, WrapMode::Loop));
    waits.AddState("Go", std::make_shared<AnimationClip>("go", 1.0f, WrapMode::Loop));
    // Both conditions must hold together. Armed alone is not enough while T is set, so consuming T
    // is what opens this transition.
    waits.AddTransition("Wait", "Go").If("Armed").IfNot("T");
    AnimatorControllerLayer& moves = c->AddLayer("Moves");
    for (const char* name : {"Idle", "Walk", "Run", "Jump", "Dead", "Away"})
      moves.AddState(name, std::make_shared<AnimationClip>(name, 1.0f, WrapMode::Loop));
    moves.AddTransition("Idle", "Walk").If("B");
    moves.AddTransition("Idle", "Run").Greater("F", 1);
    moves.AddTransition("Idle", "Jump").If("T");
    moves.AddAnyStateTransition("Dead").Equals("I", 7);
    // B is false by default, so this already holds when Jump is entered and the state is left at
    // the following step.
    moves.AddTransition("Jump", "Away").IfNot("B");
    return c;
  };
  // The change receives the controller as well as the animator, because one case edits the graph
  // while it is in use.
  struct Case {
    const char* name;
    std::function<void(Animator&, AnimatorController&)> change;
    const char* waits;  // each layer's state after the change and one step
    const char* moves;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](Animator&, AnimatorController&) {}, "Wait", "Idle"},
      {"a value written again", [](Animator& a, AnimatorController&) { a.SetFloat("F", 0.5f); }, "Wait", "Idle"},
      {"a bool set", [](Animator& a, AnimatorController&) { a.SetBool("B", true); }, "Wait", "Walk"},
      {"a float raised", [](Animator& a, AnimatorController&) { a.SetFloat("F", 2); }, "Wait", "Run"},
      {"an int set", [](Animator& a, AnimatorController&) { a.SetInteger("I", 7); }, "Wait", "Dead"},
      // Layer 0, armed, sees the trigger set; layer 1 then consumes it, so at the next step layer 0
      // goes (and layer 1 leaves Jump, B being false).
      {"a trigger set, then consumed by a later layer",
       [](Animator& a, AnimatorController&) {
         a.SetBool("Armed", true);
         a.SetTrigger("T");
       },
       "Go", "Away"},
      {"played into a state whose transition holds", [](Animator& a, AnimatorController&) { a.Play("Jump", 1); },
       "Wait", "Away"},
      {"a transition added that holds",
       [](Animator&, AnimatorController& c) { c.Layer(1).AddTransition("Idle", "Away").IfNot("B"); }, "Wait", "Away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // Each case gets a fresh graph, since the last one adds a transition to the shared controller
    // object and would alter the cases after it.
    auto controller = graph();
    auto animator = GameObject::Create("Walker")->AddComponent<Animator>(controller);
    engine.RunFrames(5);
    // These are assertions because a case that does not begin in Wait and Idle would say nothing
    // about its change.
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wait"));
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Idle"));
    c.change(*animator, *controller);
    // The trigger case needs both steps: the first moves Idle to Jump and consumes T, the second
    // moves Wait to Go and Jump to Away. The other cases arrive in the first step and must stay
    // there in the second.
    engine.RunFrames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.waits));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName(c.moves));
  }
}

TEST(AnimController, ParametersReadBackAndSurviveControllerSwap) {
  Rig rig;
  rig.animator->SetInteger("DeadType", 7);
  rig.animator->SetBool("IsMoving", true);
  rig.animator->SetFloat("Missing", 3.0f);   // unknown: ignored
  rig.animator->SetFloat("DeadType", 3.0f);  // wrong type: ignored
  EXPECT_EQ(rig.animator->GetInteger("DeadType"), 7);
  EXPECT_TRUE(rig.animator->GetBool("IsMoving"));
  EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.5f);
  // Reading an unknown name gives 0 and does not throw; the earlier write of 3 did not create the
  // parameter.
  EXPECT_FLOAT_EQ(rig.animator->GetFloat("Missing"), 0.0f);
  EXPECT_TRUE(rig.animator->HasParameter("JumpOutBoat"));
  EXPECT_TRUE(rig.animator->HasParameter(Animator::StringToHash("DeadType")));
  EXPECT_FALSE(rig.animator->HasParameter("Start"));

  // The new controller has DeadType (int), IsMoving as a float, and Start.
  auto other = std::make_shared<AnimatorController>("Other");
  other->AddInt("DeadType");
  other->AddFloat("IsMoving", 0.25f);
  other->AddTrigger("Start");
  other->AddLayer("Base").AddState("Stand", std::make_shared<AnimationClip>("stand", 1.0f));
  // A value is carried over where both name and type match. DeadType is an int in both controllers
  // and keeps 7; IsMoving was a true bool and is now a float, so it takes the new default 0.25.
  rig.animator->SetRuntimeController(other);
  EXPECT_EQ(rig.animator->GetInteger("DeadType"), 7);
  EXPECT_FLOAT_EQ(rig.animator->GetFloat("IsMoving"), 0.25f);
  EXPECT_TRUE(rig.animator->HasParameter("Start"));
  // The first state of the new controller is current right after the swap, with no step in
  // between.
  EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("Stand"));

  // Unlike a swap, Rebind drops the stored values, so DeadType falls from 7 to its default 0.
  rig.animator->Rebind();
  EXPECT_EQ(rig.animator->GetInteger("DeadType"), 0);
}

TEST(AnimController, OverrideSetSwapsClipsByName) {
  Rig rig;
  // The cast is needed because the override set wraps a concrete controller, while the animator
  // hands out a more general type.
  auto base = std::dynamic_pointer_cast<AnimatorController>(rig.animator->RuntimeController());
  auto over = std::make_shared<AnimatorOverrideController>(base);
  // The key is the clip's name, idle, not the state's name, Idle. The state and its transitions
  // stay; the clip under them changes, so 0.5 s of the 2 s replacement gives 0.25.
  over->Set("idle", std::make_shared<AnimationClip>("idle_rifle", 2.0f, WrapMode::Loop));
  rig.animator->SetRuntimeController(over);
  rig.engine.RunFrames(30);
  AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4);
}

TEST(AnimController, LayersWeightsAndBadLayer) {
  Rig rig;
  auto c = std::dynamic_pointer_cast<AnimatorController>(rig.animator->RuntimeController());
  // The layer joins a controller the animator already uses, and the animator must pick it up
  // without a new SetRuntimeController call.
  c->AddLayer("Upper", 0.0f).AddState("Aim", std::make_shared<AnimationClip>("aim", 0.5f, WrapMode::Loop));
  rig.engine.RunFrames(15);
  EXPECT_EQ(rig.animator->LayerCount(), 2);
  EXPECT_EQ(rig.animator->GetLayerIndex("Upper"), 1);
  EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(1), 0.0f);
  rig.animator->SetLayerWeight(1, 0.8f);
  EXPECT_FLOAT_EQ(rig.animator->GetLayerWeight(1), 0.8f);
  // A layer of weight 0 still runs its clock.
  EXPECT_GT(rig.animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f);
  // With two layers the valid indices are 0 and 1, so both one past the end and -1 must throw, for
  // reads and writes alike.
  EXPECT_THROW(rig.animator->GetCurrentAnimatorStateInfo(2), ArgumentOutOfRangeError);
  EXPECT_THROW(rig.animator->SetLayerWeight(-1, 1), ArgumentOutOfRangeError);
}

TEST(AnimController, PlayAtNormalizedTimeAndUnknownState) {
  Rig rig;
  // Declared after the rig, so it is destroyed first and puts the previous log handler back while
  // the engine still exists.
  LogCapture logs;
  rig.animator->Play("JumpOut", 0, 0.5f);
  // No step lies between Play and this read: Play switches state and time at once.
  AnimatorStateInfo info = rig.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("JumpOut"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  // An unknown state leaves the current one playing and logs a single message that names the
  // object.
  rig.animator->Play("NoSuchState");
  EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("JumpOut"));
  ASSERT_EQ(logs.entries.size(), 1u);
  EXPECT_NE(logs.entries[0].find("Soldier"), std::string::npos);
}

TEST(AnimController, RootMotionMovesAlongTheObjectsFacing) {
  Engine engine;
  auto clip = std::make_shared<AnimationClip>("walk", 1.0f, WrapMode::Loop);
  // The velocity is in the object's own space. A yaw of 90 degrees turns forward from Z to X, so
  // one second moves the object 1.5 along X; ignoring the rotation would show up in Z.
  clip->SetRootVelocity({0, 0, 1.5f});
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Walk", clip);
  auto obj = GameObject::Create("Walker");
  obj->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));
  auto animator = obj->AddComponent<Animator>(c);
  animator->SetApplyRootMotion(true);
  engine.RunFrames(60);
  Vector3 p = obj->GetTransform()->Position();
  EXPECT_NEAR(p.x, 1.5f, 1e-3);
  EXPECT_NEAR(p.z, 0.0f, 1e-3);
}

TEST(AnimLegacy, PlayLastsLengthOverSpeedThenStops) {
  Engine engine;
  auto obj = GameObject::Create("Gun");
  auto anim = obj->AddComponent<Animation>();
  // Without this the component could start a clip by itself, and the frame counts below would no
  // longer begin at Play.
  anim->SetPlayAutomatically(false);
  anim->AddClip(std::make_shared<AnimationClip>("Fire", 1.0f));
  anim->AddClip(std::make_shared<AnimationClip>("Reload", 2.0f));
  // Speed becomes 1.0 / 0.25 = 4, so the 1 s clip lasts 0.25 s, or 15 frames. After 14 frames it
  // must still be playing.
  const float playTime = 0.25f;
  (*anim)["Fire"]->SetSpeed((*anim)["Fire"]->Length() / playTime);
  EXPECT_FALSE(anim->Play("Missing"));
  ASSERT_TRUE(anim->Play("Fire"));
  engine.RunFrames(14);
  EXPECT_TRUE(anim->IsPlaying("Fire"));
  EXPECT_TRUE(anim->IsPlaying());
  engine.Step();  // 15 frames = 0.25 s
  EXPECT_FALSE(anim->IsPlaying());
  // A clip that runs out is rewound to 0 and does not rest at its end.
  EXPECT_FLOAT_EQ((*anim)["Fire"]->Time(), 0.0f);

  anim->Play("Reload");
  engine.RunFrames(6);
  anim->Play("Fire");  // stops Reload
  EXPECT_FALSE(anim->IsPlaying("Reload"));
  anim->Stop();
  EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace

namespace {

TEST(AnimPose, CurvesDriveTheObjectAndItsChildren) {
  Engine engine;
  auto clip = std::make_shared<AnimationClip>("rail", 2.0f, WrapMode::Loop);
  // Paths are child names joined by slashes, relative to the animator's object; the empty path is
  // that object itself. A path that matches no child is skipped and must not stop the other
  // curves.
  clip->SetCurve("Rail/Car", AnimatedProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 2, 10));
  clip->SetCurve("", AnimatedProperty::LocalEulerY, AnimationCurve::Linear(0, 0, 2, 90));
  clip->SetCurve("Missing", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 2, 2));
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Ride", clip);
  auto root = GameObject::Create("Station");
  auto rail = GameObject::Create("Rail", root->GetTransform());
  auto car = GameObject::Create("Car", rail->GetTransform());
  car->GetTransform()->SetLocalPosition({3, 0, 0});
  root->AddComponent<Animator>(c);
  engine.RunFrames(60);  // 1 s of 2
  // Halfway through the 2 s curves, 0 to 10 gives 5 and 0 to 90 degrees gives 45.
  EXPECT_NEAR(car->GetTransform()->LocalPosition().z, 5.0f, 1e-3);
  EXPECT_NEAR(car->GetTransform()->LocalPosition().x, 3.0f, 1e-6);  // other axes untouched
  EXPECT_NEAR(root->GetTransform()->LocalEulerAngles().y, 45.0f, 1e-2);
  engine.RunFrames(90);  // 2.5 s: the loop wrapped
  // 2.5 s wraps to 0.5 s, a quarter of the clip, so the position is 2.5.
  EXPECT_NEAR(car->GetTransform()->LocalPosition().z, 2.5f, 1e-3);
}

TEST(AnimPose, SampleTimeFollowsTheWrapMode) {
  AnimationClip clip("c", 2.0f, WrapMode::PingPong);
  struct Case {
    WrapMode mode;
    double play, expected;
  };
  // For a 2 s clip, ping-pong at 3.5 is on the way back, 4 - 3.5 = 0.5, and at 4.5 is forward
  // again, 4.5 - 4 = 0.5. Loop turns -0.5 into 1.5, while Once and ClampForever hold the time
  // between 0 and 2. The mode passed in decides, not the clip's own.
  const Case cases[] = {{WrapMode::Loop, 5.0, 1.0}, {WrapMode::PingPong, 3.5, 0.5},  {WrapMode::PingPong, 4.5, 0.5},
                        {WrapMode::Once, 5.0, 2.0}, {WrapMode::ClampForever, -1, 0}, {WrapMode::Loop, -0.5, 1.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(clip.SampleTime(c.play, c.mode), c.expected) << c.play;
}

TEST(AnimLegacy, StateWrapModeOverridesTheClips) {
  Engine engine;
  auto obj = GameObject::Create("Flag");
  auto anim = obj->AddComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>("wave", 0.5f);  // Once by itself
  anim->AddClip(clip);
  anim->State("wave")->SetWrapMode(WrapMode::Loop);
  anim->Play("wave");
  engine.RunFrames(60);
  EXPECT_TRUE(anim->IsPlaying("wave"));
  // One second of a 0.5 s clip is two lengths; the legacy state's normalized time keeps counting
  // across loops too.
  EXPECT_NEAR(anim->State("wave")->NormalizedTime(), 2.0f, 1e-4);
  // Default hands the choice back to the clip, which plays once. Its time is already past 0.5 s,
  // so the next step ends it.
  anim->State("wave")->SetWrapMode(WrapMode::Default);
  engine.Step();
  EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace
