/*
 * Opens package manifests and ties their entries to code registered by name, then hands out
 * templates, texts, sprites and scenes from them. Opening reads and checks the whole manifest
 * first, then binds names in Templates and SceneManager; the bindings outlive the package, and the
 * registered callbacks look up the current owner each time they run. Shared state sits in the
 * AssetSystem of the current engine state, so factories and builders must be registered there
 * before a package that names them is opened. Asynchronous calls queue a closure that
 * CompleteAssetRequests runs in a later frame.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/detail/AssetSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/detail/EngineState.h"
#include "engine/render/Render.h"

using json = nlohmann::json;

namespace {

// The largest asset package opened.
constexpr uintmax_t kMaxPackageBytes = uintmax_t{64} << 20;
AssetSystem& Sys() { return engine_detail::Assets(CurrentState()); }

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A manifest entry that has the wrong shape.
struct ManifestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Returns a reference into the parsed JSON, so it is valid only while the root object lives. The
// where text opens the error message, as in: a template needs a text "name".
const std::string& Text(const json& j, const char* key, const char* where) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) throw ManifestError(std::string(where) + " needs a text \"" + key + "\"");
  return it->get_ref<const std::string&>();
}

// Both bounds are tested on the 64-bit value before narrowing, so a huge number is refused instead
// of wrapping into range. 1 and 65536 pass; 0, 65537 and the floating-point 64.0 do not.
int Size(const json& j, const char* key, const char* where) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 1 << 16)
    throw ManifestError(std::string(where) + " needs a whole \"" + key + "\" from 1 to 65536");
  return static_cast<int>(it->get<int64_t>());
}

// A missing list counts as empty, so every section of a manifest is optional. The empty array is
// static because the function returns a reference. Checking here that all entries are objects lets
// callers go straight to looking up keys in them.
const json& ArrayOf(const json& root, const char* key) {
  static const json empty = json::array();
  auto it = root.find(key);
  if (it == root.end()) return empty;
  if (!it->is_array()) throw ManifestError(std::string("\"") + key + "\" must be a list");
  for (const json& e : *it)
    if (!e.is_object()) throw ManifestError(std::string("every entry of \"") + key + "\" must be an object");
  return *it;
}
}  // namespace

// Gives the free functions and lambdas here access to the private parts of AssetRequest and
// AssetPackage, both of which name it as a friend.
struct AssetsAccess {
  // A failed load is also marked done, with null results, so callers must test the result and not
  // just IsDone.
  static void Complete(AssetRequest& r, std::shared_ptr<AssetPackage> p, Ref<GameObject> asset) {
    r.package_ = std::move(p);
    r.asset_ = std::move(asset);
    r.done_ = true;
  }
  // The constructor is private and std::make_shared cannot reach it, hence the explicit new.
  static std::shared_ptr<AssetPackage> Make() { return std::shared_ptr<AssetPackage>(new AssetPackage()); }
  // Records an object made by a package's template. Pruning happens when the size is a power of
  // two from 64 up: with 64 live entries nothing is dropped and the next sweep comes at 128, which
  // keeps the average cost of an append low.
  static void Note(AssetPackage& p, const Ref<GameObject>& g) {
    auto& list = p.instances_;
    // Drop destroyed entries now and then so the list tracks what is alive.
    if (list.size() >= 64 && (list.size() & (list.size() - 1)) == 0)
      list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<GameObject>& x) { return !x; }), list.end());
    list.push_back(g);
  }
  static bool Unloaded(const AssetPackage& p) { return p.unloaded_; }
  static std::shared_ptr<AssetPackage> Open(const std::string& path);
};

namespace engine_detail {
// Runs the requests made before the current frame, in the order they were made. One queued in
// frame 10 stays while frameCount is 10 and runs once it is 11.
void CompleteAssetRequests(EngineState& s, AssetSystem& sys) {
  if (sys.pending.empty()) return;
  std::vector<AssetSystem::Pending> due;
  auto& p = sys.pending;
  // Requests still waiting go to the front and due ones to the back; the stable form keeps the
  // order within both groups.
  auto split = std::stable_partition(p.begin(), p.end(), [&](const auto& x) { return x.frame >= s.frameCount; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(p.end()));
  p.erase(split, p.end());
  // The due entries have already left the pending list, so a completion may queue new requests
  // without disturbing this loop.
  for (auto& d : due) Guarded(d.complete);
}
}  // namespace engine_detail

namespace {
// The closure shares ownership of the request, so the work still runs if the caller drops its
// handle. The frame stamp is what holds it back until a later frame.
AssetRequestRef Later(std::function<void(AssetRequest&)> work) {
  auto request = std::make_shared<AssetRequest>();
  EngineState& s = CurrentState();
  engine_detail::Assets(s).pending.push_back({s.frameCount, [request, work = std::move(work)] { work(*request); }});
  return request;
}
}  // namespace

// ---- factories ----

void AssetFactories::RegisterTemplate(std::string qualifiedName, Templates::Factory factory) {
  // The explicit check is needed because emplace would silently keep the old factory when the name
  // is taken.
  AssetSystem& a = Sys();
  if (a.templateFactories.count(qualifiedName))
    throw DuplicateKeyError("A template factory named " + qualifiedName + " is already registered.");
  a.templateFactories.emplace(std::move(qualifiedName), std::move(factory));
}

void AssetFactories::RegisterScene(std::string qualifiedName, SceneManager::Builder builder) {
  AssetSystem& a = Sys();
  if (a.sceneBuilders.count(qualifiedName))
    throw DuplicateKeyError("A scene builder named " + qualifiedName + " is already registered.");
  a.sceneBuilders.emplace(std::move(qualifiedName), std::move(builder));
}

// The maps use std::less<>, so a string_view is looked up without building a string.
bool AssetFactories::HasTemplate(std::string_view name) { return Sys().templateFactories.count(name) > 0; }
bool AssetFactories::HasScene(std::string_view name) { return Sys().sceneBuilders.count(name) > 0; }

// ---- opening ----

std::shared_ptr<AssetPackage> AssetsAccess::Open(const std::string& path) {
  // Only the last path component names the package. A path that ends in a separator has none and
  // is refused below.
  const std::string file = std::filesystem::path(path).filename().string();
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // The regular-file test turns away directories, which some platforms let a stream open. The
  // error_code overload reports failure without throwing.
  if (file.empty() || !in || !std::filesystem::is_regular_file(path, ec)) {
    Debug::LogError("Asset package " + path + " could not be opened: no such file.");
    return nullptr;
  }
  // A package is read whole: one past any real package's size is refused, not read into memory.
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // The limit is inclusive: 64 << 20 is 67108864 bytes, and a file of exactly that size is still
  // read.
  if (ec || size > kMaxPackageBytes) {
    Debug::LogError("Asset package " + path + " is not opened: it is larger than " + std::to_string(kMaxPackageBytes) +
                    " bytes.");
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // With exceptions turned off, a syntax error yields a discarded value, which the next test
  // catches.
  json root = json::parse(buffer.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Debug::LogError("Asset package " + path + " is malformed: not a JSON object.");
    return nullptr;
  }
  AssetSystem& a = Sys();
  const std::string name = Lower(file);
  // Names are compared lower-cased and without directories, so a/Maps.json and b/maps.json cannot
  // be open together.
  for (const auto& p : a.open) {
    if (p->name_ == name) {
      Debug::LogError("Asset package " + path + " is not opened: a package named " + name + " is already open.");
      return nullptr;
    }
  }
  auto pkg = Make();
  pkg->name_ = name;
  pkg->path_ = path;
  struct Entry {
    std::string name, code;
  };
  std::vector<Entry> templates, scenes;
  // Everything that can be malformed is read before anything is registered. A ManifestError
  // therefore drops the half-filled package and leaves no binding behind.
  try {
    for (const json& t : ArrayOf(root, "templates"))
      templates.push_back({Text(t, "name", "a template"), Text(t, "factory", "a template")});
    for (const json& sc : ArrayOf(root, "scenes"))
      scenes.push_back({Text(sc, "name", "a scene"), Text(sc, "builder", "a scene")});
    if (auto it = root.find("texts"); it != root.end()) {
      if (!it->is_object()) throw ManifestError("\"texts\" must be an object of texts");
      for (auto& [key, value] : it->items()) {
        if (!value.is_string()) throw ManifestError("text asset " + key + " is not a text");
        pkg->texts_.push_back(std::make_shared<TextAsset>(key, value.get<std::string>()));
      }
    }
    for (const json& sp : ArrayOf(root, "sprites")) {
      const std::string& spriteName = Text(sp, "name", "a sprite");
      int w = Size(sp, "width", "a sprite"), h = Size(sp, "height", "a sprite");
      auto texture = std::make_shared<Texture2D>(spriteName, w, h);
      // The sprite covers its whole texture, with the pivot at the centre.
      pkg->sprites_.push_back(std::make_shared<Sprite>(
          spriteName, texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), Vector2(0.5f, 0.5f)));
    }
  } catch (const ManifestError& e) {
    Debug::LogError("Asset package " + path + " is malformed: " + e.what() + ".");
    return nullptr;
  }

  // From here on a bad entry is logged and skipped while the rest of the package still opens.
  for (const Entry& t : templates) {
    if (!a.templateFactories.count(t.code)) {
      Debug::LogError("Asset package " + path + ": template " + t.name + " names the unknown factory " + t.code +
                      "; it is left out.");
      continue;
    }
    auto bound = a.templateBindings.find(t.name);
    if (bound != a.templateBindings.end()) {
      auto owner = bound->second.owner.lock();
      // A name can be taken over only if it keeps the same factory and its former owner is
      // unloaded or gone. Reopening an unloaded package passes; a second entry of the same name in
      // one manifest fails, because the first has just made this package the owner.
      if (bound->second.factory != t.code || (owner && !owner->unloaded_)) {
        Debug::LogError("Asset package " + path + ": template " + t.name + " is already bound to " +
                        bound->second.factory + "; it is left out.");
        continue;
      }
      // The callback is already registered under this name, so changing the owner is enough to
      // have new objects tracked by this package.
      bound->second.owner = pkg;
    } else {
      if (Templates::Contains(t.name)) {
        Debug::LogError("Asset package " + path + ": a template named " + t.name +
                        " already exists in code; it is left out.");
        continue;
      }
      // The callback captures the name and not the package, so it neither keeps the package alive
      // nor goes stale when the owner changes.
      const std::string key = t.name;
      Templates::Register(key, [key]() -> Ref<GameObject> {
        AssetSystem& sys = Sys();
        const AssetSystem::Binding& b = sys.templateBindings.at(key);
        Ref<GameObject> g = sys.templateFactories.at(b.factory)();
        // The factory runs whether or not an owner is open; only the tracking depends on it.
        if (auto owner = b.owner.lock(); owner && !Unloaded(*owner) && !g.IsNull()) Note(*owner, g);
        return g;
      });
      a.templateBindings.emplace(t.name, AssetSystem::Binding{t.code, pkg});
    }
    pkg->templates_.push_back(t.name);
  }

  // Scenes follow the same rules as templates: known builder, free name, or takeover from an
  // unloaded owner with the same builder.
  for (const Entry& sc : scenes) {
    if (!a.sceneBuilders.count(sc.code)) {
      Debug::LogError("Asset package " + path + ": scene " + sc.name + " names the unknown builder " + sc.code +
                      "; it is left out.");
      continue;
    }
    auto bound = a.sceneBindings.find(sc.name);
    if (bound != a.sceneBindings.end()) {
      auto owner = bound->second.owner.lock();
      if (bound->second.factory != sc.code || (owner && !owner->unloaded_)) {
        Debug::LogError("Asset package " + path + ": scene " + sc.name + " is already bound to " +
                        bound->second.factory + "; it is left out.");
        continue;
      }
      bound->second.owner = pkg;
    } else {
      if (SceneManager::IsRegistered(sc.name)) {
        Debug::LogError("Asset package " + path + ": a scene named " + sc.name +
                        " already exists in code; it is left out.");
        continue;
      }
      const std::string key = sc.name;
      SceneManager::Register(key, [key](Scene& scene) {
        AssetSystem& sys = Sys();
        const AssetSystem::Binding& b = sys.sceneBindings.at(key);
        auto owner = b.owner.lock();
        // Unlike a template, a scene is not built without an open owner. The registration stays,
        // and works again once a package takes over the binding.
        if (!owner || Unloaded(*owner)) {
          Debug::LogError("Scene " + key + " cannot be built: its asset package is not open.");
          return;
        }
        sys.sceneBuilders.at(b.factory)(scene);
      });
      a.sceneBindings.emplace(sc.name, AssetSystem::Binding{sc.code, pkg});
    }
    pkg->scenes_.push_back(sc.name);
  }
  // The package is listed even if some or all of its templates and scenes were left out.
  a.open.push_back(pkg);
  return pkg;
}

// ---- packages ----

std::shared_ptr<AssetPackage> AssetPackage::LoadFromFile(const std::string& path) { return AssetsAccess::Open(path); }

// The file is read when the request completes, not at this call, so a file changed in between is
// seen in its later state.
AssetRequestRef AssetPackage::LoadFromFileAsync(const std::string& path) {
  return Later([path](AssetRequest& r) { AssetsAccess::Complete(r, AssetsAccess::Open(path), nullptr); });
}

std::vector<std::shared_ptr<AssetPackage>> AssetPackage::GetAllLoaded() { return Sys().open; }

void AssetPackage::UnloadAll(bool destroyLoaded) {
  // Unload erases the package from the system's open list, so the loop needs its own copy.
  auto open = Sys().open;
  for (auto& p : open) p->Unload(destroyLoaded);
}

std::vector<std::string> AssetPackage::GetAllAssetNames() const {
  std::vector<std::string> out = templates_;
  for (const auto& t : texts_) out.push_back(t->Name());
  for (const auto& s : sprites_) out.push_back(s->Name());
  return out;
}

std::vector<std::string> AssetPackage::GetAllScenePaths() const { return scenes_; }

// Searches templates, texts and sprites; scene names are not found here.
bool AssetPackage::Contains(std::string_view name) const {
  auto names = GetAllAssetNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool AssetPackage::Usable(std::string_view what, std::string_view name) const {
  if (!unloaded_) return true;
  Debug::LogError("Asset package " + name_ + " is unloaded; " + std::string(what) + " " + std::string(name) +
                  " cannot be loaded from it.");
  return false;
}

// The package's own list is checked first, so a template that exists in Templates but came from
// elsewhere is not handed out.
Ref<GameObject> AssetPackage::LoadAsset(std::string_view name) {
  if (!Usable("template", name)) return nullptr;
  if (std::find(templates_.begin(), templates_.end(), name) == templates_.end()) {
    Debug::LogError("Asset package " + name_ + " has no template " + std::string(name) + ".");
    return nullptr;
  }
  return Templates::Get(name);
}

AssetRequestRef AssetPackage::LoadAssetAsync(std::string_view name) {
  // A weak handle keeps a waiting request from prolonging the package's life. If the package is
  // gone by then, both results are null; if it is merely unloaded, the request carries the package
  // but a null asset.
  std::weak_ptr<AssetPackage> self = weak_from_this();
  return Later([self, name = std::string(name)](AssetRequest& r) {
    auto p = self.lock();
    AssetsAccess::Complete(r, p, p ? p->LoadAsset(name) : nullptr);
  });
}

std::shared_ptr<TextAsset> AssetPackage::LoadTextAsset(std::string_view name) const {
  if (!Usable("text", name)) return nullptr;
  for (const auto& t : texts_)
    if (t->Name() == name) return t;
  Debug::LogError("Asset package " + name_ + " has no text " + std::string(name) + ".");
  return nullptr;
}

std::shared_ptr<Sprite> AssetPackage::LoadSprite(std::string_view name) const {
  if (!Usable("sprite", name)) return nullptr;
  for (const auto& s : sprites_)
    if (s->Name() == name) return s;
  Debug::LogError("Asset package " + name_ + " has no sprite " + std::string(name) + ".");
  return nullptr;
}

// A second call does nothing, even with a different destroyLoaded. Template and scene bindings are
// left in place, ready for a later package to take over.
void AssetPackage::Unload(bool destroyLoaded) {
  if (unloaded_) return;
  unloaded_ = true;
  // A package handle may outlive the engine state, in which case there is no open list to leave.
  if (EngineState* s = TryCurrentState(); s && s->subsystems) {
    auto& open = engine_detail::Assets(*s).open;
    open.erase(std::remove_if(open.begin(), open.end(), [this](const auto& p) { return p.get() == this; }), open.end());
  }
  // The tracked handles are dropped in both cases, so after Unload(false) the objects live on but
  // LiveInstances is empty.
  auto instances = std::move(instances_);
  instances_.clear();
  if (!destroyLoaded) return;
  // Handles to objects already destroyed are skipped, and so are template prototypes, which the
  // factory callback records like any other object.
  for (const Ref<GameObject>& g : instances)
    if (g && !g->IsTemplate()) EngineObject::Destroy(g);
}

std::vector<Ref<GameObject>> AssetPackage::LiveInstances() const {
  std::vector<Ref<GameObject>> out;
  for (const Ref<GameObject>& g : instances_)
    if (g && !g->IsTemplate()) out.push_back(g);
  return out;
}

// ---- resources ----

Ref<GameObject> Resources::Load(std::string_view path) {
  // Asking Contains first makes an unknown path a quiet null.
  return Templates::Contains(path) ? Templates::Get(path) : Ref<GameObject>();
}

AssetRequestRef Resources::LoadAsync(std::string_view path) {
  // The path is copied into a string because the caller's view may be gone by the time the work
  // runs. Package() stays null for these requests.
  return Later([path = std::string(path)](AssetRequest& r) { AssetsAccess::Complete(r, nullptr, Load(path)); });
}

void Resources::RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite) {
  AssetSystem& a = Sys();
  if (a.sprites.count(path)) throw DuplicateKeyError("A sprite is already registered at " + path + ".");
  a.sprites.emplace(std::move(path), std::move(sprite));
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  AssetSystem& a = Sys();
  auto it = a.sprites.find(path);
  return it == a.sprites.end() ? nullptr : it->second;
}

void Resources::RegisterText(std::string path, std::string text) {
  AssetSystem& a = Sys();
  if (a.texts.count(path)) throw DuplicateKeyError("A text is already registered at " + path + ".");
  // The asset is named by the last path component, so levels/intro.txt gives intro.txt, while the
  // map keeps the full path as key. It is built before path is moved from.
  auto asset = std::make_shared<TextAsset>(std::filesystem::path(path).filename().string(), std::move(text));
  a.texts.emplace(std::move(path), std::move(asset));
}

std::shared_ptr<TextAsset> Resources::LoadTextAsset(std::string_view path) {
  AssetSystem& a = Sys();
  auto it = a.texts.find(path);
  return it == a.texts.end() ? nullptr : it->second;
}

void Resources::UnloadUnusedAssets() { ++Sys().unloadUnusedCount; }
int Resources::UnloadUnusedAssetsCount() { return Sys().unloadUnusedCount; }
