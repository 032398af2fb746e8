#pragma once
// An end screen's own package download dialog, for the screens that host it: the package comes
// from the mirror, its version goes into the scene's user-info file, and then the screen's action
// runs; a package no mirror can give asks over the screen after the silent retries, and a cancel
// there closes the dialog without the action. `S` has ShowDownloadAssetBundle, E_DownloadAssetBundle,
// E_LPopupConfirm and E_UserInfo.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Controls.h"
#include "services/SignalRHub.h"
#include "services/download/C_UserInfo.h"
#include "tests/services/DownloadMirrors.h"
#include "ui/screens/popups/PopupConfirm.h"

namespace battle_test {

// A hub client whose package `missing` is not on the device: its check asks for the download and
// keeps the action the download would run; every other package is here.
class PackagesHub final : public SignalRHub {
 public:
  std::string missing;
  std::vector<std::string> checked;
  Action pending;
  void Connect() override {}
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
  bool CheckAssetBundle(const std::string& assetName, Action finishAction) override {
    checked.push_back(assetName);
    if (assetName != missing) {
      if (finishAction) finishAction();
      return true;
    }
    pending = finishAction;
    ShowDownloadAssetBundle.Publish(Str(assetName), finishAction);
    return false;
  }
};

struct DownloadDone {
  int count = 0;
  void Run() { ++count; }
};

template <class S>
void CheckDownloadDialog(Engine& engine, const Ref<S>& screen, const std::function<void(float)>& runSeconds,
                         const std::function<bool(const Ref<Button>&)>& press) {
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  if (!AssetFactories::HasTemplate("Test.Model"))
    AssetFactories::RegisterTemplate("Test.Model", [] { return GameObject::Create("Model"); });
  ASSERT_TRUE(screen->E_UserInfo && screen->E_UserInfo->C_UserInfo);
  services_test::Mirrors mirrors;
  mirrors.Serve("fm_char", R"({ "templates": [ { "name": "fm_char_model", "factory": "Test.Model" } ], "texts": {} })");
  auto urls = [&](bool reachable) {
    auto list = NewArray<Str>();
    for (int i = 0; i < services_test::Mirrors::kCount; ++i)
      list->push_back(Str(reachable ? mirrors.Base(i) : services_test::RefusedUrl("")));
    return list;
  };
  namespace M = Korvane::ConfigData::Models;
  ConfigDataHelper::metaData = New<M::MetaFileCollection>(
      Str("m2"), NewList<Ref<M::MetaFile>>({New<M::MetaFile>(Str("fm_char"), 3, Str(), Str(), true, urls(true), 0),
                                            New<M::MetaFile>(Str("fm_gone"), 1, Str(), Str(), true, urls(false), 0)}));
  DownloadDone done;
  screen->ShowDownloadAssetBundle(Str("fm_char"), Action(VelmorFW::EventDriven::Bind<&DownloadDone::Run>(&done)));
  ASSERT_TRUE(screen->E_DownloadAssetBundle);
  ASSERT_TRUE(services_test::RunUntil(engine, [&] { return done.count > 0; }));
  EXPECT_FALSE(screen->E_DownloadAssetBundle);
  std::vector<std::string> recorded;
  for (const Ref<MetaFileInfo>& f : *screen->E_UserInfo->C_UserInfo->GetFileInfos())
    recorded.push_back(f->Name.ValueOr("") + "=" + std::to_string(f->Version));
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), "fm_char=3"), recorded.end());

  screen->ShowDownloadAssetBundle(Str("fm_gone"), Action(VelmorFW::EventDriven::Bind<&DownloadDone::Run>(&done)));
  ASSERT_TRUE(services_test::RunUntil(engine, [&] { return bool(screen->E_LPopupConfirm); }));
  Ref<C_LPopupConfirm> confirm = screen->E_LPopupConfirm->template GetComponent<C_LPopupConfirm>();
  ASSERT_TRUE(confirm && confirm->txt_Content);
  EXPECT_EQ(confirm->txt_Content->GetText().ValueOr("").rfind("WWW download had an error:", 0), 0u);
  runSeconds(1);
  ASSERT_TRUE(press(confirm->btn_Cancel));
  runSeconds(1);
  EXPECT_FALSE(screen->E_DownloadAssetBundle);
  EXPECT_EQ(done.count, 1) << "cancelling closes without the action";
  ConfigDataHelper::metaData = nullptr;
}

}  // namespace battle_test
