#pragma once
// LoopbackServer: a real HTTP server on 127.0.0.1 and a free port for web tests, serving a
// fixture folder plus a few hostile answers:
//   /hostile/trickle     one byte a second, for ever
//   /hostile/huge        100 MB announced in its Content-Length
//   /hostile/huge_chunks 100 MB in chunks without a length
//   /hostile/garbage.jpg bytes that are no picture
//   /hostile/bomb.png    a PNG header claiming 60000 x 60000 pixels
//   /hostile/loop        a redirect to itself, for ever
//   /redirect/N          N redirects, then "arrived"
//   /redirect_to?url=U   one redirect to U
// SilentServer accepts connections and never answers a byte.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ih::test {

class LoopbackServer {
 public:
  /// Also answers each path pattern of `aliases` (a regular expression) as the hostile route
  /// it names ("trickle" for /hostile/trickle), so a game can meet them at its own addresses.
  explicit LoopbackServer(const std::filesystem::path& folder = {}, const std::map<std::string, std::string>& aliases = {}) {
    if (!folder.empty()) server_.set_mount_point("/", folder.string());
    std::map<std::string, httplib::Server::Handler> hostile;
    hostile["trickle"] = [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        for (int i = 0; i < 10 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return !stopping_ && sink.write("a", 1);
      });
    };
    auto huge = [this](httplib::DataSink& sink) {
      static const std::string block(64 * 1024, 'x');
      return !stopping_ && sink.write(block.data(), block.size());
    };
    hostile["huge"] = [huge](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(k_huge, "text/plain", [huge](size_t, size_t, httplib::DataSink& sink) { return huge(sink); });
    };
    hostile["huge_chunks"] = [huge](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [huge](size_t, httplib::DataSink& sink) { return huge(sink); });
    };
    hostile["garbage.jpg"] = [](const httplib::Request&, httplib::Response& res) {
      std::string bytes(20000, '\0');
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919u) >> 3);
      bytes[0] = static_cast<char>(0xFF);  // starts like a JPEG, then nothing decodes
      bytes[1] = static_cast<char>(0xD8);
      res.set_content(bytes, "image/jpeg");
    };
    hostile["bomb.png"] = [](const httplib::Request&, httplib::Response& res) {
      std::string png = "\x89PNG\r\n\x1a\n";
      png += std::string("\0\0\0\x0dIHDR", 8);
      png += std::string("\0\0\xea\x60\0\0\xea\x60\x08\x06\0\0\0", 13);
      png += std::string(64, '\0');
      res.set_content(png, "image/png");
    };
    hostile["loop"] = [](const httplib::Request& req, httplib::Response& res) { res.set_redirect(req.path); };
    for (const auto& [name, handler] : hostile) server_.Get("/hostile/" + name, handler);
    for (const auto& [pattern, name] : aliases) server_.Get(pattern, hostile.at(name));
    server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect("/redirect/" + std::to_string(left - 1));
      }
    });
    server_.Get("/redirect_to", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("url"));
    });
    server_.set_logger([this](const httplib::Request& request, const httplib::Response&) {
      std::lock_guard lock(mutex_);
      requested_.push_back(request.target);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return server_; }
  int port() const { return port_; }
  /// "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  /// The request targets (paths as sent, still percent-encoded) so far, in the order answered.
  std::vector<std::string> requested() {
    std::lock_guard lock(mutex_);
    return requested_;
  }

  static constexpr size_t k_huge = 100u * 1024u * 1024u;

 private:
  httplib::Server server_;
  std::mutex mutex_;
  std::vector<std::string> requested_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  std::thread thread_;
};

/// A listening socket nobody accepts on: connections complete, no byte ever comes back.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 16);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// A port on which nothing listens (connections are refused).
inline int closed_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace ih::test
