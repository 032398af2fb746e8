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
#include <vector>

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

// A call's saves held back to go with the next call's (all under the store lock): a battle's
// stars wait for its result, so that a kill between the two never leaves a stage passed without
// its reward. The next emulated call that saves anything writes the held change with its own, all
// or nothing, its queued call first; SaveHeldChange writes it alone when no such call comes (the
// server took the battle's result).
struct HeldChange {
  struct Call {
    AnyObject reqData;
    Str apiName;
  };
  bool held = false;
  std::vector<Call> calls;  // queued in this order, before the writing call's own
  uint16_t files = 0;
  // When the last battle result was saved (device clock): stars of a battle whose result came
  // first need not wait.
  DateTime resultSaved;
  // Nothing held any more (written, or dropped with the records it changed).
  void Clear() {
    held = false;
    calls.clear();
    files = 0;
  }
  // The one held change (none while `held` is false).
  static HeldChange& Current();
  // Whether the cached records of `files` are ahead of their files for a held change: a read of
  // them from their files would drop it.
  static bool Holds(uint16_t files) { return Current().held && (Current().files & files) != 0; }
};
void SaveHeldChange();
// Drops the held change with the records it changed (the next use reads them from their files):
// the result it waited for will not come.
void DropHeldChange();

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
  // Holds this call's queued request and changed files back for the next call's saves (see
  // HeldChange) instead of writing them now.
  void Hold() { hold_ = true; }

  // Queue and save as the outcome asks; the answer.
  services_detail::Answer<D> Finish() {
    bool ok = !refused_ && answer_->ReturnCode == ReturnCode::OK;
    if (ok || (refused_ && finishRefusal_)) {
      if (hold_) {
        HoldBack();
        return answer_;
      }
      HeldChange& held = HeldChange::Current();
      const uint16_t files = changed_ | held.files;
      services_detail::SaveBatch batch;
      for (const HeldChange::Call& c : held.calls) C_LocalDatabaseManager::QueueCall(c.reqData, c.apiName);
      if (queued_) {
        if (bytes_)
          C_LocalDatabaseManager::QueueBytes(apiName_, bytes_);
        else
          C_LocalDatabaseManager::QueueCall(reqData_, apiName_);
      }
      OfflineFiles::Save(files);
      // Written (or, failing, read back from the files with the call queue): nothing is held.
      held.Clear();
      batch.Commit(files);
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
  bool hold_ = false;

  // Holds the queued call and the changed files, after those of a change held already.
  void HoldBack() {
    HeldChange& held = HeldChange::Current();
    held.held = true;
    if (queued_) held.calls.push_back({reqData_, apiName_});
    held.files |= changed_;
  }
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
