/*
 * Creates clips and funnels both constructed and later lengths through one check, so sources never
 * see a negative or non-finite length.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

namespace ih {

AudioClip::AudioClip(std::string name, double length_seconds, std::string path)
    : name_(std::move(name)), path_(std::move(path)) {
  set_length(length_seconds);
}

// NaN, infinities and negatives become 0, which AudioSource treats as finished even when looping.
void AudioClip::set_length(double seconds) {
  length_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, double length_seconds) {
  return std::make_shared<AudioClip>(std::move(name), length_seconds);
}

std::shared_ptr<AudioClip> AudioClip::from_file(std::string name, std::string path,
                                                double length_seconds) {
  return std::make_shared<AudioClip>(std::move(name), length_seconds, std::move(path));
}

}  // namespace ih
