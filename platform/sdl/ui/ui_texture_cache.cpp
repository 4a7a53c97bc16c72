#include "platform/sdl/ui/ui_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/log/log.h"
#include "platform/sdl/ui/procedural_texture.h"

namespace ih {

namespace {
std::string& root_folder() {
  static std::string folder = "assets";
  return folder;
}

/// Width and height from a PNG header, so an oversized picture is refused before decoding.
bool png_size(const std::string& path, uint32_t& width, uint32_t& height) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::array<unsigned char, 24> h{};
  const size_t n = std::fread(h.data(), 1, h.size(), f);
  std::fclose(f);
  static constexpr unsigned char k_signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n < h.size() || std::memcmp(h.data(), k_signature, 8) != 0) return false;
  auto be32 = [&](size_t i) {
    return (uint32_t{h[i]} << 24) | (uint32_t{h[i + 1]} << 16) | (uint32_t{h[i + 2]} << 8) | h[i + 3];
  };
  width = be32(16);
  height = be32(20);
  return true;
}
}  // namespace

UiTextureCache::~UiTextureCache() { clear(); }

void UiTextureCache::set_asset_root(std::string folder) { root_folder() = std::move(folder); }

const std::string& UiTextureCache::asset_root() { return root_folder(); }

std::string UiTextureCache::resolve(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty() || fs::path(path).is_absolute()) return path;
  std::error_code ec;
  const fs::path in_root = fs::path(root_folder()) / path;
  if (!root_folder().empty() && fs::exists(in_root, ec)) return in_root.string();
  return path;
}

void UiTextureCache::clear() {
  for (auto& [key, texture] : textures_) release_texture(texture);
  textures_.clear();
  for (auto& [key, entry] : held_) release_texture(entry.texture);
  held_.clear();
}

const UiTexture& UiTextureCache::held(const PictureRef& picture) {
  auto it = held_.find(picture.get());
  // The same address may come back for a new picture once the old one is gone.
  if (it != held_.end() && it->second.picture.lock() == picture) return it->second.texture;
  for (auto old = held_.begin(); old != held_.end();) {
    if (old->second.picture.expired()) {
      release_texture(old->second.texture);
      old = held_.erase(old);
    } else {
      ++old;
    }
  }
  HeldTexture entry{picture, {}};
  if (!picture->empty() && picture->pixels.size() >= size_t(picture->width) * size_t(picture->height) * 4) {
    entry.texture = upload_texture(picture->pixels.data(), picture->width, picture->height, picture->width * 4);
  }
  return held_.insert_or_assign(picture.get(), std::move(entry)).first->second.texture;
}

const UiTexture& UiTextureCache::named(const std::string& name) {
  const std::string key = "#named:" + name;
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  const RgbaImage generated = procedural_texture(name);
  if (generated.empty()) return picture(name);
  return textures_.emplace(key, upload_texture(generated)).first->second;
}

const UiTexture& UiTextureCache::picture(const std::string& path) {
  const std::string key = "#file:" + path;
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;

  const std::string resolved = resolve(path);
  std::string problem;
  UiTexture t;
  uint32_t w = 0, h = 0;
  if (path.empty()) {
    problem = "no picture path given";
  } else if (png_size(resolved, w, h) && (w > k_max_picture_side || h > k_max_picture_side)) {
    problem = "picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
              std::to_string(k_max_picture_side) + " on a side";
  } else if (SDL_Surface* loaded = IMG_Load(resolved.c_str())) {
    if (loaded->w > k_max_picture_side || loaded->h > k_max_picture_side) {
      problem = "picture is " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) + ", larger than " +
                std::to_string(k_max_picture_side) + " on a side";
    } else if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
      if (SDL_LockSurface(rgba) == 0) {
        t = upload_texture(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
        SDL_UnlockSurface(rgba);
      }
      if (!t.id) problem = "could not make a texture of it";
      SDL_FreeSurface(rgba);
    } else {
      problem = std::string("could not convert it: ") + SDL_GetError();
    }
    SDL_FreeSurface(loaded);
  } else {
    problem = std::string("could not load it: ") + IMG_GetError();
  }
  if (!problem.empty()) {
    // Kept as an empty entry so the message comes once, not every frame.
    Log::warning("UI picture '" + path + "' (" + resolved + "): " + problem + "; drawn in its plain colour");
    t = {};
  }
  return textures_.emplace(key, t).first->second;
}

}  // namespace ih
