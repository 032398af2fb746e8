#pragma once
// The user-info file "/UserInfo.dat": the app version that wrote it, the configuration data
// version, the last game server, the rating flag and the version of every downloaded content file.
// It is an MS-NRBF object graph (a UserInfo class, a generic list of MetaFileInfo, its array and
// entries), read through the bounded graph reader of config/server/Nrbf.
//
// Every change is written through at once. A write replaces the whole file in one step (temporary
// file, then rename), so it never leaves a torn file or the stale tail of a longer old stream,
// and a missing file is created rather than failing the save.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Base.h"
#include "config/gen/Records.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "framework/VMF_ExtendEntity.h"

class FileInfo;

// The version record of one downloaded file.
struct MetaFileInfo {
  MetaFileInfo() = default;
  MetaFileInfo(Str name, int32_t version) : Name(std::move(name)), Version(version) {}
  Str Name;
  int32_t Version = 0;
};

struct UserInfo {
  Str GameVersion;
  Str DataVersion;
  Str PreviousServer;
  bool Rated = false;
  List<Ref<MetaFileInfo>> FileInfos;
};

// The file's encoding.
struct UserInfoFile {
  // The display name written in the library record; readers accept any.
  static inline const std::string LibraryName = "Shorehold, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // InvalidDataError for anything that is not a UserInfo graph. listVersion receives the list's
  // change counter (0 without a list).
  static Ref<UserInfo> Read(std::span<const uint8_t> stream, int32_t* listVersion = nullptr);
  static std::vector<uint8_t> Write(const UserInfo& info, int32_t listVersion = 0);
};

class SocketO_UserInfo {
 public:
  using Strings = VelmorFW::EventDriven::TED_ReturnMessage<Str>;
  Ref<Strings> GetGameVersion = New<Strings>();
  Ref<Strings> GetDataVersion = New<Strings>();
  Ref<Strings> GetPreviousServer = New<Strings>();
  Ref<Strings> GetTempGameVersion = New<Strings>();
  Ref<VelmorFW::EventDriven::TED_ReturnMessage<bool>> GetRate = New<VelmorFW::EventDriven::TED_ReturnMessage<bool>>();
  Ref<VelmorFW::EventDriven::TED_ReturnMessage<List<Ref<MetaFileInfo>>>> GetFileInfos =
      New<VelmorFW::EventDriven::TED_ReturnMessage<List<Ref<MetaFileInfo>>>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<Str>> SaveDataVersion = New<VelmorFW::EventDriven::TED_VoidMessage<Str>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<Str>> SaveCurrentServer =
      New<VelmorFW::EventDriven::TED_VoidMessage<Str>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<bool>> SaveRate = New<VelmorFW::EventDriven::TED_VoidMessage<bool>>();
  Ref<VelmorFW::EventDriven::TED_VoidMessage<List<Ref<MetaFileInfo>>>> SaveFileInfos =
      New<VelmorFW::EventDriven::TED_VoidMessage<List<Ref<MetaFileInfo>>>>();
  void Dispose();
};

class C_UserInfo : public VMF_UIComponent {
 public:
  // The app's version string as the platform reports it; the default of GameVersion.
  static inline Str AppVersion = "0.1.5";

  Ref<SocketO_UserInfo> SocketO = New<SocketO_UserInfo>();
  std::string dataPath;
  Ref<UserInfo> userInfo;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  Str GetCurrentGameVersion();
  Str GetCurrentDataVersion();
  Str GetPreviousServer();
  bool GetRate();
  List<Ref<MetaFileInfo>> GetFileInfos();
  void SaveDataVersion(Str version);
  void SaveServer(Str server);
  void SaveRate(bool rated);
  void SaveFileInfos(List<Ref<MetaFileInfo>> infos);
  // A content file or package written by the on-demand download (recorded when it is on-demand).
  void DownloadCompleted(Ref<Korvane::ConfigData::Models::MetaFile> meta);
  // A package finished by the background download manager.
  void DownloadCompletedFile(Ref<FileInfo> file);

 private:
  void Load();
  void WriteDefaults();
  void Write();
  int32_t listVersion_ = 0;
};

class E_UserInfo : public VMF_UIExtendEntity {
 public:
  Ref<::C_UserInfo> C_UserInfo;
  void SocketLink() override;
  void SocketUnlink() override {}
};
