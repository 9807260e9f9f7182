/*
 * Carries Dear ImGui's one context and its OpenGL backend through each frame: BeginFrame sets size
 * and time, callers then add to the draw list, and Render draws it into the framebuffer bound at
 * that moment.
 */
#include "platform/sdl/ImGuiLayer.h"

#include <imgui.h>

#include <backends/imgui_impl_opengl3.h>

namespace garrison {

ImGuiLayer::ImGuiLayer(const std::filesystem::path& font) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the player's files
  io.LogFilename = nullptr;

  fonts_ = std::make_unique<FontSet>(font);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
  // The backend keeps its state in the context, so it shuts down first.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui asserts on a step that is not positive.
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

}  // namespace garrison
