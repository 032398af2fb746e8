#pragma once
// Shorthands for the byte-level tests of the server records: encode to hex, decode from hex,
// and decode into a record that already exists (as a member's current record is read).
#include <string>

#include "config/ConfigDataProtobufSerializer.h"
#include "tests/config/SerializerTestUtil.h"

namespace server_test {

namespace M = ::Korvane::ConfigData::Models;
namespace Req = ::Korvane::API::SharedData::Models::RequestData;
namespace Res = ::Korvane::API::SharedData::Models::ResponseData;
namespace E = ::Korvane::ConfigData::Enums;

template <class T>
std::string Enc(const T& value) {
  return Hex(ConfigDataProtobufSerializer::Serialize(value));
}

template <class T>
T Dec(const std::string& hex) {
  return ConfigDataProtobufSerializer::Deserialize<T>(FromHex(hex));
}

// Reads the bytes into `existing`, as the reader does for a member that already holds a record.
template <class T>
T DecInto(T existing, const std::string& hex) {
  Bytes b = FromHex(hex);
  ser::ProtoReader r(b->data(), b->size());
  return ser::RootCodec<T>::Read(std::move(existing), r);
}

// The always-written minimum date as the sub-record of field `tagByte`.
inline std::string MinDate(const std::string& tagBytes) { return tagBytes + " 04 08 01 10 0F"; }

}  // namespace server_test
