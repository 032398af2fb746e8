// The swipe detector on the engine's frame clock (0.05 s frames) with scripted fingers: a stroke is
// a swipe only when it is long and quick enough and does not start in the band at the right edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "ui/shell/InputHelpers.h"

namespace ui_test {
namespace {

class Swipes : public Component {
 public:
  std::vector<std::string> seen;
  void Left() { seen.push_back("left"); }
  void Right() { seen.push_back("right"); }
  void Up() { seen.push_back("up"); }
  void Down() { seen.push_back("down"); }
};

TEST(SwipeManagerTest, OnlyLongQuickStrokesOutsideTheFireBandSwipe) {
  struct Case {
    const char* name;
    Vector2 from, to;
    int frames;  // between the finger going down and up
    std::vector<std::string> seen;
  };
  const std::vector<Case> cases{
      {"60 px left in 0.2 s", {900, 500}, {840, 500}, 4, {"left"}},
      {"the same in 0.4 s", {900, 500}, {840, 500}, 8, {}},
      {"exactly 50 px", {900, 500}, {850, 500}, 4, {}},
      {"a diagonal", {900, 500}, {1000, 400}, 4, {"right", "down"}},
      {"from the fire band", {1700, 540}, {1500, 540}, 4, {}},
      {"right edge, above the band", {1700, 1000}, {1500, 1000}, 4, {"left"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine{Engine::Options{0.05f, 0.02f}};
    Screen::SetResolution(1920, 1080);
    Ref<GameObject> g = GameObject::Create("swipes");
    Ref<Swipes> log = g->AddComponent<Swipes>();
    Ref<SwipeManager> swipe = g->AddComponent<SwipeManager>();
    swipe->OnSwipeLeft.AddListener(UiCall<>::Bind<&Swipes::Left>(log));
    swipe->OnSwipeRight.AddListener(UiCall<>::Bind<&Swipes::Right>(log));
    swipe->OnSwipeUp.AddListener(UiCall<>::Bind<&Swipes::Up>(log));
    swipe->OnSwipeDown.AddListener(UiCall<>::Bind<&Swipes::Down>(log));
    InputScript::SetTouches({Touch{0, c.from, {}, TouchPhase::Began}});
    engine.Step();
    InputScript::SetTouches({});
    engine.RunFrames(c.frames - 1);
    InputScript::SetTouches({Touch{0, c.to, {}, TouchPhase::Ended}});
    engine.Step();
    InputScript::SetTouches({});
    EXPECT_EQ(log->seen, c.seen);
  }
}

}  // namespace
}  // namespace ui_test
