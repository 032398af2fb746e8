#pragma once
// A multicast notice. Handlers run in the order added, over a snapshot, so a handler may add or
// remove handlers (the change counts from the next raise).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class EngineEvent {
 public:
  using Handler = std::function<void(Args...)>;
  int Add(Handler h) {
    int id = ++nextId_;
    handlers_.push_back({id, std::make_shared<Handler>(std::move(h))});
    return id;
  }
  void Remove(int id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == id) {
        handlers_.erase(it);
        return;
      }
    }
  }
  void Clear() { handlers_.clear(); }
  int Count() const { return static_cast<int>(handlers_.size()); }
  void Invoke(Args... args) {
    auto snapshot = handlers_;
    for (auto& [id, h] : snapshot) (*h)(args...);
  }

 private:
  int nextId_ = 0;
  std::vector<std::pair<int, std::shared_ptr<Handler>>> handlers_;
};
