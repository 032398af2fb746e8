#pragma once
// Cross-check of encoder output with protoc: ProtocDecode("MetaFile", bytes) runs
//   protoc --decode=shorehold.MetaFile shorehold.proto
// on the bytes and returns protoc's text output. ProtocDecode<Ref<MetaFile>>(bytes) finds the
// message name in the type table. ProtocAvailable() is false when CMake found no protoc (tests
// then GTEST_SKIP). Throws std::runtime_error when protoc fails (its error text included).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/ProtoPaths.h"

namespace config_test {

inline bool ProtocAvailable() { return std::string(SHOREHOLD_PROTOC_PATH).size() > 0; }

// `message` is a full name ("shorehold.MetaFile") or a name in the main package ("MetaFile");
// `proto` is the .proto file name under the generated folder.
inline std::string ProtocDecode(const std::string& message, std::span<const uint8_t> bytes,
                                const std::string& proto = "shorehold.proto") {
  if (!ProtocAvailable()) throw std::runtime_error("protoc not found");
  std::string full = message.find('.') == std::string::npos ? "shorehold." + message : message;
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path dir =
      fs::temp_directory_path() / ("shorehold_protoc_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::create_directories(dir);
  fs::path in = dir / "in.bin", out = dir / "out.txt", err = dir / "err.txt";
  {
    std::ofstream f(in, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    std::FILE* fi = std::freopen(in.c_str(), "rb", stdin);
    std::FILE* fo = std::freopen(out.c_str(), "wb", stdout);
    std::FILE* fe = std::freopen(err.c_str(), "wb", stderr);
    if (!fi || !fo || !fe) ::_exit(127);
    std::string decode = "--decode=" + full;
    std::string include = std::string("-I") + SHOREHOLD_GEN_DIR;
    std::string file = std::string(SHOREHOLD_GEN_DIR) + "/" + proto;
    ::execl(SHOREHOLD_PROTOC_PATH, "protoc", decode.c_str(), include.c_str(), file.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  auto slurp = [](const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  };
  std::string text = slurp(out), errors = slurp(err);
  fs::remove_all(dir);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("protoc failed: " + errors);
  return text;
}

inline std::string ProtocDecode(const std::string& message, const Bytes& bytes,
                                const std::string& proto = "shorehold.proto") {
  return ProtocDecode(message, bytes.IsNull() ? std::span<const uint8_t>() : std::span<const uint8_t>(*bytes), proto);
}

// The message name of a serialisable type from the type table, e.g. "shorehold.MetaFile".
template <class M>
std::string ProtoMessageName() {
  int key = ConfigDataSerializer::GetKey<M>();
  const ser::TypeInfo* t = ser::TypeRegistry::Get().ByKey(key);
  if constexpr (ser::kIsRecordRef<M>) t = ser::TypeRegistry::Get().ByType(typeid(typename M::element_type));
  if (!t) throw std::runtime_error("type not in the type table");
  return t->protoName;
}

// Decodes with the message of M; the proto file follows from the package of its type set.
template <class M>
std::string ProtocDecode(const Bytes& bytes) {
  std::string name = ProtoMessageName<M>();
  std::string package = name.substr(0, name.rfind('.'));
  return ProtocDecode(name, bytes, package + ".proto");
}

}  // namespace config_test
