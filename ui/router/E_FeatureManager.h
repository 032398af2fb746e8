#pragma once
// The root entity of the menu scene. Its components are the scene's services (the API client, the
// data manager, the router, the layer stack, the user-info store, the resource component and the
// offline database); it links their message sets to each other, message by message, once all of
// them have linked their own, and removes exactly those links when the scene goes.
//
// A screen's request travels: the screen's query, linked by its Show to the router's; the router's
// query, answered here by the data manager's; the data manager's own query, answered here by the
// API client's (LinkDataManagerToApi). Data changes travel back: the data manager's events are
// relayed to the router's of the same name.
#include <cstddef>
#include <vector>

#include "framework/VMF_ExtendEntity.h"
#include "ui/shell/MessageSet.h"

class C_ApiManager;
class C_DataManager;
class C_UIManager;
class C_LayerManager;
class C_UserInfo;
class C_ResourceManager;
class C_LocalDatabaseManager;

class E_FeatureManager : public VMF_UIExtendEntity {
 public:
  Ref<C_ApiManager> ApiManager;
  Ref<C_DataManager> DataManager;
  Ref<C_UIManager> UIManager;
  Ref<C_LayerManager> LayerManager;
  Ref<C_UserInfo> UserInfo;
  Ref<C_ResourceManager> ResourceManager;
  Ref<C_LocalDatabaseManager> LocalDatabase;

  void SocketLink() override;
  void SocketUnlink() override;

  // How many links of the root are in place now (besides the data manager's to the API client).
  size_t LinkCount() const { return links_.size(); }

 private:
  std::vector<LinkToken> links_;
  bool dataLinked_ = false;
};
