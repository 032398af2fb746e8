#pragma once
// Code-built scenes and templates.
//
// A scene is a builder registered by name; loading runs it with activation held back, then wakes
// and enables every object in tree order, then raises SceneLoaded (before any Start). A template
// is a factory registered by name that builds an object tree; Templates::Get gives its prototype
// (built once, never live) and Instantiate runs the factory again for each copy, which then takes
// the prototype's current active state. SceneLoaded carries the load's mode, so a listener can
// tell an additive load from a change of scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

class GameObject;
class Transform;

enum class LoadSceneMode : uint8_t { Single, Additive };

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // False once unloading has begun (so tear-down code can tell "the scene is going away").
  bool IsLoaded() const { return loaded_; }
  bool IsUnloading() const { return unloading_; }
  const std::vector<Ref<GameObject>>& GetRootGameObjects() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend struct EngineAccess;
  friend class EngineObject;
  std::string name_;
  bool loaded_ = false;
  bool unloading_ = false;
  std::vector<Ref<GameObject>> roots_;
};

// Completion of a queued scene load or unload.
class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }

 private:
  friend struct EngineAccess;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // A duplicate name throws DuplicateKeyError.
  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  // Queued; takes effect at the end of the current (or next) frame, after deferred destroys.
  // Single unloads every loaded scene except the persistent one first. An unregistered name
  // throws ArgumentError.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static Ref<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Queued like a load; a scene that is not loaded throws ArgumentError.
  static Ref<AsyncOperation> UnloadSceneAsync(std::string_view name);
  static Scene& GetActiveScene();
  static void SetActiveScene(Scene& scene);
  // A loaded scene by name, or null.
  static Scene* GetSceneByName(std::string_view name);
  // Loaded scenes in load order (the persistent scene is not counted).
  static int SceneCount();
  static Scene& GetSceneAt(int index);
  static EngineEvent<Scene&, LoadSceneMode>& SceneLoaded();
  static EngineEvent<Scene&>& SceneUnloaded();
};

class Templates {
 public:
  using Factory = std::function<Ref<GameObject>()>;
  // A duplicate name throws DuplicateKeyError.
  static void Register(std::string name, Factory factory);
  static bool Contains(std::string_view name);
  // The prototype, or null for an unknown name.
  static Ref<GameObject> Get(std::string_view name);
  // Instantiate(Get(name), ...); an unknown name throws ArgumentError.
  static Ref<GameObject> Instantiate(std::string_view name);
  static Ref<GameObject> Instantiate(std::string_view name, Vector3 position, Quaternion rotation);
  static Ref<GameObject> Instantiate(std::string_view name, const Ref<Transform>& parent);
};
