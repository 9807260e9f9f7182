// A whole frame of the built-in demo base drawn in a real window, the GPU's
// share included: gathering the instances, the scene renderer, the widgets
// and the swap. It needs a display (Xvfb with Mesa's software renderer is
// the reference machine; LP_NUM_THREADS sets its threads) and skips
// itself without one. Each reports the mean, the 99th percentile and the
// worst frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "FrameTimes.h"
#include "app/DemoScene.h"
#include "platform/FrameLoop.h"
#include "platform/Time.h"
#include "platform/render/CameraView.h"
#include "platform/render/MainCameraView.h"
#include "platform/sdl/DesktopWindow.h"

namespace garrison {
namespace {

void BM_DrawFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no display");
    return;
  }
  WindowSettings settings;
  settings.vsync = false;
  DesktopWindow::OpenResult opened = DesktopWindow::Open(settings);
  if (!opened.window) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  DesktopWindow& window = *opened.window;
  Time::Reset();
  auto scene = BuildDemoScene(static_cast<int>(state.range(0)));
  FrameLoop loop(scene.get());
  loop.RunFrames(10);
  const auto frame = [&] {
    window.PollEvents();
    const std::optional<CameraView> view = MainCameraView();
    if (view) window.Draw(*scene, *view, Time::time, 1.0f / 60.0f, {});
    window.Present();
  };
  // The software renderer compiles a shader variant for each state it
  // first meets: a stall a game pays once, at start.
  for (int warmUp = 0; warmUp < 20; ++warmUp)
    frame();
  FrameTimes frames;
  for (auto _ : state)
    frames.Time(state, frame);
  frames.Report(state, "", true);
}
BENCHMARK(BM_DrawFrame)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace garrison
