// The chat panel demo on the real engine loop.
#include <gtest/gtest.h>

#include <memory>

#include "demos/ChatPanelExample.h"
#include "tests/engine/UiFixtures.h"

namespace demos_test {
namespace {

using namespace engine_test;

// Runs the chat panel demo in a small UI scene and checks the lines it adds and the sizes it sets.
// The scene wires the demo to the panel, and the panel to its list and a shared look object, so a
// test acts on the demo and reads the result from the list or the look.
struct DemoScene : UiScene {
  Ref<WChatPanel> panel;
  Ref<LoopingList<ChatElementInfo>> list;
  Ref<ChatPanelExample> demo;
  std::shared_ptr<ChatPanelConfigFile> look = std::make_shared<ChatPanelConfigFile>();
  DemoScene() {
    // The template registry outlives a scene, so only the first scene registers the row.
    if (!Templates::Contains("DemoRow")) Templates::Register("DemoRow", [] { return RectTransform::Create("row"); });
    Ref<GameObject> root = MakeRect("Panel", canvasObject, {0, 0}, {700, 800});
    list = MakeRect("List", root, {0, 0}, {600, 700})->AddComponent<LoopingList<ChatElementInfo>>();
    // Three sprites are what bound the photo ids to 0, 1 and 2 in the load test.
    look->photoSpriteList.resize(3);
    panel = root->AddComponent<WChatPanel>();
    panel->configFile = look;
    panel->chatElementName = "DemoRow";
    demo = root->AddComponent<ChatPanelExample>();
    demo->wcp = panel;
  }
};

TEST(ChatPanelExample, TheConversationAddsTwelveLinesOverEighteenSeconds) {
  DemoScene s;
  s.engine.Step();
  EXPECT_EQ(s.list->totalCount, 1);
  s.engine.RunFrames(60 * 2);
  EXPECT_EQ(s.list->totalCount, 2);
  s.engine.RunFrames(60 * 2);
  EXPECT_EQ(s.list->totalCount, 3);
  s.engine.RunFrames(60 * 2);
  EXPECT_EQ(s.list->totalCount, 5);  // two lines in one step
  s.engine.RunFrames(60 * 13);
  EXPECT_EQ(s.list->totalCount, 12);
  // Four more seconds, at 60 frames each, show that the conversation ends and does not start over.
  s.engine.RunFrames(60 * 4);
  EXPECT_EQ(s.list->totalCount, 12);
  EXPECT_TRUE(s.panel->m_chatElementInfoList.front().left);
  EXPECT_EQ(s.panel->m_chatElementInfoList.front().text, Str("i say hello world"));
  EXPECT_FALSE(s.panel->m_chatElementInfoList.back().left);
}

TEST(ChatPanelExample, TheLoadTestAddsThenRebuildsOnce) {
  DemoScene s;
  s.panel->AddChat(true, Str("waiting"), 0);
  s.demo->PerformanceTest(0);
  EXPECT_EQ(s.list->totalCount, static_cast<int>(s.panel->m_chatElementInfoList.size()));
  const size_t before = s.panel->m_chatElementInfoList.size();
  s.demo->PerformanceTest(50);
  ASSERT_EQ(s.panel->m_chatElementInfoList.size(), before + 50);
  EXPECT_EQ(s.list->totalCount, static_cast<int>(before + 50));
  for (size_t i = before; i < before + 50; ++i) {
    // The texts count from 0 in each run, whatever the list already holds.
    EXPECT_EQ(s.panel->m_chatElementInfoList[i].text, Str(std::to_string(i - before)));
    EXPECT_GE(s.panel->m_chatElementInfoList[i].photoId, 0);
    EXPECT_LT(s.panel->m_chatElementInfoList[i].photoId, 3);
  }
}

TEST(ChatPanelExample, TheSwingingLayoutAtItsEnds) {
  struct Case {
    float s;
    int32_t width, height, bar, photo;
  };
  // The sizes follow s linearly: width is 600 + 100 * s, so 0.5 gives 650, and photo size is 100 +
  // 40 * s, so -1 gives 60.
  for (const Case& c : {Case{1, 700, 800, 35, 140}, Case{-1, 500, 600, 15, 60}, Case{0.5f, 650, 750, 30, 120}}) {
    DemoScene s;
    s.demo->Swing(c.s);
    EXPECT_EQ(s.look->width, c.width) << c.s;
    EXPECT_EQ(s.look->height, c.height) << c.s;
    EXPECT_EQ(s.look->scrollBarWidth, c.bar) << c.s;
    EXPECT_EQ(s.look->photoSize, c.photo) << c.s;
  }
}

}  // namespace
}  // namespace demos_test
