#pragma once
// An identifier derived from the device's Wi-Fi hardware address.
#include <functional>

#include "base/Base.h"

class DeviceIDManager {
 public:
  // The MD5 of the Wi-Fi address text; the address text itself when it is null or empty.
  static Str GetDeviceID();
  // Lower-case hexadecimal MD5 (32 digits) of the text's UTF-8 bytes.
  static Str calcMd5(const Str& srcStr);

  // Where the Wi-Fi address comes from: by default the hardware address of the first wireless
  // network interface of this machine (empty when it has none). Tests set their own.
  static void SetWifiAddressSource(std::function<Str()> source);
};
