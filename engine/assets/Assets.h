#pragma once
// Asset packages: files of our own JSON manifest whose named templates and scenes are bound to
// factories and scene builders registered in code, plus text assets and sprites.
//
//   { "templates": [ { "name": "Turret", "factory": "Turrets.FP.Turret4" } ],
//     "texts":     { "levels": "..." },
//     "sprites":   [ { "name": "icon_gold", "width": 64, "height": 64 } ],
//     "scenes":    [ { "name": "Map_Harbour", "builder": "Maps.Harbour" } ] }
//
// A package is named by its file's name, lower-cased. Opening binds each template to its factory
// as a template of that name (Templates) and each scene to its builder (SceneManager); a factory
// or builder nobody registered, or a name already taken by other code, leaves that entry absent
// with a logged error. A missing, unreadable or malformed file, or a package already open under
// that name, gives null and a logged error naming the file.
//
// Objects instantiated from a package's templates are tracked: Unload(true) destroys those still
// alive; Unload(false) leaves them. Either way the package hands out nothing more.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

class Sprite;
class AssetPackage;

// Code behind package entries, by qualified name; a duplicate name throws DuplicateKeyError.
struct AssetFactories {
  static void RegisterTemplate(std::string qualifiedName, Templates::Factory factory);
  static void RegisterScene(std::string qualifiedName, SceneManager::Builder builder);
  static bool HasTemplate(std::string_view qualifiedName);
  static bool HasScene(std::string_view qualifiedName);
};

class TextAsset {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& Name() const { return name_; }
  const std::string& Text() const { return text_; }

 private:
  std::string name_, text_;
};

// Completion of an asynchronous load: done in the next frame.
class AssetRequest {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }
  // The package (package loads) or the template (asset loads and Resources); null on failure.
  const std::shared_ptr<AssetPackage>& Package() const { return package_; }
  const Ref<GameObject>& Asset() const { return asset_; }

 private:
  friend struct AssetsAccess;
  bool done_ = false;
  std::shared_ptr<AssetPackage> package_;
  Ref<GameObject> asset_;
};
using AssetRequestRef = std::shared_ptr<AssetRequest>;

class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
 public:
  static std::shared_ptr<AssetPackage> LoadFromFile(const std::string& path);
  static AssetRequestRef LoadFromFileAsync(const std::string& path);
  // Open packages in the order they were opened.
  static std::vector<std::shared_ptr<AssetPackage>> GetAllLoaded();
  static void UnloadAll(bool destroyLoaded);

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  bool IsUnloaded() const { return unloaded_; }

  // Template, text and sprite names, each list in manifest order (templates first).
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;
  bool Contains(std::string_view name) const;

  // The template's prototype, to Instantiate; null (logged) for a name the package lacks or
  // once unloaded.
  Ref<GameObject> LoadAsset(std::string_view name);
  AssetRequestRef LoadAssetAsync(std::string_view name);
  std::shared_ptr<TextAsset> LoadTextAsset(std::string_view name) const;
  std::shared_ptr<Sprite> LoadSprite(std::string_view name) const;

  void Unload(bool destroyLoaded);
  // Objects made from the package's templates that are still alive.
  std::vector<Ref<GameObject>> LiveInstances() const;

  AssetPackage(const AssetPackage&) = delete;
  AssetPackage& operator=(const AssetPackage&) = delete;

 private:
  friend struct AssetsAccess;
  AssetPackage() = default;
  bool Usable(std::string_view what, std::string_view name) const;

  std::string name_, path_;
  bool unloaded_ = false;
  std::vector<std::string> templates_;
  std::vector<std::shared_ptr<TextAsset>> texts_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
  std::vector<std::string> scenes_;
  std::vector<Ref<GameObject>> instances_;
};

// Loads by path from what code registered: templates (Templates) and sprites and texts here.
struct Resources {
  // Null for an unknown path.
  static Ref<GameObject> Load(std::string_view path);
  static AssetRequestRef LoadAsync(std::string_view path);
  // A duplicate path throws DuplicateKeyError.
  static void RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite);
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  static void RegisterText(std::string path, std::string text);
  static std::shared_ptr<TextAsset> LoadTextAsset(std::string_view path);
  // Nothing is held that a sweep could free; the calls are counted.
  static void UnloadUnusedAssets();
  static int UnloadUnusedAssetsCount();
};
