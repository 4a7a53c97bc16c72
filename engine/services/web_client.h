#pragma once
// Web requests: a GET of a text or a picture, started by the game and polled by its routines
// until done, with separate flags for a network failure and a server error. A backend runs
// the transfers on a worker thread and fills the requests in during its poll; without one the
// engine uses OfflineWebClient.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/platform_service.h"
#include "engine/ui/picture.h"

namespace ih {

/// One GET. The game only reads it; the client that made it fills it in, on the main thread.
class WebRequest {
 public:
  enum class Kind { Text, Picture };

  WebRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

  const std::string& url() const { return url_; }
  Kind kind() const { return kind_; }
  bool is_done() const { return done_; }
  /// No answer: no connection, a timeout, a refused address, an answer over the size cap.
  bool is_network_error() const { return done_ && !error_.empty() && status_ == 0; }
  /// The server answered with an error status (400 and above).
  bool is_http_error() const { return done_ && status_ >= 400; }
  /// Done without any error: a text arrived, or a picture arrived and decoded.
  bool succeeded() const { return done_ && error_.empty(); }
  /// The HTTP status, 0 without an answer.
  int status() const { return status_; }
  /// The text or the picture's bytes; empty unless the request succeeded.
  const std::string& body() const { return body_; }
  /// The decoded picture of a picture request that succeeded; null otherwise.
  const PictureRef& picture() const { return picture_; }
  /// Why it failed, for the log; empty on success.
  const std::string& error() const { return error_; }

  /// The server's answer. An error status keeps no body.
  void finish(int status, std::string body);
  /// No answer at all.
  void fail(std::string reason);
  /// A picture answer and what decoding it gave: a picture, or null and why not (the request
  /// then failed, though the server answered).
  void finish_picture(int status, PictureRef picture, std::string problem);

 private:
  std::string url_;
  Kind kind_;
  bool done_ = false;
  int status_ = 0;
  std::string body_;
  std::string error_;
  PictureRef picture_;
};

class WebClient : public PlatformService {
 public:
  /// Starts a GET; the request is done in a later frame, never within this call.
  virtual std::shared_ptr<const WebRequest> get(const std::string& url, WebRequest::Kind kind) = 0;
};

/// No network: every request ends with a network error at the next poll.
class OfflineWebClient : public WebClient {
 public:
  std::shared_ptr<const WebRequest> get(const std::string& url, WebRequest::Kind kind) override;
  void poll() override;

 private:
  std::vector<std::shared_ptr<WebRequest>> pending_;
};

}  // namespace ih
