/*
 * Sets up a windowed game, plays one run in it and clears up afterwards. RunDesktop prepares the
 * script, save lock, window, sound and scene in that order, and DesktopSession owns the frame loop
 * in between. A frame takes the window's events, lets the input script act, steps the game, draws
 * through the current camera and waits until the next frame is due. A replay takes its frame
 * lengths from the hooks instead of the clock. The window's last placement is saved once the loop
 * is over.
 */
#include "app/DesktopClient.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/AppPaths.h"
#include "app/BaseWarmUp.h"
#include "app/DemoScene.h"
#include "app/GameSession.h"
#include "app/InputScriptFile.h"
#include "app/WindowStateFile.h"
#include "platform/Audio.h"
#include "platform/CameraController.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/SaveLock.h"
#include "platform/SceneManager.h"
#include "platform/StopRequest.h"
#include "platform/Time.h"
#include "platform/WebBrowser.h"
#include "platform/input/InputRouter.h"
#include "platform/input/PressRecorder.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrameTimeCounter.h"
#include "platform/render/MainCameraView.h"
#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiInput.h"

namespace garrison {
namespace {

using Clock = std::chrono::steady_clock;

// The loading screen comes first; it starts the game scene itself.
constexpr const char* kFirstScene = "LoadingScene";

// A variable that is set but empty counts as unset, so an empty DISPLAY alone gives false.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
  return text;
}

// Through the main camera, or the touch camera's object, or from above the
// middle of the base for a scene that has neither.
CameraView CurrentView() {
  if (std::optional<CameraView> main = MainCameraView()) return *main;
  if (const CameraController* camera = CameraController::InstanceOrNull()) return camera->View();
  return CameraView(Vector3(0.0f, 60.0f, -60.0f), math::Euler(Vector3(45.0f, 0.0f, 0.0f)), 60.0f, 0.3f,
                    1000.0f, Vector2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)));
}

// One windowed run, for a single call to Run: running_, frame_ and status_ are not reset. Options,
// hooks, window and streams are held by reference, so they must outlive it.
class DesktopSession {
 public:
  DesktopSession(const GameOptions& options, std::optional<ScriptPlayer> script, const DesktopHooks& hooks,
                 DesktopWindow& window, bool warmUp, std::ostream& out, std::ostream& err)
      : options_(options),
        script_(std::move(script)),
        hooks_(hooks),
        window_(window),
        warmUp_(warmUp, hooks.exactWarmUp ? WarmUpSettings::Exact() : WarmUpSettings{}),
        out_(out),
        err_(err) {
    // Input reaches the hook by two ways: the recorder reports what the player does, and the
    // script reports its own lines as it delivers them.
    if (hooks_.onInput) {
      recorder_.emplace(kScriptedScene, hooks_.onInput);
      if (script_) script_->onDelivered = hooks_.onInput;
    }
  }

  int Run() {
    FrameLoop loop;
    auto frameStart = Clock::now();
    // Used only by a replay: the time at which its current frame should be over. With 16 ms frames
    // and due at 100 ms, the next is due at 116; if that one is done only at 130, due becomes 130
    // and the following frame ends at 146.
    auto due = frameStart;
    bool first = true;
    // An empty list of frames ends a replay before its first pass, and it still counts as
    // finished.
    while (running_ && !(replay() && frame_ == hooks_.frames->size())) {
      for (const WindowEvent& event : window_.PollEvents())
        Handle(event, loop);
      // A stop signal ends the game as closing its window does.
      if (StopRequest::Raised() || (replay() && !running_)) break;
      // A replay told to stop has left the loop by now, so frame_ counts only frames really
      // played. In a live run, closing the window still lets this last frame through.
      const auto now = Clock::now();
      float dt = first ? 1.0f / 60.0f : std::chrono::duration<float>(now - frameStart).count();
      if (replay()) dt = (*hooks_.frames)[frame_++];
      frameStart = now;
      first = false;
      // Nothing is stepped or drawn, but events are still polled. frameStart has already moved on,
      // so the first frame after restoring sees a dt near 0.05 seconds, not the whole time away. A
      // replay's event handler leaves minimized_ alone.
      if (minimized_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      if (Scene* scene = SceneManager::Current(); recorder_ && scene != nullptr)
        recorder_->BeforeFrame(*scene);
      if (Scene* scene = SceneManager::Current();
          script_ && scene != nullptr && !script_->BeforeFrame(*scene, input_)) {
        err_ << "garrison: " << script_->error() << "\n";
        status_ = 2;
        break;
      }
      loop.Step(dt);
      // Before the base's first frame is drawn: the loading screen stays up meanwhile.
      warmUp_.AfterFrame(loop);
      if (hooks_.afterFrame) hooks_.afterFrame(dt);
      // Asked for again because the step may have switched or unloaded the scene that the script
      // saw.
      Scene* scene = SceneManager::Current();
      if (scene == nullptr) {
        err_ << "garrison: no scene is left to show\n";
        status_ = 1;
        break;
      }
      const CameraView view = CurrentView();
      window_.Draw(*scene, view, Time::time, dt, OverlayText());
      // --after counts the game seconds shown, not those played unseen.
      if (!options_.screenshot.empty() && !screenshotTaken_ &&
          Time::time - warmUp_.seconds() >= options_.screenshotAfter)
        TakeScreenshot();
      window_.Present();
      frames_.Add(std::chrono::duration<double>(Clock::now() - frameStart).count());
      if (replay()) {
        // Each frame at least as long as it was; a slow one is not made up
        // for by rushing the next.
        due = std::max(due + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt)),
                       Clock::now());
        std::this_thread::sleep_until(due);
      } else {
        Pace(frameStart);
      }
    }
    // A live run counts as finished however it ended. The summary needs status 0 as well, and is
    // taken before Quit, so nothing done on quitting shows in it.
    const bool finished = !replay() || frame_ == hooks_.frames->size();
    if (hooks_.summary != nullptr && status_ == 0 && finished) *hooks_.summary = RunSummary::Collect(0.0);
    loop.Quit();
    if (options_.verbose) {
      out_ << "median frame time: " << Milliseconds(frames_.Median()) << ", 99th percentile "
           << Milliseconds(frames_.Percentile99()) << " over " << frames_.count() << " frames at "
           << window_.drawableWidth() << "x" << window_.drawableHeight() << "\n";
    }
    if (!finished && status_ == 0) {
      out_ << "replay: stopped at frame " << frame_ << " of " << hooks_.frames->size() << "\n";
    }
    return status_;
  }

 private:
  bool replay() const { return hooks_.frames != nullptr; }

  // This frame is already counted in frame_, so a replay's first one shows as 1. Without a replay
  // or verbose the text is empty.
  std::string OverlayText() const {
    std::string text;
    if (replay())
      text = "replay, frame " + std::to_string(frame_) + " of " + std::to_string(hooks_.frames->size());
    if (options_.verbose) text += (text.empty() ? "" : "   ") + Milliseconds(frames_.Median());
    return text;
  }

  // A replay listens only for the way out: anything else the player does
  // could change the run it shows.
  void HandleDuringReplay(const WindowEvent& event) {
    if (event.type == WindowEventType::Quit || (event.type == WindowEventType::Key && event.key == "Escape"))
      running_ = false;
  }

  void Handle(const WindowEvent& event, FrameLoop& loop) {
    if (replay()) {
      HandleDuringReplay(event);
      return;
    }
    Scene* scene = SceneManager::Current();
    CameraController* camera = CameraController::InstanceOrNull();
    switch (event.type) {
      case WindowEventType::Quit:
        running_ = false;
        break;
      case WindowEventType::FocusGained:
        loop.Focus(true);
        break;
      case WindowEventType::FocusLost:
        loop.Focus(false);
        break;
      case WindowEventType::Minimized:
        // Pause is sent only on a change, so a second Minimized, or a Restored with no minimise
        // before it, does not reach the game.
        if (!minimized_) loop.Pause(true);
        minimized_ = true;
        break;
      case WindowEventType::Restored:
        if (minimized_) loop.Pause(false);
        minimized_ = false;
        break;
      case WindowEventType::Pointer:
        if (scene == nullptr) break;
        // The recorder comes before the delivery, because the press itself may change the scene it
        // is recorded against.
        if (recorder_) recorder_->Pointer(*scene, event.pointer);
        input_.Pointer(*scene, event.pointer);
        break;
      case WindowEventType::Key:
        if (scene == nullptr) break;
        if (recorder_) recorder_->Key(event.key);
        input_.Key(*scene, event.key);
        break;
      case WindowEventType::Zoom:
        if (scene != nullptr && camera != nullptr && !UiInput::IsOverWidget(*scene, event.position)) {
          camera->Zoom(event.zoom, event.position);
        }
        break;
    }
  }

  // screenshotTaken_ is set even when saving fails, so a bad path is not tried again on the next
  // frame. A failure sets status 1 and ends a replay too, which then gives no summary. With
  // --after 10 and 30 seconds of warm-up, the shot is due when Time::time reaches 40.
  void TakeScreenshot() {
    std::string error;
    if (window_.SaveScreenshot(options_.screenshot, &error)) {
      out_ << "screenshot: " << options_.screenshot << " (" << window_.drawableWidth() << "x"
           << window_.drawableHeight() << ", " << Time::time << " game seconds), median frame time "
           << Milliseconds(frames_.Median()) << ", 99th percentile " << Milliseconds(frames_.Percentile99())
           << " over " << frames_.count() << " frames\n";
    } else {
      err_ << "garrison: " << error << "\n";
      status_ = 1;
    }
    screenshotTaken_ = true;
    // A replay plays on to its end, where its summary is checked.
    running_ = replay() && status_ == 0;
  }

  // Without vsync (a virtual display) the loop keeps to the target rate
  // instead of spinning.
  static void Pace(Clock::time_point frameStart) {
    if (Application::targetFrameRate <= 0) return;
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / Application::targetFrameRate));
    // At a target of 50 a frame gets 20 ms: after 5 ms of work it sleeps 15, and after 25 ms it
    // goes straight on.
    std::this_thread::sleep_until(frameStart + frame);
  }

  const GameOptions& options_;
  std::optional<ScriptPlayer> script_;
  const DesktopHooks& hooks_;
  std::optional<PressRecorder> recorder_;
  DesktopWindow& window_;
  BaseWarmUp warmUp_;
  std::ostream& out_;
  std::ostream& err_;
  InputRouter input_;
  FrameTimeCounter frames_;
  bool running_ = true;
  bool minimized_ = false;
  bool screenshotTaken_ = false;
  std::size_t frame_ = 0;  // of a replay's frames, the ones played
  int status_ = 0;
};

}  // namespace

int RunDesktop(const GameOptions& options, std::ostream& out, std::ostream& err, const DesktopHooks& hooks) {
  if (options.speed <= 0.0f || !(options.screenshotAfter >= 0.0)) {
    err << "garrison: --speed must be > 0 and --after >= 0\n";
    return 2;
  }
  std::optional<ScriptPlayer> script;
  if (!options.inputScript.empty()) {
    script = LoadInputScript(options.inputScript, err, hooks.scriptLinks);
    if (!script) return 2;
  }
  if (!HasDisplay()) {
    err << "garrison: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return kNoDisplayStatus;
  }
  // Before the window: a save another game is playing gets a dialog that
  // says so, not a window that stays blank.
  GameSession session(options);
  if (std::ostringstream refused; !session.LockSave(refused)) {
    err << refused.str();
    DesktopWindow::ShowError("Garrison", SaveLock::BusyMessage(ResolveDataDir(options.dataDir)));
    return 1;
  }
  const StopSignals signals;
  // The window comes first: widgets lay themselves out for its size when
  // the scene wakes.
  const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
  // Kept to the end of the run: only the placement is updated from the window, the other settings
  // are saved back as loaded.
  WindowState state = WindowStateFile::Load(dataDir);
  WindowSettings settings;
  settings.placement = WindowPlacement{state.x, state.y, state.width, state.height, state.fullscreen};
  settings.multisamples = state.multisamples;
  settings.shadowMapSize = state.shadowMapSize;
  DesktopWindow::OpenResult opened = DesktopWindow::Open(settings);
  if (!opened.window) {
    err << "garrison: " << opened.error << "\n";
    return kNoDisplayStatus;
  }
  SpriteAtlas::SetContentRoot(ResolveContentDir(options.contentDir));
  // Without a sound device the game plays on, silent.
  std::unique_ptr<MixerAudioBackend> sound;
  if (!options.mute) sound = MixerAudioBackend::Open(ResolveContentDir(options.contentDir));
  // Null when muted or when no device opened. Audio and Clipboard are handed pointers to locals,
  // so a return added below must clear them first.
  Audio::Use(sound.get());
  WebBrowser::Use(&SdlBrowser::Launch);
  SdlClipboard clipboard;
  Clipboard::Use(&clipboard);
  if (!session.Start(kFirstScene, err)) {
    Log::Warning("Showing the built-in demo base instead");
    SceneManager::SetCurrent(BuildDemoScene());
  }
  Time::timeScale = options.speed;
  // A game that started fresh is not warmed up; the answer is read only after Start has run.
  const bool warmUp = !session.startedFresh();
  const int status =
      DesktopSession(options, std::move(script), hooks, *opened.window, warmUp, out, err).Run();
  const WindowPlacement place = opened.window->placement();
  state.x = place.x;
  state.y = place.y;
  state.width = place.width;
  state.height = place.height;
  state.fullscreen = place.fullscreen;
  WindowStateFile::Save(dataDir, state);
  // The scene goes first, while sound, browser and clipboard are still in place for it. Then the
  // pointers are cleared before sound and clipboard are destroyed on return.
  SceneManager::Unload();
  Audio::Use(nullptr);
  WebBrowser::Use(nullptr);
  Clipboard::Use(nullptr);
  return status;
}

}  // namespace garrison
