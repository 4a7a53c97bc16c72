#pragma once
// A component that writes every lifecycle call into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/engine.h"

namespace ih::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
  IH_COMPONENT(Recorder)
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  std::function<void()> on_update;  // optional extra work inside update

 protected:
  void awake() override { note("awake"); }
  void on_enable() override { note("on_enable"); }
  void start() override { note("start"); }
  void fixed_update() override { note("fixed_update"); }
  void update() override {
    note("update");
    if (on_update) on_update();
  }
  void late_update() override { note("late_update"); }
  void on_disable() override { note("on_disable"); }
  void on_destroy() override { note("on_destroy"); }

 private:
  void note(const char* what) { journal_.push_back(label_ + "." + what); }
  Journal& journal_;
  std::string label_;
};

/// Only the entries of one label, without the label.
inline std::vector<std::string> entries_of(const Journal& journal, const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : journal) {
    if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
  }
  return out;
}

/// An engine whose log stays quiet in test output.
inline EngineOptions quiet_options() {
  return EngineOptions::quiet();
}

}  // namespace ih::test
