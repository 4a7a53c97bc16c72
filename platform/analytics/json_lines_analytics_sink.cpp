/*
 * Appends each event to a local file at once and, when a collector is set, queues the same line
 * for posting. custom_event() fills the queue and poll() drains it with one request in flight at a
 * time, so nothing is posted unless poll() keeps being called. File and queue are independent:
 * events are still posted when the file cannot be written.
 */
#include "platform/analytics/json_lines_analytics_sink.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/web/curl_web_client.h"

namespace ih {

namespace {
std::string utc_now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

/// A batch waits at most this long for more events before it goes.
constexpr auto k_batch_wait = std::chrono::seconds(2);
}  // namespace

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {}

void JsonLinesAnalyticsSink::set_collector(std::string address, CurlWebClient* web) {
  collector_ = std::move(address);
  web_ = web;
  // Only an empty address discards waiting events; after a change of address they go to the new
  // one.
  if (collector_.empty()) queue_.clear();
}

std::string JsonLinesAnalyticsSink::line_of(const std::string& time, const std::string& name,
                                            const AnalyticsValues& values) {
  nlohmann::json parameters = nlohmann::json::object();
  for (const auto& [key, value] : values) parameters[key] = value;
  // Names come from downloaded settings in part; dump() escapes whatever they hold.
  const nlohmann::json line = {{"time", time}, {"event", name}, {"parameters", parameters}};
  // Bytes that are not valid UTF-8 are replaced, where dump() would throw by default. The indent
  // of -1 keeps the event on one line.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalyticsSink::custom_event(const std::string& name, const AnalyticsValues& values) {
  const std::string line = line_of(utc_now(), name, values);
  // Opened at the first event. After a failure warned_ stays set, so the file is not tried again.
  if (!out_.is_open() && !warned_) out_.open(file_, std::ios::app | std::ios::binary);
  if (out_.is_open()) {
    out_ << line << '\n';
    out_.flush();
  }
  if (!out_ || !out_.is_open()) {
    if (!warned_) log_.write(LogLevel::Warning, "analytics: cannot write " + file_.string() + "; events are not kept");
    warned_ = true;
    out_.close();
  }
  if (collector_.empty() || !web_) return;
  // The batch's age counts from the event that enters an empty queue.
  if (queue_.empty()) oldest_queued_ = std::chrono::steady_clock::now();
  if (queue_.size() >= k_max_queued) {
    // Makes room first, so a full queue of 256 stays at 256; only the first drop is logged.
    queue_.pop_front();
    if (dropped_++ == 0) log_.write(LogLevel::Warning, "analytics: the collector is not answering; the oldest events are not posted");
  }
  queue_.push_back(line);
}

void JsonLinesAnalyticsSink::poll() {
  if (in_flight_ && !in_flight_->is_done()) return;
  if (in_flight_ && !in_flight_->succeeded()) {
    log_.write(LogLevel::Info, "analytics: posting to the collector failed: " + in_flight_->error());
  }
  in_flight_.reset();
  if (queue_.empty() || !web_ || collector_.empty()) return;
  // With 5 events queued this waits until two seconds have passed since oldest_queued_; with 32 it
  // sends at once.
  if (queue_.size() < k_batch_size && std::chrono::steady_clock::now() - oldest_queued_ < k_batch_wait) return;
  std::string body;
  for (size_t i = 0; i < k_batch_size && !queue_.empty(); ++i) {
    body += queue_.front();
    body += '\n';
    queue_.pop_front();
  }
  // Fire and forget: a batch whose post fails is not sent again.
  in_flight_ = web_->post(collector_, std::move(body), "application/x-ndjson");
  // Events left behind start a new wait: of 40 queued, 32 go now and the other 8 wait for more
  // events or two more seconds.
  oldest_queued_ = std::chrono::steady_clock::now();
}

}  // namespace ih
