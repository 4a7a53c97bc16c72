#pragma once
// Base of the services a platform backend provides behind an engine interface (ads, web
// requests, analytics, sharing). The engine polls each once per frame, on the main thread,
// right after reading input: that is where a backend hands over what its worker threads or
// its ad screens produced, so every callback runs like any other engine callback.
namespace ih {

class PlatformService {
 public:
  virtual ~PlatformService() = default;
  /// Delivers finished work; called once per frame by the engine.
  virtual void poll() {}
};

}  // namespace ih
