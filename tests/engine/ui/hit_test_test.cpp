#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ih::test {
namespace {

class HitTest : public UiFixture {
 protected:
  HitTest() {
    // Two overlapping siblings: Back spans 100..300, Front (later, so on top) 200..400.
    image(*canvas_object, "Back", {100, 100, 200, 200});
    image(*canvas_object, "Front", {200, 100, 200, 200});
  }
};

TEST_F(HitTest, LaterSiblingIsOnTopWhereTheyOverlap) {
  EXPECT_EQ(hit_at({250, 150}), "Front");
  EXPECT_EQ(hit_at({150, 150}), "Back");
  EXPECT_EQ(hit_at({350, 150}), "Front");
  EXPECT_EQ(hit_at({50, 50}), "none");

  // Moving Back after Front puts it on top.
  canvas_object->transform().find("Back")->set_as_last_sibling();
  EXPECT_EQ(hit_at({250, 150}), "Back");
}

TEST_F(HitTest, ChildrenDrawOverTheirParentAndPassThroughWhenNotTargets) {
  Object& back = *engine.find_path("/Canvas/Back");
  Image& badge = image(back, "Badge", {80, 80, 60, 60});  // canvas 180..240, over Front too
  EXPECT_EQ(hit_at({190, 190}), "Badge");
  // Front is a later sibling of Badge's parent, so it draws over Badge where they meet.
  EXPECT_EQ(hit_at({230, 190}), "Front");

  badge.raycast_target = false;
  EXPECT_EQ(hit_at({190, 190}), "Back");
}

TEST_F(HitTest, InactiveObjectsDisabledGraphicsAndDisabledCanvasesTakeNoHits) {
  Object& front = *engine.find_path("/Canvas/Front");
  front.set_active(false);
  EXPECT_EQ(hit_at({250, 150}), "Back");
  front.set_active(true);
  front.get_component<Image>()->set_enabled(false);
  EXPECT_EQ(hit_at({250, 150}), "Back");
  EXPECT_EQ(hit_at({350, 150}), "none");

  // A child of an inactive parent is inactive in the hierarchy too.
  Object& back = *engine.find_path("/Canvas/Back");
  image(back, "Kid", {0, 0, 50, 50});
  EXPECT_EQ(hit_at({110, 110}), "Kid");
  back.set_active(false);
  EXPECT_EQ(hit_at({110, 110}), "none");

  back.set_active(true);
  canvas->set_enabled(false);
  EXPECT_EQ(hit_at({110, 110}), "none");
}

TEST_F(HitTest, HigherSortOrderCanvasWinsWhateverTheCreationOrder) {
  canvas->sort_order = 5;
  Object& low = root_canvas("Low", 1);  // created later but sorted below
  image(low, "LowPanel", {0, 0, 1920, 1080});
  EXPECT_EQ(hit_at({250, 150}), "Front");
  EXPECT_EQ(hit_at({1000, 900}), "LowPanel");

  Object& high = root_canvas("High", 10);
  image(high, "Popup", {240, 120, 40, 40});
  EXPECT_EQ(hit_at({250, 150}), "Popup");

  // A canvas that does not take pointer events lets hits through to those below.
  high.get_component<Canvas>()->raycaster_enabled = false;
  EXPECT_EQ(hit_at({250, 150}), "Front");

  // Equal sort orders: the canvas created later is on top.
  low.get_component<Canvas>()->sort_order = 5;
  EXPECT_EQ(hit_at({250, 150}), "LowPanel");
}

TEST_F(HitTest, NestedCanvasDrawsInHierarchyOrderUnlessItOverridesSorting) {
  Object& overlay = root_canvas("Overlay", 2);
  image(overlay, "Shade", {0, 0, 1920, 1080});
  Object& nested_obj = element(*canvas_object, "Dialog", {150, 120, 100, 60});
  Canvas& nested = nested_obj.add_component<Canvas>();
  image(nested_obj, "DialogBody", {0, 0, 100, 60});

  // Without overriding, the dialog belongs to the root canvas (order 0), under the shade.
  EXPECT_EQ(hit_at({160, 130}), "Shade");
  nested.override_sorting = true;
  nested.sort_order = 3;
  EXPECT_EQ(hit_at({160, 130}), "DialogBody");
  // Nested canvases lay out inside their parent; the root's scale applies.
  canvas->screen_size = {960, 540};
  overlay.get_component<Canvas>()->screen_size = {960, 540};
  EXPECT_EQ(hit_at({80, 65}), "DialogBody");
  EXPECT_EQ(hit_at({160, 130}), "Shade");

  nested.set_enabled(false);
  EXPECT_EQ(hit_at({80, 65}), "Shade");
}

TEST_F(HitTest, DrawListMatchesHitOrderAndCarriesScreenRects) {
  canvas->screen_size = {1280, 720};
  const auto list = UiDrawList::build(engine);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].graphic->game_object().name(), "Back");
  EXPECT_EQ(list[1].graphic->game_object().name(), "Front");
  EXPECT_NEAR(list[1].screen_rect.x, 200 * 2.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(list[1].screen_rect.width, 200 * 2.0f / 3.0f, 1e-3f);

  const auto hits = UiDrawList::raycast_all(engine, {200, 100});  // canvas (300,150)
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic->game_object().name(), "Front");
  EXPECT_EQ(hits[1].graphic->game_object().name(), "Back");
}

TEST_F(HitTest, TextIsAGraphicToo) {
  Object& front = *engine.find_path("/Canvas/Front");
  Object& label = element(front, "Label", {0, 0, 200, 50});
  Text& text = label.add_component<Text>();
  text.text = "Play";
  EXPECT_EQ(hit_at({300, 120}), "Label");
  EXPECT_EQ(text.font, "DejaVu Sans");
}

}  // namespace
}  // namespace ih::test
