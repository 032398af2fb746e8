#pragma once
// What the meta-game countdowns write to: text elements, images with a fill amount, the clock's
// sound and the glow group of the upgrade screens. The screens' elements serve these; a countdown
// writes only to elements that still exist.
#include <vector>

#include "base/Ref.h"
#include "base/Str.h"
#include "framework/Delegate.h"

class GameObject;

class CountdownSound {
 public:
  virtual ~CountdownSound() = default;
  virtual bool IsPlaying() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
};

// A group of elements shown with one alpha.
class CountdownGroup {
 public:
  virtual ~CountdownGroup() = default;
  virtual void SetAlpha(float alpha) = 0;
};

class CountdownText {
 public:
  virtual ~CountdownText() = default;
  // False once the element has been destroyed.
  virtual bool Exists() const = 0;
  virtual Str GetText() const = 0;
  virtual void SetText(Str text) = 0;
  virtual int FontSize() const = 0;
  virtual void SetFontSize(int size) = 0;
  // The scene object the element is on (animations run on it).
  virtual Ref<GameObject> Owner() const = 0;
  // The sound on the element's object, or null.
  virtual Ref<CountdownSound> Sound() const = 0;
};

class CountdownImage {
 public:
  virtual ~CountdownImage() = default;
  // False once the element has been destroyed.
  virtual bool Exists() const = 0;
  virtual float FillAmount() const = 0;
  virtual void SetFillAmount(float amount) = 0;
  // The anchored position of the element's rectangle.
  virtual void SetAnchoredPosition(float x, float y) = 0;
  // The scene object the element is on (animations run on it).
  virtual Ref<GameObject> Owner() const = 0;
  // The first group found under the element's parent, or null.
  virtual Ref<CountdownGroup> GroupUnderParent() const = 0;
};

// Callbacks waiting for the next run of a countdown: added and removed as operations, called in
// the order added over a snapshot (a callback may remove itself while it runs).
template <class... A>
class CountdownCallbacks {
 public:
  using Callback = VelmorFW::EventDriven::Delegate<void(A...)>;
  void Add(Callback callback) { callbacks_.push_back(std::move(callback)); }
  // Removes the first entry equal to callback.
  void Remove(const Callback& callback) {
    for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it) {
      if (*it == callback) {
        callbacks_.erase(it);
        return;
      }
    }
  }
  void Clear() { callbacks_.clear(); }
  bool IsArmed() const { return !callbacks_.empty(); }
  int Count() const { return static_cast<int>(callbacks_.size()); }
  void Invoke(A... args) const {
    std::vector<Callback> snapshot = callbacks_;
    for (const Callback& callback : snapshot) callback(args...);
  }

 private:
  std::vector<Callback> callbacks_;
};
