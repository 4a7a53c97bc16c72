#pragma once
// AccountCodeSource: what the ad display counter (and the level analytics) read from the
// house-ads data component on the ads object: the account code that prefixes every analytics
// event name. Get_Data_From_Server implements it.
#include <string>

namespace ih {

class AccountCodeSource {
 public:
  virtual ~AccountCodeSource() = default;
  /// The short lower-case account code; empty while none is known.
  virtual std::string account_code() const = 0;
};

}  // namespace ih
