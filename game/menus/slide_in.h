#pragma once
// SlideIn: what the two slide-in components share. On every show the object jumps away by
// quickSlideDistance (in its own axes) and eases back to where it was built, by its curve;
// the objects of next_obj appear once the slide is 40 % done. A UI element slides by its
// anchored position, anything else by its local position.
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ih {

class SlideIn : public Component {
 public:
  /// Progress a paused game (time scale 0.1 or less) still adds every frame.
  static constexpr float k_paused_step = 0.025f;
  /// Share of the slide after which next_obj shows.
  static constexpr float k_next_at = 0.4f;

  AnimationCurve curve = AnimationCurve::ease_out();
  float speed = 2;
  Vec3 targetToReach{0, 0, 0};
  float incrementStep = 0;
  Ref<Object> thisTransform;  ///< the moved object (its own by default)
  bool QuickSlideOnEnable = true;
  Vec3 quickSlideDistance{-200, 0, 0};
  bool first_time = true;
  std::vector<Ref<Object>> next_obj;
  bool once = false;

  /// Places the object at targetToReach.
  void set_defined_pos();

 protected:
  void awake() override;
  void start() override;
  void on_enable() override;
  void update() override;
  /// Whether the slide holds still this frame.
  virtual bool waiting() const = 0;
  static void bind_shared(MessageTable& t);

 private:
  void begin();
  Vec3 position() const;
  void set_position(const Vec3& p);
};

/// The menu's and the mission's slide-in: holds still while a house interstitial, the
/// mission's gift panel or its own rate prompt is on screen.
class curveMove : public SlideIn {
  IH_COMPONENT(curveMove)

 public:
  Ref<Object> rate_us_panel;

 protected:
  bool waiting() const override;

 private:
  static void bind(MessageTable& t) { bind_shared(t); }
};

/// The slide-in that holds still only while a house interstitial is on screen.
class CurveMoveNew : public SlideIn {
  IH_COMPONENT(CurveMoveNew)

 protected:
  bool waiting() const override;

 private:
  static void bind(MessageTable& t) { bind_shared(t); }
};

}  // namespace ih
