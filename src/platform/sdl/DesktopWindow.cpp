#include "platform/sdl/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderList.h"
#include "platform/render/SceneCollector.h"
#include "platform/sdl/GlHeaders.h"
#include "platform/sdl/GlSceneRenderer.h"
#include "platform/sdl/ImGuiLayer.h"
#include "platform/sdl/LeakCheckPause.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTree.h"

namespace garrison {

struct DesktopWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlSceneRenderer> renderer;
  std::unique_ptr<ImGuiLayer> imgui;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<UiPainter> painter;
  RenderList list;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to small pointer ids
  int width = 0;                        // drawable pixels
  int height = 0;
  WindowPlacement windowed;  // the last place and size when not fullscreen
  int multisamples = 0;

  ~Impl() {
    painter.reset();
    textures.reset();
    imgui.reset();
    renderer.reset();
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    // SDL_Quit would unload the GL driver, and the leak checker would then
    // take the driver's caches for leaks; the process ends soon after.
  }

  // A window and its context with `samples` per pixel, else plain; false
  // when neither opens.
  bool Create(const std::string& title, const WindowPlacement& place, int samples) {
    for (int tried : {std::max(samples, 0), 0}) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, tried > 0 ? 1 : 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, tried);
      const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                           (place.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
      window = SDL_CreateWindow(title.c_str(), place.x.value_or(SDL_WINDOWPOS_CENTERED),
                                place.y.value_or(SDL_WINDOWPOS_CENTERED), place.width, place.height, flags);
      if (window != nullptr) context = SDL_GL_CreateContext(window);
      if (context != nullptr) {
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &multisamples);
        return true;
      }
      if (tried > 0) Log::Debug(std::string("No anti-aliased window: ") + SDL_GetError());
      if (tried == 0) return false;
      Destroy();
    }
    return false;
  }

  void Destroy() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
  }

  bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

  void RememberPlace() {
    if (fullscreen() || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) return;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    windowed.x = x;
    windowed.y = y;
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
  }

  void UpdateSize() {
    RememberPlace();
    SDL_GL_GetDrawableSize(window, &width, &height);
    int points = 0;
    int ignored = 0;
    SDL_GetWindowSize(window, &points, &ignored);
    Screen::width = std::max(width, 1);
    Screen::height = std::max(height, 1);
    Screen::dpiScale = points > 0 ? static_cast<float>(width) / static_cast<float>(points) : 1.0f;
    // Some drivers (Xvfb among them) report no density; 96 dpi is the
    // desktop's own assumption then.
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f))
      diagonal = 96.0f;
    Screen::dpi = diagonal;
  }

  // Window points (y down) to screen pixels (y up).
  Vector2 FromWindow(float x, float y) const {
    return Vector2(x * Screen::dpiScale, static_cast<float>(height) - y * Screen::dpiScale);
  }
  Vector2 FromTouch(float x, float y) const {
    return Vector2(x * static_cast<float>(width), static_cast<float>(height) * (1.0f - y));
  }
  int FingerPointer(SDL_FingerID finger, bool release) {
    auto it = fingers.find(finger);
    if (it == fingers.end()) {
      int next = 1;
      while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == next; }))
        ++next;
      it = fingers.emplace(finger, next).first;
    }
    const int id = it->second;
    if (release) fingers.erase(it);
    return id;
  }

  void ToggleFullscreen() {
    const bool full = fullscreen();
    if (!full) RememberPlace();
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Log::Warning(std::string("Fullscreen toggle failed: ") + SDL_GetError());
    }
  }
};

namespace {

constexpr int kChosenSamples = 4;
constexpr int kChosenShadowMap = 2048;
constexpr int kSoftwareShadowMap = 1024;
// A software renderer maps shadows only with this many threads to draw
// with: on fewer the depth pass and the lookups cost more than a frame
// has, and the soldiers' blobs stay.
constexpr int kSoftwareShadowThreads = 8;

// Threads Mesa's software renderer draws with: LP_NUM_THREADS, else one a core.
int SoftwareThreads() {
  const char* asked = SDL_getenv("LP_NUM_THREADS");
  if (asked != nullptr && *asked != '\0') return std::atoi(asked);
  return SDL_GetCPUCount();
}

// Mesa's renderers that draw on the processor.
bool SoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name != nullptr ? name : "";
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (renderer.find(software) != std::string::npos) return true;
  }
  return false;
}

// The asked-for place on the display that holds it (the first display
// when none does), shrunk to the display's usable area: a window saved on
// a larger screen, or an unplugged one, opens whole and in sight.
WindowPlacement FitOnScreen(WindowPlacement place) {
  int display = 0;
  if (place.x && place.y) {
    const SDL_Point corner{*place.x, *place.y};
    display = -1;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) display = d;
    }
    if (display < 0) {
      display = 0;
      place.x.reset();
      place.y.reset();
    }
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return place;
  place.width = std::clamp(place.width, 1, usable.w);
  place.height = std::clamp(place.height, 1, usable.h);
  if (place.x && place.y) {
    place.x = std::clamp(*place.x, usable.x, usable.x + usable.w - place.width);
    place.y = std::clamp(*place.y, usable.y, usable.y + usable.h - place.height);
  }
  return place;
}

}  // namespace

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::ShowError(const std::string& title, const std::string& text) {
  [[maybe_unused]] const LeakCheckPause pause;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

DesktopWindow::OpenResult DesktopWindow::Open(const WindowSettings& settings) {
  auto impl = std::make_unique<Impl>();
  {
    [[maybe_unused]] const LeakCheckPause pause;
    // The game's own stop signals (Ctrl-C, SIGTERM, SIGHUP) end every mode
    // alike; SDL's would take only two of them, and only in a window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      return {nullptr, std::string("no display: ") + SDL_GetError()};
    }
    // When no display answers SDL falls back to drawing off screen, where
    // nobody would see the game; only someone who asked for that gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return {nullptr, "no display answers (SDL found only its " + driver + " video driver)"};
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const WindowPlacement place = FitOnScreen(settings.placement);
    impl->windowed = place;
    // Anti-aliased first; a driver that offers no multisampled window
    // gets a plain one. Left to choose, the window opens plain, and again
    // anti-aliased when the renderer turns out to be a graphics card's: a
    // software renderer shades every sample, which costs more than the
    // frame has.
    const bool choose = settings.multisamples < 0;
    if (!impl->Create(settings.title, place, choose ? 0 : settings.multisamples)) {
      return {nullptr, impl->window == nullptr
                           ? std::string("cannot open a window: ") + SDL_GetError()
                           : std::string("no OpenGL 3.3 core context: ") + SDL_GetError()};
    }
    if (choose && !SoftwareRenderer()) {
      impl->Destroy();
      if (!impl->Create(settings.title, place, kChosenSamples))
        return {nullptr, std::string("cannot open the window again: ") + SDL_GetError()};
    }
  }
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
    Log::Debug(std::string("No vsync: ") + SDL_GetError());
  }
  impl->UpdateSize();
  if (impl->multisamples > 0) glEnable(GL_MULTISAMPLE);
  int shadowMap = settings.shadowMapSize;
  if (shadowMap < 0 && !SoftwareRenderer()) shadowMap = kChosenShadowMap;
  if (shadowMap < 0) shadowMap = SoftwareThreads() >= kSoftwareShadowThreads ? kSoftwareShadowMap : 0;
  impl->renderer = std::make_unique<GlSceneRenderer>(RenderSettings{shadowMap});
  if (!impl->renderer->ok()) return {nullptr, "the scene shader does not build on this OpenGL"};
  impl->imgui = std::make_unique<ImGuiLayer>(settings.font);
  impl->textures = std::make_unique<TextureCache>();
  impl->painter = std::make_unique<UiPainter>(*impl->imgui, *impl->textures);
  Log::Debug(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
             std::to_string(impl->multisamples) + " samples per pixel, shadow map " +
             (impl->renderer->shadows() ? std::to_string(shadowMap) : std::string("off")));
  return {std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl))), {}};
}

std::vector<WindowEvent> DesktopWindow::PollEvents() {
  std::vector<WindowEvent> events;
  // Read before the events: the state of the keys as the frame begins.
  Button::keyHintsShown = (SDL_GetModState() & KMOD_CTRL) != 0;
  Impl& w = *impl_;
  const auto pointer = [&](PointerPhase phase, Vector2 at, int id) {
    WindowEvent e;
    e.type = WindowEventType::Pointer;
    e.pointer = PointerEvent{phase, at, id};
    events.push_back(e);
  };
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        events.push_back({WindowEventType::Quit});
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.push_back({WindowEventType::FocusGained});
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            events.push_back({WindowEventType::FocusLost});
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            events.push_back({WindowEventType::Minimized});
            break;
          case SDL_WINDOWEVENT_RESTORED:
            events.push_back({WindowEventType::Restored});
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            w.UpdateSize();
            break;
          case SDL_WINDOWEVENT_MOVED:
            w.RememberPlace();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat != 0) break;
        if (event.key.keysym.sym == SDLK_F11) {
          w.ToggleFullscreen();
        } else {
          WindowEvent e;
          e.type = WindowEventType::Key;
          e.key = SDL_GetKeyName(event.key.keysym.sym);
          // Shift+Tab steps backwards, as everywhere on the desktop.
          if (event.key.keysym.sym == SDLK_TAB && (event.key.keysym.mod & KMOD_SHIFT) != 0)
            e.key = "Shift+Tab";
          events.push_back(std::move(e));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
          pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                  w.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
          pointer(PointerPhase::Move,
                  w.FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
        }
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        WindowEvent e;
        e.type = WindowEventType::Zoom;
        e.position = w.FromWindow(static_cast<float>(x), static_cast<float>(y));
        e.zoom = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) e.zoom = -e.zoom;
        events.push_back(e);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
        pointer(phase, w.FromTouch(event.tfinger.x, event.tfinger.y),
                w.FingerPointer(event.tfinger.fingerId, phase == PointerPhase::Up));
        break;
      }
      case SDL_MULTIGESTURE: {
        WindowEvent e;
        e.type = WindowEventType::Zoom;
        e.position = w.FromTouch(event.mgesture.x, event.mgesture.y);
        e.zoom = event.mgesture.dDist * 10.0f;
        events.push_back(e);
        break;
      }
      default:
        break;
    }
  }
  return events;
}

void DesktopWindow::Draw(Scene& scene, const CameraView& camera, double gameTime, float deltaSeconds,
                         const std::string& overlay) {
  Impl& w = *impl_;
  w.list.Clear();
  SceneCollector::Collect(scene, gameTime, w.list, &camera);
  w.renderer->Draw(w.list, camera, w.width, w.height);

  w.imgui->BeginFrame(w.width, w.height, deltaSeconds);
  w.painter->Paint(UiTree::Build(scene), camera, w.height);
  if (!overlay.empty()) {
    // The bottom left corner is the one the heads-up display and the boost
    // columns leave free at every window shape.
    ImDrawList* list = w.imgui->drawList();
    const float size = 16.0f * Screen::dpiScale;
    ImFont* font = w.imgui->FontFor(size);
    const ImVec2 at(8.0f, static_cast<float>(w.height) - 8.0f - size);
    // On a plate of its own, readable over any ground.
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, overlay.c_str());
    const float pad = 4.0f * Screen::dpiScale;
    list->AddRectFilled(ImVec2(at.x - pad, at.y - pad), ImVec2(at.x + extent.x + pad, at.y + size + pad),
                        kOverlayPlate, 3.0f * Screen::dpiScale);
    list->AddText(font, size, at, IM_COL32(255, 255, 255, 230), overlay.c_str());
  }
  w.imgui->Render();
}

bool DesktopWindow::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  const Impl& w = *impl_;
  PixelImage image;
  image.width = w.width;
  image.height = w.height;
  image.rgba.resize(static_cast<std::size_t>(w.width) * w.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w.width, w.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL reads bottom row first; pictures start at the top. The back buffer
  // keeps no meaningful alpha, so the picture is made opaque.
  const std::size_t row = static_cast<std::size_t>(w.width) * 4;
  for (int y = 0; y < w.height / 2; ++y) {
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((w.height - 1 - y) * row));
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    image.rgba[i] = 255;
  return WritePng(file, image, error);
}

void DesktopWindow::Present() {
  SDL_GL_SwapWindow(impl_->window);
}

WindowPlacement DesktopWindow::placement() const {
  WindowPlacement place = impl_->windowed;
  place.fullscreen = impl_->fullscreen();
  return place;
}

int DesktopWindow::multisamples() const {
  return impl_->multisamples;
}

int DesktopWindow::drawableWidth() const {
  return impl_->width;
}
int DesktopWindow::drawableHeight() const {
  return impl_->height;
}

}  // namespace garrison
