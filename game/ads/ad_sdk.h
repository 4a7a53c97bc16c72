#pragma once
// AdSdk: the ad network SDK as the game sees it before any network is plugged in: it keeps
// the metadata the game hands it (the advertising consent) so that a network backend can read
// it when it starts.
#include <map>
#include <string>
#include <utility>

#include "engine/engine.h"

namespace ih {

class AdSdk : public EngineService {
 public:
  explicit AdSdk(Engine&) {}
  static AdSdk& current() { return Engine::current().service<AdSdk>(); }

  /// Records one metadata entry ("gdpr", "consent", "true").
  void set_metadata(const std::string& category, const std::string& key, const std::string& value) {
    metadata_[{category, key}] = value;
  }
  /// The value recorded for `category`/`key`, empty when none was.
  std::string metadata(const std::string& category, const std::string& key) const {
    auto it = metadata_.find({category, key});
    return it == metadata_.end() ? std::string() : it->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> metadata_;
};

}  // namespace ih
