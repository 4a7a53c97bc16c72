#include "platform/sdl/ui/ui_text_atlas.h"

#include <algorithm>
#include <cstdio>

namespace ih {

namespace {
/// Transparent texels around each text, so filtering never reaches a neighbour.
constexpr int k_padding = 1;

std::string key_of(const std::string& text, const TextLayoutStyle& style) {
  char layout[96];
  std::snprintf(layout, sizeof layout, "|%d|%d|%.0f|%.3f|%d|", style.pixel_size, static_cast<int>(style.style),
                style.wrap_width, style.line_spacing, static_cast<int>(style.align));
  std::string key = style.font;
  key += layout;
  key += text;
  return key;
}
}  // namespace

UiTextAtlas::UiTextAtlas(int page_size, int max_pages, size_t max_loose)
    : page_size_(std::max(page_size, 64)),
      max_pages_(std::max(max_pages, 1)),
      loose_(max_loose, SIZE_MAX, [this](Loose& l) { retired_.push_back(l.texture); }) {}

UiTextAtlas::~UiTextAtlas() {
  loose_.clear();
  for (UiTexture& t : retired_) release_texture(t);
  for (Page& p : pages_) release_texture(p.texture);
}

void UiTextAtlas::begin_frame(std::chrono::duration<double> raster_budget) {
  ++frame_;
  raster_budget_ = raster_budget;
  raster_spent_ = std::chrono::duration<double>(0);
  rasterised_ = 0;
  deferred_ = 0;
  for (UiTexture& t : retired_) release_texture(t);
  retired_.clear();
}

TextSprite UiTextAtlas::sprite_of(const Entry& e) const {
  const auto s = static_cast<float>(page_size_);
  return {pages_[e.page].texture.id, {e.x / s, e.y / s, e.width / s, e.height / s}, e.width, e.height, e.split_word};
}

bool UiTextAtlas::allocate(Page& page, int w, int h, int& x, int& y) const {
  if (w > page_size_ || h > page_size_) return false;
  for (Shelf& shelf : page.shelves) {
    // A shelf much taller than the text would waste most of its height.
    if (h <= shelf.height && shelf.height <= h + h / 2 + 8 && shelf.x + w <= page_size_) {
      x = shelf.x;
      y = shelf.y;
      shelf.x += w;
      return true;
    }
  }
  const int height = std::min(page_size_ - page.next_y, (h + 7) / 8 * 8);
  if (height < h) return false;
  page.shelves.push_back({page.next_y, height, w});
  x = 0;
  y = page.next_y;
  page.next_y += height;
  return true;
}

int UiTextAtlas::page_with_room(int w, int h, int& x, int& y) {
  for (size_t i = pages_.size(); i-- > 0;) {
    if (allocate(pages_[i], w, h, x, y)) return static_cast<int>(i);
  }
  if (add_page()) {
    if (allocate(pages_.back(), w, h, x, y)) return static_cast<int>(pages_.size()) - 1;
    return -1;
  }
  // Full: empty the page used longest ago, unless the frame being drawn uses it.
  auto oldest = std::min_element(pages_.begin(), pages_.end(),
                                 [](const Page& a, const Page& b) { return a.last_used < b.last_used; });
  if (oldest->last_used >= frame_) return -1;
  for (const std::string& key : oldest->keys) entries_.erase(key);
  oldest->keys.clear();
  oldest->shelves.clear();
  oldest->next_y = 0;
  if (allocate(*oldest, w, h, x, y)) return static_cast<int>(oldest - pages_.begin());
  return -1;
}

bool UiTextAtlas::add_page() {
  if (static_cast<int>(pages_.size()) >= max_pages_) return false;
  if (pages_.empty()) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size > 0) page_size_ = std::min(page_size_, static_cast<int>(max_size));
  }
  Page page;
  glGenTextures(1, &page.texture.id);
  glBindTexture(GL_TEXTURE_2D, page.texture.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page_size_, page_size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  page.texture.width = page.texture.height = page_size_;
  pages_.push_back(std::move(page));
  return true;
}

void UiTextAtlas::prepare() {
  if (pages_.empty()) add_page();
  // The first text loads the font configuration and opens the default font.
  rasteriser_.render("0", TextLayoutStyle{});
}

TextSprite UiTextAtlas::get(const std::string& text, const TextLayoutStyle& style) {
  const std::string key = key_of(text, style);
  if (auto it = entries_.find(key); it != entries_.end()) {
    pages_[it->second.page].last_used = frame_;
    return sprite_of(it->second);
  }
  if (const Loose* l = loose_.find(key)) {
    return {l->texture.id, {0, 0, 1, 1}, l->texture.width, l->texture.height, l->split_word};
  }

  if (rasterised_ > 0 && raster_spent_ >= raster_budget_) {
    ++deferred_;
    return {};
  }
  const auto raster_began = std::chrono::steady_clock::now();
  ++rasterised_;
  const TextRaster raster = rasteriser_.render(text, style);
  raster_spent_ += std::chrono::steady_clock::now() - raster_began;
  const RgbaImage& img = raster.image;
  if (img.empty()) return {};
  const int w = img.width + 2 * k_padding, h = img.height + 2 * k_padding;
  int x = 0, y = 0;
  const int page = (w <= page_size_ / 2 && h <= page_size_ / 2) ? page_with_room(w, h, x, y) : -1;
  if (page < 0) {
    const UiTexture t = upload_texture(img, false);
    if (!t.id) return {};
    loose_.insert(key, Loose{t, raster.split_word}, 1);
    return {t.id, {0, 0, 1, 1}, t.width, t.height, raster.split_word};
  }

  // White with a transparent border, rows bottom first like every UI texture.
  std::vector<uint8_t> block(static_cast<size_t>(w) * h * 4, 255);
  for (size_t i = 3; i < block.size(); i += 4) block[i] = 0;
  for (int row = 0; row < img.height; ++row) {
    const uint8_t* src = &img.pixels[static_cast<size_t>(img.height - 1 - row) * img.width * 4];
    uint8_t* dst = &block[(static_cast<size_t>(row + k_padding) * w + k_padding) * 4];
    std::copy(src, src + static_cast<size_t>(img.width) * 4, dst);
  }
  Page& p = pages_[page];
  glBindTexture(GL_TEXTURE_2D, p.texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
  p.last_used = frame_;
  p.keys.push_back(key);
  const Entry e{page, x + k_padding, y + k_padding, img.width, img.height, raster.split_word};
  entries_[key] = e;
  return sprite_of(e);
}

}  // namespace ih
