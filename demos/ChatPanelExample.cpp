/*
 * Feeds the panel in wcp in three ways. Start launches the scripted coroutine, PerformanceTest
 * adds lines in bulk, and Update passes a sine to Swing, which overwrites the panel's shared
 * config. With no panel set, none of them changes anything.
 */
#include "demos/ChatPanelExample.h"

#include <cmath>
#include <string>

#include "base/Random.h"
#include "engine/core/Time.h"

namespace {
const char* const kHello = "i say hello world";
const char* const kHelloCn = "你好世界";
const char* const kHelloLong = "i say hello world hello world hello world hello world ";
const char* const kHelloCnLong = "你好世界,你好世界,你好世界,你好世界,你好世界,你好世界,你好世界";
}  // namespace

void ChatPanelExample::Start() { StartCoroutine(DebugChat()); }

Routine ChatPanelExample::DebugChat() {
  struct Line {
    bool left;
    const char* text;
    int32_t photo;
    bool waitAfter;
  };
  static const Line kScript[] = {
      {true, kHello, 1, true}, {false, kHelloCn, 0, true}, {true, kHelloLong, 2, true}, {false, kHelloCnLong, 0, false},
      {true, kHello, 1, true}, {false, kHelloCn, 0, true}, {true, kHelloLong, 2, true}, {false, kHelloCnLong, 0, false},
      {true, kHello, 1, true}, {false, kHelloCn, 0, true}, {true, kHelloLong, 2, true}, {false, kHelloCnLong, 0, false},
  };
  const size_t n = sizeof(kScript) / sizeof(kScript[0]);
  for (size_t i = 0; i < n; ++i) {
    if (wcp) wcp->AddChatAndUpdate(kScript[i].left, Str(kScript[i].text), kScript[i].photo);
    // Entries 4 and 8 do not wait, so entry 5 follows entry 4 at once. The other nine pauses add
    // up to 18 seconds.
    if (kScript[i].waitAfter && i + 1 < n) co_await WaitForSeconds(2);
  }
}

void ChatPanelExample::PerformanceTest(int32_t count) {
  if (!wcp) return;
  const int32_t photos = wcp->configFile ? static_cast<int32_t>(wcp->configFile->photoSpriteList.size()) : 0;
  for (int32_t i = 0; i < count; ++i) {
    const bool left = Random::Shared().Value() > 0.5f;
    // Photo 0 is used when the config is missing or has no photos, which avoids drawing from an
    // empty range.
    wcp->AddChat(left, Str(std::to_string(i)), photos > 0 ? Random::Shared().Range(0, photos) : 0);
  }
  wcp->Rebuild();
}

void ChatPanelExample::Swing(float s) {
  if (!wcp || !wcp->configFile) return;
  ChatPanelConfigFile& c = *wcp->configFile;
  // For s from -1 to 1 the width runs from 500 to 700; the cast drops the fraction.
  c.width = 600 + static_cast<int32_t>(s * 100);
  c.height = 700 + static_cast<int32_t>(s * 100);
  c.scrollBarWidth = 25 + static_cast<int32_t>(s * 10);
  c.photoSize = 100 + static_cast<int32_t>(s * 40);
  if (RectTransform* r = RectTransform::Of(wcp->GetTransform().Get())) r->SetAnchoredPosition({s * 100, s * 100});
}

void ChatPanelExample::Update() {
  if (dynamicTest) Swing(std::sin(Time::TimeSinceStart()));
}
