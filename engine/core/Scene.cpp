/*
 * Keeps scene builders and templates by name in the current EngineState. Scene loads and unloads
 * are checked at the call, then appended to sceneOps; ProcessSceneOps later carries them out in
 * order and marks each operation done. Templates work at once instead: the first Get of a name
 * runs its factory and caches the prototype, and each Instantiate goes through that same lookup.
 */
#include "engine/core/Scene.h"

#include "engine/core/TemplateFactories.h"
#include "engine/core/detail/EngineState.h"

using E = EngineAccess;

void SceneManager::Register(std::string name, Builder builder) {
  if (!builder) throw ArgumentNullError("builder");
  EngineState& s = CurrentState();
  // Checked first because emplace would silently keep the old builder and drop the new one.
  if (s.sceneBuilders.count(name)) throw DuplicateKeyError("A scene named '" + name + "' is already registered.");
  s.sceneBuilders.emplace(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
  EngineState& s = CurrentState();
  return s.sceneBuilders.find(name) != s.sceneBuilders.end();
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  EngineState& s = CurrentState();
  if (s.sceneBuilders.find(name) == s.sceneBuilders.end()) {
    throw ArgumentError("Scene '" + std::string(name) + "' is not registered.", "name");
  }
  auto op = New<AsyncOperation>();
  // The name is copied because the caller's view may be gone when the queue runs. The queue and
  // the caller share op, which is how the caller sees done_ change.
  s.sceneOps.push_back({true, std::string(name), mode, op});
  return op;
}

Ref<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  EngineState& s = CurrentState();
  if (!GetSceneByName(name)) throw ArgumentError("Scene '" + std::string(name) + "' is not loaded.", "name");
  if (s.scenes.size() < 2) throw InvalidOperationError("The last loaded scene cannot be unloaded.");
  auto op = New<AsyncOperation>();
  // The mode is only a filler here: ProcessSceneOps reads it for loads alone.
  s.sceneOps.push_back({false, std::string(name), LoadSceneMode::Single, op});
  return op;
}

// With no scene loaded, ActiveSceneRef creates an "Untitled" one, so there is always a scene to
// return. The list in s.scenes keeps it alive after the temporary Ref is gone.
Scene& SceneManager::GetActiveScene() { return *E::ActiveSceneRef(CurrentState()); }

void SceneManager::SetActiveScene(Scene& scene) {
  EngineState& s = CurrentState();
  for (const Ref<Scene>& sc : s.scenes) {
    // Compared by identity, since additive loads can put two scenes of one name in the list.
    if (sc.Get() == &scene) {
      s.active = &scene;
      return;
    }
  }
  throw ArgumentError("Only a loaded scene can be the active scene.", "scene");
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (const Ref<Scene>& sc : CurrentState().scenes)
    if (sc->Name() == name) return sc.Get();
  return nullptr;
}

int SceneManager::SceneCount() { return static_cast<int>(CurrentState().scenes.size()); }

Scene& SceneManager::GetSceneAt(int index) {
  auto& sc = CurrentState().scenes;
  if (index < 0 || index >= static_cast<int>(sc.size())) throw ArgumentOutOfRangeError("index");
  return *sc[index];
}

EngineEvent<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return CurrentState().sceneLoaded; }
EngineEvent<Scene&>& SceneManager::SceneUnloaded() { return CurrentState().sceneUnloaded; }

// ---- Templates ----

void Templates::Register(std::string name, Factory factory) {
  if (!factory) throw ArgumentNullError("factory");
  EngineState& s = CurrentState();
  if (s.templates.count(name)) throw DuplicateKeyError("A template named '" + name + "' is already registered.");
  EngineState::TemplateEntry e;
  // Shared so that the prototype can hold the same factory as the entry without copying the
  // function.
  e.factory = std::make_shared<std::function<Ref<GameObject>()>>(std::move(factory));
  s.templates.emplace(std::move(name), std::move(e));
}

bool Templates::Contains(std::string_view name) {
  EngineState& s = CurrentState();
  return s.templates.find(name) != s.templates.end();
}

std::vector<std::string> TemplateFactories::Names() {
  std::vector<std::string> names;
  const EngineState& s = CurrentState();
  names.reserve(s.templates.size());
  for (const auto& [name, entry] : s.templates) names.push_back(name);
  return names;
}

Templates::Factory TemplateFactories::Of(std::string_view name) {
  EngineState& s = CurrentState();
  auto it = s.templates.find(name);
  // An unknown name gives an empty function, which the caller must test before calling.
  return it == s.templates.end() ? Templates::Factory() : *it->second.factory;
}

// If the factory throws or returns null, e.prototype stays null and the next Get runs the factory
// again.
Ref<GameObject> EngineAccess::BuildPrototype(EngineState& s, const std::string& name, EngineState::TemplateEntry& e) {
  if (!e.prototype.IsNull()) return e.prototype;
  // Built apart from any build in progress, and never made live.
  auto savedBuilt = std::move(s.built);
  // A moved-from container has unspecified contents, so it is emptied explicitly.
  s.built.clear();
  Ref<Scene> savedScene = s.buildScene;
  int savedDepth = s.buildDepth;
  s.buildScene.Reset();
  s.buildDepth = 1;
  Ref<GameObject> root;
  try {
    root = (*e.factory)();
  } catch (...) {
    // An enclosing build must get its own list, scene and depth back before the exception reaches
    // it.
    s.built = std::move(savedBuilt);
    s.buildScene = savedScene;
    s.buildDepth = savedDepth;
    throw;
  }
  // Taken out before the next line overwrites s.built with the enclosing build's objects.
  auto built = std::move(s.built);
  s.built = std::move(savedBuilt);
  s.buildScene = savedScene;
  s.buildDepth = savedDepth;
  if (root.IsNull()) throw InvalidOperationError("The template '" + name + "' built no object.");
  for (const Ref<GameObject>& g : built) {
    g->building_ = false;
    g->scene_.Reset();
  }
  root->templateFactory_ = e.factory;
  root->name_ = name;
  e.prototype = root;
  // Objects the factory left outside the returned tree are dropped.
  for (const Ref<GameObject>& g : built) {
    // If the factory makes root R with child C and a loose X, C is skipped for having a parent, R
    // for being the root, and only X is destroyed.
    if (g->transform_->parent_ == nullptr && g != root) DestroyObjectNow(s, *g);
  }
  return root;
}

Ref<GameObject> Templates::Get(std::string_view name) {
  EngineState& s = CurrentState();
  auto it = s.templates.find(name);
  if (it == s.templates.end()) return Ref<GameObject>();
  return E::BuildPrototype(s, it->first, it->second);
}

namespace {
Ref<GameObject> Known(std::string_view name) {
  Ref<GameObject> t = Templates::Get(name);
  // Null can only mean an unknown name, as BuildPrototype throws when a factory builds nothing.
  if (t.IsNull()) throw ArgumentError("No template named '" + std::string(name) + "'.", "name");
  return t;
}
}  // namespace

Ref<GameObject> Templates::Instantiate(std::string_view name) { return EngineObject::Instantiate(Known(name)); }
Ref<GameObject> Templates::Instantiate(std::string_view name, Vector3 position, Quaternion rotation) {
  return EngineObject::Instantiate(Known(name), position, rotation);
}
Ref<GameObject> Templates::Instantiate(std::string_view name, const Ref<Transform>& parent) {
  return EngineObject::Instantiate(Known(name), parent);
}
