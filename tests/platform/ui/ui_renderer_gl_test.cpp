// Draws UI into an offscreen framebuffer and reads the pixels back. Needs an OpenGL 3.3
// context: SDL's offscreen video driver with Mesa (no display at all), else a hidden window
// when a display exists (xvfb-run); without either the tests skip and say why (and fail on CI).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "platform/sdl/ui/procedural_texture.h"
#include "platform/sdl/ui/ui_renderer.h"
#include "platform/sdl/ui/ui_text_atlas.h"
#include "tests/platform/render/gl_required.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ih::test {
namespace {

constexpr int k_width = 320;
constexpr int k_height = 240;
constexpr uint8_t k_background = 26;  // 0.1 grey

struct Pixel {
  int r, g, b;
};

struct GlContext {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string skip_reason;

  bool try_driver(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      skip_reason += std::string(driver ? driver : "default") + " video: " + SDL_GetError() + "; ";
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("ui test", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    if (context && epoxy_gl_version() >= 33) return true;
    skip_reason += std::string(driver ? driver : "default") + " GL 3.3: " + SDL_GetError() + "; ";
    close();
    return false;
  }

  void close() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

GlContext* g_gl = nullptr;

class UiRendererGl : public UiFixture {
 public:
  static void SetUpTestSuite() {
    // Software rendering: the same pixels on every machine, no GPU needed.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    g_gl = new GlContext;
    if (!g_gl->try_driver("offscreen") && std::getenv("DISPLAY")) g_gl->try_driver(nullptr);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  static void TearDownTestSuite() {
    if (g_gl) g_gl->close();
    delete g_gl;
    g_gl = nullptr;
  }

 protected:
  void SetUp() override {
    if (!g_gl || !g_gl->context) IH_SKIP_WITHOUT_GL("no OpenGL 3.3 context: " << g_gl->skip_reason);
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, k_width, k_height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    renderer_ = std::make_unique<UiRenderer>();
    std::string error;
    ASSERT_TRUE(renderer_->init(error)) << error;
    canvas->scale_mode = CanvasScaleMode::ConstantPixelSize;  // canvas units are pixels
  }

  void TearDown() override {
    renderer_.reset();
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
  }

  /// Clears to the background, draws the UI and reads the frame back.
  void draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, k_width, k_height);
    glClearColor(k_background / 255.0f, k_background / 255.0f, k_background / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->draw(engine, k_width, k_height);
    pixels_.assign(static_cast<size_t>(k_width) * k_height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, k_width, k_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  /// Pixel in UI screen coordinates (origin bottom left).
  Pixel at(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * k_width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  bool is_background(int x, int y) const {
    const Pixel p = at(x, y);
    return std::abs(p.r - k_background) <= 2 && std::abs(p.g - k_background) <= 2 && std::abs(p.b - k_background) <= 2;
  }
  /// Pixels of a screen rect brighter than the background (text ink on it).
  int ink(const Rect& r, Vec2* centroid = nullptr) const {
    int n = 0;
    Vec2 sum{0, 0};
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y_max()); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x_max()); ++x) {
        if (x < 0 || y < 0 || x >= k_width || y >= k_height) continue;
        if (at(x, y).g > 128) {
          ++n;
          sum += Vec2(x, y);
        }
      }
    }
    if (centroid && n) *centroid = sum / static_cast<float>(n);
    return n;
  }
  /// Rows of a rect holding ink: the drawn height of a text.
  int ink_rows(const Rect& r) const {
    int rows = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y_max()); ++y) rows += ink({r.x, float(y), r.width, 1}) > 0;
    return rows;
  }

  Text& text(const std::string& name, Rect r, const std::string& s, int size = 24) {
    Text& t = element(*canvas_object, name, r).add_component<Text>();
    t.text = s;
    t.font_size = size;
    t.color = Color::white();
    return t;
  }

  void expect_near(Pixel p, Pixel expected, int tolerance = 3) const {
    EXPECT_NEAR(p.r, expected.r, tolerance);
    EXPECT_NEAR(p.g, expected.g, tolerance);
    EXPECT_NEAR(p.b, expected.b, tolerance);
  }

  std::filesystem::path temp_dir() const {
    auto dir = std::filesystem::temp_directory_path() /
               ("ih_ui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
  }

  int log_lines_with(std::string_view needle) {
    int n = 0;
    for (const LogLine& l : engine.log().lines()) n += l.text.find(needle) != std::string::npos;
    return n;
  }

  std::unique_ptr<UiRenderer> renderer_;
  GLuint fbo_ = 0, colour_ = 0;
  std::vector<uint8_t> pixels_;
};

TEST_F(UiRendererGl, PanelRadialFillAndTextReachTheFramebuffer) {
  Image& panel = image(*canvas_object, "Panel", {10, 10, 100, 80});
  panel.color = {0.2f, 0.6f, 0.9f, 1};
  // Three quarters clockwise from the top: only the top-left quadrant stays empty.
  Image& pie = image(*canvas_object, "Pie", {150, 20, 80, 80});
  pie.color = Color::red();
  pie.type = ImageType::Filled;
  pie.set_fill_method(FillMethod::Radial360);
  pie.set_fill_origin(static_cast<int>(Origin360::Top));
  pie.set_fill_amount(0.75f);
  text("Label", {10, 150, 200, 60}, "Hello");
  draw();

  expect_near(at(60, 50), {51, 153, 230});
  EXPECT_TRUE(is_background(5, 5));
  expect_near(at(150 + 60, 20 + 60), {255, 0, 0});  // top right
  expect_near(at(150 + 20, 20 + 20), {255, 0, 0});  // bottom left
  expect_near(at(150 + 60, 20 + 20), {255, 0, 0});  // bottom right
  EXPECT_TRUE(is_background(150 + 20, 20 + 60));    // top left: unfilled
  EXPECT_GT(ink({10, 150, 200, 60}), 60);
  EXPECT_EQ(ink({220, 150, 100, 60}), 0);
}

TEST_F(UiRendererGl, TextLandsAtItsAnchorWithinTheRect) {
  const Rect r{20, 20, 280, 200};
  Text& t = text("Label", r, "Go", 32);
  struct Case {
    TextAnchor anchor;
    Vec2 expected;  // normalised within the rect, roughly
  };
  for (const Case c : {Case{TextAnchor::UpperLeft, {0.05f, 0.9f}}, Case{TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                       Case{TextAnchor::LowerRight, {0.95f, 0.1f}}}) {
    t.alignment = c.anchor;
    draw();
    Vec2 centroid{0, 0};
    ASSERT_GT(ink(r, &centroid), 50);
    const Vec2 n = r.normalized_of(centroid);
    EXPECT_NEAR(n.x, c.expected.x, 0.08f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(n.y, c.expected.y, 0.1f) << static_cast<int>(c.anchor);
  }
}

TEST_F(UiRendererGl, CanvasScaleSizesRectsAndGlyphs) {
  Text& t = text("Label", {0, 120, 320, 120}, "H", 60);
  t.alignment = TextAnchor::LowerLeft;
  image(*canvas_object, "Panel", {100, 20, 100, 40}).color = Color::white();
  draw();
  const int full_height = ink_rows({0, 120, 320, 120});

  // A 640x480 layout on a 320x240 screen: everything at half size.
  canvas->scale_mode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->reference_resolution = {640, 480};
  draw();
  EXPECT_NEAR(ink_rows({0, 60, 320, 60}), full_height / 2.0, 2.5);
  EXPECT_FALSE(is_background(52, 12));
  EXPECT_FALSE(is_background(98, 28));
  EXPECT_TRUE(is_background(48, 12));
  EXPECT_TRUE(is_background(102, 32));
}

TEST_F(UiRendererGl, ButtonTintsShowThroughTheDrawnColour) {
  Object& o = element(*canvas_object, "Button", {0, 0, 100, 100});
  o.add_component<Image>().color = Color::white();
  Button& button = o.add_component<Button>();
  draw();
  expect_near(at(50, 50), {255, 255, 255});

  events->process(0, {50, 50}, PointerPhase::Down);
  draw();
  expect_near(at(50, 50), {199, 199, 199});  // pressed 0.78
  events->process(0, {50, 50}, PointerPhase::Up);

  button.set_interactable(false);
  draw();
  // Disabled: 0.78 grey at half alpha over the background.
  const int expected = static_cast<int>(0.78f * 255 * 0.5f + k_background * 0.5f + 0.5f);
  expect_near(at(50, 50), {expected, expected, expected});
}

TEST_F(UiRendererGl, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  Object& top_canvas = root_canvas("Overlay", 5);
  top_canvas.get_component<Canvas>()->scale_mode = CanvasScaleMode::ConstantPixelSize;
  image(top_canvas, "Overlay", {80, 0, 40, 100}).color = {0, 0, 1, 1};
  image(*canvas_object, "Back", {0, 0, 100, 100}).color = Color::red();
  image(*canvas_object, "Front", {50, 0, 100, 100}).color = {0, 1, 0, 1};
  draw();
  expect_near(at(25, 50), {255, 0, 0});
  expect_near(at(60, 50), {0, 255, 0});
  expect_near(at(90, 50), {0, 0, 255});

  canvas_object->transform().find("Back")->set_as_last_sibling();
  draw();
  expect_near(at(60, 50), {255, 0, 0});
}

TEST_F(UiRendererGl, HorizontalFillAndPreserveAspect) {
  Image& bar = image(*canvas_object, "Bar", {0, 0, 200, 20});
  bar.type = ImageType::Filled;
  bar.set_fill_method(FillMethod::Horizontal);
  bar.set_fill_origin(static_cast<int>(OriginHorizontal::Right));
  bar.set_fill_amount(0.25f);
  // A square sprite in a wide rect: letterboxed to the square around the pivot (the middle).
  Image& icon = image(*canvas_object, "Icon", {0, 100, 200, 100});
  icon.rect_transform().pivot = {0.5f, 0.5f};
  icon.rect_transform().anchored_position = {100, 150};
  icon.sprite = Sprite::make_shape(SpriteShape::Rect, {50, 50});
  icon.preserve_aspect = true;
  draw();
  EXPECT_TRUE(is_background(140, 10));
  EXPECT_FALSE(is_background(160, 10));
  EXPECT_FALSE(is_background(195, 10));
  EXPECT_TRUE(is_background(45, 150));
  EXPECT_FALSE(is_background(55, 150));
  EXPECT_FALSE(is_background(145, 150));
  EXPECT_TRUE(is_background(155, 150));
}

TEST_F(UiRendererGl, ATurnedImageIsDrawnTurnedAboutItsPivotWithItsParentsTurn) {
  // Two thin upright bars, 8 by 120, centred on their pivots at x 80 and x 240.
  const auto bar = [&](Object& parent, const char* name, float centre_x) -> Image& {
    Image& i = image(parent, name, {0, 0, 8, 120});
    i.rect_transform().pivot = {0.5f, 0.5f};
    i.rect_transform().anchored_position = {centre_x, 120};
    return i;
  };
  // The first turned 45 degrees clockwise by itself: it leans from bottom left to top right.
  bar(*canvas_object, "Own", 80).transform().set_local_euler_angles({0, 0, -45});
  // The second upright in a holder turned 90 degrees: it lies across.
  Object& holder = element(*canvas_object, "Holder", {0, 0, 0, 0});
  holder.transform().set_local_euler_angles({0, 0, 90});
  bar(holder, "Inherited", 240);
  draw();
  EXPECT_FALSE(is_background(80 + 35, 120 + 35)) << "along the leaning bar";
  EXPECT_FALSE(is_background(80 - 35, 120 - 35));
  EXPECT_TRUE(is_background(80, 120 + 45)) << "no longer upright";
  EXPECT_TRUE(is_background(80 - 35, 120 + 35)) << "leaning the other way";
  EXPECT_FALSE(is_background(240 + 50, 120));
  EXPECT_FALSE(is_background(240 - 50, 120));
  EXPECT_TRUE(is_background(240, 120 + 40));
}

TEST_F(UiRendererGl, SlicedRoundedRectKeepsRoundCornersWhereSimpleStretchesThem) {
  SpriteRef pill = Sprite::make_shape(SpriteShape::RoundedRect, {100, 100});
  const_cast<Sprite&>(*pill).corner_radius = 0.5f;
  Image& img = image(*canvas_object, "Pill", {0, 0, 300, 100});
  img.sprite = pill;
  img.type = ImageType::Sliced;
  draw();
  EXPECT_FALSE(is_background(150, 50));
  EXPECT_FALSE(is_background(60, 5));  // straight edge past the 50 px corner
  EXPECT_TRUE(is_background(5, 5));
  EXPECT_TRUE(is_background(294, 94));

  img.type = ImageType::Simple;  // a circle stretched into an ellipse
  draw();
  EXPECT_TRUE(is_background(60, 5));
  EXPECT_FALSE(is_background(150, 50));
}

TEST_F(UiRendererGl, RawImageUvRectScrollsAndTilesTheTexture) {
  RawImage& raw = element(*canvas_object, "Scroll", {0, 0, 64, 64}).add_component<RawImage>();
  raw.texture = "checker";
  const RgbaImage checker = procedural_texture("checker");
  // Texel shown at a screen pixel for a uv rect: rows are stored bottom first.
  auto texel = [&](int x, int y, Rect uv) {
    const float u = uv.x + (x + 0.5f) / 64 * uv.width, v = uv.y + (y + 0.5f) / 64 * uv.height;
    const int tx = (static_cast<int>(std::floor(u * 64)) % 64 + 64) % 64;
    const int ty = (static_cast<int>(std::floor(v * 64)) % 64 + 64) % 64;
    return static_cast<int>(checker.pixels[(static_cast<size_t>(63 - ty) * 64 + tx) * 4]);
  };
  for (const Rect uv : {Rect{0, 0, 1, 1}, Rect{0.125f, 0, 1, 1}, Rect{1.125f, -2, 1, 1}, Rect{0, 0, 2, 2}}) {
    raw.uv_rect = uv;
    draw();
    // Cell centres, away from the edges where filtering blends two cells.
    for (const Vec2 p : {Vec2(2, 2), Vec2(6, 2), Vec2(2, 6), Vec2(20, 44), Vec2(60, 60)}) {
      EXPECT_NEAR(at(int(p.x), int(p.y)).r, texel(int(p.x), int(p.y), uv), 3)
          << "uv " << uv.x << "," << uv.y << " at " << p.x << "," << p.y;
    }
  }
  // The shift really moves the picture: one cell over swaps light and dark.
  EXPECT_NE(texel(2, 2, {0, 0, 1, 1}), texel(2, 2, {0.125f, 0, 1, 1}));
}

TEST_F(UiRendererGl, PngSpritesLoadAndBadPicturesDrawInTheirPlainColourOnce) {
  const auto dir = temp_dir();
  // Top half red, bottom half blue.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_Rect top{0, 0, 8, 4}, bottom{0, 4, 8, 4};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  const std::string png = (dir / "flag.png").string();
  ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  { std::ofstream(dir / "broken.png", std::ios::binary) << "\x89PNG not really a picture"; }
  {
    // A valid header claiming 10000x10000: refused before any decoding.
    std::ofstream f(dir / "huge.png", std::ios::binary);
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0, 0, 0x27, 0x10, 0, 0, 0x27, 0x10};
    f.write(reinterpret_cast<const char*>(header), sizeof header);
  }

  image(*canvas_object, "Flag", {0, 0, 64, 64}).sprite = Sprite::from_file(png, {64, 64});
  Image& broken = image(*canvas_object, "Broken", {100, 0, 64, 64});
  broken.sprite = Sprite::from_file((dir / "broken.png").string(), {64, 64});
  broken.color = {0, 1, 0, 1};
  Image& huge = image(*canvas_object, "Huge", {200, 0, 64, 64});
  huge.sprite = Sprite::from_file((dir / "huge.png").string(), {64, 64});
  draw();
  draw();

  expect_near(at(32, 48), {255, 0, 0});
  expect_near(at(32, 16), {0, 0, 255});
  expect_near(at(132, 32), {0, 255, 0});  // its plain colour
  expect_near(at(232, 32), {255, 255, 255});
  EXPECT_EQ(log_lines_with("broken.png"), 1);
  EXPECT_EQ(log_lines_with("larger than 4096"), 1);
  std::filesystem::remove_all(dir);
}

TEST_F(UiRendererGl, GuiLabelsUseATopLeftOriginAndDrawOverCanvases) {
  image(*canvas_object, "Cover", {0, 0, 320, 240}).color = Color::black();
  Gui::label(engine, {10, 10, 200, 40}, "~60 fps");
  draw();
  EXPECT_GT(ink({10, k_height - 50.0f, 200, 40}), 30);
  EXPECT_EQ(ink({10, 10, 200, 40}), 0);
}

TEST_F(UiRendererGl, AGuiLabelsBackgroundFillsItsRectUnderItsAlignedText) {
  GuiLabel notice;
  notice.rect = {60, 10, 200, 30};
  notice.text = "SAVE";
  notice.font_size = 16;
  notice.background = {0.6f, 0.1f, 0.1f, 1.0f};
  notice.alignment = TextAnchor::MiddleCenter;
  Gui::label(engine, notice);
  draw();
  const float bottom = k_height - 40.0f;  // the rect's lower edge, from the screen's bottom
  expect_near(at(70, static_cast<int>(bottom) + 15), {153, 25, 25});
  expect_near(at(250, static_cast<int>(bottom) + 15), {153, 25, 25});
  EXPECT_TRUE(is_background(55, static_cast<int>(bottom) + 15));
  EXPECT_TRUE(is_background(160, static_cast<int>(bottom) - 5));
  Vec2 centroid{0, 0};
  EXPECT_GT(ink({60, bottom, 200, 30}, &centroid), 20);
  EXPECT_NEAR(centroid.x, 160, 6) << "centred, not at the left";
  EXPECT_NEAR(centroid.y, bottom + 15, 5);
}

TEST_F(UiRendererGl, ArabicTextDrawsInk) {
  text("Arabic", {10, 100, 300, 60}, "\u0645\u0631\u062d\u0628\u0627", 32).alignment = TextAnchor::MiddleRight;
  draw();
  Vec2 centroid{0, 0};
  EXPECT_GT(ink({10, 100, 300, 60}, &centroid), 60);
  EXPECT_GT(centroid.x, 200);
}

TEST_F(UiRendererGl, ATextTooLongForItsPlaceIsDrawnSmallerInsideIt) {
  // A long word in a narrow button, a sentence that wraps past a one-line label, and one that fits.
  const struct {
    const char* text;
    Rect rect;
    bool wrap;
  } cases[] = {{"VERBESSERUNGEN", {20, 185, 110, 40}, true},
               {"Gewinne sie, um M\u00fcnzen zu verdienen", {20, 110, 150, 50}, true},
               {"FEUER FREI", {20, 30, 120, 30}, false}};
  for (const auto& c : cases) text(c.text, c.rect, c.text, 28).wrap = c.wrap;
  text("Fits", {200, 185, 100, 40}, "OK", 28);
  draw();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Rect around{c.rect.x - 20, c.rect.y - 20, c.rect.width + 40, c.rect.height + 40};
    const int inside = ink({c.rect.x - 1, c.rect.y - 3, c.rect.width + 2, c.rect.height + 6});
    EXPECT_GT(inside, 30);
    EXPECT_EQ(ink(around), inside) << "nothing runs past the rectangle";
  }
  EXPECT_GE(ink_rows({200, 185, 100, 40}), 18) << "a text that fits keeps its size";
}

TEST_F(UiRendererGl, LeavesTheGlStateAsItFoundIt) {
  image(*canvas_object, "Panel", {0, 0, 50, 50});
  text("Label", {0, 60, 200, 40}, "state");
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glViewport(1, 2, 30, 40);
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  renderer_->draw(engine, k_width, k_height);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  GLint viewport[4], bound = 0, program = -1;
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(viewport[0], 1);
  EXPECT_EQ(viewport[3], 40);
  EXPECT_EQ(static_cast<GLuint>(bound), tex);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glDeleteTextures(1, &tex);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

TEST_F(UiRendererGl, ShapesAreDrawnSmoothAtAnySize) {
  // A white disc 128 px across on the dark ground: its brightness adds up to pi/4 of the
  // box, with a soft rim rather than a staircase.
  Image& disc = image(*canvas_object, "Disc", {0, 0, 128, 128});
  disc.sprite = Sprite::make_shape(SpriteShape::Circle, {16, 16});  // far smaller than drawn
  // A quarter arc from the top, clockwise, ring 72..90 of a 90 px radius.
  Image& arc = image(*canvas_object, "Arc", {130, 20, 180, 180});
  SpriteRef arc_sprite = Sprite::make_shape(SpriteShape::Arc, {100, 100});
  const_cast<Sprite&>(*arc_sprite).arc_degrees = 90;
  const_cast<Sprite&>(*arc_sprite).thickness = 0.2f;
  arc.sprite = arc_sprite;
  arc.color = {0, 1, 0, 1};
  draw();

  double covered = 0;
  int rim = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const double v = (at(x, y).r - k_background) / double(255 - k_background);
      covered += v;
      rim += v > 0.05 && v < 0.95;
    }
  }
  EXPECT_NEAR(covered / (128.0 * 128), 3.14159265 / 4, 0.01);
  EXPECT_GT(rim, 150);

  auto on_ring = [&](float degrees) {
    const float a = glm::radians(degrees);
    return at(static_cast<int>(220 + 81 * std::cos(a)), static_cast<int>(110 + 81 * std::sin(a)));
  };
  EXPECT_EQ(on_ring(45).g, 255);          // top right: inside the quarter
  EXPECT_TRUE(on_ring(135).g < 40);        // top left: before the start
  EXPECT_TRUE(on_ring(-45).g < 40);        // bottom right: past the end
  EXPECT_TRUE(is_background(220, 110));    // the hole
}

TEST_F(UiRendererGl, TextAtlasStaysBoundedForACounterAndNeverOverwritesThisFrame) {
  // Small pages so a counter fills them quickly.
  UiTextAtlas atlas(256, 2, 8);
  TextLayoutStyle style;
  style.pixel_size = 18;
  for (int frame = 0; frame < 400; ++frame) {
    atlas.begin_frame();
    ASSERT_NE(atlas.get("Score " + std::to_string(frame), style).texture, 0u);
  }
  EXPECT_EQ(atlas.page_count(), 2);
  EXPECT_LE(atlas.packed_count(), 400u);
  EXPECT_LT(atlas.packed_count(), 300u);  // pages were emptied and reused
  EXPECT_EQ(atlas.loose_count(), 0u);

  // Within one frame nothing handed out is overwritten: once the pages are full the rest
  // get textures of their own.
  atlas.begin_frame();
  const TextSprite first = atlas.get("Hold the line", style);
  std::vector<uint8_t> before(256 * 256 * 4), after(256 * 256 * 4);
  glBindTexture(GL_TEXTURE_2D, first.texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, before.data());
  for (int i = 0; i < 200; ++i) ASSERT_NE(atlas.get("Timer " + std::to_string(i), style).texture, 0u);
  glBindTexture(GL_TEXTURE_2D, first.texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, after.data());
  const int x0 = static_cast<int>(first.uv.x * 256), y0 = static_cast<int>(first.uv.y * 256);
  int ink_texels = 0;
  for (int y = y0; y < y0 + first.height; ++y) {
    for (int x = x0; x < x0 + first.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * 256 + x) * 4 + 3;
      ASSERT_EQ(before[i], after[i]) << x << "," << y;
      ink_texels += before[i] > 128;
    }
  }
  EXPECT_GT(ink_texels, 50);
  EXPECT_EQ(atlas.loose_count(), 8u);

  // The same text again is the same picture; another size is another.
  const TextSprite again = atlas.get("Hold the line", style);
  EXPECT_EQ(again.texture, first.texture);
  EXPECT_EQ(again.uv, first.uv);
  style.pixel_size = 36;
  EXPECT_GT(atlas.get("Hold the line", style).height, first.height * 3 / 2);
}

TEST_F(UiRendererGl, NewTextsPastTheFramesRasterBudgetWaitForTheNextFrame) {
  UiTextAtlas atlas;
  TextLayoutStyle style;
  style.pixel_size = 18;
  const std::vector<std::string> texts = {"START", "MISSION 3", "Kills 0", "Coins 120"};
  // No time at all to spare: one new text a frame still gets through.
  int drawn = 0;
  for (int frame = 0; frame < 4; ++frame) {
    atlas.begin_frame(std::chrono::duration<double>(0));
    int this_frame = 0;
    for (const std::string& t : texts) this_frame += atlas.get(t, style).texture != 0;
    EXPECT_EQ(this_frame, frame + 1) << "the ones done before, and one more";
    EXPECT_EQ(atlas.deferred(), 3 - frame);
    drawn = this_frame;
  }
  EXPECT_EQ(drawn, 4);
  // Without a budget (a picture for a file) every text is there at once.
  atlas.begin_frame();
  for (const char* t : {"PAUSED", "RESUME", "HOME"}) EXPECT_NE(atlas.get(t, style).texture, 0u) << t;
  EXPECT_EQ(atlas.deferred(), 0);
}

}  // namespace
}  // namespace ih::test
