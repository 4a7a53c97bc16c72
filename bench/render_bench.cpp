// The desktop renderer on a busy frame: 2,000 boxes, 40 capsule characters and a HUD of 60
// UI elements; and the game's own mission, seen by the player, on every map. The CPU cost of building the draw lists and of submitting the frame to GL is
// what the game's frame budget pays for; the whole frame at 1280x720 under Mesa's software
// renderer shows what a machine without a GPU manages; and the game's own main menu over its
// living backdrop. Needs a GL context (SDL's offscreen
// driver, or a display); without one those benchmarks report why and skip.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/bootstrap.h"
#include "app/console.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_catalogs.h"
#include "game/mission/game_starter.h"
#include "game/mission/GameManager.h"
#include "platform/sdl/render_queue.h"
#include "platform/sdl/sdl_frame_backend.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/ui/ui_renderer.h"
#include "scenes/scene_registry.h"

namespace ih {
namespace {

constexpr int k_boxes = 2000;
constexpr int k_characters = 40;
constexpr int k_hud_images = 40;
constexpr int k_hud_texts = 20;

EngineOptions quiet() {
  return EngineOptions::quiet();
}

/// A field of crates (two looks), a squad of capsules, and a HUD over it.
void build_busy_scene(Engine& engine) {
  RenderSettings& look = engine.service<RenderSettings>();
  look.fog = true;
  look.fog_density = 0.01f;
  engine.create_object("Sun").add_component<Light>();
  engine.find_object_of_type<Light>()->transform().set_rotation(look_rotation({0.4f, -0.8f, 0.45f}));

  MeshRenderer& ground = engine.create_object("Ground").add_component<MeshRenderer>();
  ground.mesh = MeshKind::Plane;
  ground.game_object().transform().set_local_scale({20, 1, 20});
  MaterialRef ground_look = Material::make("Ground", {0.6f, 0.65f, 0.55f, 1});
  ground_look->texture = "checker";
  ground_look->texture_scale = {50, 50};
  ground.set_shared_material(ground_look);

  MaterialRef concrete = Material::make("Concrete", {0.8f, 0.7f, 0.5f, 1});
  concrete->texture = "concrete";
  const MaterialRef painted = Material::make("Painted", {0.3f, 0.5f, 0.7f, 1});
  for (int i = 0; i < k_boxes; ++i) {
    Object& o = engine.create_object("Box");
    o.transform().set_position({static_cast<float>(i % 50) * 2.0f - 50.0f, 0.5f, static_cast<float>(i / 50) * 2.0f + 5.0f});
    MeshRenderer& r = o.add_component<MeshRenderer>();
    r.set_shared_material(i % 3 ? concrete : painted);
  }
  const MaterialRef blue = Material::make("Blue", {0.2f, 0.4f, 0.9f, 1});
  const MaterialRef red = Material::make("Red", {0.9f, 0.2f, 0.2f, 1});
  for (int i = 0; i < k_characters; ++i) {
    Object& o = engine.create_object("Soldier");
    o.transform().set_position({static_cast<float>(i % 10) * 3.0f - 15.0f, 1.0f, static_cast<float>(i / 10) * 3.0f});
    MeshRenderer& r = o.add_component<MeshRenderer>();
    r.mesh = MeshKind::Capsule;
    r.set_shared_material(i % 2 ? blue : red);
  }

  Object& camera = engine.create_object("Main Camera");
  camera.set_tag(k_main_camera_tag);
  camera.add_component<Camera>().far_clip_plane = 300.0f;
  camera.transform().set_position({0, 12, -20});
  camera.transform().look_at({0, 0, 30});

  Object& canvas = engine.create_object("HUD");
  canvas.add_component<Canvas>();
  const auto rounded = Sprite::make_shape(SpriteShape::RoundedRect, {64, 64});
  const auto circle = Sprite::make_shape(SpriteShape::Circle, {64, 64});
  for (int i = 0; i < k_hud_images; ++i) {
    Object& o = engine.create_object("Icon", &canvas.transform());
    RectTransform& rt = RectTransform::of(o);
    rt.set_anchor_point({0, 0}, {80, 80});
    rt.anchored_position = {60.0f + static_cast<float>(i % 20) * 90.0f, 60.0f + static_cast<float>(i / 20) * 100.0f};
    Image& image = o.add_component<Image>();
    image.sprite = i % 2 ? rounded : circle;
    image.color = {0.2f, 0.2f, 0.25f, 0.8f};
    if (i % 5 == 0) {
      image.type = ImageType::Filled;
      image.set_fill_amount(0.3f + 0.01f * static_cast<float>(i));
    }
  }
  for (int i = 0; i < k_hud_texts; ++i) {
    Object& o = engine.create_object("Label", &canvas.transform());
    RectTransform& rt = RectTransform::of(o);
    rt.set_anchor_point({0, 1}, {300, 40});
    rt.anchored_position = {180.0f + static_cast<float>(i % 5) * 320.0f, -60.0f - static_cast<float>(i / 5) * 50.0f};
    Text& t = o.add_component<Text>();
    t.text = "Ammo " + std::to_string(30 - i);
    t.font_size = 28;
    t.color = Color::white();
  }
}

/// One window and engine for every benchmark of the run (opening a context is slow).
struct GlBench {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlFrameBackend> backend;
  std::unique_ptr<Engine> engine;
  // Separate passes on the same context, to time the world and the HUD apart.
  std::unique_ptr<GlRenderer> world;
  std::unique_ptr<UiRenderer> hud;
  std::string why;

  static GlBench& get() {
    static GlBench b = [] {
      GlBench g;
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
      WindowOptions wo;
      wo.vsync_count = 0;
      wo.width = 1280;
      wo.height = 720;
      for (const char* driver : {"offscreen", ""}) {
        wo.video_driver = driver;
        std::string error;
        g.window = SdlWindow::create(wo, error);
        if (g.window) break;
        g.why += (g.why.empty() ? "" : "; ") + std::string(*driver ? driver : "default") + ": " + error;
      }
      if (!g.window) return g;
      SdlFrameBackendOptions bo;
      bo.audio = false;
      bo.console_overlay = false;
      g.backend = std::make_unique<SdlFrameBackend>(*g.window, bo);
      std::string error;
      if (!g.backend->init(error)) {
        g.why = error;
        g.backend.reset();
        return g;
      }
      g.engine = std::make_unique<Engine>(quiet());
      build_busy_scene(*g.engine);
      g.engine->set_backend(g.backend.get());
      g.engine->run_frames(3);  // textures, glyphs and buffers made once, before timing
      g.world = std::make_unique<GlRenderer>();
      g.hud = std::make_unique<UiRenderer>();
      if (!g.world->init(error) || !g.hud->init(error)) {
        g.why = error;
        g.backend.reset();
        return g;
      }
      g.world->render(*g.engine, 1280, 720);
      g.hud->draw(*g.engine, 1280, 720);
      g.window->finish();
      return g;
    }();
    return b;
  }
  bool ready(benchmark::State& state) const {
    if (backend) return true;
    state.SkipWithError(("no OpenGL context: " + why).c_str());
    return false;
  }
  void report(benchmark::State& state) const {
    const RenderStats& s = backend->render_stats();
    state.counters["draw_calls_3d"] = s.draw_calls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
  }
};

/// Culling, grouping and sorting for one camera: pure CPU, no context needed.
void BM_RenderQueueBuild(benchmark::State& state) {
  Engine engine(quiet());
  build_busy_scene(engine);
  const Camera& camera = *Camera::main(engine);
  RenderQueue queue;
  for (auto _ : state) {
    queue.build(engine.find_objects_of_type<MeshRenderer>(), engine.find_objects_of_type<LineRenderer>(), camera,
                16.0f / 9.0f);
    benchmark::DoNotOptimize(queue.opaque_batches().data());
  }
  state.counters["batches"] = static_cast<double>(queue.opaque_batches().size());
}
BENCHMARK(BM_RenderQueueBuild)->Unit(benchmark::kMillisecond);

/// The CPU time to hand one frame (3D pass and HUD) to GL; the GPU's work is waited for
/// outside the timed part.
void BM_SubmitFrame(benchmark::State& state) {
  GlBench& g = GlBench::get();
  if (!g.ready(state)) return;
  for (auto _ : state) {
    g.backend->draw(*g.engine);
    state.PauseTiming();
    g.window->finish();
    state.ResumeTiming();
  }
  g.report(state);
}
BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The 3D pass alone. Under Mesa's software renderer most of this is the driver shading
/// vertices on the calling thread, work a GPU does itself.
void BM_Submit3D(benchmark::State& state) {
  GlBench& g = GlBench::get();
  if (!g.ready(state)) return;
  for (auto _ : state) {
    g.world->render(*g.engine, 1280, 720);
    state.PauseTiming();
    g.window->finish();
    state.ResumeTiming();
  }
  const RenderStats& s = g.world->stats();
  state.counters["draw_calls_3d"] = s.draw_calls;
}
BENCHMARK(BM_Submit3D)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The HUD's 60 elements alone.
void BM_SubmitHud(benchmark::State& state) {
  GlBench& g = GlBench::get();
  if (!g.ready(state)) return;
  for (auto _ : state) {
    g.hud->draw(*g.engine, 1280, 720);
    state.PauseTiming();
    g.window->finish();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SubmitHud)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A whole frame at 1280x720: engine step, drawing, the software rasteriser finishing it,
/// and the swap.
void BM_WholeFrame(benchmark::State& state) {
  GlBench& g = GlBench::get();
  if (!g.ready(state)) return;
  for (auto _ : state) {
    g.engine->step_frame();
    g.window->finish();
  }
  g.report(state);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The main menu as the game opens it, at 1280x720: a whole frame with the backdrop moving
/// (its camera, its decorations), the menu drawn over it, the software rasteriser finishing
/// it. The CPU time counts every thread of the process, the rasteriser's too: on a shared
/// machine a steadier measure of the work than the wall-clock time.
void BM_MenuFrame(benchmark::State& state) {
  GlBench& g = GlBench::get();
  if (!g.ready(state)) return;
  Engine engine(quiet());
  if (const std::string bad = GameCatalogs::of(engine).load(IRONHOLLOW_DATA_DIR); !bad.empty()) {
    state.SkipWithError(bad.c_str());
    return;
  }
  register_game_scenes(engine);
  Console console(engine);
  console.execute("load main_menu");
  console.execute("frames 30");
  SdlFrameBackendOptions bo;
  bo.audio = false;
  bo.console_overlay = false;
  SdlFrameBackend backend(*g.window, bo);
  std::string error;
  if (!backend.init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.set_backend(&backend);
  engine.run_frames(3);  // textures, glyphs and buffers made once, before timing
  g.window->finish();
  for (auto _ : state) {
    engine.step_frame();
    g.window->finish();
  }
  engine.set_backend(nullptr);
  const RenderStats& s = backend.render_stats();
  state.counters["draw_calls_3d"] = s.draw_calls;
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_MenuFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// Mission 1 of the campaign as the game builds it, on map `map_number`, two seconds after
/// START: the player's view of the wave coming at him, his weapon and the HUD. The seed
/// picks the map, so the first seed that opens on the wanted one is used.
struct MissionView {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<SdlFrameBackend> backend;
  std::string why;

  static MissionView open(GlBench& g, int map_number) {
    MissionView m;
    for (uint32_t seed = 1; seed < 200; ++seed) {
      EngineOptions options = quiet();
      options.seed = seed;
      m.engine = std::make_unique<Engine>(std::move(options));
      Engine& engine = *m.engine;
      if (const std::string bad = bootstrap_game(engine, IRONHOLLOW_DATA_DIR); !bad.empty()) {
        m.why = bad;
        m.engine.reset();
        return m;
      }
      GameManager::level_no = 1;
      Console console(engine);
      console.execute("load 1");
      const game_starter* starter = engine.find_object_of_type<game_starter>();
      if (!starter || starter->environment_index != map_number - 1) continue;
      console.execute("click /PanelsCanvas/StartPanel/Card/StartButton");
      console.execute("frames 120");
      SdlFrameBackendOptions bo;
      bo.audio = false;
      bo.console_overlay = false;
      m.backend = std::make_unique<SdlFrameBackend>(*g.window, bo);
      std::string error;
      if (!m.backend->init(error)) {
        m.why = error;
        m.backend.reset();
        return m;
      }
      engine.set_backend(m.backend.get());
      engine.run_frames(2);  // textures and buffers made once, before timing
      g.window->finish();
      return m;
    }
    m.why = "no seed opens map " + std::to_string(map_number);
    return m;
  }
  ~MissionView() {
    if (engine) engine->set_backend(nullptr);
  }
  MissionView() = default;
  MissionView(MissionView&&) = default;
};

/// Drawing one frame of a mission at 1280x720 (world, weapon and HUD, finished by the
/// software rasteriser) on map range(0) at quality level range(1). The world holds still
/// while it is drawn, so every iteration draws the same picture. The CPU time counts every
/// thread of the process, the rasteriser's too: on a shared machine it is a steadier
/// measure of the work than the wall-clock time.
void BM_MissionView(benchmark::State& state) {
  GlBench& g = GlBench::get();
  if (!g.ready(state)) return;
  MissionView m = MissionView::open(g, static_cast<int>(state.range(0)));
  if (!m.backend) {
    state.SkipWithError(m.why.c_str());
    return;
  }
  m.engine->app().quality_level = static_cast<int>(state.range(1));
  m.backend->draw(*m.engine);
  g.window->finish();
  for (auto _ : state) {
    m.backend->draw(*m.engine);
    g.window->finish();
  }
  const RenderStats& s = m.backend->render_stats();
  state.counters["draw_calls_3d"] = s.draw_calls;
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_MissionView)
    ->ArgNames({"map", "quality"})
    ->ArgsProduct({{1, 2, 3}, {0, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ih
