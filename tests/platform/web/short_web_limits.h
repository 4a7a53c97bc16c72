#pragma once
// Web limits short enough that every hostile answer of the loopback servers ends in seconds.
#include "platform/web/curl_web_client.h"

namespace ih::test {

inline WebLimits short_web_limits() {
  WebLimits limits;
  limits.connect_timeout_ms = 2000;
  limits.total_timeout_ms = 4000;
  limits.low_speed_bytes_per_second = 100;
  limits.low_speed_seconds = 2;
  limits.max_text_bytes = 64 * 1024;
  limits.max_picture_bytes = 1024 * 1024;
  return limits;
}

}  // namespace ih::test
