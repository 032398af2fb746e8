/*
 * Asks for the version on a worker and turns the outcome, back on the main loop, into one of two
 * coroutines: the handover to the next step or the update message. OnComponentCreate starts the
 * query through SocketI, and both callbacks end in OnCheckSuccess; a failed or empty answer brings
 * localData there instead of a server record. For a matching build that method copies the record's
 * versions into Config before the handover is published on SocketO.
 */
#include "services/app/C_CheckVersion.h"

#include <exception>
#include <utility>

#include "config/gen/api.h"
#include "config/helper/Config.h"
#include "engine/io/Workers.h"
#include "framework/ZTracking.h"

using Korvane::ConfigData::Models::Version;

C_CheckVersion::C_CheckVersion()
    : SocketI(New<SocketI_CheckVersion>()),
      SocketO(New<SocketO_CheckVersion>()),
      localData(New<Version>(Str("0.1.5"), Str("0.1.5"), Str("0.1.5.01"), 1501, true, true, 10.0f, 1501, true, 1501)) {}

// The return value is dropped here; GetVersion later reads the field Config::DeviceID when it
// builds the query.
void C_CheckVersion::OnComponentAwake() { Config::GetDeviceID(); }

void C_CheckVersion::SocketLink() { ZTracking::Record("C_CheckVersion_SocketLink", true); }

void C_CheckVersion::SocketUnlink() { ZTracking::Record("C_CheckVersion_SocketUnlink", true); }

void C_CheckVersion::OnComponentCreate() {
  GetVersion();
  // Reached as soon as the query is handed to the worker, so this loading step does not mean that
  // the version is known.
  if (ZTracking::Instance) ZTracking::Instance->LoadingStep(1);
}

void C_CheckVersion::OnComponentUpdate() {}

void C_CheckVersion::OnComponentDestroy() {
  // Stopped first, so that neither a pending ChangeLayer nor the two-second wait resumes after the
  // teardown. A query still on the worker holds its own reference to SocketI, and the IsDestroyed
  // tests then drop its answer.
  StopAllCoroutines();
  SocketI.Reset();
  SocketO.Reset();
}

VersionReply C_CheckVersion::GetVersionCall(const Ref<SocketI_CheckVersion>& socket, const VersionQuery& query) {
  // A null socket gives a default reply rather than an exception, so it takes the success callback
  // and not the error one.
  if (!socket) return VersionReply();
  return socket->GetVersion.Call(query);
}

void C_CheckVersion::GetVersion() {
  // The task holds the object, so the component is still there (maybe destroyed) when the
  // callbacks run on the main loop.
  // The worker gets its own copies: the component's members belong to the main loop.
  Ref<C_CheckVersion> self = SelfRef(this);
  VersionQuery query{Config::DeviceID, User, Pass};
  Workers::Run([socket = SocketI, query] { return GetVersionCall(socket, query); })
      .Then([this, self](const VersionReply& reply) {
        if (self.IsNull()) return;
        if (!IsDestroyed()) OnGetVersionSuccess(reply);
      })
      .OnError([this, self](std::exception_ptr) {
        if (self.IsNull()) return;
        if (!IsDestroyed()) OnGetVersionError();
      });
}

void C_CheckVersion::OnGetVersionSuccess(const VersionReply& reply) {
  if (!reply.Data) {
    // No answer data (the offline answer carries none): the built-in record decides.
    OnCheckSuccess(localData);
    ZTracking::Record("C_CheckVersion_GetVersion", false);
    return;
  }
  OnCheckSuccess(reply.Data->versionData);
  // Both settings are stored whether or not the build matched. They are in place before
  // StartCheckVersion goes out, because ChangeLayer waits for the next frame first.
  Config::AutoAttackState = reply.Data->autoFire;
  Config::HolidayEvents = reply.Data->holidayEvents;
  ZTracking::Record("C_CheckVersion_GetVersion", true);
}

void C_CheckVersion::OnGetVersionError() {
  ZTracking::Record("C_CheckVersion_GetVersion", false);
  try {
    OnCheckSuccess(localData);
  } catch (const std::exception&) {
    OnCheckSuccess(localData);
  }
}

// True lets the build go on, whatever the name suggests. With Config::Version at "0.1.5", a record
// with "0.1.5" passes, while "0.1.6" leads to WaitToGoUpdate. The record must not be null;
// OnCheckSuccess replaces a null one before it calls.
bool C_CheckVersion::CheckGameVersionOld(const Ref<Version>& data) {
  // Ordinal comparison: any other string, older or newer, is outdated.
  return data->AndroidVersion == Config::Version;
}

void C_CheckVersion::OnCheckSuccess(Ref<Version> data) {
  if (!data) data = localData;
  if (CheckGameVersionOld(data)) {
    // Written only for a matching build; an outdated one leaves the Config versions as they were.
    Config::MetaVersion = data->Meta;
    Config::DataVersion = data->Data;
    Config::HuntingVersion = data->HuntingVersion;
    Config::BattleVersion = data->Battle;
    StartCoroutine(ChangeLayer(false));
    ZTracking::Record("C_CheckVersion_OnCheckSuccess", true);
  } else {
    StartCoroutine(WaitToGoUpdate(Config::AndroidUrl));
    ZTracking::Record("C_CheckVersion_OnCheckSuccess_OldVersion", false);
  }
}

Routine C_CheckVersion::ChangeLayer(bool isNewUser) {
  co_await WaitForNextFrame();
  if (SocketO) SocketO->StartCheckVersion.Publish(isNewUser);
  ZTracking::Record("C_CheckVersion_ChangeLayer", true);
}

// The address is taken by value because the coroutine outlives the call that started it. Without
// SocketO it ends at once, so the page is not opened without the message.
Routine C_CheckVersion::WaitToGoUpdate(Str url) {
  if (!SocketO) co_return;
  SocketO->RequestShow_PopupOK.Publish(Str(kOldVersionMessage));
  co_await WaitForSeconds(2.0f);
  if (urlOpener) urlOpener->OpenURL(url.ValueOr(""));
}
