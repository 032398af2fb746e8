#pragma once
// The platform's way of opening an address outside the game (the store page, a browser).
// The interface itself is the one the sign-in flows use (UrlOpener, in SocialSignIn.h).
#include <mutex>
#include <string>
#include <vector>

#include "services/SocialSignIn.h"

// A headless device opens nothing: it keeps each address asked for, with the game time of the ask.
class RecordingUrlOpener final : public UrlOpener {
 public:
  struct Opened {
    std::string url;
    float time;  // game seconds since start
  };
  void OpenURL(const std::string& url) override;
  std::vector<Opened> Opens() const;

 private:
  mutable std::mutex m_;
  std::vector<Opened> opens_;
};
