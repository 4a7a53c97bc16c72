#include "platform/sdl/ui/ui_renderer.h"

#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "platform/sdl/ui/bidi_text.h"
#include "platform/sdl/ui/gl_state_guard.h"
#include "platform/sdl/ui/ui_batcher.h"
#include "platform/sdl/ui/ui_geometry.h"
#include "platform/sdl/ui/ui_text_atlas.h"
#include "platform/sdl/ui/ui_texture_cache.h"

namespace ih {

namespace {
bool reads_right_to_left(const std::string& text) {
  for (unsigned char c : text) {
    // Only text with letters from Hebrew up can read right to left.
    if (c >= 0xD6) {
      const std::u32string decoded = BidiText::decode_utf8(text);
      return BidiText::paragraph_direction(decoded.substr(0, decoded.find(U'\n'))) == TextDirection::RightToLeft;
    }
  }
  return false;
}

TextAnchor mirrored(TextAnchor anchor) {
  switch (horizontal_align(anchor)) {
    case HorizontalAlign::Left: return static_cast<TextAnchor>(static_cast<int>(anchor) + 2);
    case HorizontalAlign::Right: return static_cast<TextAnchor>(static_cast<int>(anchor) - 2);
    case HorizontalAlign::Center: break;
  }
  return anchor;
}
}  // namespace

namespace {
bool drawable(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
         r.width != 0 && r.height != 0;
}

/// The same rectangle with a positive size (a mirrored element keeps its place).
Rect positive(const Rect& r) {
  Rect p = r;
  if (p.width < 0) p.x += p.width, p.width = -p.width;
  if (p.height < 0) p.y += p.height, p.height = -p.height;
  return p;
}
}  // namespace

struct UiRenderer::Impl {
  UiBatcher batcher;
  UiTextureCache textures;
  UiTextAtlas texts;
  bool ready = false;

  /// How the shader draws a shape sprite stretched like a picture over its rect.
  static UiShape shape_of(const Sprite& sprite) {
    UiShape shape;
    shape.box = glm::max(sprite.native_size, Vec2(1e-3f));
    switch (sprite.shape) {
      case SpriteShape::RoundedRect:
        shape.kind = UiShapeKind::RoundedRect;
        shape.corner_radius = std::clamp(sprite.corner_radius, 0.0f, 0.5f) * std::min(shape.box.x, shape.box.y);
        break;
      case SpriteShape::Circle:
        shape.kind = UiShapeKind::Circle;
        break;
      case SpriteShape::Arc:
        shape.kind = UiShapeKind::Arc;
        shape.arc_degrees = std::clamp(sprite.arc_degrees, 0.0f, 360.0f);
        shape.thickness = std::clamp(sprite.thickness, 0.0f, 1.0f);
        break;
      case SpriteShape::Rect:
      case SpriteShape::Texture:
        shape.kind = UiShapeKind::Solid;
        break;
    }
    return shape;
  }

  void draw_image(const Image& image, const UiDrawItem& item) {
    const Rect rect = image.drawn_rect(item.screen_rect, image.rect_transform().pivot);
    const Sprite* sprite = image.sprite.get();
    const Color& color = item.color;
    // A picture that failed to load keeps its plain colour, so the layout still shows.
    GLuint texture = 0;
    if (sprite && sprite->shape == SpriteShape::Texture) texture = textures.picture(sprite->path).id;
    UiShape shape = sprite ? shape_of(*sprite) : UiShape{};
    if (image.type == ImageType::Sliced && sprite && sprite->shape == SpriteShape::RoundedRect) {
      // Laid out in the rect's own pixels: the corners keep their native radius (in canvas
      // units, scaled) however the rect stretches.
      const Rect r = positive(rect);
      shape.box = r.size();
      shape.corner_radius = std::min(std::clamp(sprite->corner_radius, 0.0f, 0.5f) *
                                         std::min(sprite->native_size.x, sprite->native_size.y) * item.scale_factor,
                                     0.5f * std::min(r.width, r.height));
    }

    // A turned image turns about its pivot.
    const Vec2 pivot = item.screen_rect.min() + item.screen_rect.size() * image.rect_transform().pivot;
    auto draw_fan = [&](std::vector<UiVertex> points) {
      if (item.turn_degrees != 0.0f) points = turned(std::move(points), pivot, item.turn_degrees);
      if (texture) {
        batcher.fan(texture, false, points, color);
      } else {
        batcher.fan(shape, points, color);
      }
    };
    auto draw_quad = [&](const Rect& r, const Rect& uv) {
      if (item.turn_degrees != 0.0f) {
        draw_fan(quad_corners(r, uv));
      } else if (texture) {
        batcher.quad(texture, false, r, uv, color);
      } else {
        batcher.quad(shape, r, uv, color);
      }
    };
    if (image.type == ImageType::Filled) {
      if (image.fill_method() == FillMethod::Radial360) {
        draw_fan(with_uvs(radial_fill_polygon(rect, image.radial_fill()), rect));
      } else {
        const UvQuad q = linear_fill_quad(rect, image.filled_rect(rect));
        if (q.rect.width != 0 && q.rect.height != 0) draw_quad(q.rect, q.uv);
      }
      return;
    }
    // Simple; and Sliced, which only rounded rects carry borders for, so picture files
    // (which have none) draw whole.
    draw_quad(rect, {0, 0, 1, 1});
  }

  void draw_raw_image(const RawImage& raw, const UiDrawItem& item) {
    const GLuint texture = raw.picture          ? textures.held(raw.picture).id
                           : raw.texture.empty() ? 0
                                                 : textures.named(raw.texture).id;
    if (texture) {
      batcher.quad(texture, true, item.screen_rect, raw.uv_rect, item.color);
    } else {
      batcher.quad(UiShape{}, item.screen_rect, {0, 0, 1, 1}, item.color);
    }
  }

  /// Draws a text's picture in `area` (screen pixels); `scale` is the element's own
  /// scale, which stretches the picture rather than rasterising it again.
  void draw_sprite(const TextSprite& sprite, const Rect& area, Vec2 scale, TextAnchor anchor, const Color& color) {
    if (!sprite.texture) return;
    const Vec2 size{sprite.width * scale.x, sprite.height * scale.y};
    batcher.quad(sprite.texture, false, anchored_box(area, size, anchor), sprite.uv, color);
  }

  /// The text's picture at its size, or laid out again smaller when it would run past its
  /// rectangle or break a word (a translation longer than the words the layout was made for).
  TextSprite fitted(const std::string& text, TextLayoutStyle style, const Rect& area, Vec2 scale) {
    constexpr float k_width_slack = 1.02f, k_height_slack = 1.15f, k_smallest = 0.45f;
    TextSprite sprite = texts.get(text, style);
    if (area.width < 1 || area.height < 1) return sprite;
    const int smallest = std::max(1, static_cast<int>(style.pixel_size * k_smallest));
    for (int tries = 0; tries < 10 && sprite.texture; ++tries) {
      const float wide = sprite.width * scale.x / area.width / k_width_slack;
      const float tall = sprite.height * scale.y / area.height / k_height_slack;
      if (wide <= 1 && tall <= 1 && !sprite.split_word) break;
      const int smaller =
          std::max(smallest, static_cast<int>(std::floor(style.pixel_size * std::min(0.92f, 1 / std::max(wide, tall)))));
      if (smaller >= style.pixel_size) break;
      style.pixel_size = smaller;
      sprite = texts.get(text, style);
    }
    return sprite;
  }

  void draw_text(const Text& text, const UiDrawItem& item) {
    if (text.text.empty()) return;
    // The block stays where the layout puts it; inside it, the lines of a text that reads
    // right to left start at the right.
    const TextAnchor line_anchor = reads_right_to_left(text.text) ? mirrored(text.alignment) : text.alignment;
    const Vec2 s = glm::abs(text.rect_transform().frame_in_canvas().scale);
    if (s.x < 1e-4f || s.y < 1e-4f) return;
    const Rect area = positive(item.screen_rect);
    TextLayoutStyle style;
    style.font = text.font.empty() ? std::string(k_default_font) : text.font;
    style.pixel_size = std::max(1, static_cast<int>(std::lround(text.font_size * item.scale_factor)));
    style.style = text.font_style;
    // Whole pixels, so a rect a fraction wider does not lay the text out again.
    style.wrap_width = text.wrap ? std::max(1.0f, std::round(area.width / s.x)) : 0.0f;
    style.line_spacing = text.line_spacing;
    style.align = horizontal_align(line_anchor);
    draw_sprite(fitted(text.text, style, area, s), area, s, text.alignment, item.color);
  }

  void draw_label(const GuiLabel& label, int screen_height) {
    if (label.text.empty()) return;
    const Rect area = positive(top_left_to_screen(label.rect, static_cast<float>(screen_height)));
    if (label.background.a > 0.0f) {
      UiShape panel;
      panel.kind = UiShapeKind::RoundedRect;
      panel.box = area.size();
      panel.corner_radius = 0.25f * std::min(area.width, area.height);
      batcher.quad(panel, area, {0, 0, 1, 1}, label.background);
    }
    // Lines of a right-to-left text start at the right; a translation longer than the panel
    // was made for is drawn smaller, as a label's is.
    const TextAnchor line_anchor = reads_right_to_left(label.text) ? mirrored(label.alignment) : label.alignment;
    TextLayoutStyle style;
    style.pixel_size = std::max(1, label.font_size);
    style.wrap_width = std::max(1.0f, std::round(area.width));
    style.align = horizontal_align(line_anchor);
    draw_sprite(fitted(label.text, style, area, {1, 1}), area, {1, 1}, label.alignment, label.color);
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}

UiRenderer::~UiRenderer() = default;

bool UiRenderer::init(std::string& error) {
  if (impl_->ready) return true;
  if (!impl_->batcher.init(error)) return false;
  // PNG and JPEG decoders load on first use anyway; asking now reports a missing one early.
  const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
  if ((IMG_Init(wanted) & wanted) != wanted) Log::warning(std::string("SDL2_image decoders missing: ") + IMG_GetError());
  impl_->texts.prepare();
  impl_->ready = true;
  return true;
}

void UiRenderer::draw(Engine& engine, int drawable_width, int drawable_height,
                      std::chrono::duration<double> text_budget) {
  if (!impl_->ready || drawable_width <= 0 || drawable_height <= 0) return;
  const Vec2 screen{static_cast<float>(drawable_width), static_cast<float>(drawable_height)};
  // Canvases lay out at the window's size: a canvas seen at another size (new, or the
  // window was resized) is resized and the list built again, which is rare, so a frame
  // costs one walk of the world.
  std::vector<UiDrawItem> items = UiDrawList::build(engine);
  bool resized = false;
  for (const UiDrawItem& item : items) {
    if (item.root_canvas && item.root_canvas->screen_size != screen) {
      item.root_canvas->screen_size = screen;
      resized = true;
    }
  }
  if (resized) items = UiDrawList::build(engine);
  const std::vector<GuiLabel>& labels = Gui::labels(engine);
  if (items.empty() && labels.empty()) return;

  GlStateGuard guard;
  glViewport(0, 0, drawable_width, drawable_height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  Impl& d = *impl_;
  d.texts.begin_frame(text_budget);
  d.batcher.begin(drawable_width, drawable_height);
  for (const UiDrawItem& item : items) {
    if (item.color.a <= 0.0f || !drawable(item.screen_rect)) continue;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      d.draw_image(*image, item);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
      d.draw_raw_image(*raw, item);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      d.draw_text(*text, item);
    }
  }
  // The immediate-mode labels go over every canvas.
  for (const GuiLabel& label : labels) d.draw_label(label, drawable_height);
  d.batcher.flush();
}

}  // namespace ih
