#include "platform/web/curl_web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "platform/web/picture_decoder.h"

namespace ih {

namespace {
bool starts_with_ci(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

/// libcurl's global set-up, once for the process and before any thread uses it.
void init_curl_once() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}
}  // namespace

bool is_fetchable_url(const std::string& url) {
  std::string_view rest;
  if (starts_with_ci(url, "http://")) {
    rest = std::string_view(url).substr(7);
  } else if (starts_with_ci(url, "https://")) {
    rest = std::string_view(url).substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/' ) return false;
  // No control characters or spaces anywhere: libcurl would send them as they stand.
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

struct CurlWebClient::Job {
  std::shared_ptr<WebRequest> request;
  bool post = false;
  std::string post_body;
  std::string content_type;
  size_t cap = 0;
  // Filled by the worker.
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  bool over_cap = false;
  int status = 0;
  std::string failure;  // no answer: why
  DecodedPicture decoded;
};

size_t CurlWebClient::on_data(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const size_t n = size * count;
  if (job->received.size() + n > job->cap) {
    job->over_cap = true;
    return 0;  // ends the transfer with a write error
  }
  job->received.append(data, n);
  return n;
}

CurlWebClient::CurlWebClient(WebLimits limits) : limits_(limits) {
  init_curl_once();
  prepare_picture_decoding();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { run_worker(); });
}

CurlWebClient::~CurlWebClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const WebRequest> CurlWebClient::get(const std::string& url, WebRequest::Kind kind) {
  auto job = std::make_shared<Job>();
  job->request = std::make_shared<WebRequest>(url, kind);
  job->cap = kind == WebRequest::Kind::Picture ? limits_.max_picture_bytes : limits_.max_text_bytes;
  return queue(std::move(job));
}

std::shared_ptr<const WebRequest> CurlWebClient::post(const std::string& url, std::string body,
                                                      std::string content_type) {
  auto job = std::make_shared<Job>();
  job->request = std::make_shared<WebRequest>(url, WebRequest::Kind::Text);
  job->post = true;
  job->post_body = std::move(body);
  job->content_type = std::move(content_type);
  job->cap = limits_.max_text_bytes;
  return queue(std::move(job));
}

std::shared_ptr<const WebRequest> CurlWebClient::queue(std::shared_ptr<Job> job) {
  std::shared_ptr<const WebRequest> request = job->request;
  std::lock_guard lock(mutex_);
  if (!is_fetchable_url(job->request->url())) {
    job->failure = "refused address (only http and https are fetched)";
    finished_.push_back(std::move(job));  // answered at the next poll, like any other
  } else {
    incoming_.push_back(std::move(job));
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
  }
  return request;
}

void CurlWebClient::poll() {
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(finished_);
  }
  for (auto& job : done) {
    WebRequest& r = *job->request;
    if (!job->failure.empty()) {
      r.fail(job->failure);
    } else if (r.kind() == WebRequest::Kind::Picture && job->status < 400) {
      r.finish_picture(job->status, std::move(job->decoded.picture), std::move(job->decoded.problem));
    } else {
      r.finish(job->status, std::move(job->received));
    }
  }
}

void CurlWebClient::run_worker() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::shared_ptr<Job>> running;
  for (;;) {
    std::vector<std::shared_ptr<Job>> fresh;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      fresh.swap(incoming_);
    }
    for (auto& job : fresh) {
      CURL* easy = curl_easy_init();
      job->easy = easy;
      curl_easy_setopt(easy, CURLOPT_URL, job->request->url().c_str());
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.max_redirects);
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connect_timeout_ms);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.total_timeout_ms);
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.low_speed_bytes_per_second);
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.low_speed_seconds);
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->cap));
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_USERAGENT, "ironhollow-front");
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &on_data);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
      if (job->post) {
        job->headers = curl_slist_append(nullptr, ("Content-Type: " + job->content_type).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headers);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->post_body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->post_body.c_str());
      }
      curl_multi_add_handle(multi, easy);
      running.emplace(easy, std::move(job));
    }

    int still_running = 0;
    curl_multi_perform(multi, &still_running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = running.find(message->easy_handle);
      if (it == running.end()) continue;
      std::shared_ptr<Job> job = std::move(it->second);
      running.erase(it);
      const CURLcode result = message->data.result;
      long status = 0;
      curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
      if (job->over_cap || result == CURLE_FILESIZE_EXCEEDED) {
        job->failure = "the answer is larger than " + std::to_string(job->cap) + " bytes";
      } else if (result != CURLE_OK) {
        job->failure = curl_easy_strerror(result);
      } else {
        job->status = static_cast<int>(status);
        if (job->request->kind() == WebRequest::Kind::Picture && job->status < 400) {
          job->decoded = decode_picture(job->received, limits_.max_picture_side);
        }
      }
      curl_multi_remove_handle(multi, job->easy);
      curl_easy_cleanup(job->easy);
      curl_slist_free_all(job->headers);
      job->easy = nullptr;
      job->headers = nullptr;
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(job));
    }
    curl_multi_poll(multi, nullptr, 0, 200, nullptr);
  }
  for (auto& [easy, job] : running) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(job->headers);
  }
}

}  // namespace ih
