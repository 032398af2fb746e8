#pragma once
// The platform's way of opening an address outside the game (the store page, a browser).
#include <mutex>
#include <string>
#include <vector>

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenURL(const std::string& url) = 0;
};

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
