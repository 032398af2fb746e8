#pragma once
// Drives a chat panel by itself: a scripted conversation on its first frame, a load test that adds
// many lines at once, and, while `dynamicTest` holds, a panel whose size and place swing with the
// clock to check the layout.
#include <cstdint>

#include "engine/core/Routine.h"
#include "social/screens/chat/ChatPanel.h"

class ChatPanelExample : public UiBehaviour {
 public:
  Ref<WChatPanel> wcp;
  bool dynamicTest = false;

  // The twelve lines of the conversation, two seconds apart.
  Routine DebugChat();
  // `count` lines on random sides with random photos, then one rebuild.
  void PerformanceTest(int32_t count);
  // The animated layout for s, the sine of the seconds since start.
  void Swing(float s);

 protected:
  void Start() override;
  void Update() override;
};
