#pragma once
// JsonLinesAnalyticsSink: analytics events kept as JSON lines in the profile's
// analytics.jsonl ({"time": UTC, "event": name, "parameters": {...}}, one event a line),
// and, when a collector address is set, also posted there in batches through the web client.
// Fire and forget: a line is appended in one write, posting never waits, and the queue of
// events not yet posted is bounded (the oldest are dropped when a collector stays away).
#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/services/analytics_sink.h"

namespace ih {

class CurlWebClient;
class WebRequest;

class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr const char* k_file_name = "analytics.jsonl";
  static constexpr size_t k_max_queued = 256;
  static constexpr size_t k_batch_size = 32;

  /// Appends to `file`; `log` hears of a file that cannot be written (once).
  JsonLinesAnalyticsSink(std::filesystem::path file, Log& log);

  /// Posts the events to `address` through `web` from now on ("" stops posting). `web` must
  /// outlive the sink.
  void set_collector(std::string address, CurlWebClient* web);

  void custom_event(const std::string& name, const AnalyticsValues& values) override;
  /// Sends the next batch when the last one is answered.
  void poll() override;

  /// One event as its line holds it (without the line feed).
  static std::string line_of(const std::string& time, const std::string& name, const AnalyticsValues& values);
  /// Events waiting to be posted.
  size_t queued() const { return queue_.size(); }
  size_t dropped() const { return dropped_; }

 private:
  std::filesystem::path file_;
  Log& log_;
  std::ofstream out_;
  bool warned_ = false;
  std::string collector_;
  CurlWebClient* web_ = nullptr;
  std::deque<std::string> queue_;
  size_t dropped_ = 0;
  std::shared_ptr<const WebRequest> in_flight_;
  std::chrono::steady_clock::time_point oldest_queued_{};
};

}  // namespace ih
