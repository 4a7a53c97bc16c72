/*
 * Checks the way from the boot scene into the main menu, and the loading panel on its own. The
 * boot tests load the real boot scene with a counting stub registered as the menu, then step
 * frames until the stub is built. Whether the consent preference exists before the scene loads
 * decides which path runs: the dialog first, or the boot screen at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/loading_text.h"
#include "game/menus/preloadingscene.h"
#include "scenes/boot/boot_logo_animation.h"
#include "scenes/boot/boot_scene.h"
#include "scenes/common/loading_panel.h"

namespace ih {
namespace {

/// The boot scene in front of a stand-in main menu whose builds are counted.
struct BootRun {
  // The preference has to be written before load_scene_now, because the scene is built from the
  // state it finds then.
  explicit BootRun(bool answered) : engine(EngineOptions::quiet()) {
    if (answered) engine.prefs().set_int("PlayerConsent", 1);
    engine.scenes().register_scene("boot", SceneDefinition{build_boot_scene, {}});
    SceneDefinition menu;
    // The lambda keeps a pointer to this BootRun, so the object has to stay where it was
    // constructed while the engine can still build the menu.
    menu.build = [this](Engine&) { ++menu_builds; };
    menu.load_steps.assign(3, [](Engine&) {});
    engine.scenes().register_scene("main_menu", std::move(menu));
    engine.scenes().load_scene_now("boot");
  }

  /// Frames until the menu replaced the boot scene, or -1 within `limit`.
  int frames_to_menu(int limit) {
    // The count starts at 1, so a menu built during the first step returns 1, and -1 cannot be
    // mistaken for a frame number.
    for (int i = 1; i <= limit; ++i) {
      engine.step_frame();
      if (menu_builds > 0) return i;
    }
    return -1;
  }

  Engine engine;
  int menu_builds = 0;
};

TEST(BootScene, FirstStartAsksThenTheLogoReleasesTheMenu) {
  for (const char* answer : {"Agree", "Decline"}) {
    SCOPED_TRACE(answer);
    BootRun boot(false);
    boot.engine.run_frames(120);
    EXPECT_EQ(boot.menu_builds, 0);  // nothing goes on before the answer
    Object* dialog = boot.engine.find_path("/Canvas/ConsentDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->active_self());
    Object* button = boot.engine.find_path(std::string("/Canvas/ConsentDialog/Card/") + answer);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->get_component<Button>()->click());
    EXPECT_FALSE(dialog->active_self());
    EXPECT_TRUE(boot.engine.find_path("/Canvas/BootScreen")->active_self());
    // The fallback of -1 tells an answer that was never stored from a stored refusal: Agree must
    // leave 1 and Decline 0.
    EXPECT_EQ(boot.engine.prefs().get_int("PlayerConsent", -1), std::string(answer) == "Agree");

    // The reveal lasts its duration of 1/60 s frames, then the held menu takes over.
    const auto* reveal =
        boot.engine.find_path("/Canvas/BootScreen")->get_component<BootLogoAnimation>();
    // Read before the frames run, because the menu then replaces the scene that holds the
    // component. A duration of 1.5 s would give 90, so the menu has to come after 90 to 93 frames;
    // a timeout returns -1 and fails the lower bound.
    const int expected = static_cast<int>(reveal->duration * 60.0f);
    const int frames = boot.frames_to_menu(200);
    EXPECT_GE(frames, expected);
    EXPECT_LE(frames, expected + 3);
    EXPECT_EQ(boot.engine.scenes().active_scene_name(), "main_menu");
  }
}

TEST(BootScene, ALaterStartGoesStraightToTheBootScreen) {
  BootRun boot(true);
  boot.engine.step_frame();
  EXPECT_FALSE(boot.engine.find_path("/Canvas/ConsentDialog")->active_self());
  EXPECT_TRUE(boot.engine.find_path("/Canvas/BootScreen")->active_self());
  // A timeout gives -1, so this only passes if the menu arrives without any click.
  EXPECT_GT(boot.frames_to_menu(200), 0);
}

TEST(LoadingPanel, IsBuiltSwitchedOffWithItsDisplaysWired) {
  Engine engine(EngineOptions::quiet());
  Object& canvas = engine.create_object("Canvas");
  Object& panel = build_loading_panel(engine, canvas.transform());
  EXPECT_FALSE(panel.active_self());
  EXPECT_EQ(panel.transform().parent(), &canvas.transform());
  const auto* loader = panel.get_component<loading_text>();
  ASSERT_TRUE(loader);
  ASSERT_TRUE(loader->loading_string);
  ASSERT_TRUE(loader->percentage_loaded);
  ASSERT_TRUE(loader->loading_bar);
  EXPECT_EQ(loader->loading_bar->type, ImageType::Filled);
  EXPECT_EQ(loader->loading_bar->fill_method(), FillMethod::Horizontal);
  EXPECT_EQ(loader->loading_bar->fill_amount(), 0.0f);
}

}  // namespace
}  // namespace ih
