/*
 * Settles web requests: finish(), finish_picture() or fail() marks one done, and its error text
 * decides succeeded(). The offline client shares each request with its caller and fails it in the
 * next poll().
 */
#include "engine/services/web_client.h"

#include <utility>

namespace ih {

void WebRequest::finish(int status, std::string body) {
  done_ = true;
  status_ = status;
  if (status >= 400) {
    error_ = "the server answered " + std::to_string(status);
  } else {
    body_ = std::move(body);
  }
}

void WebRequest::fail(std::string reason) {
  done_ = true;
  status_ = 0;
  // The error must not be empty, since is_network_error() needs both status 0 and a text.
  error_ = reason.empty() ? "no answer" : std::move(reason);
}

void WebRequest::finish_picture(int status, PictureRef picture, std::string problem) {
  // Handles the status first: a 404 already sets the error, so the picture and problem are
  // ignored.
  finish(status, {});
  if (!error_.empty()) return;
  if (picture && !picture->empty()) {
    picture_ = std::move(picture);
  } else {
    error_ = problem.empty() ? "the answer is not a picture" : std::move(problem);
  }
}

std::shared_ptr<const WebRequest> OfflineWebClient::get(const std::string& url, WebRequest::Kind kind) {
  pending_.push_back(std::make_shared<WebRequest>(url, kind));
  return pending_.back();
}

void OfflineWebClient::poll() {
  for (auto& request : pending_) request->fail("offline: this build has no network");
  pending_.clear();
}

}  // namespace ih
