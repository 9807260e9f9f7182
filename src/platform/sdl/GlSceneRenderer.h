#pragma once
// Draws a RenderList. A sun and the sky's light shade every surface by its
// normal (per corner: see GlSceneShaders.h); the sun's shadow is mapped for the world's shapes (a depth pass
// from the sun over the ground in view), figures get a soft blob on the
// ground and a dark outline, and the haze fades the ground into the sky at
// the horizon. Every kind of instance of a primitive is drawn with one
// instanced call, from a buffer made once and grown only when a frame needs
// more room than any before it.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderList.h"
#include "platform/sdl/GlHeaders.h"
#include "platform/sdl/GlShader.h"

namespace garrison {

class CameraView;

struct RenderSettings {
  int shadowMapSize = 2048;  // texels on a side; 0 leaves mapped shadows out (blobs stay)
};

class GlSceneRenderer {
 public:
  explicit GlSceneRenderer(const RenderSettings& settings = {});
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  bool ok() const;
  bool shadows() const { return shadowTexture_ != 0; }
  // Paints the sky and draws the world; the blended lists are sorted in place.
  void Draw(RenderList& list, const CameraView& camera, int width, int height);

 private:
  // Floors wholly nearer than the haze take it per corner (none); the
  // others, out to the horizon, per pixel.
  enum Group { kFloors, kHazyFloors, kCasters, kFigures, kCrowd, kBlended, kGroupCount };
  struct Instances {
    GLuint vao = 0;
    GLuint buffer = 0;
    std::size_t capacity = 0;  // instances the buffer holds
    GLsizei count = 0;         // instances uploaded this frame
  };
  struct Mesh {
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    bool flatNormals = false;
    std::array<Instances, kGroupCount> groups{};
  };
  // A variant of the scene's program and the places of its uniforms.
  struct Program {
    std::unique_ptr<GlShader> shader;
    GLint viewProjection = -1, sunViewProjection = -1, eye = -1, outline = -1, shadowMap = -1, toSun = -1,
          fogColor = -1, fog = -1, outlineColor = -1;
  };
  // Lit, floor and outline programs each for the flat box and the smooth shapes.
  enum Variant { kLit, kFloor = 2, kOutline = 4, kBlob = 6, kVariantCount };
  struct FrameUniforms;

  void MakeMesh(Mesh& mesh, const std::vector<MeshVertex>& vertices,
                const std::vector<std::uint16_t>& indices);
  static void Upload(Instances& instances, std::span<const InstanceData> data);
  static void DrawGroup(const Mesh& mesh, Group group);
  void MakeShadowMap(int size);
  void DrawShadowMap(const glm::mat4& sunViewProjection);
  const Program& Use(int variant, const FrameUniforms& frame) const;
  // The variant for a mesh: its flat or smooth program.
  static int For(Variant variant, const Mesh& mesh) { return variant + (mesh.flatNormals ? 0 : 1); }
  void UseFor(Variant variant, const Mesh& mesh, const FrameUniforms& frame, int& inUse) const;

  std::array<Program, kVariantCount> programs_{};
  std::unique_ptr<GlShader> depth_;
  std::unique_ptr<GlShader> sky_;
  std::array<Mesh, RenderList::kPrimitiveCount> meshes_{};
  Mesh blob_;
  GLuint skyVao_ = 0;
  GLuint shadowTexture_ = 0;
  GLuint shadowFramebuffer_ = 0;
  int shadowSize_ = 0;
};

}  // namespace garrison
