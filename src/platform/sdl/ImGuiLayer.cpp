#include "platform/sdl/ImGuiLayer.h"

#include <imgui.h>

#include <backends/imgui_impl_opengl3.h>

#include <fstream>

#include "platform/Log.h"

namespace garrison {

ImGuiLayer::ImGuiLayer(const std::filesystem::path& font) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the player's files
  io.LogFilename = nullptr;

  static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC,
                                    0x2190, 0x2193, 0x2212, 0x2212, 0};
  const bool readable = std::ifstream(font).good();
  if (!readable) Log::Warning("Font " + font.string() + " cannot be read; using the built-in font");
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    if (readable) {
      fonts_[i] = io.Fonts->AddFontFromFileTTF(font.string().c_str(), kSizes[i], &config, kRanges);
    }
    if (fonts_[i] == nullptr) {
      config.SizePixels = kSizes[i];
      fonts_[i] = io.Fonts->AddFontDefault(&config);
    }
  }
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

ImDrawList* ImGuiLayer::drawList() const {
  return ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::Render() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImFont* ImGuiLayer::FontFor(float pixels) const {
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    if (kSizes[i] >= pixels) return fonts_[i];
  }
  return fonts_.back();
}

}  // namespace garrison
