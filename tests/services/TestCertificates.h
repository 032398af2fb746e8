#pragma once
// Throw-away certificates for the TLS tests, made by the openssl command (the build passes its path
// as SHOREHOLD_OPENSSL) in a folder of their own that goes with the object: a certificate
// authority ("ca"), an unrelated one ("other") and a server certificate for 127.0.0.1 that the
// first signed ("server"); each as <name>.pem and <name>.key.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace services_test {

class Certificates {
 public:
  explicit Certificates(const std::filesystem::path& dir) : dir_(dir) {
    std::filesystem::create_directories(dir);
    ok_ = Run(SelfSigned("ca", "ShoreholdTestCA")) && Run(SelfSigned("other", "OtherCA")) &&
          AddServer("server", "127.0.0.1", "IP:127.0.0.1");
  }
  ~Certificates() { std::filesystem::remove_all(dir_); }
  Certificates(const Certificates&) = delete;
  Certificates& operator=(const Certificates&) = delete;

  bool Ok() const { return ok_; }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  // Another server certificate signed by "ca", for the subject alternative names `san` (such as
  // "DNS:example.test,IP:127.0.0.2").
  bool AddServer(const std::string& name, const std::string& commonName, const std::string& san) {
    std::ofstream(dir_ / (name + ".cnf")) << "subjectAltName=" << san << "\n";
    const std::string d = dir_.string() + "/";
    return Run(std::string(SHOREHOLD_OPENSSL) +
               " req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + d + name + ".key -out " + d +
               name + ".csr -subj /CN=" + commonName) &&
           Run(std::string(SHOREHOLD_OPENSSL) + " x509 -req -in " + d + name + ".csr -CA " + d + "ca.pem -CAkey " + d +
               "ca.key -CAcreateserial -out " + d + name + ".pem -days 2 -extfile " + d + name + ".cnf");
  }

 private:
  std::string SelfSigned(const std::string& name, const std::string& commonName) const {
    const std::string d = dir_.string() + "/";
    return std::string(SHOREHOLD_OPENSSL) +
           " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + d + name + ".key -out " + d +
           name + ".pem -days 2 -subj /CN=" + commonName;
  }
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  std::filesystem::path dir_;
  bool ok_ = false;
};

}  // namespace services_test
