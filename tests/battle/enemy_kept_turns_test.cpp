// The kept turn maths must hand out exactly the engine's answers, bit for bit, whatever came
// before: inputs that meet in one slot of the table, inputs that differ in one word only, zeros of
// either sign and NaNs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "battle/enemy/KeptTurns.h"

namespace battle_test {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A fixed pool of values: ordinary angles and components, zeros of both signs, a NaN, and values
// one bit apart.
std::vector<float> Pool() {
  std::vector<float> values{0.0f,   -0.0f,   1.0f, -1.0f,  90.0f,
                            180.0f, -270.0f, 0.5f, 1e-30f, std::numeric_limits<float>::quiet_NaN()};
  uint32_t state = 12345;
  for (int i = 0; i < 30; ++i) {
    state = state * 1664525u + 1013904223u;
    values.push_back(static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 720.0f - 360.0f);
  }
  values.push_back(std::nextafter(values.back(), 1e9f));
  return values;
}

// Many more inputs than the table has slots, each asked again later (after others have
// taken its slot or not), and inputs that differ from the last one in a single component.
template <size_t N>
std::vector<std::array<float, N>> Inputs() {
  const std::vector<float> pool = Pool();
  std::vector<std::array<float, N>> inputs;
  uint32_t state = 777;
  auto pick = [&] {
    state = state * 1664525u + 1013904223u;
    return pool[(state >> 8) % pool.size()];
  };
  for (int i = 0; i < 1500; ++i) {
    std::array<float, N> in;
    for (float& f : in) f = pick();
    inputs.push_back(in);
  }
  const size_t distinct = inputs.size();
  for (size_t i = 0; i < distinct; i += 3) inputs.push_back(inputs[i]);
  for (size_t i = 0; i < 200; ++i) {
    std::array<float, N> in = inputs[i];
    in[i % N] = -in[i % N];
    inputs.push_back(inputs[i]);
    inputs.push_back(in);
  }
  return inputs;
}

TEST(KeptTurns, GiveTheEnginesAnswersBitForBit) {
  for (const auto& in : Inputs<4>()) {
    const Quaternion q(in[0], in[1], in[2], in[3]);
    ASSERT_TRUE(SameBits(kept_turns::EulerAngles(q), q.EulerAngles()))
        << in[0] << " " << in[1] << " " << in[2] << " " << in[3];
  }
  for (const auto& in : Inputs<3>()) {
    const Vector3 e(in[0], in[1], in[2]);
    ASSERT_TRUE(SameBits(kept_turns::Euler(e), Quaternion::Euler(e))) << in[0] << " " << in[1] << " " << in[2];
  }
  for (const auto& in : Inputs<6>()) {
    const Vector3 forward(in[0], in[1], in[2]), up(in[3], in[4], in[5]);
    ASSERT_TRUE(SameBits(kept_turns::LookRotation(forward, up), Quaternion::LookRotation(forward, up)))
        << in[0] << " " << in[1] << " " << in[2] << " / " << in[3] << " " << in[4] << " " << in[5];
    ASSERT_TRUE(SameBits(kept_turns::LookRotation(forward), Quaternion::LookRotation(forward)));
  }
}

}  // namespace
}  // namespace battle_test
