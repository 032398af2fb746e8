#pragma once
// A data manager's queries linked to an API client through the wiring root, as the program links
// them; the links and the API client's registrations go when the link does.
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"
#include "services/data/DataManagerWiring.h"

namespace services_test {

class ApiLink {
 public:
  ApiLink() = default;
  ApiLink(const ApiLink&) = delete;
  ApiLink& operator=(const ApiLink&) = delete;
  ~ApiLink() { Unlink(); }

  void Link(const Ref<C_DataManager>& data) {
    Unlink();
    data_ = data;
    api_ = GameObject::Create("api")->AddComponent<C_ApiManager>();
    api_->SocketLink();
    LinkDataManagerToApi(*data_, *api_);
  }
  void Unlink() {
    if (data_) UnlinkDataManagerFromApi(*data_);
    if (api_ && api_->SocketO) api_->SocketUnlink();
    data_ = nullptr;
    api_ = nullptr;
  }
  const Ref<C_ApiManager>& Api() const { return api_; }

 private:
  Ref<C_DataManager> data_;
  Ref<C_ApiManager> api_;
};

}  // namespace services_test
