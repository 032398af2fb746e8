#pragma once
// Open asset packages, code factories and resources of the running engine (internals).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "engine/core/Scene.h"

class AssetPackage;
class AssetRequest;
class Sprite;
class TextAsset;
class GameObject;

struct AssetSystem {
  std::map<std::string, Templates::Factory, std::less<>> templateFactories;
  std::map<std::string, SceneManager::Builder, std::less<>> sceneBuilders;
  // Open packages in opening order.
  std::vector<std::shared_ptr<AssetPackage>> open;
  // Template and scene names bound by packages: the qualified factory behind each, and the
  // package that last bound it.
  struct Binding {
    std::string factory;
    std::weak_ptr<AssetPackage> owner;
  };
  std::map<std::string, Binding, std::less<>> templateBindings, sceneBindings;
  // Requests made in one frame complete at the start of the next.
  struct Pending {
    int64_t frame;
    std::function<void()> complete;
  };
  std::vector<Pending> pending;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
  int unloadUnusedCount = 0;
};

struct EngineState;

namespace engine_detail {
AssetSystem& Assets(EngineState& s);
// Asynchronous asset loads made in an earlier frame.
void CompleteAssetRequests(EngineState& s, AssetSystem& sys);
}  // namespace engine_detail
