#pragma once
// One HTTP exchange that runs on a thread of its own while the main loop polls it once per frame:
// progress, the body as it arrives (taken in pieces, so a large file need never sit in memory
// whole), the reply's status and headers, and a stop. The same rules as Http::Send apply: http and
// https only, no redirect, no proxy, TLS 1.2 or newer with verification on.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/Http.h"

class HttpTransfer {
 public:
  // Starts the exchange at once. maxBytes bounds the whole body (2 GiB unless given); a body
  // that grows past it ends the exchange as not received.
  static std::shared_ptr<HttpTransfer> Start(HttpCall call, int64_t maxBytes = int64_t(1) << 31);
  // As Start, but the body goes straight into the file at `path` as it arrives (appended to what
  // the file holds, or replacing it); TakeReceived then gives nothing. A file that cannot be
  // opened or written ends the exchange as not received, with FileFailed set.
  static std::shared_ptr<HttpTransfer> StartToFile(HttpCall call, std::string path, bool append,
                                                   int64_t maxBytes = int64_t(1) << 31);
  // Writing the body file failed (errno of the failure in FileError).
  bool FileFailed() const { return fileError_.load() != 0; }
  int FileError() const { return fileError_.load(); }

  // Asks the exchange to stop and waits for its thread.
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Exchanges of this process whose thread has not finished yet: real-time work that a loop
  // stepping frames headless waits for at the frame clock's own pace.
  static int InFlight();
  // Body bytes received so far (those already taken included).
  int64_t ReceivedBytes() const { return received_.load(std::memory_order_acquire); }
  // The size the reply announced for its body, or -1 while unknown.
  int64_t ExpectedBytes() const { return expected_.load(std::memory_order_acquire); }
  // ReceivedBytes / ExpectedBytes in [0, 1]; 0 while the size is unknown, 1 once done.
  float Progress() const;
  // The body bytes that arrived since the last call.
  std::string TakeReceived();
  // The outcome once IsDone: status, headers, error, and the body bytes not yet taken.
  HttpReply TakeReply();
  // Asks the exchange to stop; it ends soon after as not received ("stopped").
  void Abort() { abort_.store(true, std::memory_order_release); }

 private:
  HttpTransfer() = default;
  void Run(HttpCall call, int64_t maxBytes);
  std::string path_;
  bool append_ = false;
  std::atomic<int> fileError_{0};
  friend struct HttpTransferAccess;

  std::atomic<bool> done_{false}, abort_{false};
  std::atomic<int64_t> received_{0}, expected_{-1};
  std::mutex m_;
  std::string pending_;  // guarded by m_
  HttpReply reply_;      // written by the thread before done_
  std::thread thread_;
};
