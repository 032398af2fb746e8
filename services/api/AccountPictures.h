#pragma once
// The player's own pictures that an account switch makes stale. The asset manager keeps them and
// sits above the API client: it installs its clearing when it wakes; until then there is none to
// clear.
#include <atomic>

struct AccountPictures {
  using ClearFn = void (*)();

  static void Install(ClearFn clear) { Fn().store(clear); }
  // Forgets the kept picture of the player's own account, so the next account's is fetched.
  static void ClearOwn() {
    if (ClearFn clear = Fn().load()) clear();
  }

 private:
  static std::atomic<ClearFn>& Fn() {
    static std::atomic<ClearFn> fn{nullptr};
    return fn;
  }
};
