#pragma once
// The realtime hub's dialogs, loading layer and package downloads reach an end screen of the
// battle while it is up: the screen links its own operations to the installed hub client when it
// is enabled and takes them off that same client when it is disabled (the client outlives the
// battle scene), and meanwhile the scene's user info answers the client's question for the
// downloaded files. Without a hub client (offline) nothing is linked. Main loop only.
#include <memory>

#include "base/Base.h"
#include "framework/Delegate.h"
#include "services/SignalRHub.h"

class E_UserInfo;

class EndScreenHub {
 public:
  using Action = SignalRHub::Action;
  using Download = VelmorFW::EventDriven::Delegate<void(Str, Action)>;
  using Ok = VelmorFW::EventDriven::Delegate<void(Str)>;
  using Loading = VelmorFW::EventDriven::Delegate<void()>;
  using Files = VelmorFW::EventDriven::Delegate<List<Ref<MetaFileInfo>>()>;

  EndScreenHub() = default;
  EndScreenHub(const EndScreenHub&) = delete;
  EndScreenHub& operator=(const EndScreenHub&) = delete;
  ~EndScreenHub() { Unlink(); }

  // Links to the hub client installed now (after undoing an earlier link); `files` may be empty.
  void Link(Download download, Ok ok, Loading loading, Files files);
  // The screen's operations of those names, and the scene's user info (when it has one) answering
  // for the downloaded files.
  template <auto ShowDownloadAssetBundle, auto ShowPopupOk, auto ShowLoading, class S>
  void Link(const Ref<S>& screen, const Ref<::E_UserInfo>& userInfo) {
    using VelmorFW::EventDriven::Bind;
    Link(Bind<ShowDownloadAssetBundle>(screen), Bind<ShowPopupOk>(screen), Bind<ShowLoading>(screen),
         FilesOf(userInfo));
  }
  // Undoes the link; the file question is let go only while it is still this screen's.
  void Unlink();
  bool Linked() const { return static_cast<bool>(hub_); }
  // The linked client's check of a content package (its download dialog opens on this screen);
  // without a client every package counts as here and `finish` runs at once.
  bool CheckAssetBundle(const std::string& assetName, const Action& finish);

 private:
  // The user info's answer for the downloaded files; empty without one.
  static Files FilesOf(const Ref<::E_UserInfo>& userInfo);
  std::shared_ptr<SignalRHub> hub_;
  Download download_;
  Ok ok_;
  Loading loading_;
  Files files_;
};
