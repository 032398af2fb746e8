#pragma once
// The first step of a cold start: asks the server for the game version, stops a build whose
// version string differs from the server's (the update message, then the store page two seconds
// later), records the configuration versions the server announces and hands over to the download
// step. Without an answer the version record built into the app decides.
#include <memory>

#include "base/Base.h"
#include "config/gen/economy.h"
#include "engine/loop/Engine.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "services/ApiEnvelopes.h"
#include "services/app/UrlOpener.h"

// The version query's request: the device and the administrative API account (settings; the
// password is never logged or shown).
struct VersionQuery {
  Str DeviceId;
  Str User;
  Str Pass;
};

// The version query's answer data.
struct VersionAnswer {
  Ref<Korvane::ConfigData::Models::Version> versionData;
  int32_t autoFire = 0;
  Array<bool> holidayEvents;
};

using VersionReply = Korvane::API::SharedData::Models::Core::HttpResponse<Ref<VersionAnswer>>;

// The query the router links to the data manager (which hands it to the API client unchanged).
class SocketI_CheckVersion {
 public:
  VelmorFW::EventDriven::TED_ReturnMessage<VersionQuery, VersionReply> GetVersion;
};

// The messages the router links when it opens the layer that carries the version check.
class SocketO_CheckVersion {
 public:
  VelmorFW::EventDriven::TED_VoidMessage<> RequestShow_LoadingMap;
  VelmorFW::EventDriven::TED_VoidMessage<bool> RequestShow_DownloadData;
  VelmorFW::EventDriven::TED_VoidMessage<> RequestHide_CheckVersion;
  // An OK dialog with that text (the update message).
  VelmorFW::EventDriven::TED_VoidMessage<Str> RequestShow_PopupOK;
  // The handover to the download step, with whether the player is new.
  VelmorFW::EventDriven::TED_VoidMessage<bool> StartCheckVersion;
};

class C_CheckVersion : public VMF_UIComponent {
 public:
  static constexpr const char* kOldVersionMessage =
      "You're using an old game version. Please update to the lastest version!";

  C_CheckVersion();

  Ref<SocketI_CheckVersion> SocketI;
  Ref<SocketO_CheckVersion> SocketO;
  // The version record built into the app.
  Ref<Korvane::ConfigData::Models::Version> localData;

  // Settings the start-up gives before the component's first frame.
  Str User;
  Str Pass;
  std::shared_ptr<UrlOpener> urlOpener;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // Asks the version on a worker; the answer comes back on the main loop.
  void GetVersion();
  // The query itself, on the worker.
  static VersionReply GetVersionCall(const Ref<SocketI_CheckVersion>& socket, const VersionQuery& query);
  void OnGetVersionSuccess(const VersionReply& reply);
  void OnGetVersionError();
  void OnCheckSuccess(Ref<Korvane::ConfigData::Models::Version> data);
  // True when the record's version string is exactly this build's.
  static bool CheckGameVersionOld(const Ref<Korvane::ConfigData::Models::Version>& data);

  Routine ChangeLayer(bool isNewUser);
  Routine WaitToGoUpdate(Str url);
};
