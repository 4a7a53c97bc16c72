#pragma once
// Analytics: a custom event with a name and named integer values, fire and forget. A backend
// writes or posts them off the frame; without one the engine uses LogAnalyticsSink.
#include <map>
#include <string>

#include "engine/log/log.h"
#include "engine/services/platform_service.h"

namespace ih {

using AnalyticsValues = std::map<std::string, int>;

class AnalyticsSink : public PlatformService {
 public:
  /// Records one event; never blocks the frame.
  virtual void custom_event(const std::string& name, const AnalyticsValues& values) = 0;
};

/// Without an analytics backend each event becomes one info line of the log:
/// "analytics: level_start level=2 mode=0".
class LogAnalyticsSink : public AnalyticsSink {
 public:
  explicit LogAnalyticsSink(Log& log) : log_(log) {}
  void custom_event(const std::string& name, const AnalyticsValues& values) override;

 private:
  Log& log_;
};

}  // namespace ih
