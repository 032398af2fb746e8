/*
 * Loads and unloads asset packages, keeping the open ones in CurAssets under lower-case names, and
 * changes scenes together with the packages they need. With IsQueuePrefabAsync on, prefab loads
 * and unloads wait in _queuePrefabs; Update starts the head only while _isDoneQueue is true, and a
 * started head stays in the list until FinishHead removes it. With it off, they run at once. The
 * scene loader expects PrepareChangeScene, StartChangeScene and then ManualStart, which frees old
 * packages and loads the new ones before ManualFinish opens the next scene.
 */
#include "services/download/VMF_AssetBundleManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/VMF_FileHelper.h"

// Waits are named objects and their predicates capture plain pointers: g++ 12 destroys a
// temporary in a co_await operand twice, which would drop a shared reference held by it.

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The package file's path, or "" for a name that is not a plain file name.
std::string PackagePath(const std::string& key) {
  return VMF_FileHelper::IsSafeFileName(Str(key)) ? VMF_FileHelper::GetDataPath(Str(key)) : std::string();
}

}  // namespace

Ref<VMF_AssetBundleManager> VMF_AssetBundleManager::Instance() {
  // Finds an existing manager but never creates one, so the result can be null.
  if (!_instance) _instance = EngineObject::FindObjectOfType<VMF_AssetBundleManager>();
  return _instance;
}

void VMF_AssetBundleManager::Awake() {
  DontDestroyOnLoad(GetGameObject());
  CurAssets.clear();
  _queuePrefabs.clear();
  _listAssetUnloaded.clear();
  _isDoneQueue = true;
}

void VMF_AssetBundleManager::OnDestroy() {
  // Only the instance in use clears the pointer; a second manager being destroyed must not unset
  // the first.
  if (_instance.Get() == this) _instance = nullptr;
}

std::shared_ptr<AssetPackage> VMF_AssetBundleManager::GetAssetBundle(const std::string& keyName) {
  std::string key = Lower(keyName);
  auto it = CurAssets.find(key);
  if (it == CurAssets.end()) {
    Debug::Log("Can not find key in dictionary asset bundle loaded : " + key);
    return nullptr;
  }
  return it->second;
}

bool VMF_AssetBundleManager::LoadAssetBundle(const std::string& keyName) {
  std::string key = Lower(keyName);
  if (CurAssets.count(key)) return true;
  std::string path = PackagePath(key);
  if (!VMF_FileHelper::PathExists(path)) return false;
  std::shared_ptr<AssetPackage> package = AssetPackage::LoadFromFile(path);
  if (!package) return false;
  CurAssets[key] = package;
  return true;
}

Routine VMF_AssetBundleManager::LoadAssetBundleASync(std::string keyName, std::function<void()> finishDelegate) {
  std::string key = Lower(keyName);
  if (CurAssets.count(key)) co_return;
  std::string path = PackagePath(key);
  if (!VMF_FileHelper::PathExists(path)) {
    Debug::LogError(path.empty() ? key + " not found" : path + " not found");
    co_return;
  }
  AssetRequestRef request = AssetPackage::LoadFromFileAsync(path);
  // The plain pointer stays valid because request lives in this routine's frame until the wait is
  // over.
  WaitUntil until([r = request.get()] { return r->IsDone(); });
  co_await until;
  // Another call may have stored the same package while this one waited; then an empty result is
  // no error and finishDelegate still runs.
  if (request->Package()) {
    CurAssets[key] = request->Package();
  } else if (!CurAssets.count(key)) {
    Debug::LogError("Load AB error " + key);
    co_return;
  }
  if (finishDelegate) finishDelegate();
}

Ref<GameObject> VMF_AssetBundleManager::GetPrefabInAssetBundle(const std::string& nameAB,
                                                               const std::string& nameAsset) {
  // The result is not needed: a package that did not load is missing from CurAssets, and
  // GetAssetBundle logs that and returns null.
  LoadAssetBundle(nameAB);
  std::shared_ptr<AssetPackage> package = GetAssetBundle(nameAB);
  if (!package || !package->Contains(nameAsset)) return Ref<GameObject>();
  return package->LoadAsset(nameAsset);
}

std::shared_ptr<TextAsset> VMF_AssetBundleManager::GetTextAssetInAssetBundle(const std::string& nameAB,
                                                                             const std::string& nameAsset) {
  LoadAssetBundle(nameAB);
  std::shared_ptr<AssetPackage> package = GetAssetBundle(nameAB);
  return package ? package->LoadTextAsset(nameAsset) : nullptr;
}

// Queued, the call returns the request, through which the caller can still set Cancel. Without the
// queue the load starts at once and the result is a null reference, so callers must check it
// before use.
Ref<VMF_ASPrefabQueue> VMF_AssetBundleManager::GetPrefabInAssetBundleAsync(const std::string& nameAB,
                                                                           const std::string& nameAsset,
                                                                           Ref<GameObject> objParent,
                                                                           LoadGameObjectDone functionDelegate) {
  auto request = New<VMF_ASPrefabQueue>();
  request->NameAsset = nameAsset;
  request->NameAb = nameAB;
  request->IsLoad = true;
  request->ObjParent = std::move(objParent);
  request->FinishDelegate = std::move(functionDelegate);
  if (IsQueuePrefabAsync) {
    _queuePrefabs.push_back(request);
    return request;
  }
  StartCoroutine(GetPrefabInAssetBundleAsyncImmediate(request));
  return Ref<VMF_ASPrefabQueue>();
}

// Ends the turn of the request at the head; whoever works on the head must call this exactly once.
// A second call would drop the request behind it unprocessed.
void VMF_AssetBundleManager::FinishHead() {
  if (IsQueuePrefabAsync && !_queuePrefabs.empty()) {
    _queuePrefabs.erase(_queuePrefabs.begin());
    _isDoneQueue = true;
  }
}

Routine VMF_AssetBundleManager::GetPrefabInAssetBundleAsyncImmediate(Ref<VMF_ASPrefabQueue> r) {
  Routine step = LoadAssetBundleASync(r->NameAb);
  co_await std::move(step);
  std::shared_ptr<AssetPackage> package = GetAssetBundle(r->NameAb);
  if (!package) {
    // A package that cannot be opened still frees the queue for the requests behind it.
    FinishHead();
    co_return;
  }
  Ref<GameObject> asset;
  if (package->Contains(r->NameAsset)) {
    AssetRequestRef request = package->LoadAssetAsync(r->NameAsset);
    WaitUntil until([r = request.get()] { return r->IsDone(); });
    co_await until;
    asset = request->Asset();
  }
  std::erase(_listAssetUnloaded, r->NameAb);
  // The queue is freed before the delegate runs, so whatever the delegate does, the next request
  // can start.
  FinishHead();
  if (r->ObjParent && r->FinishDelegate && !r->Cancel) {
    r->FinishDelegate(asset);
    co_return;
  }
  // Nobody wants the result: no parent, no delegate, or Cancel was set during the load. The
  // package is given back without force, through the queue if that is on.
  Unload(r->NameAb, false);
}

Routine VMF_AssetBundleManager::GetTextAssetInAssetBundleAsync(std::string nameAB, std::string nameAsset,
                                                               LoadTextAssetDone functionDelegate) {
  Routine step = LoadAssetBundleASync(nameAB);
  co_await std::move(step);
  std::shared_ptr<AssetPackage> package = GetAssetBundle(nameAB);
  if (!package) co_return;
  co_await WaitForNextFrame();  // the platform's asynchronous text load
  std::shared_ptr<TextAsset> text = package->LoadTextAsset(nameAsset);
  if (functionDelegate) functionDelegate(text);
}

// In queue mode an unload takes its place behind the loads asked for earlier, so a package is not
// closed under a request still waiting for it.
void VMF_AssetBundleManager::Unload(const std::string& keyName, bool isForce) {
  if (IsQueuePrefabAsync) {
    auto request = New<VMF_ASPrefabQueue>();
    request->IsLoad = false;
    request->NameAb = keyName;
    request->IsForce = isForce;
    _queuePrefabs.push_back(request);
  } else {
    UnloadAsset(keyName, isForce);
  }
}

void VMF_AssetBundleManager::UnloadAsset(const std::string& keyName, bool isForce) {
  std::string key = Lower(keyName);
  auto it = CurAssets.find(key);
  if (it != CurAssets.end()) {
    std::shared_ptr<AssetPackage> package = it->second;
    CurAssets.erase(it);
    package->Unload(isForce);
    // The list holds names without repeats. Once it reaches MaxAssetUnload, ReleaseMemory clears
    // it and the count starts again, so the log line below then shows 0.
    if (std::find(_listAssetUnloaded.begin(), _listAssetUnloaded.end(), key) == _listAssetUnloaded.end())
      _listAssetUnloaded.push_back(key);
    if (static_cast<int>(_listAssetUnloaded.size()) < MaxAssetUnload)
      Resources::UnloadUnusedAssets();
    else
      ReleaseMemory(nullptr);
    Debug::LogWarning("listAssetUnloaded.Count = " + std::to_string(_listAssetUnloaded.size()));
  }
  // Reached for an unknown name as well, or the queue would stay blocked. In queue mode this also
  // means the method is for the head request only; UnloadAssetAvoidQueue leaves the queue alone.
  FinishHead();
}

void VMF_AssetBundleManager::UnloadAssetAvoidQueue(const std::string& keyName, bool isForce) {
  std::string key = Lower(keyName);
  auto it = CurAssets.find(key);
  if (it == CurAssets.end()) return;
  std::shared_ptr<AssetPackage> package = it->second;
  CurAssets.erase(it);
  package->Unload(isForce);
}

void VMF_AssetBundleManager::UnloadAssetBundleFromMem(const std::string& keyName) { CurAssets.erase(keyName); }

void VMF_AssetBundleManager::UnloadAll(const std::vector<std::string>* ignores, bool isForce,
                                       std::function<void()> finishDelegate) {
  _queuePrefabs.clear();
  if (IsQueuePrefabAsync) {
    // A stopped load never reaches FinishHead, so the flag has to be set here or Update would
    // start nothing again.
    StopAllCoroutines();
    _isDoneQueue = true;
  }
  // The keys are copied first because UnloadAssetAvoidQueue erases from CurAssets. Entries of
  // ignores must be in lower case to match them.
  std::vector<std::string> keys;
  for (const auto& [k, v] : CurAssets) keys.push_back(k);
  for (const std::string& k : keys)
    if (!ignores || std::find(ignores->begin(), ignores->end(), k) == ignores->end()) UnloadAssetAvoidQueue(k, isForce);
  // Comes after StopAllCoroutines, which would otherwise stop the release routine and with it
  // finishDelegate.
  ReleaseMemory(std::move(finishDelegate));
}

void VMF_AssetBundleManager::ReleaseMemory(std::function<void()> finishDelegate) {
  _listAssetUnloaded.clear();
  StartCoroutine(ReleaseTask(std::move(finishDelegate)));
}

Routine VMF_AssetBundleManager::ReleaseTask(std::function<void()> finishDelegate) {
  ++releases_;
  Resources::UnloadUnusedAssets();
  co_await WaitForNextFrame();
  if (finishDelegate) finishDelegate();
}

void VMF_AssetBundleManager::Clean() {
  CurAssets.clear();
  _queuePrefabs.clear();
  _listAssetUnloaded.clear();
}

void VMF_AssetBundleManager::Update() {
  if (!IsQueuePrefabAsync || !_isDoneQueue || _queuePrefabs.empty()) return;
  try {
    Ref<VMF_ASPrefabQueue> h = _queuePrefabs.front();
    if (h->IsLoad && h->Cancel) {
      Debug::LogWarning("Cancel load " + h->NameAb);
      _queuePrefabs.erase(_queuePrefabs.begin());
      _isDoneQueue = true;
    } else if (h->IsLoad) {
      _isDoneQueue = false;
      StartCoroutine(GetPrefabInAssetBundleAsyncImmediate(h));
    } else {
      // For a queue of unload "a", load "a" the unload is dropped: the package stays open and the
      // load finds it in CurAssets.
      bool laterLoad =
          std::any_of(_queuePrefabs.begin() + 1, _queuePrefabs.end(),
                      [&](const Ref<VMF_ASPrefabQueue>& q) { return q->IsLoad && q->NameAb == h->NameAb; });
      if (laterLoad) {
        _queuePrefabs.erase(_queuePrefabs.begin());
        _isDoneQueue = true;
      } else {
        // UnloadAsset calls FinishHead before it returns, which removes h and sets the flag back
        // to true.
        _isDoneQueue = false;
        UnloadAsset(h->NameAb, h->IsForce);
      }
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Update in AssetBundle Manager Exception ") + e.what());
  }
}

// ---- scene loader ----

void VMF_SceneLoader::PrepareChangeScene(std::string nameScene, List<std::string> assetBundles,
                                         std::string nameAbOfScene) {
  NextScene = std::move(nameScene);
  AssetBundles = std::move(assetBundles);
  NameAbOfScene = std::move(nameAbOfScene);
}

void VMF_SceneLoader::StartChangeScene() {
  if (!NameAbOfScene.empty()) {
    if (!AssetBundles) AssetBundles = NewList<std::string>();
    // Put last, so the scene's package loads after the others in the list.
    AssetBundles->push_back(NameAbOfScene);
  }
  Time::SetTimeScale(1);
  SceneManager::LoadScene("Loader");
}

void VMF_SceneLoader::ManualStart(std::vector<std::string> ignores, std::function<void()> finishDelegate) {
  _ignores = std::move(ignores);
  if (finishDelegate) _finishDelegate = std::move(finishDelegate);
  Ref<VMF_AssetBundleManager> manager = VMF_AssetBundleManager::Instance();
  if (!manager) {
    OnReleased();
    return;
  }
  if (PrevAssetBundles)
    for (const std::string& name : *PrevAssetBundles) manager->UnloadAssetAvoidQueue(name, true);
  // The manager calls back a frame later, when this loader may already be gone; the weak pointer
  // makes the callback do nothing then.
  std::weak_ptr<Component> weak = weak_from_this();
  manager->UnloadAll(&_ignores, true, [weak] {
    if (auto self = weak.lock()) static_cast<VMF_SceneLoader*>(self.get())->OnReleased();
  });
}

void VMF_SceneLoader::OnReleased() {
  _curIndex = 0;
  Ref<VMF_AssetBundleManager> manager = VMF_AssetBundleManager::Instance();
  if (AssetBundles && manager) {
    for (; _curIndex < static_cast<int>(AssetBundles->size()); ++_curIndex) {
      const std::string& name = (*AssetBundles)[static_cast<size_t>(_curIndex)];
      if (!manager->LoadAssetBundle(name)) continue;  // skipped; the swap goes on
      if (name == NameAbOfScene)
        if (std::shared_ptr<AssetPackage> package = manager->GetAssetBundle(name))
          for (const std::string& asset : package->GetAllAssetNames()) package->LoadAsset(asset);
    }
  }
  // A copy, so that later changes to AssetBundles do not alter the record of what the next
  // ManualStart has to unload.
  PrevAssetBundles = AssetBundles ? New<ListVec<std::string>>(*AssetBundles) : List<std::string>();
  if (_finishDelegate) {
    // Moved out and cleared before the call, so the delegate runs once and may set a new one for a
    // later swap.
    auto finish = std::move(_finishDelegate);
    _finishDelegate = nullptr;
    finish();
  }
  if (IsAutoFinish) ManualFinish();
}

void VMF_SceneLoader::ManualFinish() { SceneManager::LoadScene(NextScene); }
