// Engine hot paths: named-message dispatch against a direct call, and one frame of many
// components with an empty update.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/engine.h"

namespace ih {
namespace {

EngineOptions quiet() {
  return EngineOptions::quiet();
}

class Receiver : public Component {
  IH_COMPONENT(Receiver)
  int hits = 0;
  void Click() { ++hits; }
  // Registers the method under the text name that both message benchmarks send; the direct call
  // bypasses this table.
  static void bind(MessageTable& t) { t.on("Click", &Receiver::Click); }
};

class Bystander : public Component {
  IH_COMPONENT(Bystander)
};

class EmptyUpdate : public Component {
  IH_COMPONENT(EmptyUpdate)

 protected:
  // Left empty so that the frame benchmark measures the engine's own cost per component.
  void update() override {}
};

// Five components, one of which has the operation.
Object& five_component_target(Engine& engine, Receiver*& receiver) {
  Object& target = engine.create_object("target");
  target.add_component<Bystander>();
  target.add_component<Bystander>();
  // Sits third, with two bystanders on either side, so a message is sent to an object where four
  // of five components lack the operation.
  receiver = &target.add_component<Receiver>();
  target.add_component<Bystander>();
  target.add_component<Bystander>();
  return target;
}

void BM_SendMessageResolvedName(benchmark::State& state) {
  Engine engine(quiet());
  Receiver* receiver = nullptr;
  Object& target = five_component_target(engine, receiver);
  const MessageId click("Click");  // resolved once, as hot senders keep it
  for (auto _ : state) benchmark::DoNotOptimize(target.send_message(click));
  benchmark::DoNotOptimize(receiver->hits);
}
BENCHMARK(BM_SendMessageResolvedName);

void BM_SendMessageStringName(benchmark::State& state) {
  Engine engine(quiet());
  Receiver* receiver = nullptr;
  Object& target = five_component_target(engine, receiver);
  // Passes the text every time, so any cost of resolving the name falls inside the timed loop.
  for (auto _ : state) benchmark::DoNotOptimize(target.send_message("Click"));
  benchmark::DoNotOptimize(receiver->hits);
}
BENCHMARK(BM_SendMessageStringName);

void BM_DirectStdFunctionCall(benchmark::State& state) {
  Engine engine(quiet());
  Receiver* receiver = nullptr;
  five_component_target(engine, receiver);
  std::function<void()> call = [receiver] { receiver->Click(); };
  // Makes the compiler treat the callable as possibly changed, so it cannot see through the
  // std::function and inline the call.
  benchmark::DoNotOptimize(call);
  for (auto _ : state) {
    call();
    // Forces each increment of hits out to memory; otherwise the loop's additions could be merged.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(receiver->hits);
}
BENCHMARK(BM_DirectStdFunctionCall);

void BM_FrameOfEmptyUpdates(benchmark::State& state) {
  Engine engine(quiet());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.create_object("o").add_component<EmptyUpdate>();
  // Runs before timing so that one-off start-up work does not inflate the frame figure.
  engine.step_frame();  // starts every component
  for (auto _ : state) engine.step_frame();
  state.counters["components"] = count;
}
// The reported time covers the whole frame: 500 microseconds would mean 50 nanoseconds for each of
// the 10000 components.
BENCHMARK(BM_FrameOfEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ih
