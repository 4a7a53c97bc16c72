/*
 * Sorts frame timings into logarithmic histograms and turns them into percentiles and text.
 * record() files a frame's four parts and its two sums into one histogram each, updates the maxima
 * and over-budget counters, and offers the frame to two short ranked lists. quantile() later walks
 * a histogram to estimate a percentile, and summary_line() and report() format those estimates
 * with the counters and lists. Single frames survive only in the two lists.
 */
#include "engine/time/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ih {

namespace {

// Bin 0 holds whatever took under a microsecond (a part a frame did not have); bin b above it
// starts at a microsecond times 1.01^(b-1).
constexpr double k_smallest = 1e-6;
constexpr double k_step = 1.01;

// Indexed by FrameStats::Part, so the order here must follow the enum.
const char* const k_part_names[] = {"update", "physics", "render", "wait", "work", "frame"};

std::string ms(double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", seconds * 1000.0);
  return buffer;
}

double part_of(const FrameTimes& t, FrameStats::Part part) {
  switch (part) {
    case FrameStats::Update: return t.update;
    case FrameStats::Physics: return t.physics;
    case FrameStats::Render: return t.render;
    case FrameStats::Wait: return t.wait;
    case FrameStats::Work: return t.work();
    default: return t.total();
  }
}

}  // namespace

FrameStats::FrameStats() {
  for (auto& b : bins_) b.assign(k_bins, 0);
}

// The logarithm counts the 1% steps between a microsecond and the value: 0.0167 s is 977.2 steps
// up, so it lands in bin 978. The negated comparison also sends NaN to bin 0, and finite values
// past the last bin are clamped into it.
int FrameStats::bin_of(double seconds) {
  if (!(seconds >= k_smallest)) return 0;
  const int bin = 1 + static_cast<int>(std::log(seconds / k_smallest) / std::log(k_step));
  return std::min(bin, k_bins - 1);
}

double FrameStats::value_of(int bin) {
  if (bin == 0) return 0.0;
  // The middle of the bin, so a reading is off by half a percent at most.
  return k_smallest * std::pow(k_step, bin - 0.5);
}

void FrameStats::record(int frame, const FrameTimes& times, const std::string& scene) {
  ++count_;
  for (int p = 0; p < k_part_count; ++p) {
    const double value = part_of(times, static_cast<Part>(p));
    ++bins_[static_cast<size_t>(p)][static_cast<size_t>(bin_of(value))];
    max_[static_cast<size_t>(p)] = std::max(max_[static_cast<size_t>(p)], value);
  }
  const double total = times.total(), work = times.work();
  // The tests are strict, and a frame over the 60 budget counts under 90 too: total 0.018 with
  // work 0.012 raises the first three counters.
  over_[0] += total > k_budget_90;
  over_[1] += total > k_budget_60;
  over_[2] += work > k_budget_90;
  over_[3] += work > k_budget_60;
  keep_top(slowest_, &FrameTimes::total, frame, times, scene);
  keep_top(busiest_, &FrameTimes::work, frame, times, scene);
}

void FrameStats::keep_top(std::vector<SlowFrame>& list, double (FrameTimes::*key)() const, int frame,
                          const FrameTimes& times, const std::string& scene) {
  const double value = (times.*key)();
  // The list is sorted highest first, so its back is the one to beat; once full, a tie with it is
  // dropped.
  if (list.size() == k_slowest_kept && value <= (list.back().times.*key)()) return;
  // Inserting before the first strictly smaller entry keeps equal frames in arrival order.
  const auto at = std::find_if(list.begin(), list.end(), [&](const SlowFrame& s) { return value > (s.times.*key)(); });
  list.insert(at, SlowFrame{frame, times, scene});
  if (list.size() > k_slowest_kept) list.pop_back();
}

// The fresh object's constructor gives the bins their full length, which record() relies on when
// it indexes them.
void FrameStats::reset() { *this = FrameStats(); }

double FrameStats::quantile(Part part, double q) const {
  if (count_ == 0) return 0.0;
  const auto& bins = bins_[static_cast<size_t>(part)];
  // Nearest rank: the smallest value with at least q of the frames at or below it.
  const auto rank = static_cast<uint64_t>(std::max(1.0, std::ceil(q * count_)));
  // With ten frames and q 0.95, 9.5 rounds up to rank 10, the slowest frame.
  uint64_t seen = 0;
  for (int b = 0; b < k_bins; ++b) {
    seen += bins[static_cast<size_t>(b)];
    // The middle of a bin can exceed everything recorded in it, hence the cap: a single 16.7 ms
    // frame reads as about 16.75 ms from bin 978 and comes back as 16.7.
    if (seen >= rank) return std::min(value_of(b), max_[static_cast<size_t>(part)]);
  }
  return max_[static_cast<size_t>(part)];
}

FrameStats::Distribution FrameStats::distribution(Part part) const {
  return {quantile(part, 0.5), quantile(part, 0.95), quantile(part, 0.99), max_[static_cast<size_t>(part)]};
}

std::string FrameStats::summary_line() const {
  std::string out = "frames " + std::to_string(count_);
  const Distribution whole = distribution(Total);
  out += "; median " + ms(whole.median) + " ms, p95 " + ms(whole.p95) + " ms, p99 " + ms(whole.p99) +
         " ms, max " + ms(whole.max) + " ms";
  // Relies on the enum order: the four measured parts come before Work.
  for (int p = Update; p < Work; ++p) {
    const Distribution d = distribution(static_cast<Part>(p));
    out += std::string(p == Update ? "; " : ", ") + k_part_names[p] + " " + ms(d.median) + "/" + ms(d.p95) +
           "/" + ms(d.p99) + "/" + ms(d.max) + " ms";
  }
  // The limits in this text are typed out, so changing k_budget_90 or k_budget_60 means changing
  // them here and in report().
  out += "; over 11.1 ms " + std::to_string(over_[0]) + " (work " + std::to_string(over_[2]) + "), over 16.7 ms " +
         std::to_string(over_[1]) + " (work " + std::to_string(over_[3]) + ")";
  out += "; worst frame " + (slowest_.empty() ? std::string("none") : std::to_string(slowest_.front().frame));
  return out;
}

std::string FrameStats::report() const {
  char line[160];
  std::string out = "frames " + std::to_string(count_) + "\n";
  std::snprintf(line, sizeof line, "%-8s %9s %9s %9s %9s  (ms of CPU time)\n", "part", "median", "p95", "p99", "max");
  out += line;
  for (int p = 0; p < k_part_count; ++p) {
    const Distribution d = distribution(static_cast<Part>(p));
    std::snprintf(line, sizeof line, "%-8s %9s %9s %9s %9s\n", k_part_names[p], ms(d.median).c_str(),
                  ms(d.p95).c_str(), ms(d.p99).c_str(), ms(d.max).c_str());
    out += line;
  }
  out += "over 11.1 ms " + std::to_string(over_[0]) + " (work " + std::to_string(over_[2]) + ")\n";
  out += "over 16.7 ms " + std::to_string(over_[1]) + " (work " + std::to_string(over_[3]) + ")\n";
  out += "worst frame " + (slowest_.empty() ? std::string("none") : std::to_string(slowest_.front().frame)) + "\n";
  const auto list = [&](const char* title, const std::vector<SlowFrame>& frames) {
    out += title;
    out += " (frame, frame ms, update, physics, render, wait, scene):\n";
    for (const SlowFrame& s : frames) {
      std::snprintf(line, sizeof line, "%8d %9s %9s %9s %9s %9s  %s\n", s.frame, ms(s.times.total()).c_str(),
                    ms(s.times.update).c_str(), ms(s.times.physics).c_str(), ms(s.times.render).c_str(),
                    ms(s.times.wait).c_str(), s.scene.empty() ? "none" : s.scene.c_str());
      out += line;
    }
  };
  list("slowest frames", slowest_);
  list("busiest frames, by the game's own work", busiest_);
  return out;
}

}  // namespace ih
