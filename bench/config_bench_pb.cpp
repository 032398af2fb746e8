// The protoc-generated GameConfig, handed out behind the library's message interface: the
// generated header names members after C++20 keywords, so only this file (built as C++17)
// includes it.
#include <memory>

#include "shorehold.pb.h"

std::unique_ptr<google::protobuf::Message> NewGameConfigMessage() { return std::make_unique<shorehold::GameConfig>(); }
