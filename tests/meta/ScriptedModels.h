#pragma once
// A scripted package store for the previews: the menu-model templates registered in code, some
// packages on the device from the start, and downloads whose progress goes 0 -> 1 over a number
// of frames. Templates asked from a package come in the next frame, or, while `hold` is set, when
// the test releases them (to play late answers).
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Network.h"
#include "engine/loop/Engine.h"
#include "framework/TED_VoidMessage.h"
#include "meta/preview/MenuModels.h"

namespace meta_test {

class ScriptedModels final : public MenuModelSource {
 public:
  using Key = std::pair<MenuModelKind, int32_t>;
  int downloadFrames = 5;
  bool hold = false;

  ScriptedModels() {
    hook_ = Engine::Current().AddFrameHook(FrameStep::UI, [this] { Tick(); });
  }
  ~ScriptedModels() override {
    if (Engine::Exists()) Engine::Current().RemoveFrameHook(hook_);
  }
  // Registers the item's template; `onDevice`: its package is there already.
  void Add(MenuModelKind kind, int32_t id, bool onDevice, bool silencer = false) {
    MenuModelTemplates::Register(kind, id, silencer);
    if (onDevice) onDevice_.insert({kind, id});
  }
  // The item's package is on the device, without a template of its own (scopes).
  void MarkOnDevice(MenuModelKind kind, int32_t id) { onDevice_.insert({kind, id}); }
  // The item's package is gone from the device (its template stays registered).
  void Forget(MenuModelKind kind, int32_t id) { onDevice_.erase({kind, id}); }
  // Hands over every held template, oldest first.
  void ReleaseHeld() {
    std::vector<std::pair<Key, Delivery>> held = std::move(held_);
    for (auto& [key, delivery] : held) delivery(Template(key));
  }
  size_t HeldCount() const { return held_.size(); }
  int StartedDownloads() const { return started_; }

  bool HavePackage(MenuModelKind kind, int32_t id) override {
    return IsPackagedMenuModel(kind, id) || onDevice_.count({kind, id}) > 0;
  }
  bool HaveDownload(MenuModelKind kind, int32_t id) override { return downloads_.count({kind, id}) > 0; }
  bool Download(MenuModelKind kind, int32_t id) override {
    if (Network::InternetReachability() == NetworkReachability::NotReachable) return false;
    downloads_[{kind, id}] = 0;
    ++started_;
    return true;
  }
  void AddListener(MenuModelKind kind, int32_t id, Listener l) override {
    Progress({kind, id})->AddListener(std::move(l));
  }
  void RemoveListener(MenuModelKind kind, int32_t id, const Listener& l) override {
    Progress({kind, id})->RemoveListener(l);
  }
  // The packaged templates, and those marked packaged by the test (the rig's launcher 38).
  Ref<GameObject> Packaged(MenuModelKind kind, int32_t id, int32_t) override {
    bool packaged = IsPackagedMenuModel(kind, id) || packaged_.count({kind, id}) > 0;
    return packaged ? Templates::Get(MenuModelTemplates::Name(kind, id)) : nullptr;
  }
  void MarkPackaged(MenuModelKind kind, int32_t id) { packaged_.insert({kind, id}); }
  // Backgrounds are the templates "MenuBackground<id>" the test registers.
  Ref<GameObject> Background(int32_t id) override { return Templates::Get("MenuBackground" + std::to_string(id)); }
  // Soldiers are the templates the test registers under their names ("Char1").
  Ref<GameObject> Character(const std::string& name) override { return Templates::Get(name); }
  void FromPackage(MenuModelKind kind, int32_t id, Delivery delivery) override {
    (hold ? held_ : next_).push_back({{kind, id}, std::move(delivery)});
  }

 private:
  Ref<GameObject> Template(const Key& key) const {
    return onDevice_.count(key) ? Templates::Get(MenuModelTemplates::Name(key.first, key.second)) : nullptr;
  }
  Ref<VelmorFW::EventDriven::TED_VoidMessage<float>> Progress(const Key& key) {
    auto& p = progress_[key];
    if (!p) p = New<VelmorFW::EventDriven::TED_VoidMessage<float>>();
    return p;
  }
  void Tick() {
    std::vector<std::pair<Key, Delivery>> due = std::move(next_);
    for (auto& [key, delivery] : due) delivery(Template(key));
    for (auto it = downloads_.begin(); it != downloads_.end();) {
      int step = ++it->second;
      float p = static_cast<float>(step) / static_cast<float>(downloadFrames);
      Key key = it->first;
      if (step >= downloadFrames) {
        onDevice_.insert(key);
        it = downloads_.erase(it);
        Progress(key)->Publish(1.0f);
      } else {
        ++it;
        Progress(key)->Publish(p);
      }
    }
  }

  int hook_ = 0;
  int started_ = 0;
  std::set<Key> onDevice_, packaged_;
  std::map<Key, int> downloads_;
  std::map<Key, Ref<VelmorFW::EventDriven::TED_VoidMessage<float>>> progress_;
  std::vector<std::pair<Key, Delivery>> next_, held_;
};

}  // namespace meta_test
