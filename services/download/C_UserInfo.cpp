/*
 * Keeps a small player record (versions, last server, a rated flag and the list of downloaded
 * files) in memory and mirrors it to one file in .NET's binary serialization format. The record is
 * loaded once at awake, and from then on the getters answer from memory while each save handler
 * changes the record and rewrites the whole file. Completed downloads arrive as messages from two
 * managers and end in the same file list. Loading has to come before linking, because the handlers
 * use the record without a null check.
 */
#include "services/download/C_UserInfo.h"

#include <filesystem>

#include "base/Errors.h"
#include "config/helper/Config.h"
#include "config/server/Nrbf.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "services/download/AssetsManager.h"
#include "services/download/DownloadManager.h"

using VelmorFW::EventDriven::Bind;

namespace {

using Nrbf::BinaryType;
using Nrbf::GraphWriter;
using Nrbf::Primitive;

const char* const kFileName = "UserInfo.dat";
// Versions and a list of downloaded files; a larger file is not ours and is not read into memory.
constexpr size_t kMaxFileBytes = 4u << 20;
// The full type name goes on with the element type and its library in double brackets, so Read
// compares only this prefix and Write appends the rest.
const char* const kListPrefix = "System.Collections.Generic.List`1";

// Never returns, so code after a failed check can use the checked pointer without an else branch.
[[noreturn]] void Bad(const std::string& what) { throw InvalidDataError("user-info file: " + what); }

// Tells three cases apart: a member that is absent or not a string throws, a null member gives a
// null Str, and anything else is resolved through the graph, since a string may be stored as an
// object of its own.
Str StringOf(const Nrbf::Graph& g, const Nrbf::Object& o, const char* member) {
  const Nrbf::Value* v = o.Member(member);
  if (!v) Bad(std::string("no member ") + member);
  if (v->kind == Nrbf::Value::Kind::Null) return Str();
  const Nrbf::Object* s = g.Resolve(*v);
  if (!s || s->kind != Nrbf::Object::Kind::String) Bad(std::string(member) + " is not a string");
  return Str(s->text);
}

// Returns the raw bits, which the caller casts to the real type. The stored type must match
// exactly, so a 64-bit number where an Int32 is expected is refused rather than cut short.
uint64_t PrimitiveOf(const Nrbf::Object& o, const char* member, uint8_t type) {
  const Nrbf::Value* v = o.Member(member);
  if (!v || v->kind != Nrbf::Value::Kind::Primitive || v->primitiveType != type)
    Bad(std::string(member) + " is missing or of another type");
  return v->bits;
}

// Accepts the bare name or one behind a namespace: for "UserInfo", "Game.UserInfo" matches and
// "MyUserInfo" does not. The size comparison comes first so that there is a character before the
// suffix to test for the dot.
bool IsClass(const Nrbf::Object* o, std::string_view name) {
  if (!o || o->kind != Nrbf::Object::Kind::Class) return false;
  const std::string& n = o->name;
  return n == name || (n.size() > name.size() && n.compare(n.size() - name.size(), name.size(), name) == 0 &&
                       n[n.size() - name.size() - 1] == '.');
}

// The capacity a growing list of n entries has: 0, then 4, doubling.
int32_t Capacity(size_t n) {
  // Five entries, for example, go 4, then 8, and leave three unused slots that Write fills with
  // nulls.
  if (n == 0) return 0;
  size_t c = 4;
  while (c < n) c *= 2;
  return static_cast<int32_t>(c);
}

}  // namespace

// Rebuilds the record from the object graph and throws on anything of an unexpected shape, so a
// caller never receives a half-read record. A null file list is accepted and stays null in the
// result.
Ref<UserInfo> UserInfoFile::Read(std::span<const uint8_t> stream, int32_t* listVersion) {
  Nrbf::Graph g = Nrbf::ReadGraph(stream);
  const Nrbf::Object* root = g.Root();
  if (!IsClass(root, "UserInfo")) Bad("the root object is not a UserInfo");
  auto info = New<UserInfo>();
  info->GameVersion = StringOf(g, *root, "GameVersion");
  info->DataVersion = StringOf(g, *root, "DataVersion");
  info->PreviousServer = StringOf(g, *root, "PreviousServer");
  info->Rated = PrimitiveOf(*root, "Rated", static_cast<uint8_t>(Primitive::Boolean)) != 0;
  // Set before the early return below, so a record without a list still reports a defined version.
  if (listVersion) *listVersion = 0;
  const Nrbf::Value* listValue = root->Member("FileInfos");
  if (!listValue) Bad("no member FileInfos");
  if (listValue->kind == Nrbf::Value::Kind::Null) return info;
  const Nrbf::Object* list = g.Resolve(*listValue);
  if (!list || list->kind != Nrbf::Object::Kind::Class || list->name.rfind(kListPrefix, 0) != 0)
    Bad("FileInfos is not a list");
  const Nrbf::Value* itemsValue = list->Member("_items");
  const Nrbf::Object* items = itemsValue ? g.Resolve(*itemsValue) : nullptr;
  if (!items || items->kind != Nrbf::Object::Kind::Array) Bad("the list has no item array");
  auto size = static_cast<int32_t>(PrimitiveOf(*list, "_size", static_cast<uint8_t>(Primitive::Int32)));
  // The array is usually longer than the list because of its spare capacity, so the size decides
  // how many slots are read. With 8 slots and a size of 5, the last three are never looked at. A
  // negative size is caught before the cast to size_t would make it huge.
  if (size < 0 || static_cast<size_t>(size) > items->values.size()) Bad("the list size runs past its array");
  if (listVersion) *listVersion = static_cast<int32_t>(PrimitiveOf(*list, "_version", 8));
  info->FileInfos = NewList<Ref<MetaFileInfo>>();
  for (int32_t i = 0; i < size; ++i) {
    const Nrbf::Object* entry = g.Resolve(items->values[static_cast<size_t>(i)]);
    if (!IsClass(entry, "MetaFileInfo")) Bad("list entry " + std::to_string(i) + " is not a MetaFileInfo");
    info->FileInfos->push_back(New<MetaFileInfo>(
        StringOf(g, *entry, "Name"),
        static_cast<int32_t>(PrimitiveOf(*entry, "Version", static_cast<uint8_t>(Primitive::Int32)))));
  }
  return info;
}

// Emits the records in the order Read's format expects: the root with its member values, then the
// list, its array and the entries. Values carry no names, so they must follow the order in which
// the class record declares its members.
std::vector<uint8_t> UserInfoFile::Write(const UserInfo& info, int32_t listVersion) {
  const int32_t lib = 2;
  const std::string entryClass = "MetaFileInfo";
  const std::string listClass = std::string(kListPrefix) + "[[" + entryClass + ", " + LibraryName + "]]";
  int32_t nextId = 1;
  GraphWriter w;
  w.Header(1);
  w.Library(lib, LibraryName);
  const int32_t rootId = nextId++;
  w.ClassWithMembersAndTypes(rootId, "UserInfo",
                             {{"GameVersion", BinaryType::String},
                              {"DataVersion", BinaryType::String},
                              {"PreviousServer", BinaryType::String},
                              {"Rated", BinaryType::Primitive, Primitive::Boolean},
                              {"FileInfos", BinaryType::SystemClass, Primitive::Int32, listClass}},
                             lib);
  // A null string takes no object id, so the ids of later objects depend on which strings are set.
  for (const Str* s : {&info.GameVersion, &info.DataVersion, &info.PreviousServer}) {
    if (s->IsNull())
      w.Null();
    else
      w.String(nextId++, s->Value());
  }
  w.Bool(info.Rated);
  if (info.FileInfos.IsNull()) {
    w.Null();
    w.End();
    return w.Take();
  }
  const ListVec<Ref<MetaFileInfo>>& entries = *info.FileInfos;
  const int32_t listId = nextId++;
  // The root's last member holds only a reference; the list object itself follows as the next
  // record. The item array is handled the same way.
  w.Reference(listId);
  w.SystemClassWithMembersAndTypes(listId, listClass,
                                   {{"_items", BinaryType::Class, Primitive::Int32, entryClass + "[]", lib},
                                    {"_size", BinaryType::Primitive, Primitive::Int32},
                                    {"_version", BinaryType::Primitive, Primitive::Int32}});
  const int32_t arrayId = nextId++;
  w.Reference(arrayId);
  w.Int32(static_cast<int32_t>(entries.size()));
  w.Int32(listVersion);
  const int32_t capacity = Capacity(entries.size());
  w.ClassArray(arrayId, capacity, entryClass, lib);
  // The array refers to entries that are not written yet, so their ids are reserved as one block.
  // If the block starts at 10 and there are three entries, they get 10, 11 and 12, and the names
  // start at 13.
  const int32_t firstEntry = nextId;
  for (size_t i = 0; i < entries.size(); ++i) w.Reference(firstEntry + static_cast<int32_t>(i));
  w.Nulls(capacity - static_cast<int32_t>(entries.size()));
  // Must move past the block before the loop below, which draws ids for the names from the same
  // counter.
  nextId += static_cast<int32_t>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const int32_t id = firstEntry + static_cast<int32_t>(i);
    // Only the first entry describes the class layout; the others point to it by its id and carry
    // just their values.
    if (i == 0)
      w.ClassWithMembersAndTypes(
          id, entryClass, {{"Name", BinaryType::String}, {"Version", BinaryType::Primitive, Primitive::Int32}}, lib);
    else
      w.ClassWithId(id, firstEntry);
    // A null entry is written as an object with a null name and version 0, which keeps the
    // promised reference valid.
    const MetaFileInfo* e = entries[i].Get();
    if (!e || e->Name.IsNull())
      w.Null();
    else
      w.String(nextId++, e->Name.Value());
    w.Int32(e ? e->Version : 0);
  }
  w.End();
  return w.Take();
}

void SocketO_UserInfo::Dispose() {
  VelmorFW::EventDriven::DisposeMessages(GetGameVersion, GetDataVersion, GetPreviousServer, GetTempGameVersion, GetRate,
                                         GetFileInfos, SaveDataVersion, SaveCurrentServer, SaveRate, SaveFileInfos);
}

// The empty record must exist before Load, because the path for a missing file fills it in place.
void C_UserInfo::OnComponentAwake() {
  userInfo = New<UserInfo>();
  dataPath = Application::PersistentDataPath() + "/" + kFileName;
  Load();
}

// Ends with a non-null record whether the file is read, missing or unreadable. An unreadable file
// is logged and replaced in memory only; nothing is written until the next save.
void C_UserInfo::Load() {
  try {
    if (DataFiles::Exists(kFileName)) {
      std::vector<uint8_t> bytes = DataFiles::ReadAllBytes(kFileName, kMaxFileBytes);
      userInfo = UserInfoFile::Read(bytes, &listVersion_);
      if (userInfo.IsNull()) {
        userInfo = New<UserInfo>();
        WriteDefaults();
      } else if (userInfo->FileInfos.IsNull()) {
        userInfo->FileInfos = NewList<Ref<MetaFileInfo>>();
      }
    } else {
      WriteDefaults();
    }
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    userInfo = New<UserInfo>();
    // The next write would destroy what may still be rescued: keep the unreadable file aside.
    try {
      if (DataFiles::Exists(kFileName)) {
        std::string kept = DataFiles::MoveAside(kFileName);
        Debug::LogError(std::string("The unreadable '") + kFileName + "' was kept as '" + kept + "'.");
      }
    } catch (const std::exception& aside) {
      Debug::LogError(aside.what());
    }
  }
}

// Fills the existing record and writes it at once, so the next start finds a file.
void C_UserInfo::WriteDefaults() {
  userInfo->GameVersion = AppVersion;
  userInfo->DataVersion = "0";
  // From a named null: g++ 12 at -O2 reports a false uninitialised read when it is a temporary.
  static const Str kNoServer;
  userInfo->PreviousServer = kNoServer;
  userInfo->Rated = false;
  userInfo->FileInfos = NewList<Ref<MetaFileInfo>>();
  listVersion_ = 0;
  Write();
}

// Rewrites the complete file on every call. Exceptions are not caught here: Load has its own
// catch, while the save handlers let them pass.
void C_UserInfo::Write() { DataFiles::WriteAllBytes(kFileName, UserInfoFile::Write(*userInfo, listVersion_)); }

// Each query gets one answering method, while saves and completed downloads are listeners. A
// manager that has no instance at this moment is skipped, and its downloads are then not recorded.
void C_UserInfo::SocketLink() {
  SocketO->GetGameVersion->Register(Bind<&C_UserInfo::GetCurrentGameVersion>(this));
  SocketO->GetDataVersion->Register(Bind<&C_UserInfo::GetCurrentDataVersion>(this));
  SocketO->GetPreviousServer->Register(Bind<&C_UserInfo::GetPreviousServer>(this));
  SocketO->GetRate->Register(Bind<&C_UserInfo::GetRate>(this));
  SocketO->GetFileInfos->Register(Bind<&C_UserInfo::GetFileInfos>(this));
  SocketO->SaveDataVersion->AddListener(Bind<&C_UserInfo::SaveDataVersion>(this));
  SocketO->SaveCurrentServer->AddListener(Bind<&C_UserInfo::SaveServer>(this));
  SocketO->SaveRate->AddListener(Bind<&C_UserInfo::SaveRate>(this));
  SocketO->SaveFileInfos->AddListener(Bind<&C_UserInfo::SaveFileInfos>(this));
  if (Ref<AssetsManager> assets = AssetsManager::Instance(); assets)
    assets->DownloadCompleted->AddListener(Bind<&C_UserInfo::DownloadCompleted>(this));
  if (Ref<DownloadManager> manager = DownloadManager::Instance(); manager)
    manager->DownloadCompleted->AddListener(Bind<&C_UserInfo::DownloadCompletedFile>(this));
}

// Listeners are removed by binding the same method and object again, so each pair here must match
// the one in SocketLink. The managers are looked up anew, as either may be gone by now.
void C_UserInfo::SocketUnlink() {
  SocketO->GetGameVersion->UnRegister();
  SocketO->GetDataVersion->UnRegister();
  SocketO->GetPreviousServer->UnRegister();
  SocketO->GetRate->UnRegister();
  SocketO->GetFileInfos->UnRegister();
  SocketO->SaveDataVersion->RemoveListener(Bind<&C_UserInfo::SaveDataVersion>(this));
  SocketO->SaveCurrentServer->RemoveListener(Bind<&C_UserInfo::SaveServer>(this));
  SocketO->SaveRate->RemoveListener(Bind<&C_UserInfo::SaveRate>(this));
  SocketO->SaveFileInfos->RemoveListener(Bind<&C_UserInfo::SaveFileInfos>(this));
  if (Ref<AssetsManager> assets = AssetsManager::Instance(); assets)
    assets->DownloadCompleted->RemoveListener(Bind<&C_UserInfo::DownloadCompleted>(this));
  if (Ref<DownloadManager> manager = DownloadManager::Instance(); manager)
    manager->DownloadCompleted->RemoveListener(Bind<&C_UserInfo::DownloadCompletedFile>(this));
}

void C_UserInfo::OnComponentDestroy() { SocketO->Dispose(); }

Str C_UserInfo::GetCurrentGameVersion() { return userInfo->GameVersion; }
Str C_UserInfo::GetCurrentDataVersion() { return userInfo->DataVersion; }
Str C_UserInfo::GetPreviousServer() { return userInfo->PreviousServer; }
bool C_UserInfo::GetRate() { return userInfo->Rated; }

// Replaces a null list with an empty one, so the download handlers can loop over it and append
// without a check.
List<Ref<MetaFileInfo>> C_UserInfo::GetFileInfos() {
  if (userInfo->FileInfos.IsNull()) userInfo->FileInfos = NewList<Ref<MetaFileInfo>>();
  return userInfo->FileInfos;
}

void C_UserInfo::SaveDataVersion(Str version) {
  userInfo->DataVersion = std::move(version);
  Write();
}

void C_UserInfo::SaveServer(Str server) {
  userInfo->PreviousServer = std::move(server);
  Write();
}

void C_UserInfo::SaveRate(bool rated) {
  userInfo->Rated = rated;
  Write();
}

// The counter goes up by one per saved list and is stored with it, so it continues after a
// restart: a file read with 7 is written with 8 at the next list save.
void C_UserInfo::SaveFileInfos(List<Ref<MetaFileInfo>> infos) {
  userInfo->FileInfos = std::move(infos);
  ++listVersion_;
  Write();
}

// Updates the first entry of the same name or appends a new one, so repeated downloads of a file
// do not pile up. Files without UnlockDownload are not recorded.
void C_UserInfo::DownloadCompleted(Ref<Korvane::ConfigData::Models::MetaFile> meta) {
  if (meta.IsNull() || !meta->UnlockDownload) return;
  List<Ref<MetaFileInfo>> list = GetFileInfos();
  Ref<MetaFileInfo> found;
  for (const Ref<MetaFileInfo>& e : *list)
    if (e && e->Name == meta->Name) {
      found = e;
      break;
    }
  if (found) {
    found->Version = meta->Version;
    // A nonzero version from Config wins over the meta file's own: with meta version 3 and a
    // Config version of 12, the entry gets 12, and with 0 it keeps 3.
    if (Config::DataVersion != 0 && meta->Name == Config::NameFileSharedData) found->Version = Config::DataVersion;
    if (Config::BattleVersion != 0 && meta->Name == Config::NameFileBattleData) found->Version = Config::BattleVersion;
  } else {
    list->push_back(New<MetaFileInfo>(meta->Name, meta->Version));
  }
  SaveFileInfos(list);
}

// Works on the same list, but matches by bundle name and takes the version as the file gives it.
void C_UserInfo::DownloadCompletedFile(Ref<FileInfo> file) {
  if (file.IsNull()) return;
  List<Ref<MetaFileInfo>> list = GetFileInfos();
  bool found = false;
  for (const Ref<MetaFileInfo>& e : *list)
    if (e && e->Name == Str(file->bundleName)) {
      e->Version = file->Version;
      found = true;
      break;
    }
  if (!found) list->push_back(New<MetaFileInfo>(file->bundleName, file->Version));
  SaveFileInfos(list);
}

// The leading :: is needed because the member of the same name hides the class in this scope.
void E_UserInfo::SocketLink() { C_UserInfo = GetGameObject()->GetComponent<::C_UserInfo>(); }
