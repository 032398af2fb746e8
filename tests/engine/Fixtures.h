#pragma once
// Small helpers shared by the engine tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"

namespace engine_test {

// Records every life-cycle hook as "<object>.<hook>" into a shared log.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* log, bool updates = true) : log_(log), updates_(updates) {}
  int updates = 0, lates = 0, fixeds = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (updates_) Note("Update");
  }
  void LateUpdate() override {
    ++lates;
    if (updates_) Note("LateUpdate");
  }
  void FixedUpdate() override { ++fixeds; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { log_->push_back(GetGameObject()->Name() + "." + hook); }
  std::vector<std::string>* log_;
  bool updates_;
};

// Collects warnings and errors; the test fails on any unexpected error unless it takes them.
class LogCapture {
 public:
  LogCapture() {
    old_ = Debug::SetHandler([this](LogLevel level, const std::string& m) {
      if (level != LogLevel::Info) entries.push_back(m);
    });
  }
  ~LogCapture() { Debug::SetHandler(std::move(old_)); }
  std::vector<std::string> entries;

 private:
  Debug::Handler old_;
};

}  // namespace engine_test
