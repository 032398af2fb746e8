/*
 * Drives cameras, the visibility pass and renderer components through a live Engine and compares
 * the results with hand-worked numbers or freshly computed ones. The Engine is built first, and
 * objects are then created without being handed it, so the order of those lines matters. Camera
 * conversions answer at once, while a renderer's visibility is read only after engine.Step() has
 * run a frame. Tables of steps are cumulative: each step starts from the scene the one before
 * left. Where a kept result could go stale, it is compared bit for bit with one worked out
 * separately.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "tests/engine/Fixtures.h"

using namespace engine_test;

namespace {

// The tolerance is absolute and applies to each component, for viewport fractions and pixel
// coordinates alike. Being EXPECT rather than ASSERT, a miss in x still lets y and z report.
// Failures are located in this helper, which is why table-driven callers add a SCOPED_TRACE.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Angles are in degrees. The default tag makes the camera a candidate for Camera::Main; pass
// another tag to keep it out. The object's name "Cam" is what the refusal test searches for in
// error messages, so renaming it here breaks that test.
Ref<Camera> MakeCamera(Vector3 position, Vector3 euler, const char* tag = "MainCamera") {
  auto g = GameObject::Create("Cam");
  g->SetTag(tag);
  g->GetTransform()->SetPosition(position);
  g->GetTransform()->SetRotation(Quaternion::Euler(euler));
  return g->AddComponent<Camera>();
}

TEST(RenderCamera, ProjectionTable) {
  // 60 degrees vertical, 16:9 from the 1920 x 1080 screen.
  const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad), aspect = 1920.0f / 1080.0f;
  struct Case {
    const char* name;
    Vector3 camPos, camEuler, world, viewport;
  };
  // Viewport x is 0.5 + x / (2 * z * tanHalf * aspect), and y is the same without the aspect; the
  // third value is depth along the camera's forward axis, not distance. For "off screen left", -20
  // * tanHalf * aspect at depth 10 gives 0.5 - 1 = -0.5. A negative depth flips the sign of the
  // offset: the point (1, 1, -10) lands at about (0.451, 0.413), left of and below the centre.
  const Case cases[] = {
      {"ahead", {}, {}, {0, 0, 10}, {0.5f, 0.5f, 10}},
      {"right edge", {}, {}, {10 * tanHalf * aspect, 0, 10}, {1, 0.5f, 10}},
      {"top edge", {}, {}, {0, 10 * tanHalf, 10}, {0.5f, 1, 10}},
      {"off screen left", {}, {}, {-20 * tanHalf * aspect, 0, 10}, {-0.5f, 0.5f, 10}},
      {"behind: negative depth, mirrored",
       {},
       {},
       {1, 1, -10},
       {0.5f - 0.5f / (10 * tanHalf * aspect), 0.5f - 0.5f / (10 * tanHalf), -10}},
      {"behind, straight back", {}, {}, {0, 0, -3}, {0.5f, 0.5f, -3}},
      {"turned camera", {0, 0, -10}, {0, 90, 0}, {5, 0, -10}, {0.5f, 0.5f, 5}},
      {"pitched down", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before cam, so destroyed after it: the camera reference is released while its
    // engine still exists.
    Engine engine;
    auto cam = MakeCamera(c.camPos, c.camEuler);
    Vector3 v = cam->WorldToViewportPoint(c.world);
    ExpectNear(v, c.viewport);
    // And back, wherever the point is not in the camera's plane.
    ExpectNear(cam->ViewportToWorldPoint(v), c.world);
  }
}

// Cameras of different views projecting in turn, one changing its view between projections:
// each projection uses its own camera's view as it stands.
TEST(RenderCamera, CamerasOfDifferentViewsProjectInTurn) {
  Engine engine;
  auto narrow = MakeCamera({}, {});
  auto wide = MakeCamera({}, {}, "Untagged");
  wide->SetFieldOfView(90);
  const Vector3 top60{0, 10 * std::tan(30.0f * Mathf::Deg2Rad), 10}, top90{0, 10, 10};
  // Two rounds, so that narrow also projects straight after wide has. At 60 degrees top60 sits at
  // viewport y = 1; worked out with the 90 degree view it would give 0.5 + 0.5 * 0.577 = 0.79, far
  // outside the tolerance. Only y is checked, so the aspect plays no part.
  for (int round = 0; round < 2; ++round) {
    EXPECT_NEAR(narrow->WorldToViewportPoint(top60).y, 1, 1e-4f) << round;
    EXPECT_NEAR(wide->WorldToViewportPoint(top90).y, 1, 1e-4f) << round;
  }
  // No frame runs between the change and the projection: the new lens has to count immediately.
  narrow->SetFieldOfView(90);
  EXPECT_NEAR(narrow->WorldToViewportPoint(top90).y, 1, 1e-4f);
}

TEST(RenderCamera, ScreenConversionsAndRays) {
  Engine engine;
  auto cam = MakeCamera({1, 2, 3}, {0, 0, 0});
  ExpectNear(cam->WorldToScreenPoint({1, 2, 13}), {960, 540, 10});
  // At depth 0 the sideways offsets shrink to nothing, so the pixel maps to the camera's own
  // position.
  ExpectNear(cam->ScreenToWorldPoint({960, 540, 0}), {1, 2, 3});
  Ray ray = cam->ScreenPointToRay({960, 540, 0});
  // The ray starts 0.3 ahead of the camera at z = 3, not at the camera itself.
  ExpectNear(ray.origin, {1, 2, 3.3f});
  ExpectNear(ray.direction, {0, 0, 1});
  // The largest pixel coordinates lead right and up, so pixel y grows upwards from the bottom
  // edge.
  Ray corner = cam->ScreenPointToRay({1920, 1080, 0});
  EXPECT_GT(corner.direction.x, 0);
  EXPECT_GT(corner.direction.y, 0);
  EXPECT_NEAR(corner.direction.Magnitude(), 1.0f, 1e-5);

  // With no aspect set on the camera, it follows the screen: the same world point stays in the
  // middle, which moves from (960, 540) to (540, 960).
  Screen::SetResolution(1080, 1920);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1080.0f / 1920.0f);
  ExpectNear(cam->WorldToScreenPoint({1, 2, 13}), {540, 960, 10});
  auto target = std::make_shared<RenderTexture>(256, 128);
  // A target texture takes the place of the screen for both the aspect, 256 / 128 = 2, and the
  // pixel range, whose middle is now (128, 64).
  cam->SetTargetTexture(target);
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  ExpectNear(cam->WorldToScreenPoint({1, 2, 13}), {128, 64, 10});
  EXPECT_THROW(Screen::SetResolution(0, 100), ArgumentOutOfRangeError);
}

TEST(RenderCamera, UnusableCameraRefusesConversions) {
  Engine engine;
  auto cam = MakeCamera({}, {});
  // The setter accepts an unusable value without complaint; the error comes from the conversion
  // that needs the lens. Code that sets a lens therefore can't rely on an exception at that point.
  cam->SetFieldOfView(0);
  EXPECT_THROW(cam->WorldToViewportPoint({0, 0, 1}), InvalidOperationError);
  cam->SetFieldOfView(60);
  cam->SetAspect(-1);
  EXPECT_THROW(cam->ScreenPointToRay({0, 0, 0}), InvalidOperationError);
  // EXPECT_THROW would discard the message, and here the message must name the camera's object.
  // ADD_FAILURE covers the path where nothing is thrown.
  try {
    cam->ViewportToWorldPoint({0, 0, 1});
    ADD_FAILURE() << "a camera with aspect -1 projected a point";
  } catch (const InvalidOperationError& e) {
    EXPECT_NE(std::string(e.what()).find("Cam"), std::string::npos);
  }

  // The refusal names the first fault found, the field of view before the aspect, through every
  // kind of conversion; a usable lens again projects.
  struct Case {
    float fov, aspect;
    const char* named;  // null: the conversion goes through
  };
  // The limits are exclusive: 0 and 180 are refused while 179.5 passes. NaN has rows of its own
  // because it compares false with everything, so a check written as "fov <= 0 or fov >= 180"
  // would let it through. The row with 0 and -1 has both faults and must name the field of view.
  const Case cases[] = {
      {0, 1.5f, "field of view"},   {180, 1.5f, "field of view"}, {-10, 1.5f, "field of view"},
      {NAN, 1.5f, "field of view"}, {60, -1, "aspect"},           {60, NAN, "aspect"},
      {0, -1, "field of view"},     {179.5f, 0.25f, nullptr},     {60, 1.5f, nullptr},
  };
  // The lambdas capture cam by reference, so each sees the lens set by the current row. Their
  // results are dropped; only whether they throw counts.
  const std::function<void()> conversions[] = {[&] {
                                                 cam->WorldToViewportPoint({1, 2, 3});
                                               },
                                               [&] {
                                                 cam->ViewportToWorldPoint({0.5f, 0.5f, 1});
                                               },
                                               [&] { cam->FrustumPlanes(); }};
  for (const Case& c : cases) {
    cam->SetFieldOfView(c.fov);
    cam->SetAspect(c.aspect);
    for (size_t i = 0; i < std::size(conversions); ++i) {
      SCOPED_TRACE("fov " + std::to_string(c.fov) + ", aspect " + std::to_string(c.aspect) + ", conversion " +
                   std::to_string(i));
      if (!c.named) {
        EXPECT_NO_THROW(conversions[i]());
        continue;
      }
      try {
        conversions[i]();
        ADD_FAILURE() << "an unusable camera converted a point";
      } catch (const InvalidOperationError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Cam"), std::string::npos) << what;
        EXPECT_NE(what.find(c.named), std::string::npos) << what;
      }
    }
  }
}

TEST(RenderCamera, MainIsTheFirstEnabledTaggedCamera) {
  Engine engine;
  // With no camera at all the answer is a null reference, not an exception.
  EXPECT_TRUE(Camera::Main().IsNull());
  // Created before the others but not tagged as main, so picking simply the oldest camera would
  // fail the checks below.
  auto ui = MakeCamera({}, {}, "Untagged");
  auto first = MakeCamera({}, {});
  auto second = MakeCamera({}, {});
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  first->SetEnabled(true);  // back in its place, ahead of the second
  EXPECT_EQ(Camera::Main(), first);
  // All three are enabled again by now, and the untagged one counts as well.
  EXPECT_EQ(Camera::AllCameras().size(), 3u);
}

// A camera keeps its last planes while neither it, anything above it nor its lens has changed:
// after each change its planes must be, to the last bit, those a camera just made in its place
// with the same lens works out.
TEST(RenderCamera, TheKeptPlanesFollowEveryChange) {
  Engine engine;
  auto rig = GameObject::Create("Rig");
  auto eye = GameObject::Create("Eye", rig->GetTransform());
  eye->GetTransform()->SetLocalPosition({1, 2, 3});
  auto cam = eye->AddComponent<Camera>();
  // Flattens six planes of four floats into 24 words. Comparing bits tells 0.0 from -0.0 and lets
  // identical NaNs match, neither of which float equality does.
  auto planesOf = [](const Camera& c) {
    const std::array<Plane, 6> planes = c.FrustumPlanes();
    std::vector<uint32_t> bits;
    for (const Plane& p : planes)
      for (float v : {p.normal.x, p.normal.y, p.normal.z, p.distance}) bits.push_back(std::bit_cast<uint32_t>(v));
    return bits;
  };
  // The test has to remember this itself, because the camera's aspect reads as a plain number
  // whether it was set or came from the screen. Any step that sets or resets the aspect must
  // update it, or the twin gets a different lens.
  float aspectSet = 0;  // none: the screen's
  // The twin gets the same parent and the same local values, so its world pose comes from the same
  // arithmetic and rounds alike; copying a world position could differ in the last bit. Scale is
  // not copied because no step changes it: a step that did would need a line here.
  auto freshBeside = [&] {
    auto twin = GameObject::Create("Twin", eye->GetTransform()->Parent());
    twin->GetTransform()->SetLocalPosition(eye->GetTransform()->LocalPosition());
    twin->GetTransform()->SetLocalRotation(eye->GetTransform()->LocalRotation());
    auto c = twin->AddComponent<Camera>();
    c->SetFieldOfView(cam->FieldOfView());
    c->SetNearClipPlane(cam->NearClipPlane());
    c->SetFarClipPlane(cam->FarClipPlane());
    if (aspectSet != 0) c->SetAspect(aspectSet);
    std::vector<uint32_t> bits = planesOf(*c);
    EngineObject::Destroy(twin);
    return bits;
  };
  auto other = GameObject::Create("Other");
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The order matters, since changes pile up: "new parent moved" tests something only because the
  // eye already hangs under other.
  const std::vector<Step> steps = {
      {"as built", [] {}},
      {"rig moved",
       [&] {
         rig->GetTransform()->SetPosition({0, 0, -20});
       }},
      {"rig turned", [&] { rig->GetTransform()->SetRotation(Quaternion::Euler(0, 40, 0)); }},
      {"eye moved",
       [&] {
         eye->GetTransform()->SetLocalPosition({0, 5, 0});
       }},
      {"eye turned", [&] { eye->GetTransform()->SetLocalRotation(Quaternion::Euler(20, 0, 0)); }},
      {"field of view", [&] { cam->SetFieldOfView(35); }},
      {"aspect set",
       [&] {
         cam->SetAspect(1.25f);
         aspectSet = 1.25f;
       }},
      {"aspect from a resized screen",
       [&] {
         // Resetting comes before the resize, because an aspect still set to 1.25 would hide the
         // screen's new 800 / 600.
         cam->ResetAspect();
         aspectSet = 0;
         Screen::SetResolution(800, 600);
       }},
      {"near plane", [&] { cam->SetNearClipPlane(2); }},
      {"near plane of minus nought", [&] { cam->SetNearClipPlane(-0.0f); }},
      {"far plane", [&] { cam->SetFarClipPlane(90); }},
      {"new parent", [&] { eye->GetTransform()->SetParent(other->GetTransform(), false); }},
      {"new parent moved",
       [&] {
         other->GetTransform()->SetPosition({7, 0, 7});
       }},
  };
  // Asks once before the first step, so that "as built" already meets planes worked out earlier.
  planesOf(*cam);
  for (const Step& s : steps) {
    s.change();
    // Read before freshBeside() adds a child under the same parent, so that making the twin can't
    // be what brings the camera up to date.
    const std::vector<uint32_t> kept = planesOf(*cam);
    EXPECT_EQ(kept, freshBeside()) << s.what;
    // Asked again with nothing changed, the same planes.
    EXPECT_EQ(planesOf(*cam), kept) << s.what;
  }
}

// Sits on the renderer's object and records the visibility callbacks in the order they arrive.
class VisibilityLog : public Component {
 public:
  std::vector<std::string> log;
  // Callbacks arrive by name. The two of interest are answered here; other names must go on to the
  // base class, or the component would stop responding to them.
  bool CallOperation(std::string_view name, const OperationArg& arg) override {
    if (name == "OnBecameVisible" || name == "OnBecameInvisible") {
      log.emplace_back(name);
      return true;
    }
    return Component::CallOperation(name, arg);
  }
};

TEST(RenderVisibility, FrustumCullingMaskAndCallbacks) {
  Engine engine;
  auto cam = MakeCamera({}, {});
  auto obj = GameObject::Create("Crate");
  obj->GetTransform()->SetPosition({0, 0, 10});
  auto renderer = obj->AddComponent<MeshRenderer>();
  auto log = obj->AddComponent<VisibilityLog>();
  engine.Step();
  EXPECT_TRUE(renderer->IsVisible());
  obj->GetTransform()->SetPosition({0, 0, -10});  // behind
  engine.Step();
  EXPECT_FALSE(renderer->IsVisible());
  // Just outside the right edge, but its box reaches in.
  const float edge = 10 * std::tan(30.0f * Mathf::Deg2Rad) * (1920.0f / 1080.0f);
  // The centre is at x = 10.66, past the edge at 10.26, so a test of the centre alone would cull
  // the crate.
  obj->GetTransform()->SetPosition({edge + 0.4f, 0, 10});
  engine.Step();
  EXPECT_TRUE(renderer->IsVisible());
  obj->SetLayer(8);
  // Clears bit 8 alone. The crate has not moved since the last check, so only the mask can hide
  // it.
  cam->SetCullingMask(~(1 << 8));
  engine.Step();
  EXPECT_FALSE(renderer->IsVisible());
  // One entry for each change, starting with the first frame: ahead, behind, at the edge, masked.
  EXPECT_EQ(log->log,
            (std::vector<std::string>{"OnBecameVisible", "OnBecameInvisible", "OnBecameVisible", "OnBecameInvisible"}));
}

// The visibility pass keeps each renderer's world box between frames: a write anywhere up the
// chain, new local bounds and a new parent must each show in the next frame's answer.
TEST(RenderVisibility, TheKeptWorldBoxFollowsEveryChange) {
  Engine engine;
  MakeCamera({}, {});
  auto root = GameObject::Create("Root");
  auto mid = GameObject::Create("Mid", root->GetTransform());
  mid->GetTransform()->SetLocalPosition({0, 0, 10});
  auto obj = GameObject::Create("Crate", mid->GetTransform());
  auto other = GameObject::Create("Other");
  other->GetTransform()->SetPosition({0, 0, -50});
  auto renderer = obj->AddComponent<MeshRenderer>();
  struct Step {
    const char* what;
    std::function<void()> change;
    bool visible;
  };
  // The crate's depth is the sum up its chain: 10 as built, -20 + 10 = -10 once the root moves,
  // -20 + 30 = 10 after the middle does. A local box 100 aside is far beyond the half width of
  // about 10.3 at that depth. The false passed to SetParent keeps the local position, so the crate
  // jumps to -50 with its new parent; keeping the world position would leave it in view.
  const std::vector<Step> steps = {
      {"as built", [] {}, true},
      {"root moved behind",
       [&] {
         root->GetTransform()->SetPosition({0, 0, -20});
       },
       false},
      {"middle moved ahead",
       [&] {
         mid->GetTransform()->SetLocalPosition({0, 0, 30});
       },
       true},
      {"local box far aside",
       [&] {
         renderer->SetLocalBounds(Bounds({100, 0, 0}, {1, 1, 1}));
       },
       false},
      {"local box back",
       [&] {
         renderer->SetLocalBounds(Bounds({0, 0, 0}, {1, 1, 1}));
       },
       true},
      {"new parent behind", [&] { obj->GetTransform()->SetParent(other->GetTransform(), false); }, false},
      {"new parent ahead",
       [&] {
         other->GetTransform()->SetPosition({0, 0, 10});
       },
       true},
  };
  for (const Step& s : steps) {
    s.change();
    engine.Step();
    EXPECT_EQ(renderer->IsVisible(), s.visible) << s.what;
  }
}

// The world box takes each corner of the local box up the chain together with the others: it must
// be, to the last bit, the box around what TransformPoint makes of the eight corners.
TEST(RenderVisibility, TheWorldBoxIsTheBoxAroundTheTransformedCorners) {
  struct Level {
    Vector3 position, euler, scale;
  };
  struct Case {
    const char* name;
    std::vector<Level> chain;  // root first
    Bounds local;
  };
  // Each chain needs at least one level, since the renderer goes on the last object made. The
  // negative scale swaps which local corner ends up lowest, so transforming only the minimum and
  // maximum would not be enough.
  const std::vector<Case> cases = {
      {"a root at rest", {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}}, Bounds({0, 0, 0}, {1, 1, 1})},
      {"a turned and scaled root", {{{3, -1, 7}, {10, 40, -5}, {2, 0.5f, 1.5f}}}, Bounds({0.5f, 1, -2}, {3, 1, 2})},
      {"three turned and scaled levels",
       {{{1, 2, 3}, {10, 20, 30}, {2, 1, 0.5f}},
        {{0, 1, 0}, {0, 45, 0}, {1, 3, 1}},
        {{0.3f, -0.2f, 2}, {5, 0, -15}, {0.7f, 0.7f, 0.7f}}},
       Bounds({0.1f, 0.2f, 0.3f}, {1.5f, 0.25f, 4})},
      {"a mirrored middle level",
       {{{-4, 0, 2}, {0, 90, 0}, {1.5f, 1.5f, 1.5f}},
        {{0, 0, 1}, {-20, 0, 0}, {-1, 2, 1}},
        {{1, 1, 1}, {33, 17, 4}, {1, 1, 2}}},
       Bounds({0, 0, 0}, {2, 2, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Ref<GameObject> object;
    // The reference starts null, so the first level becomes the root and each later one a child of
    // the one before. After the loop it holds the deepest object.
    for (const Level& l : c.chain) {
      object = object ? GameObject::Create("level", object->GetTransform()) : GameObject::Create("level");
      object->GetTransform()->SetLocalPosition(l.position);
      object->GetTransform()->SetLocalEulerAngles(l.euler);
      object->GetTransform()->SetLocalScale(l.scale);
    }
    auto renderer = object->AddComponent<MeshRenderer>();
    renderer->SetLocalBounds(c.local);
    const Transform& t = *object->GetTransform();
    const Vector3 lo = c.local.Min(), hi = c.local.Max();
    // Starts as an empty box on the first corner; starting from a box at the origin would wrongly
    // take the origin in.
    Bounds expected(t.TransformPoint(lo), Vector3::Zero());
    // The bits of i choose high or low per axis: 5 is binary 101, giving hi.x, lo.y, hi.z. Corner
    // 0 is lo, already in the box.
    for (int i = 1; i < 8; ++i)
      expected.Encapsulate(t.TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    const Bounds world = renderer->WorldBounds();
    EXPECT_EQ(std::memcmp(&world, &expected, sizeof(Bounds)), 0)
        << world.center << " " << world.extents << " against " << expected.center << " " << expected.extents;
  }
}

TEST(RenderRecords, MaterialsAndBlocks) {
  Engine engine;
  // The colour default follows the float default in the list, hence the 0 before Color::Red().
  auto shader = Shader::Register("Custom/Shield", {{"_Fresnelpower", ShaderPropertyType::Float, 2.0f},
                                                   {"_TintColor", ShaderPropertyType::Color, 0, Color::Red()},
                                                   {"_MainTex", ShaderPropertyType::Texture}});
  EXPECT_EQ(Shader::Find("Custom/Shield"), shader);
  EXPECT_EQ(Shader::Find("Nope"), nullptr);
  // The name alone is the key: an empty property list under a taken name is refused too.
  EXPECT_THROW(Shader::Register("Custom/Shield", {}), DuplicateKeyError);

  auto shared = std::make_shared<Material>(shader, "Shield");
  EXPECT_TRUE(shared->HasProperty("_Fresnelpower"));
  EXPECT_FALSE(shared->HasProperty("_OnOff"));
  EXPECT_FLOAT_EQ(shared->GetFloat("_Fresnelpower"), 2.0f);  // shader default
  EXPECT_EQ(shared->GetColor("_TintColor"), Color::Red());
  shared->SetMainTextureOffset({0.25f, 0.5f});
  shared->SetMainTextureScale({2, 3});
  EXPECT_EQ(shared->MainTextureOffset(), Vector2(0.25f, 0.5f));
  EXPECT_EQ(shared->MainTextureScale(), Vector2(2, 3));

  auto obj = GameObject::Create("Shield");
  auto a = obj->AddComponent<MeshRenderer>();
  auto b = GameObject::Create("Other")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first call gives this renderer a copy of its own, and later calls return that same copy.
  // Writing to it leaves the shared material alone, whereas a write to shared would reach the
  // other renderer using it.
  MaterialRef own = a->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->GetMaterial(), own);
  EXPECT_EQ(own->Name(), "Shield (Instance)");
  own->SetFloat("_Fresnelpower", 5.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Fresnelpower"), 2.0f);
  EXPECT_EQ(b->SharedMaterial(), shared);

  MaterialPropertyBlock block;
  // The shader declares no "_Fill"; a block takes the value regardless.
  block.SetFloat("_Fill", 0.3f);
  b->SetPropertyBlock(block);
  MaterialPropertyBlock read;
  b->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_Fill"), 0.3f);
  EXPECT_TRUE(b->HasPropertyBlock());
}

TEST(RenderRecords, LinesTrailsAndParticles) {
  Engine engine;
  // Must exist before the refused SetDuration below, whose message it is there to catch.
  LogCapture logs;
  auto obj = GameObject::Create("Laser");
  auto line = obj->AddComponent<LineRenderer>();
  // Two positions make 0 and 1 the valid indices, so writing index 2 throws instead of growing the
  // line.
  line->SetPositionCount(2);
  line->SetPosition(1, {0, 0, 5});
  line->SetStartWidth(0.1f);
  line->SetWidthMultiplier(2);
  EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 5));
  EXPECT_FLOAT_EQ(line->StartWidth() * line->WidthMultiplier(), 0.2f);
  EXPECT_THROW(line->SetPosition(2, {}), ArgumentOutOfRangeError);

  auto trail = obj->AddComponent<TrailRenderer>();
  trail->Clear();
  EXPECT_EQ(trail->ClearCount(), 1);

  auto fx = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();  // plays on awake
  EXPECT_TRUE(fx->IsPlaying());
  // The system is already playing, and a playing system refuses a new duration, so it is stopped
  // before being set up.
  fx->Stop();
  fx->Main().SetLoop(false);
  fx->Main().SetDuration(1.0f);
  fx->Main().SetStartLifetime(0.5f);
  fx->Play();
  fx->Main().SetDuration(3.0f);  // refused while playing
  EXPECT_FLOAT_EQ(fx->Main().Duration(), 1.0f);
  // ASSERT, because the next line indexes the first entry. Exactly one entry also shows that
  // setting the duration while stopped logged nothing.
  ASSERT_EQ(logs.entries.size(), 1u);
  EXPECT_NE(logs.entries[0].find("Smoke"), std::string::npos);
  // Emission ends at 1 s, but a particle born just before that lives 0.5 s more, so the system
  // counts as playing until about 1.5 s, which is frame 90.
  engine.RunFrames(60);  // 1 s: past the duration, not the lifetime
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_FALSE(fx->IsEmitting());
  engine.RunFrames(30);
  EXPECT_FALSE(fx->IsPlaying());
}

}  // namespace
