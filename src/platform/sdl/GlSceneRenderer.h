#pragma once
// Draws a RenderList: one instanced call per primitive for the solid
// instances, then the see-through ones back to front with blending. One
// sun, a sky-and-ground ambient term and a light haze far away are all the
// lighting there is; the look of the base comes from its colours.

#include <array>
#include <memory>

#include "platform/render/RenderList.h"
#include "platform/sdl/GlHeaders.h"
#include "platform/sdl/GlShader.h"

namespace garrison {

class CameraView;

class GlSceneRenderer {
 public:
  GlSceneRenderer();
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  bool ok() const { return shader_.program() != 0; }
  // Clears to the sky and draws the world; the blended lists are sorted in place.
  void Draw(RenderList& list, const CameraView& camera, int width, int height);

 private:
  struct MeshBuffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLuint instances = 0;
    GLsizei indexCount = 0;
  };
  void DrawInstances(const MeshBuffers& mesh, const std::vector<InstanceData>& instances);

  GlShader shader_;
  std::array<MeshBuffers, RenderList::kPrimitiveCount> meshes_{};
};

}  // namespace garrison
