#pragma once
// The process-wide table of open asset packages, keyed by lower-cased package name. Packages are
// files of the persistent data folder named by the package name; they are opened on first use,
// hand out templates and text assets, and are closed again with a memory policy: a sweep of
// unreferenced assets after each close, a full release once MaxAssetUnload closes have piled up.
// In queue mode template loads and closes run one at a time, and a close never overtakes a later
// load of the same package. Failures are log lines and null results. Main loop only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct VMF_ASPrefabQueue {
  bool Cancel = false;
  bool IsLoad = false;
  bool IsForce = false;
  std::string NameAsset;
  std::string NameAb;
  Ref<GameObject> ObjParent;
  std::function<void(Ref<GameObject>)> FinishDelegate;
};

class VMF_AssetBundleManager : public Component {
 public:
  using LoadGameObjectDone = std::function<void(Ref<GameObject>)>;
  using LoadTextAssetDone = std::function<void(std::shared_ptr<TextAsset>)>;

  static Ref<VMF_AssetBundleManager> Instance();

  std::map<std::string, std::shared_ptr<AssetPackage>> CurAssets;
  bool IsQueuePrefabAsync = false;
  int MaxAssetUnload = 3;
  std::vector<Ref<VMF_ASPrefabQueue>> _queuePrefabs;
  bool _isDoneQueue = true;
  std::vector<std::string> _listAssetUnloaded;

  std::shared_ptr<AssetPackage> GetAssetBundle(const std::string& keyName);
  bool LoadAssetBundle(const std::string& keyName);
  Routine LoadAssetBundleASync(std::string keyName, std::function<void()> finishDelegate);
  Routine LoadAssetBundleASync(std::string keyName) {
    return LoadAssetBundleASync(std::move(keyName), std::function<void()>());
  }
  Ref<GameObject> GetPrefabInAssetBundle(const std::string& nameAB, const std::string& nameAsset);
  std::shared_ptr<TextAsset> GetTextAssetInAssetBundle(const std::string& nameAB, const std::string& nameAsset);
  Ref<VMF_ASPrefabQueue> GetPrefabInAssetBundleAsync(const std::string& nameAB, const std::string& nameAsset,
                                                     Ref<GameObject> objParent, LoadGameObjectDone functionDelegate);
  Routine GetPrefabInAssetBundleAsyncImmediate(Ref<VMF_ASPrefabQueue> asPrefab);
  Routine GetTextAssetInAssetBundleAsync(std::string nameAB, std::string nameAsset, LoadTextAssetDone functionDelegate);
  void Unload(const std::string& keyName, bool isForce);
  void UnloadAsset(const std::string& keyName, bool isForce);
  void UnloadAssetAvoidQueue(const std::string& keyName, bool isForce);
  void UnloadAssetBundleFromMem(const std::string& keyName);
  void UnloadAll(const std::vector<std::string>* ignores, bool isForce, std::function<void()> finishDelegate);
  void ReleaseMemory(std::function<void()> finishDelegate);
  void Clean();

  // Full memory releases run so far (the sweep and collection are platform no-ops here).
  int ReleaseCount() const { return releases_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine ReleaseTask(std::function<void()> finishDelegate);
  void FinishHead();
  static inline Ref<VMF_AssetBundleManager> _instance;
  int releases_ = 0;
};

// Changes scenes through the loader scene "Loader", swapping asset packages on the way.
class VMF_SceneLoader : public Component {
 public:
  bool IsAutoStart = true;
  bool IsAutoFinish = true;
  static inline std::string NextScene;
  static inline std::string NameAbOfScene;
  static inline List<std::string> AssetBundles;
  static inline List<std::string> PrevAssetBundles;
  int _curIndex = 0;
  std::vector<std::string> _ignores;
  std::function<void()> _finishDelegate;

  static void PrepareChangeScene(std::string nameScene, List<std::string> assetBundles, std::string nameAbOfScene);
  static void StartChangeScene();
  void ManualStart(std::vector<std::string> ignores, std::function<void()> finishDelegate = nullptr);
  void ManualFinish();

 protected:
  void Start() override {
    if (IsAutoStart) ManualStart(_ignores, _finishDelegate);
  }

 private:
  void OnReleased();
};
