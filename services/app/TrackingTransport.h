#pragma once
// The telemetry's way out: reports, the tracking configuration and the country lookup over the
// game API's transport (RequestResponeHandler), and loading steps through the API client.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ZTracking.h"

// What the telemetry needs of the API client: its loading-step call (a POST of the account id,
// the step and the device id to "api/analytic/LogLoading/", skipped without network).
class LoadingStepLog {
 public:
  virtual ~LoadingStepLog() = default;
  virtual void LogLoading(int32_t tutStep, const std::string& deviceId) = 0;
};

class TrackingTransport final : public ZTracking::Transport {
 public:
  struct Settings {
    // The game API's base address, ending in "/".
    std::string apiBaseAddress;
    // The country-lookup service's address (scheme and host, no trailing "/").
    std::string countryServiceAddress;
  };

  TrackingTransport(Settings settings, std::shared_ptr<LoadingStepLog> loadingLog);

  // Gives the service this transport and the build's version code.
  static void Attach(ZTracking& tracking, std::shared_ptr<TrackingTransport> transport);

  void PostReport(const ZTracking::SessionInfoRequestData& report) override;
  std::optional<ZTracking::TrackingConfig> GetTrackingSystem(const std::string& requestKey) override;
  std::string GetCountry() override;
  void LogLoading(int32_t step, const std::string& deviceId) override;

  // The report as the API reads it: the records' member names, enumerations as numbers, the
  // parts not sent as null.
  static nlohmann::json ToJson(const ZTracking::SessionInfoRequestData& report);

 private:
  Settings settings_;
  std::shared_ptr<LoadingStepLog> loadingLog_;
};
