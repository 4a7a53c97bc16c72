/*
 * Keeps an offscreen colour texture with a depth and stencil buffer and draws that texture over
 * the window with a single triangle. begin() gets the buffers from ensure(), which reuses them
 * while the size stays the same, and leaves them bound for the caller to draw into; present() then
 * goes back to the window and stretches the result over it. The first failure is remembered, so
 * later begin() calls return false without trying again. Every call except scaled() needs the GL
 * context current.
 */
#include "platform/sdl/scaled_target.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace ih {

namespace {

// One triangle over the whole window; its corners come from the vertex index.
constexpr const char* k_vertex = R"(#version 330 core
out vec2 v_uv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is written as 1, so whatever alpha the scene left in the texture does not reach the
// window.
constexpr const char* k_fragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 o_color;
void main() { o_color = vec4(texture(u_picture, v_uv).rgb, 1.0); }
)";

}  // namespace

// release() frees only what depends on the size; the vertex array outlives resizes and goes here.
ScaledTarget::~ScaledTarget() {
  release();
  if (vertex_array_) glDeleteVertexArrays(1, &vertex_array_);
}

// Rounds to the nearest pixel: 1080 at 0.75 gives 810. One pixel at 0.25 would round to 0, which
// no framebuffer can use, so the result is raised to 1.
int ScaledTarget::scaled(int full, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(full) * scale)));
}

// Clearing the names and the size makes a second call harmless and forces the next ensure() to
// build anew.
void ScaledTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

bool ScaledTarget::ensure(int width, int height) {
  if (framebuffer_ && width == width_ && height == height_) return true;
  release();
  // The program and vertex array do not depend on the size, so they are made once. The core
  // profile refuses to draw without a bound vertex array, even though the shader reads no
  // attributes.
  if (!program_.id()) {
    std::string error;
    if (!program_.build("scaled picture", k_vertex, k_fragment, error)) {
      Log::warning("the world cannot be drawn at a lower resolution: " + error);
      return false;
    }
    glGenVertexArrays(1, &vertex_array_);
  }
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and this texture has none, so it could not be
  // sampled without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::warning("the world cannot be drawn at a lower resolution: framebuffer status " + std::to_string(status));
    release();
    return false;
  }
  // The size is recorded only once the framebuffer is complete, since a match with it is what lets
  // the next call return early.
  width_ = width;
  height_ = height;
  return true;
}

bool ScaledTarget::begin(int width, int height) {
  if (failed_) return false;
  if (!ensure(width, height)) {
    failed_ = true;  // said once; the world draws at full size from now on
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void ScaledTarget::present(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Scissor, depth, blend or culling state left by the scene could cut away or hide the triangle.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glUniform1i(program_.uniform("u_picture"), 0);
  glBindVertexArray(vertex_array_);
  // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so the triangle covers the window and
  // the parts outside are clipped.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace ih
