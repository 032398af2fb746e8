#pragma once
// The common shape of an emulated call that may change the account. An operation writes only
// its checks and its rule:
//
//   return RunOffline<Ref<RS::BuyEnergyResponseData>>("BuyEnergy", [&](auto& call) {
//     auto energy = C_LocalDatabaseManager::NeedEnergy();
//     if (energy->Amount >= max) return call.Refuse(ReturnCode::FullEnergy);
//     ...apply...
//     call.Queue(reqData, api_detail::kBuyEnergy);
//     call.Changed(OfflineFiles::Energy | OfflineFiles::Account);
//     call.Succeed(New<RS::BuyEnergyResponseData>(...));
//   });
//
// RunOffline makes the answer local with the starting code 500, holds the store lock for the
// whole call, and after the body: when the call succeeded (or refused with RefuseQueued), appends
// the queued call to the call queue and saves every changed file, all or nothing; otherwise changes
// nothing on disk and queues nothing. An exception (a save that failed among them) is logged as
// "<Op>_error <message>" and answers null.
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "services/ApiRows.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/offline/LocalSaveFiles.h"
#include "services/offline/SaveFileFlags.h"

// The record files an emulated call may change (the flags of SaveFileFlags).
struct OfflineFiles : SaveFileFlags {
  // Saves the cached records of the given files (the emulation's own records: flag clear).
  static void Save(uint16_t files);
  // Drops the cached records of the given files (the next use reads them from disk).
  static void Forget(uint16_t files);
};

template <class D>
class OfflineCall {
 public:
  using ReturnCode = services_detail::ReturnCode;

  OfflineCall() : answer_(New<services_detail::HttpResponse<D>>()) {
    answer_->IsLocal = true;
    answer_->ReturnCode = ReturnCode::InternalServerError;
  }

  services_detail::HttpResponse<D>& Answer() { return *answer_; }

  // A failed check: the answer carries its code; nothing changes, nothing is queued.
  void Refuse(ReturnCode code) {
    answer_->ReturnCode = code;
    refused_ = true;
    finishRefusal_ = false;
  }
  // A failed check whose refusal still reaches the server: queued and saved like a success.
  void RefuseQueued(ReturnCode code) {
    answer_->ReturnCode = code;
    refused_ = true;
    finishRefusal_ = true;
  }
  // The rule applied: Data and OK.
  void Succeed(D data) {
    answer_->Data = std::move(data);
    answer_->ReturnCode = ReturnCode::OK;
    refused_ = false;
  }
  // The real call to append to the call queue: the request record, replayed to the path of the
  // API client's row for this call.
  void Queue(AnyObject reqData, const PathRow& row) {
    queued_ = true;
    reqData_ = std::move(reqData);
    bytes_ = Bytes();
    apiName_ = Str(row.ReplayPath());
  }
  // The real call as protobuf bytes (calls whose online body is the encoded request).
  void QueueBytes(const PathRow& row, Bytes bytes) {
    queued_ = true;
    reqData_ = AnyObject();
    bytes_ = std::move(bytes);
    apiName_ = Str(row.ReplayPath());
  }
  // Files whose records this call changed.
  void Changed(uint16_t files) { changed_ |= files; }

  // Queue and save as the outcome asks; the answer.
  services_detail::Answer<D> Finish() {
    bool ok = !refused_ && answer_->ReturnCode == ReturnCode::OK;
    if (ok || (refused_ && finishRefusal_)) {
      services_detail::SaveBatch batch;
      if (queued_) {
        if (bytes_)
          C_LocalDatabaseManager::QueueBytes(apiName_, bytes_);
        else
          C_LocalDatabaseManager::QueueCall(reqData_, apiName_);
      }
      OfflineFiles::Save(changed_);
      batch.Commit(changed_);
    }
    return answer_;
  }

 private:
  services_detail::Answer<D> answer_;
  bool refused_ = false;
  bool finishRefusal_ = false;
  bool queued_ = false;
  AnyObject reqData_;
  Bytes bytes_;
  Str apiName_;
  uint16_t changed_ = 0;
};

// Runs one emulated call in the common shape (see the file comment).
template <class D, class Body>
services_detail::Answer<D> RunOffline(const char* op, Body&& body) {
  std::lock_guard lock(C_LocalDatabaseManager::StoreLock());
  try {
    OfflineCall<D> call;
    body(call);
    return call.Finish();
  } catch (const std::exception& e) {
    Debug::LogError(std::string(op) + "_error " + e.what());
    return nullptr;
  }
}
