#pragma once
// The platform's share sheet: one call with a title, a subject and a message. Phones have
// one; the desktop has none, and the engine uses NoShareSheet.
#include <string>

#include "engine/services/platform_service.h"

namespace ih {

struct ShareTexts {
  std::string title;
  std::string subject;
  std::string message;
};

class ShareSheet : public PlatformService {
 public:
  /// Whether this platform can share at all.
  virtual bool available() const = 0;
  /// Opens the sheet with the texts; false when there is none.
  virtual bool share(const ShareTexts& texts) = 0;
};

class NoShareSheet : public ShareSheet {
 public:
  bool available() const override { return false; }
  bool share(const ShareTexts&) override { return false; }
};

}  // namespace ih
