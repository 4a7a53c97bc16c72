#pragma once
// What a render test does when no OpenGL context can be made: on a developer's machine it
// skips and says why; on CI (CI=true) it fails, so a CI without GL cannot pass unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace ih::test {

inline bool gl_required() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

}  // namespace ih::test

/// Skips the test (fails it under CI=true) with `reason`, which may be a << chain.
#define IH_SKIP_WITHOUT_GL(reason)                                                   \
  do {                                                                               \
    if (::ih::test::gl_required()) FAIL() << "CI=true needs an OpenGL context: " << reason; \
    GTEST_SKIP() << reason;                                                          \
  } while (false)
