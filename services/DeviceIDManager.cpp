/*
 * Turns the text from a replaceable address source into an MD5 identifier. The source sits behind
 * a mutex in one function-local static, so setting it affects later GetDeviceID calls; the default
 * reads Linux's /sys/class/net.
 */
#include "services/DeviceIDManager.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "base/Errors.h"

namespace {

Str FirstWirelessAddress() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it("/sys/class/net", ec);
  if (ec) return Str("");
  std::vector<fs::path> interfaces;
  for (const auto& entry : it) interfaces.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the choice stable, with wlan0 tried before
  // wlan1.
  std::sort(interfaces.begin(), interfaces.end());
  for (const fs::path& dir : interfaces) {
    if (!fs::exists(dir / "wireless", ec)) continue;
    std::ifstream in(dir / "address");
    std::string address;
    // An unreadable or empty address file moves the search on to the next interface.
    if (std::getline(in, address) && !address.empty()) return Str(address);
  }
  return Str("");
}

struct Source {
  std::mutex m;
  std::function<Str()> fn = FirstWirelessAddress;
};
Source& TheSource() {
  static Source s;
  return s;
}

}  // namespace

void DeviceIDManager::SetWifiAddressSource(std::function<Str()> source) {
  std::lock_guard lock(TheSource().m);
  // An empty function restores the default.
  TheSource().fn = source ? std::move(source) : std::function<Str()>(FirstWirelessAddress);
}

Str DeviceIDManager::GetDeviceID() {
  std::function<Str()> source;
  {
    // Only the copy is made under the lock; the source runs after its release, so it may itself
    // call SetWifiAddressSource without deadlock.
    std::lock_guard lock(TheSource().m);
    source = TheSource().fn;
  }
  Str address = source();
  if (address.IsNull() || address.Value().empty()) return address;
  return calcMd5(address);
}

Str DeviceIDManager::calcMd5(const Str& srcStr) {
  if (srcStr.IsNull()) throw ArgumentNullError("srcStr");
  const std::string& text = srcStr.Value();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw InvalidOperationError("MD5 is not available");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // High nibble first: byte 0x3f becomes "3f".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return Str(out);
}
