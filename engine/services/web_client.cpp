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
  error_ = reason.empty() ? "no answer" : std::move(reason);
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
