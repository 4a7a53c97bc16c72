#pragma once
// CurlWebClient: the web requests of the game over real HTTP. One worker thread runs every
// transfer at once through libcurl's multi interface; the main thread only queues requests
// and, in poll(), hands finished ones back, so no frame ever waits for the network. Every
// transfer is bounded: a connect timeout, a total timeout, a low-speed cut-off, a size cap,
// at most three redirects and http/https only. Pictures are decoded on the worker.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/web_client.h"

namespace ih {

struct WebLimits {
  long connect_timeout_ms = 5000;
  long total_timeout_ms = 20000;
  /// A transfer slower than this many bytes a second...
  long low_speed_bytes_per_second = 100;
  /// ...for this many seconds is cut off.
  long low_speed_seconds = 5;
  size_t max_text_bytes = 256 * 1024;
  size_t max_picture_bytes = 4 * 1024 * 1024;
  long max_redirects = 3;
  int max_picture_side = 2048;
};

class CurlWebClient : public WebClient {
 public:
  explicit CurlWebClient(WebLimits limits = {});
  /// Abandons the transfers still running; their requests never finish.
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  std::shared_ptr<const WebRequest> get(const std::string& url, WebRequest::Kind kind) override;
  /// Sends `body` with `content_type`; the answer is read like a text's.
  std::shared_ptr<const WebRequest> post(const std::string& url, std::string body, std::string content_type);
  void poll() override;

  const WebLimits& limits() const { return limits_; }

 private:
  struct Job;
  static size_t on_data(char* data, size_t size, size_t count, void* job);
  std::shared_ptr<const WebRequest> queue(std::shared_ptr<Job> job);
  void run_worker();

  WebLimits limits_;
  std::mutex mutex_;
  bool stopping_ = false;
  std::vector<std::shared_ptr<Job>> incoming_;  // queued by the main thread
  std::vector<std::shared_ptr<Job>> finished_;  // done by the worker, not yet handed back
  void* multi_ = nullptr;                       // the CURLM of the worker
  std::thread worker_;
};

/// True for the addresses requests may go to: http:// and https:// with a host.
bool is_fetchable_url(const std::string& url);

}  // namespace ih
