// The CPU side of drawing one frame of the built-in demo base (sixteen
// grounds of shapes, 200 posed soldiers with progress bars over their
// heads, confetti): gathering the world's instances, and laying out and
// listing the widgets. A frame here is that part alone, on a scene that
// does not change; each reports the mean, the 99th percentile and the worst
// frame. The GPU side is measured by the client's own frame counter
// (`garrison --verbose`).

#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "app/DemoScene.h"
#include "platform/FrameLoop.h"
#include "platform/Time.h"
#include "platform/render/RenderList.h"
#include "platform/render/SceneCollector.h"
#include "platform/ui/UiTree.h"

namespace garrison {
namespace {

void BM_CollectWorld(benchmark::State& state) {
  Time::Reset();
  auto scene = BuildDemoScene(static_cast<int>(state.range(0)));
  FrameLoop(scene.get()).RunFrames(10);
  RenderList list;
  FrameTimes frames;
  for (auto _ : state) {
    frames.Time(state, [&] {
      list.Clear();
      SceneCollector::Collect(*scene, Time::time, list);
      benchmark::DoNotOptimize(list.size());
    });
  }
  frames.Report(state);
  state.counters["instances"] = static_cast<double>(list.size());
}
BENCHMARK(BM_CollectWorld)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuildWidgetTree(benchmark::State& state) {
  Time::Reset();
  auto scene = BuildDemoScene(static_cast<int>(state.range(0)));
  std::size_t nodes = 0;
  FrameTimes frames;
  for (auto _ : state) {
    frames.Time(state, [&] {
      nodes = UiTree::Build(*scene).size();
      benchmark::DoNotOptimize(nodes);
    });
  }
  frames.Report(state);
  state.counters["widgets"] = static_cast<double>(nodes);
}
BENCHMARK(BM_BuildWidgetTree)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace garrison
