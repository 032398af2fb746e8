#pragma once
// The component of a screen that a later part of the menus builds: it has the screen's declared
// message sets, and every command or value the router hands it is recorded, so that routes can be
// wired and checked before the screen itself exists.
#include <mutex>
#include <string>
#include <vector>

#include "framework/VMF_Component.h"
#include "ui/shell/MessageSet.h"

class C_StandIn : public VMF_UIComponent {
 public:
  struct Call {
    std::string message;
    std::vector<std::string> args;
  };
  // How the router showed the screen: its command and arguments ("" when none ran).
  Call shownWith;

  // The commands called on the screen, in order (data events may call them on any thread).
  std::vector<Call> Calls() const;

  // Whether `message` was called (with exactly `args`, when given).
  bool Called(const std::string& message) const;
  bool Called(const std::string& message, const std::vector<std::string>& args) const;

  // The screen's message sets (empty handles for a set it does not have).
  virtual SetHandle Outgoing() = 0;
  virtual SetHandle Incoming() = 0;

  void OnComponentAwake() override {}
  // Records every command and value of its sets.
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override {}

 protected:
  // Commands the screen serves itself; the recorder leaves them alone.
  virtual bool ServesItself(const char* message) const;

 private:
  struct Recorder;
  void Record(Call call);

  mutable std::mutex callsLock_;
  std::vector<Call> calls_;
  std::vector<LinkToken> recorders_;
};
