/*
 * Checks the engine's rotations, vectors, transforms, curves and gradients against small cases
 * with known answers. Many tests walk a table of inputs and expected results, labelling each row
 * so a failure names it. The == of vectors and quaternions allows a small tolerance, so the tests
 * that guard exact results compare floats component by component or as bit patterns instead. The
 * transform tests first construct an Engine, then build small object trees and move them step by
 * step, so each expectation there depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>

#include "Fixtures.h"
#include "engine/math/Gradient.h"

using namespace engine_test;

namespace {
// Compares each axis by the shortest turn between the two angles, so 359.9995 matches an expected
// 0 with a difference of 0.0005.
void ExpectAngles(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
  for (int i = 0; i < 3; ++i) {
    float d = std::fabs(Mathf::DeltaAngle(actual[i], expected[i]));
    EXPECT_LT(d, tol) << "axis " << i << " " << actual << " vs " << expected;
    // The turn between two angles ignores whole circles: 370 against 10 would pass above. These
    // bounds make sure the value itself is wrapped into [0, 360).
    EXPECT_GE(actual[i], 0.0f);
    EXPECT_LT(actual[i], 360.0f);
  }
}
}  // namespace

TEST(Math, EulerConventionAndRoundTrip) {
  // Component formulas the game relies on.
  EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3(1, 0, 0));   // yaw turns +Z to +X
  EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3(0, -1, 0));  // pitch down
  EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3(0, 1, 0));     // roll
  // Ry·Rx·Rz: roll first, then pitch, then yaw.
  Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
  EXPECT_EQ(Quaternion::Euler(20, 30, 10), composed);

  // Pitch within ±90 reads back as given (wrapped into [0, 360)).
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {80, 350, 5}, {45, 180, 270}, {0, 720, 0}};
  // Negative and oversized inputs are wrapped before comparing: -10 must read back as 350, and a
  // yaw of 720 as 0.
  for (Vector3 e : cases) {
    SCOPED_TRACE(::testing::Message() << e);
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    ExpectAngles(back, Vector3(WrapAngle360(e.x), WrapAngle360(e.y), WrapAngle360(e.z)));
    // Also compares the poses, since angles that each look right could still describe another
    // rotation if the axes were combined in another order.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 1e-2f);
  }
  // Other pitches read back as the equivalent pose.
  const Vector3 folded[] = {{100, 0, 0}, {233.973f, 42.89f, 312.182f}, {90, 30, 0}};
  // A pitch of 100 is the same pose as pitch 80 with yaw and roll both turned by 180, and at pitch
  // 90 yaw and roll turn about one line. The angles may therefore differ from the input, so only
  // the resulting rotation is compared.
  for (Vector3 e : folded) {
    SCOPED_TRACE(::testing::Message() << e);
    Vector3 back = Quaternion::Euler(e).EulerAngles();
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 2e-2f);
  }
  // Past straight down the pitch folds back: 180 - 100 = 80.
  EXPECT_NEAR(Quaternion::Euler(100, 0, 0).EulerAngles().x, 80, 1e-3);
  // Equality compares rotations: q and -q are one rotation; a turn of a degree more is another.
  Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
  EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
  // Ignoring the overall sign must not make different rotations equal, so the negated form is
  // tried against the neighbour as well.
  EXPECT_FALSE(Quaternion(-q.x, -q.y, -q.z, -q.w) == Quaternion::Euler(10, 20, 31));
}

TEST(Math, LookRotationCases) {
  struct Case {
    Vector3 forward, up, expectedForward, expectedUp;
  };
  // The forward vector need not have unit length, and up is only a hint that gets squared off
  // against it. For forward (1, 1, 0), removing the part of +Y along it leaves (-0.5, 0.5, 0),
  // which normalises to the expected up.
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -5}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
      {{1, 1, 0}, {0, 1, 0}, Vector3(1, 1, 0).Normalized(), Vector3(-1, 1, 0).Normalized()},
      {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}},  // up parallel to forward: shortest turn from +Z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.forward);
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_EQ(q * Vector3::Forward(), c.expectedForward);
    EXPECT_EQ(q * Vector3::Up(), c.expectedUp);
  }
  // A zero forward gives no direction to look in, so the result is no rotation rather than NaN.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Math, AngleHelpers) {
  struct Delta {
    float a, b, expected;
  };
  // Differences fall in (-180, 180]: 0 to 181 is shorter backwards, giving -179, while an exact
  // half turn comes out as +180 in either direction.
  const Delta deltas[] = {{0, 180, 180}, {180, 0, 180},  {0, 181, -179}, {350, 10, 20}, {10, 350, -20},
                          {0, 540, 180}, {-180, 180, 0}, {0, -180, 180}, {720, 1, 1}};
  for (const Delta& d : deltas) EXPECT_NEAR(Mathf::DeltaAngle(d.a, d.b), d.expected, 1e-4) << d.a << " " << d.b;
  // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0. Likewise
  // the next line expects -10 rather than 350.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10, 1e-4);  // t clamped
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4);
  // A zero vector has no direction; the angle is defined as 0 instead of dividing by its length.
  EXPECT_EQ(Vector3::Angle({0, 0, 0}, {0, 0, 1}), 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3);
  // Rotations this close must read as exactly 0, with no rounding noise left over.
  EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 10.00001f, 0)), 0);
  // Halves round to the even neighbour, so 2.5 goes down to 2 while 3.5 goes up to 4.
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
  EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
  // Zero counts as positive, so the sign is 1 and not 0.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
}

TEST(Math, SlerpNormalisesAndRotateTowardsLandsExactly) {
  // A raw, non-normalised quaternion (twice the identity) slerped halfway to a 90° yaw.
  Quaternion raw(0, 0, 0, 2);
  Quaternion half = Quaternion::Slerp(raw, Quaternion::Euler(0, 90, 0), 0.5f);
  // The dot product with itself is the squared length, so 1 means the result was normalised
  // despite the start of length 2.
  EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-5);
  EXPECT_EQ(half, Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Quaternion::Slerp(raw, Quaternion::Euler(0, 90, 0), 2.0f), Quaternion::Euler(0, 90, 0));  // clamped

  Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 30, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(from, to, 10), Quaternion::Euler(0, 10, 0)), 0, 1e-2);
  // The 45 degree step is larger than the 30 degrees left, so the target is returned. Its
  // components are compared exactly, as the quaternion's == would also accept a near miss.
  Quaternion landed = Quaternion::RotateTowards(from, to, 45);
  EXPECT_EQ(landed.x, to.x);
  EXPECT_EQ(landed.w, to.w);

  // The angle limit is in radians and the last argument limits the change of length separately.
  // The 90 degree turn stops at 45, and the length goes from 2 towards 3 by at most 0.5, giving
  // 2.5.
  Vector3 v = Vector3::RotateTowards({0, 0, 2}, {3, 0, 0}, 45 * Mathf::Deg2Rad, 0.5f);
  EXPECT_NEAR(Vector3::Angle(v, {0, 0, 1}), 45, 1e-3);
  EXPECT_NEAR(v.Magnitude(), 2.5f, 1e-5);
  // Length and direction are blended apart: lengths 1 and 2 give 1.5, halfway round the right
  // angle.
  Vector3 s = Vector3::Slerp({0, 0, 1}, {2, 0, 0}, 0.5f);
  EXPECT_NEAR(s.Magnitude(), 1.5f, 1e-5);
  EXPECT_NEAR(Vector3::Angle(s, {1, 0, 1}), 0, 1e-3);
}

// Every turning vehicle's path runs through the slerp each frame, so a change in its last bit (a
// reordered sum, a fused multiply-add, other compile options) moves every battle trace. These
// results are the ones the traces were recorded with.
TEST(Math, SlerpResultsStayTheSameToTheBit) {
  struct Case {
    const char* what;
    Quaternion from, to;
    float t;
    Quaternion expected;
  };
  // Hexadecimal literals spell each float exactly. The rows cover different paths through the
  // slerp; in the far hemisphere row the start has w near 0.996 and the target w is -0.7, so the
  // blend heads for the negated target and y ends near -0.257 instead of rising towards 0.7.
  const Case cases[] = {
      {"a slow turn far from the heading",
       {0x1.551b14p-9f, 0x1.bdeacep-4f, -0x1.2adb76p-12f, 0x1.fcf482p-1f},
       {0x1.1f2d76p-14f, 0x1.fe6be6p-1f, -0x1.c81dfcp-11f, 0x1.415e4cp-4f},
       0.0137f,
       {0x1.53fd92p-9f, 0x1.057e7ep-3f, -0x1.3b5296p-12f, 0x1.fbcebcp-1f}},
      {"nearly aligned, the linear blend",
       {0x1.3d942ap-6f, 0x1.5e03f2p-2f, 0x1.244feap-9f, 0x1.e10ec6p-1f},
       {-0x1.91105p-6f, 0x1.6aab72p-2f, 0x1.2fe61ep-7f, 0x1.dea00ap-1f},
       0.25f,
       {0x1.13d7f6p-7f, 0x1.614026p-2f, 0x1.05a27ep-8f, 0x1.e08bdcp-1f}},
      {"the target on the far hemisphere",
       {0, 0x1.64fd6cp-4f, 0, 0x1.fe0d3cp-1f},
       {-0x1.99999ap-4f, 0x1.666666p-1f, 0x1.99999ap-5f, -0x1.666666p-1f},
       0.4f,
       {0x1.6fa38ep-5f, -0x1.075eb4p-2f, -0x1.6fa38ep-6f, 0x1.ee1bc2p-1f}},
      {"an unnormalised start",
       {0x1.99999ap-3f, 0x1.19999ap+0f, -0x1.333334p-2f, 0x1.ccccccp-1f},
       {0x1.4603d2p-3f, -0x1.042414p-1f, 0x1.e661p-3f, 0x1.9ffbdep-1f},
       0.6f,
       {0x1.9a807ap-3f, 0x1.922beep-6f, 0x1.20394ap-4f, 0x1.f427f2p-1f}},
      {"past the target",
       {0x1.11bb0ep-5f, 0x1.48cb44p-1f, -0x1.cb5fe8p-6f, 0x1.87d76ap-1f},
       {0x1.89b95ap-5f, 0x1.8754d6p-1f, 0x1.0fdafap-6f, -0x1.492112p-1f},
       1.3f,
       {-0x1.db14f4p-5f, -0x1.f1f2bep-1f, -0x1.0d62dcp-9f, 0x1.cd74c2p-3f}},
  };
  for (const Case& c : cases) {
    // The unclamped form is needed for the last row, whose t of 1.3 carries on beyond the target.
    const Quaternion r = Quaternion::SlerpUnclamped(c.from, c.to, c.t);
    // Exact equality of each component (the quaternion's == allows a tolerance).
    EXPECT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_EQ(r.z, c.expected.z) << c.what;
    EXPECT_EQ(r.w, c.expected.w) << c.what;
  }
}

// The angles, normals and turned vectors of every transform feed the traces too: single-axis
// turns, signed zeros and angles at the ends of a turn take short cuts, which must give the bits
// the library calls gave.
TEST(Math, AnglesNormalsAndTurnedVectorsStayTheSameToTheBit) {
  struct Case {
    const char* what;
    Quaternion q;
    Vector3 euler;
    Quaternion normal;
    Vector3 turned;  // of (1.5, -2.25, 7)
  };
  // A turn about one axis must leave the other part of the vector untouched to the bit: the roll
  // keeps z at 7 and the yaw keeps y at -2.25. The unnormalised row is multiplied as it stands, so
  // the vector's length drops from about 7.50 to 7.22.
  const Case cases[] = {
      {"a roll only",
       {0, 0, 0x1.a48ea6p-3f, 0x1.f516aap-1f},
       {0, 0, 0x1.7b3334p+4f},
       {0, 0, 0x1.a48ea6p-3f, 0x1.f516aap-1f},
       {0x1.239174p+1f, -0x1.7512dep+0f, 0x1.cp+2f}},
      {"a yaw only",
       {0, -0x1.e31408p-1f, 0, 0x1.534a3cp-2f},
       {0, 0x1.b56666p+7f, 0},
       {0, -0x1.e31408p-1f, 0, 0x1.534a3cp-2f},
       {-0x1.6307bp+2f, -0x1.2p+1f, -0x1.219c12p+2f}},
      {"a negative zero roll", {0, 0, -0.0f, 1}, {0, 0, 0}, {0, 0, -0.0f, 1}, {1.5f, -2.25f, 7}},
      {"all three axes",
       {-0x1.303994p-2f, 0x1.dd7b84p-1f, -0x1.b1cafp-5f, -0x1.9595d8p-3f},
       {0x1.8ffffep+3f, 0x1.908p+7f, 0x1.46e666p+8f},
       {-0x1.303994p-2f, 0x1.dd7b84p-1f, -0x1.b1cafp-5f, -0x1.9595d8p-3f},
       {-0x1.182f7ap+1f, -0x1.09eb8cp+2f, -0x1.7696a8p+2f}},
      {"an unnormalised rotation",
       {0x1.99999ap-4f, 0x1.666666p-1f, -0x1.333334p-2f, 0x1.333334p-1f},
       {0x1.151f1ep+5f, 0x1.76abdp+6f, 0x1.57a6dep+8f},
       {0x1.a43da2p-4f, 0x1.6fb5ecp-1f, -0x1.3b2e3ap-2f, 0x1.3b2e3ap-1f},
       {0x1.06147cp+2f, -0x1.7a3d72p+2f, -0x1.5999ap-1f}},
  };
  // Float comparison treats -0 and +0 as equal, so the bit patterns are compared to tell signed
  // zeros apart.
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  for (const Case& c : cases) {
    const Vector3 e = c.q.EulerAngles();
    const Quaternion n = Quaternion::Normalize(c.q);
    const Vector3 t = c.q * Vector3(1.5f, -2.25f, 7);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bits(e[i]), bits(c.euler[i])) << c.what << ": angle " << i;
      EXPECT_EQ(bits(t[i]), bits(c.turned[i])) << c.what << ": turned " << i;
    }
    const float got[] = {n.x, n.y, n.z, n.w}, want[] = {c.normal.x, c.normal.y, c.normal.z, c.normal.w};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bits(got[i]), bits(want[i])) << c.what << ": normal " << i;
  }
  // Wrapped into [0, 360): a negative zero and a tiny negative angle become +0, the last float
  // below a turn stays, the ends of a turn fold to 0.
  const std::pair<float, float> wraps[] = {{-0.0f, 0},
                                           {-0x1.4484cp-100f, 0},
                                           {-0x1.67fffep+8f, 0x1p-15f},
                                           {0x1.67fffep+8f, 0x1.67fffep+8f},
                                           {360, 0},
                                           {-360, 0},
                                           {720.5f, 0.5f},
                                           {-725.25f, 0x1.62cp+8f},
                                           {-45.5f, 314.5f}};
  // The tiny negative input shows why adding 360 is not enough: the sum rounds to 360 itself,
  // which is outside the range, so it must become 0. For a plain case, -725.25 + 1080 = 354.75.
  for (auto [in, out] : wraps) EXPECT_EQ(bits(WrapAngle360(in)), bits(out)) << in;
}

TEST(Math, VectorHelpersAndTolerances) {
  // A vector this short is treated as having no direction and normalises to zero instead of being
  // scaled up.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
  // These two lines bracket the tolerance of ==: a difference of about 5e-6 is equal, one of about
  // 1e-4 is not.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 5e-6f, 2, 3));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1 + 1e-4f, 2, 3));
  EXPECT_EQ(Vector3::ProjectOnPlane({1, 5, 2}, Vector3::Up()), Vector3(1, 0, 2));
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
  // A step longer than the distance left stops on the target: 3 allowed, 1 needed.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3(1, 0, 1)).y > 0, true);  // target on the right
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(15, 0, 0));

  // SmoothDamp approaches without overshoot; the angle form takes the short way round.
  float vel = 0, x = 0;
  // The velocity is passed by reference and carries over from call to call, so the same variable
  // must be used for the whole run. 600 steps of 1/60 s are 10 s, long against the smoothing time
  // of 0.3 s.
  for (int i = 0; i < 600; ++i) x = Mathf::SmoothDamp(x, 10, vel, 0.3f, Mathf::Infinity, 1.0f / 60);
  EXPECT_NEAR(x, 10, 1e-3);
  // Clears the speed left from the run above so the angle starts from rest.
  vel = 0;
  float a = Mathf::SmoothDampAngle(350, 10, vel, 0.2f, Mathf::Infinity, 1.0f / 60);
  // The target 10 is reached by way of 370, so the first step rises above 350 instead of falling
  // towards 10.
  EXPECT_GT(a, 350);

  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  // The scale differs per axis, so the round trip only works if the inverse undoes translation,
  // rotation and scale in the reverse order.
  EXPECT_EQ(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({5, 6, 7})), Vector3(5, 6, 7));
  EXPECT_TRUE(Rect(0, 0, 2, 1).Contains({1, 0.5f}));
  // The far edge is outside: x = 2 equals the rectangle's right side and is not contained.
  EXPECT_FALSE(Rect(0, 0, 2, 1).Contains({2, 0.5f}));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(Transforms, PointsWithScaleAndParenting) {
  Engine engine;
  auto parent = GameObject::Create("parent");
  auto& pt = parent->GetTransform();
  pt->SetPosition({10, 0, 0});
  pt->SetRotation(Quaternion::Euler(0, 90, 0));
  pt->SetLocalScale({2, 2, 2});
  auto child = GameObject::Create("child", pt);
  auto& ct = child->GetTransform();
  ct->SetLocalPosition({0, 0, 1});
  // The local point (0, 0, 1) is scaled to (0, 0, 2), yawed to (2, 0, 0) and then moved by the
  // parent's (10, 0, 0).
  EXPECT_EQ(ct->Position(), Vector3(12, 0, 0));
  EXPECT_EQ(pt->TransformPoint({0, 0, 1}), Vector3(12, 0, 0));
  EXPECT_EQ(pt->InverseTransformPoint({12, 0, 0}), Vector3(0, 0, 1));  // undoes the scale
  EXPECT_EQ(pt->InverseTransformPoint({10, 4, 0}), Vector3(0, 2, 0));
  EXPECT_EQ(pt->TransformDirection({0, 0, 1}), Vector3(1, 0, 0));  // no scale
  // Scale and rotation apply but the parent's position does not, which sets this apart from both
  // the point and the direction forms.
  EXPECT_EQ(pt->TransformVector({0, 0, 1}), Vector3(2, 0, 0));
  EXPECT_EQ(ct->LossyScale(), Vector3(2, 2, 2));
  ExpectAngles(ct->EulerAngles(), {0, 90, 0});

  // Detach keeping the world pose; attach keeping local values.
  ct->SetParent(nullptr, true);
  EXPECT_EQ(ct->Position(), Vector3(12, 0, 0));
  // With no parent left to supply it, the inherited scale has to move into the local scale for the
  // world pose to hold.
  EXPECT_EQ(ct->LocalScale(), Vector3(2, 2, 2));
  ct->SetParent(pt, false);
  // The former world position is now read as a local one, so the child's world position jumps:
  // (12, 0, 0) is scaled and yawed to (0, 0, -24), then shifted to (10, 0, -24).
  EXPECT_EQ(ct->LocalPosition(), Vector3(12, 0, 0));
  EXPECT_EQ(ct->Root(), pt);
  EXPECT_EQ(pt->ChildCount(), 1);
  ct->SetParent(pt, false);  // no change
  EXPECT_EQ(pt->ChildCount(), 1);
  {
    LogCapture capture;
    // The child is already below this transform. The attempt logs one entry, does not throw and
    // leaves the transform a root.
    pt->SetParent(ct);  // a cycle is refused
    EXPECT_EQ(capture.entries.size(), 1u);
    EXPECT_TRUE(pt->Parent().IsNull());
  }
}

TEST(Transforms, MovesAndTurns) {
  Engine engine;
  auto g = GameObject::Create("car");
  auto& t = g->GetTransform();
  t->SetRotation(Quaternion::Euler(0, 90, 0));
  t->Translate({0, 0, 2});  // self space: along its forward (+X)
  EXPECT_EQ(t->Position(), Vector3(2, 0, 0));
  t->Translate({0, 0, 2}, Space::World);
  EXPECT_EQ(t->Position(), Vector3(2, 0, 2));
  // Without a space argument the turn is about the object's own axes: yaw 90 becomes 180, facing
  // -Z.
  t->Rotate({0, 90, 0});
  EXPECT_EQ(t->Forward(), Vector3(0, 0, -1));
  t->Rotate(Vector3::Up(), -180, Space::World);
  EXPECT_EQ(t->Forward(), Vector3(0, 0, 1));

  t->SetPosition({1, 0, 0});
  t->SetRotation(Quaternion::Identity());
  // Both the position and the facing turn about the pivot, so the forward direction goes from +Z
  // to +X.
  t->RotateAround({0, 0, 0}, Vector3::Up(), 90);  // (1,0,0) yaws to (0,0,-1)
  EXPECT_EQ(t->Position(), Vector3(0, 0, -1));
  EXPECT_EQ(t->Forward(), Vector3(1, 0, 0));

  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3(0, 0, -5));
  EXPECT_EQ(t->Forward(), Vector3(0, 0, -1));
  Quaternion before = t->Rotation();
  // The object faces -Z here, so falling back to the identity for a zero direction would show up
  // as a change.
  t->LookAt(Vector3(0, 0, 0));  // target at our position: unchanged
  EXPECT_EQ(t->Rotation(), before);
  t->SetLocalEulerAngles({0, -90, 0});
  ExpectAngles(t->LocalEulerAngles(), {0, 270, 0});
}

TEST(Transforms, SiblingOrderAndFind) {
  Engine engine;
  auto root = GameObject::Create("root");
  auto a = GameObject::Create("a", root->GetTransform());
  auto b = GameObject::Create("b", root->GetTransform());
  GameObject::Create("deep", b->GetTransform());
  EXPECT_EQ(root->GetTransform()->GetChild(1), b->GetTransform());
  b->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(root->GetTransform()->GetChild(0), b->GetTransform());
  // Moving one child to the front shifts the others back, so this one goes from index 0 to 1.
  EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);
  // A slash descends one level per name. A missing name gives a null result, whereas a child index
  // out of range throws.
  EXPECT_EQ(root->GetTransform()->Find("b/deep")->GetGameObject()->Name(), "deep");
  EXPECT_TRUE(root->GetTransform()->Find("c").IsNull());
  EXPECT_THROW(root->GetTransform()->GetChild(5), ArgumentOutOfRangeError);
}

TEST(Transforms, ReparentingUnderInactiveParentDisables) {
  // Declared before the engine so that it outlives it: the recorder is handed its address, and
  // locals are destroyed in reverse order.
  std::vector<std::string> log;
  Engine engine;
  auto hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  auto rider = GameObject::Create("rider");
  rider->AddComponent<Recorder>(&log, false);
  // Drops whatever was logged while the component was added, leaving only the effect of the
  // reparenting.
  log.clear();
  rider->GetTransform()->SetParent(hidden->GetTransform());
  EXPECT_EQ(log, (std::vector<std::string>{"rider.OnDisable"}));
  EXPECT_FALSE(rider->ActiveInHierarchy());
  rider->GetTransform()->SetParent(nullptr);
  // The rider's own active setting was never changed, so leaving the inactive parent is enough to
  // make it active again.
  EXPECT_TRUE(rider->ActiveInHierarchy());
}

TEST(Curves, ValuesAtAndBetweenKeys) {
  AnimationCurve flat{Keyframe(3, 0.4f), Keyframe(8, 1)};  // zero tangents: eases in and out
  AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    const AnimationCurve* curve;
    float t, expected;
  };
  // With flat tangents the blend is 3u² - 2u³: at time 4, u = (4 - 3) / 5 = 0.2, which gives 0.104
  // of the 0.6 rise, about 0.462. Times before the first key or after the last hold that key's
  // value.
  const Case cases[] = {
      {&flat, 3, 0.4f},      {&flat, 8, 1},       {&flat, 5.5f, 0.7f},
      {&flat, 0, 0.4f},      {&flat, 100, 1},     {&flat, 4, 0.4f + 0.6f * (3 * 0.04f - 2 * 0.008f)},
      {&line, 0.25f, 0.25f}, {&line, 0.5f, 0.5f}, {&line, -1, 0},
      {&line, 2, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5) << c.t;
  // A curve without keys evaluates to 0, and one with a single key is constant everywhere.
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
  EXPECT_EQ(AnimationCurve{Keyframe(1, 7)}.Evaluate(-3), 7);

  AnimationCurve c{Keyframe(0, 0), Keyframe(1, 1)};
  EXPECT_EQ(c.AddKey(0.5f, 2), 1);
  // A time that already has a key is refused with -1 and the old value of 2 stays, unlike the
  // gradient, where the later key wins.
  EXPECT_EQ(c.AddKey(0.5f, 3), -1);
  EXPECT_NEAR(c.Evaluate(0.5f), 2, 1e-6);
  // Keys stay sorted by time, so moving one can change its index; the new index is returned and
  // must be used from then on.
  EXPECT_EQ(c.MoveKey(2, Keyframe(0.25f, 5)), 1);  // moved before the middle key
  EXPECT_NEAR(c.Evaluate(0.25f), 5, 1e-6);
  EXPECT_NEAR(c[2].time, 0.5f, 1e-6);
  c.RemoveKey(0);
  EXPECT_EQ(c.Length(), 2);

  AnimationCurve ramp{Keyframe(0, 0), Keyframe(2, 4)};
  // Each key has only one neighbour, so both tangents take the slope between them, 4 / 2 = 2, and
  // time 0.5 gives 1.
  ramp.SmoothTangents(0, 0.5f);
  ramp.SmoothTangents(1, 0.5f);
  EXPECT_NEAR(ramp.Evaluate(0.5f), 1, 1e-5);  // two smoothed keys make a straight ramp
  AnimationCurve loop{Keyframe(0, 0), Keyframe(1, 1)};
  loop.SetPostWrapMode(WrapMode::Loop);
  // Looping over the one second span maps 1.5 back to 0.5.
  EXPECT_NEAR(loop.Evaluate(1.5f), loop.Evaluate(0.5f), 1e-6);
}

TEST(Gradients, BlendsBetweenKeysAndHoldsTheEnds) {
  // Keys given out of order and one outside [0, 1]: sorted and clamped.
  const Gradient g({{Color(0, 0, 1, 0.5f), 1.5f}, {Color::Red(), 0.25f}, {Color(0, 1, 0, 1), 0.75f}});
  ASSERT_EQ(g.ColorKeys().size(), 3u);
  // The time 1.5 is clamped to 1 and its key, given first, ends up last.
  EXPECT_EQ(g.ColorKeys().back().time, 1.0f);
  struct Case {
    float t;
    Color expected;
  };
  // Alpha is blended along with the colour: 0.875 lies halfway between the keys at 0.75 and 1, so
  // alpha 1 and 0.5 give 0.75. Times outside the keys hold the nearest end.
  const Case cases[] = {
      {0, Color::Red()},
      {0.25f, Color::Red()},
      {0.5f, Color(0.5f, 0.5f, 0, 1)},
      {0.75f, Color::Green()},
      {0.875f, Color(0, 0.5f, 0.5f, 0.75f)},
      {1, Color(0, 0, 1, 0.5f)},
      {-2, Color::Red()},
      {7, Color(0, 0, 1, 0.5f)},
  };
  for (const Case& c : cases) EXPECT_EQ(g.Evaluate(c.t), c.expected) << c.t;
  // With no keys the gradient is white, and a single key colours every time, even those before it.
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
  EXPECT_EQ(Gradient({{Color::Blue(), 0.6f}}).Evaluate(0.1f), Color::Blue());
  // A second key at a time already keyed replaces the first.
  EXPECT_EQ(Gradient({{Color::Blue(), 0.5f}, {Color::Red(), 0.5f}}).Evaluate(0.5f), Color::Red());
}
