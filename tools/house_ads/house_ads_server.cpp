// A small house-ads server for trying the game's downloaded house ads: it serves a content
// folder (tools/house_ads_sample by default) laid out as the game asks for it, on the
// loopback address, and prints one line per request.
//   house_ads_server [--port N] [--root DIR]
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  int port = 8765;
  std::string root = "tools/house_ads_sample";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else {
      std::fprintf(stderr, "usage: house_ads_server [--port N] [--root DIR]\n");
      return 2;
    }
  }
  if (!std::filesystem::is_directory(root)) {
    std::fprintf(stderr, "house_ads_server: %s is not a folder (run it from the source folder or give --root)\n",
                 root.c_str());
    return 1;
  }
  httplib::Server server;
  server.set_file_extension_and_mimetype_mapping("html", "text/plain; charset=utf-8");
  server.set_file_extension_and_mimetype_mapping("json", "application/json");
  if (!server.set_mount_point("/", root)) {
    std::fprintf(stderr, "house_ads_server: cannot serve %s\n", root.c_str());
    return 1;
  }
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    std::printf("%d %s %s\n", response.status, request.method.c_str(), request.path.c_str());
    std::fflush(stdout);
  });
  std::printf("house_ads_server: serving %s at http://127.0.0.1:%d/ (Ctrl+C stops it)\n", root.c_str(), port);
  std::fflush(stdout);
  if (!server.listen("127.0.0.1", port)) {
    std::fprintf(stderr, "house_ads_server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  return 0;
}
