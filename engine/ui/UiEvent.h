#pragma once
// UiEvent<Args...>: the listener list of a control (a button's click, a toggle's change). A
// listener is an operation bound to its object, so a listener made afresh with the same operation
// and object removes the one added earlier:
//   button->onClick.AddListener(UiCall<>::Bind<&Screen::OnOk>(screen));
//   button->onClick.RemoveListener(UiCall<>::Bind<&Screen::OnOk>(screen));
// Listeners run in the order added, over a snapshot; one bound to a destroyed component is skipped.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/Ref.h"

namespace ui_detail {
template <auto M>
inline constexpr char kOperationTag = 0;
template <auto F>
inline constexpr char kFunctionTag = 0;
}  // namespace ui_detail

template <class... Args>
class UiCall {
 public:
  UiCall() = default;

  // Operation M of `object`; the object is held weakly, and a destroyed engine object is skipped.
  template <auto M, class C>
  static UiCall Bind(const Ref<C>& object) {
    UiCall c;
    std::weak_ptr<C> weak = object.Shared();
    c.object_ = object.Get();
    c.tag_ = &ui_detail::kOperationTag<M>;
    c.fn_ = [weak](Args... args) {
      std::shared_ptr<C> p = weak.lock();
      if (!p) return;
      if constexpr (base_detail::HasIsDestroyed<C>) {
        if (p->IsDestroyed()) return;
      }
      ((*p).*M)(args...);
    };
    return c;
  }
  // A free or static function.
  template <auto F>
  static UiCall Function() {
    UiCall c;
    c.tag_ = &ui_detail::kFunctionTag<F>;
    c.fn_ = [](Args... args) { F(args...); };
    return c;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(Args... args) const {
    if (fn_) fn_(args...);
  }
  friend bool operator==(const UiCall& a, const UiCall& b) { return a.tag_ == b.tag_ && a.object_ == b.object_; }

 private:
  std::function<void(Args...)> fn_;
  const void* object_ = nullptr;
  const void* tag_ = nullptr;
};

template <class... Args>
class UiEvent {
 public:
  using Call = UiCall<Args...>;
  void AddListener(Call call) {
    if (call) calls_.push_back(std::move(call));
  }
  // Removes the first listener equal to `call`; false when there is none.
  bool RemoveListener(const Call& call) {
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (*it == call) {
        calls_.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() { calls_.clear(); }
  int ListenerCount() const { return static_cast<int>(calls_.size()); }
  void Invoke(Args... args) const {
    if (calls_.empty()) return;
    auto snapshot = calls_;
    for (const Call& c : snapshot) c(args...);
  }

 private:
  std::vector<Call> calls_;
};
