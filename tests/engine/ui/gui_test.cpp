#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/gui.h"

namespace ih::test {
namespace {

/// Draws one label per frame while `text` is set.
class Hud : public Component {
  IH_COMPONENT(Hud)

 public:
  std::string text;

 protected:
  void on_gui() override {
    if (!text.empty()) Gui::label({10, 20, 200, 30}, text);
  }
};

TEST(Gui, LabelsAreKeptForTheFrameThatDrewThem) {
  EngineOptions options;
  options.echo_log = false;
  Engine engine(std::move(options));
  Hud& hud = engine.create_object("Hud").add_component<Hud>();
  hud.text = "fps 60";
  engine.step_frame();
  ASSERT_EQ(Gui::labels(engine).size(), 1u);
  EXPECT_EQ(Gui::labels(engine)[0].text, "fps 60");
  EXPECT_EQ(Gui::labels(engine)[0].rect, (Rect{10, 20, 200, 30}));

  // Next frame draws again: one label, not two.
  engine.step_frame();
  EXPECT_EQ(Gui::labels(engine).size(), 1u);

  // A frame that draws nothing shows nothing.
  hud.text.clear();
  engine.step_frame();
  EXPECT_TRUE(Gui::labels(engine).empty());
}

TEST(Gui, FreshEngineStartsWithNoLabels) {
  for (int round = 0; round < 2; ++round) {
    EngineOptions options;
    options.echo_log = false;
    Engine engine(std::move(options));  // likely at the same address each round
    EXPECT_TRUE(Gui::labels(engine).empty());
    Gui::label(engine, {0, 0, 1, 1}, "x");
    EXPECT_EQ(Gui::labels(engine).back().font_size, 14);  // the last round's size is gone
    Gui::set_font_size(30);
    Gui::label(engine, {0, 0, 1, 1}, "y");
    EXPECT_EQ(Gui::labels(engine).back().font_size, 30);
  }
}

}  // namespace
}  // namespace ih::test
