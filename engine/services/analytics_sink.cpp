/*
 * Turns each event into one info-level log write, with values in key order because AnalyticsValues
 * is a sorted map.
 */
#include "engine/services/analytics_sink.h"

namespace ih {

void LogAnalyticsSink::custom_event(const std::string& name, const AnalyticsValues& values) {
  std::string line = "analytics: " + name;
  for (const auto& [key, value] : values) {
    line.append(" ").append(key).append("=").append(std::to_string(value));
  }
  log_.write(LogLevel::Info, line);
}

}  // namespace ih
