#pragma once
// Another device's sign-in, as the screens below the realtime hub client see it: the client (in
// the social layer above, which installs it) raises its dialog, and the dialog is owed until its
// OK is pressed. A screen that comes up asks for an owed dialog again, so that one raised as a
// scene gave way to the next, or over a screen that another then covered, is not lost. Without
// one installed, nothing happens.
#include <memory>
#include <mutex>

class SignInNotices {
 public:
  virtual ~SignInNotices() = default;
  // Raises the dialog again when it was raised and its OK not yet pressed.
  virtual void RaiseUnansweredNotice() = 0;
  // Whether the dialog's OK has signed this device out during the run.
  virtual bool SignedOutElsewhere() const = 0;
  // Whether the hub has told the client something it has not handled yet: its calls are handled
  // in the main loop's frames, so a run that ends before another frame would lose a sign-in
  // notice among them.
  virtual bool HeardUnhandled() const { return false; }

  static void Install(std::shared_ptr<SignInNotices> notices) {
    std::lock_guard lock(M());
    Slot() = std::move(notices);
  }
  static std::shared_ptr<SignInNotices> Current() {
    std::lock_guard lock(M());
    return Slot();
  }
  // Raises the installed client's owed dialog, if any.
  static void RaiseOwed() {
    if (std::shared_ptr<SignInNotices> notices = Current()) notices->RaiseUnansweredNotice();
  }

 private:
  static std::mutex& M() {
    static std::mutex m;
    return m;
  }
  static std::shared_ptr<SignInNotices>& Slot() {
    static std::shared_ptr<SignInNotices> s;
    return s;
  }
};
