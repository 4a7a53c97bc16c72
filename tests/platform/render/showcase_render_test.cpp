// Draws the showcase into a real OpenGL context (Mesa's software renderer, no screen
// needed) and checks the picture at places whose colour the scene fixes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_frame_backend.h"
#include "scenes/showcase.h"
#include "tests/platform/render/gl_required.h"
#include "tests/platform/render/gl_test_window.h"
#include "tests/game_setup.h"

namespace ih::test {
namespace {

constexpr int k_width = 1280;
constexpr int k_height = 720;

class ShowcaseRenderTest : public DrawingTest {
 protected:
  ShowcaseRenderTest() : DrawingTest(k_width, k_height) {}

  void SetUp() override {
    DrawingTest::SetUp();
    if (not_drawing()) return;
    EngineOptions eo;
    eo.echo_log = false;
    engine = std::make_unique<Engine>(std::move(eo));
    ASSERT_TRUE(set_up_game(*engine));
    ASSERT_TRUE(engine->scenes().load_scene_now("showcase"));
    // The camera holds its starting pose so every run sees the same picture.
    engine->find_object_of_type<ShowcaseDirector>()->set_enabled(false);
    engine->set_backend(backend.get());
    engine->run_frames(3);
    image = backend->capture(*engine);
    ASSERT_EQ(image.width, k_width);
    ASSERT_EQ(image.height, k_height);
  }

  /// Colour at a pixel with the origin at the top left.
  Rgb at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    return {image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f, image.pixels[i + 2] / 255.0f};
  }
  /// Mean colour of a 5x5 patch around an engine screen point (origin bottom left).
  Rgb around(Vec2 screen) const {
    return mean_around(image, static_cast<int>(std::lround(screen.x)),
                       image.height - 1 - static_cast<int>(std::lround(screen.y)));
  }
  Vec2 project(Vec3 world) const {
    const Camera* camera = Camera::main(*engine);
    const Vec3 p = camera->world_to_screen_point(world, {float(k_width), float(k_height)});
    EXPECT_GT(p.z, 0.0f) << "behind the camera";
    return {p.x, p.y};
  }
  Rect screen_rect(const char* path) const {
    Object* o = engine->find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? RectTransform::of(*o).screen_rect() : Rect{};
  }
  /// Share of the pixels inside a screen rectangle that pass a test.
  template <class Pred>
  float share_in(const Rect& r, Pred pred) const {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y_max()); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x_max()); ++x) {
        ++total;
        if (pred(at(x, image.height - 1 - y))) ++hits;
      }
    }
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
  }
  void expect_color(Rgb got, Rgb want, float tolerance, const char* what) const {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
  }

  RgbaImage image;
};

TEST_F(ShowcaseRenderTest, WorldIsLitFoggedAndDrawnInFewCalls) {
  // The corner above the scenery shows the sky colour the scene sets.
  expect_color(at(k_width - 3, 2), {0.53f, 0.69f, 0.89f}, 0.02f, "sky");

  // The hero crate's -Z face turns towards the sun, its +X face away from it.
  const Rgb lit = around(project({0, 1, -1}));
  const Rgb shaded = around(project({1, 1, 0}));
  EXPECT_GT(lit.luminance(), shaded.luminance() + 0.15f) << "lit " << lit.luminance() << " shaded " << shaded.luminance();
  EXPECT_GT(lit.r, lit.g);  // still the crate's orange, not the sky or the ground
  EXPECT_GT(lit.g, lit.b);
  EXPECT_GT(shaded.r, shaded.b);

  // Far ground fades into the fog colour; near ground keeps its own.
  const Rgb near_ground = around(project({2, 0, -6}));
  const Rgb far_ground = around(project({-40, 0, 90}));
  const Rgb fog{0.66f, 0.75f, 0.87f};
  const auto distance = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
  EXPECT_LT(distance(far_ground, fog), distance(near_ground, fog));

  // The beam adds its cyan over whatever lies behind it.
  const Rgb beam = around(project({-3.0f, 2.5f, 3.0f}));
  EXPECT_GT(beam.b, 0.8f);
  EXPECT_GT(beam.g, beam.r);

  const RenderStats& stats = backend->render_stats();
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_GE(stats.instances, 27);  // 17 crates, a hero, 4 pillars, 4 figures, ground...
  EXPECT_LE(stats.draw_calls, 10) << "repeated crates should share one instanced draw";
  EXPECT_EQ(stats.line_strips, 1);
}

TEST_F(ShowcaseRenderTest, InterfaceIsDrawnOverTheWorld) {
  if (!backend->ui_available()) IH_SKIP_WITHOUT_GL("the UI pass could not start here");
  // Left part of the button, clear of its label.
  const Rect button = screen_rect("/Canvas/Panel/Swap");
  expect_color(around({button.x + button.width * 0.1f, button.center().y}), {0.16f, 0.62f, 0.34f}, 0.03f, "button");

  // Both titles leave glyph pixels in their rectangles, over a dark panel.
  const auto bright = [](Rgb c) { return c.luminance() > 0.75f; };
  const float english = share_in(screen_rect("/Canvas/Panel/Title"), bright);
  EXPECT_GT(english, 0.03f);
  EXPECT_LT(english, 0.6f);
  const auto golden = [](Rgb c) { return c.r > 0.7f && c.b < c.r - 0.2f; };
  const float arabic = share_in(screen_rect("/Canvas/Panel/TitleArabic"), golden);
  EXPECT_GT(arabic, 0.02f);
  EXPECT_LT(arabic, 0.6f);

  // Seven tenths of the ring, clockwise from the top: the right side is filled, the upper
  // left (at 300 degrees) is not.
  const Rect ring = screen_rect("/Canvas/Ring");
  const auto on_ring = [&](float clockwise_degrees) {
    const float a = clockwise_degrees * std::numbers::pi_v<float> / 180.0f;
    const float r = ring.width * 0.42f;
    return around({ring.center().x + std::sin(a) * r, ring.center().y + std::cos(a) * r});
  };
  expect_color(on_ring(90), {0.95f, 0.55f, 0.12f}, 0.03f, "ring at 90");
  expect_color(on_ring(200), {0.95f, 0.55f, 0.12f}, 0.03f, "ring at 200");
  expect_color(on_ring(300), {0.53f, 0.69f, 0.89f}, 0.03f, "sky through the ring's gap");
}

TEST_F(ShowcaseRenderTest, ScreenshotFileHoldsTheCapturedPicture) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("ironhollow-shot-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(backend->capture_to_file(*engine, file.string(), error)) << error;
  const RgbaImage loaded = load_png(file.string(), error);
  std::filesystem::remove(file);
  ASSERT_FALSE(loaded.empty()) << error;
  EXPECT_EQ(loaded.width, image.width);
  EXPECT_EQ(loaded.height, image.height);
  EXPECT_EQ(loaded.pixels, image.pixels);  // nothing moved, so a second capture is identical

  EXPECT_FALSE(backend->capture_to_file(*engine, "/no/such/folder/shot.png", error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

TEST_F(ShowcaseRenderTest, MaterialSwapShowsInTheNextFrame) {
  const Vec2 face = project({0, 1, -1});
  const Rgb before = around(face);
  engine->find_path("/Main Camera")->send_message("swap_material");
  engine->run_frames(1);
  image = backend->capture(*engine);
  const Rgb after = around(face);
  EXPECT_GT(std::abs(after.b - before.b) + std::abs(after.g - before.g), 0.1f);
}

}  // namespace
}  // namespace ih::test
