#pragma once
// The one question the weapons ask the ads object before opening the ammunition offer. The
// ads manager implements it; the weapon holder finds it among the components of its `ads_obj`.
namespace ih {

/// Answers whether the end-of-mission rewarded video could be shown now.
class RewardedVideoCheck {
 public:
  virtual ~RewardedVideoCheck() = default;
  /// True when the rewarded video of the victory placement is loaded.
  virtual bool IsRewardedVideiLoaded_Victory() = 0;
};

}  // namespace ih
