#pragma once
// UiTextureCache: the textures images and raw images draw from, made once and kept by
// name: picture files decoded with SDL2_image, and the generated tiling textures. A
// picture that cannot be used is said once in the log and comes back empty (id 0), which
// the renderer draws as the image's plain colour.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/picture.h"
#include "platform/sdl/ui/ui_texture.h"

namespace ih {

class UiTextureCache {
 public:
  /// Longest side a picture file may have; larger ones are refused before decoding.
  static constexpr int k_max_picture_side = 4096;

  UiTextureCache() = default;
  /// Needs the GL context the textures were made in to be current.
  ~UiTextureCache();
  UiTextureCache(const UiTextureCache&) = delete;
  UiTextureCache& operator=(const UiTextureCache&) = delete;

  /// Folder relative picture paths are looked up in first (then the working directory);
  /// "assets" unless the app says otherwise.
  static void set_asset_root(std::string folder);
  static const std::string& asset_root();
  /// Where a picture path is read from.
  static std::string resolve(const std::string& path);

  /// A picture file's texture.
  const UiTexture& picture(const std::string& path);
  /// A raw image's texture: a generated one by name ("checker", "noise"...) or a picture.
  const UiTexture& named(const std::string& name);
  /// A picture in memory's texture, uploaded the first time it is drawn; textures of pictures
  /// nobody holds any more are deleted as new ones come.
  const UiTexture& held(const PictureRef& picture);
  /// Deletes every texture.
  void clear();
  size_t size() const { return textures_.size() + held_.size(); }

 private:
  struct HeldTexture {
    std::weak_ptr<const Picture> picture;
    UiTexture texture;
  };
  std::unordered_map<std::string, UiTexture> textures_;
  std::unordered_map<const Picture*, HeldTexture> held_;
};

}  // namespace ih
