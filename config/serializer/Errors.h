#pragma once
// Malformed input with the place where reading stopped: a member path such as
// "BattleConfig.MapConfigs[2].Name" (JSON) or "GameConfig.BattleConfig(2).MapConfigs(20)[3]"
// (wire, with tags), followed by the reason.
#include <string>

#include "base/Errors.h"

namespace ser {

class PathError : public InvalidDataError {
 public:
  PathError(std::string path, std::string reason)
      : InvalidDataError(reason), path_(std::move(path)), reason_(std::move(reason)) {
    Update();
  }
  const char* what() const noexcept override { return full_.c_str(); }
  const std::string& Path() const noexcept { return path_; }
  const std::string& Reason() const noexcept { return reason_; }

  // Adds an outer member ("Name" or "Name(3)") or an index/key ("[2]", "[\"k\"]").
  void Prepend(const std::string& segment) {
    if (path_.empty()) {
      path_ = segment;
    } else if (path_[0] == '[') {
      path_ = segment + path_;
    } else {
      path_ = segment + "." + path_;
    }
    Update();
  }

 private:
  void Update() { full_ = path_.empty() ? reason_ : path_ + ": " + reason_; }
  std::string path_;
  std::string reason_;
  std::string full_;
};

// A JSON value that does not fit its member.
class JsonError : public PathError {
 public:
  using PathError::PathError;
};

// Malformed protobuf data, with the field path.
class WireError : public PathError {
 public:
  using PathError::PathError;
};

}  // namespace ser
