#include "ui/router/MenuScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/TimeManager.h"
#include "services/api/C_ApiManager.h"
#include "services/currency/C_Currency.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "services/download/C_UserInfo.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/startup/C_ResourceManager.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/BgCenter.h"
#include "ui/screens/Feature.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/screens/LoadingMap.h"
#include "ui/screens/PopupOkSetting.h"
#include "ui/screens/StandIns.h"
#include "ui/shell/C_LayerManager.h"

namespace {

// The top bar: the bar component and the currency display, shown by the stack when a layer asks.
void RegisterTopBar() {
  const std::string path = LayerTemplates::PathOf("E_TopBar");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_TopBar");
    root->SetActive(false);
    LayerTemplates::AddText(root, "Title", Str(""));
    Ref<C_Topbar> bar = root->AddComponent<C_Topbar>();
    Ref<C_Currency> currency = root->AddComponent<C_Currency>();
    currency->GoldTxt = LayerTemplates::AddText(root, "Gold", Str("0"));
    currency->CashTxt = LayerTemplates::AddText(root, "Cash", Str("0"));
    Ref<E_Topbar> entity = root->AddComponent<E_Topbar>();
    entity->Canvas = root->GetComponent<Canvas>();
    entity->Components = NewArray<Ref<VMF_UIComponent>>({bar, currency});
    return root;
  });
}

void BuildMenu(Scene&) {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Ref<GameObject> root = RectTransform::Create("E_FeatureManager");
  root->SetActive(false);
  Ref<Canvas> canvas = root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<GraphicRaycaster>();
  root->AddComponent<TimeManager>();
  Ref<C_ApiManager> api = root->AddComponent<C_ApiManager>();
  Ref<C_DataManager> data = root->AddComponent<C_DataManager>();
  Ref<C_UIManager> router = root->AddComponent<C_UIManager>();
  router->routes = MenuRoutes::All();
  Ref<C_LayerManager> stack = root->AddComponent<C_LayerManager>();
  stack->canvas = canvas;
  stack->TopBars = NewArray<Str>({Str("E_TopBar")});
  Ref<C_UserInfo> userInfo = root->AddComponent<C_UserInfo>();
  Ref<C_ResourceManager> resources = root->AddComponent<C_ResourceManager>();
  Ref<C_LocalDatabaseManager> database = root->AddComponent<C_LocalDatabaseManager>();
  Ref<E_FeatureManager> entity = root->AddComponent<E_FeatureManager>();
  entity->ApiManager = api;
  entity->DataManager = data;
  entity->UIManager = router;
  entity->LayerManager = stack;
  entity->UserInfo = userInfo;
  entity->ResourceManager = resources;
  entity->LocalDatabase = database;
  entity->Components = NewArray<Ref<VMF_UIComponent>>({api, data, router, stack, userInfo, resources, database});
  root->SetActive(true);
}

void BuildIntro(Scene&) { GameObject::Create("SplashScreen")->AddComponent<SceneSplashScreen>(); }

void BuildStart(Scene&) { GameObject::Create("Permission")->AddComponent<UniHandlerPermission>(); }

}  // namespace

void MenuScene::Register() {
  StandInScreens::RegisterTemplates();
  E_LBgCenter::RegisterTemplate();
  E_LFeature::RegisterTemplate();
  E_LPopupOk::RegisterTemplate();
  E_LPopupOkeSetting::RegisterTemplate();
  E_LPopupConfirm::RegisterTemplate();
  E_LLoading::RegisterTemplate();
  E_LPopupReward::RegisterTemplate();
  E_LPopupLevel::RegisterTemplate();
  E_LLoadingMap::RegisterTemplate();
  RegisterTopBar();
  if (!SceneManager::IsRegistered(kName)) SceneManager::Register(kName, &BuildMenu);
  if (!SceneManager::IsRegistered(kIntro)) SceneManager::Register(kIntro, &BuildIntro);
  if (!SceneManager::IsRegistered(kStart)) SceneManager::Register(kStart, &BuildStart);
}

Ref<E_FeatureManager> MenuScene::Root() { return EngineObject::FindObjectOfType<E_FeatureManager>(true); }
