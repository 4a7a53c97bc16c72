#pragma once
// UiTextAtlas: the rasterised texts of the UI, packed into a few large texture pages so
// texts (and the shapes drawn beside them) share one texture and one draw call. Each
// distinct string, font, pixel size and layout is rasterised once. When the pages are
// full, the page used longest ago is emptied and refilled, so a text that changes every
// frame (a counter, a timer) keeps memory bounded; a page used in the current frame is
// never overwritten before that frame is drawn. Texts too big for a page, or arriving
// while every page is busy, get textures of their own from a small LRU cache. A frame may
// cap the time it spends rasterising: texts past the cap wait for the next frame, so a
// screen full of new texts fills in over a few frames instead of stalling one.
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/ui/lru_cache.h"
#include "platform/sdl/ui/text_rasteriser.h"
#include "platform/sdl/ui/ui_texture.h"

namespace ih {

/// Where a rasterised text lies: its texture, uv rectangle and size in pixels.
struct TextSprite {
  GLuint texture = 0;  // 0: the text draws nothing
  Rect uv{0, 0, 1, 1};
  int width = 0;
  int height = 0;
  /// The layout broke a word between letters to fit the wrap width.
  bool split_word = false;
};

class UiTextAtlas {
 public:
  static constexpr int k_page_size = 2048;
  static constexpr int k_max_pages = 4;
  static constexpr size_t k_max_loose = 32;

  explicit UiTextAtlas(int page_size = k_page_size, int max_pages = k_max_pages, size_t max_loose = k_max_loose);
  /// Needs the GL context of its textures to be current.
  ~UiTextAtlas();
  UiTextAtlas(const UiTextAtlas&) = delete;
  UiTextAtlas& operator=(const UiTextAtlas&) = delete;

  /// Makes the first page and loads the fonts' set-up, which would otherwise fall on the
  /// first frame with a text (a software renderer takes about 10 ms for a page).
  void prepare();
  /// Marks the start of a frame: pages used before it may be recycled from now on. New texts
  /// are rasterised until `raster_budget` has gone on them (at least one a frame).
  void begin_frame(std::chrono::duration<double> raster_budget = std::chrono::duration<double>::max());
  /// The text's picture, rasterised on first use; empty (drawn next frame) past the budget.
  TextSprite get(const std::string& text, const TextLayoutStyle& style);
  /// New texts left for a later frame since begin_frame.
  int deferred() const { return deferred_; }

  int page_count() const { return static_cast<int>(pages_.size()); }
  /// Texts held in pages, and in textures of their own.
  size_t packed_count() const { return entries_.size(); }
  size_t loose_count() const { return loose_.size(); }
  TextRasteriser& rasteriser() { return rasteriser_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    UiTexture texture;
    std::vector<Shelf> shelves;
    int next_y = 0;
    uint64_t last_used = 0;
    std::vector<std::string> keys;
  };
  struct Entry {
    int page;
    int x, y;  // inner corner (past the padding), texels from the bottom left
    int width, height;
    bool split_word;
  };
  struct Loose {
    UiTexture texture;
    bool split_word;
  };

  TextSprite sprite_of(const Entry& e) const;
  /// Room for w × h texels in a page; false when it is full.
  bool allocate(Page& page, int w, int h, int& x, int& y) const;
  /// A page with room for w × h texels (new or recycled), or -1.
  int page_with_room(int w, int h, int& x, int& y);
  /// Adds an empty page; false when there are as many as allowed.
  bool add_page();

  TextRasteriser rasteriser_;  // first, so the fonts outlive every texture
  int page_size_;
  int max_pages_;
  uint64_t frame_ = 1;
  std::chrono::duration<double> raster_budget_ = std::chrono::duration<double>::max();
  std::chrono::duration<double> raster_spent_{0};
  int rasterised_ = 0;  // this frame
  int deferred_ = 0;
  std::vector<Page> pages_;
  std::unordered_map<std::string, Entry> entries_;
  /// Dropped loose textures wait here until the next frame: draws queued this frame may
  /// still use them.
  std::vector<UiTexture> retired_;
  LruCache<std::string, Loose> loose_;
};

}  // namespace ih
