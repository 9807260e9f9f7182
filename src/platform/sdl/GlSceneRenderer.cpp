#include "platform/sdl/GlSceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/CameraView.h"
#include "platform/render/PrimitiveMesh.h"

namespace garrison {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Placements are rotations times scales, so the normal transform is the
  // model's 3x3 over the squared scale of each axis.
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                     dot(model[2].xyz, model[2].xyz));
  vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-10)));
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToSun;
uniform vec3 uEye;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, uToSun), 0.0);
  vec3 ambient = mix(vec3(0.30, 0.28, 0.25), vec3(0.58, 0.62, 0.70), 0.5 + 0.5 * n.y);
  vec3 lit = vColor.rgb * (ambient + vec3(1.0, 0.95, 0.86) * sun * 0.72);
  float haze = clamp((distance(vWorld, uEye) - 160.0) / 500.0, 0.0, 0.4);
  fragColor = vec4(mix(lit, uHaze, haze), vColor.a);
}
)";

constexpr glm::vec3 kSky{0.62f, 0.76f, 0.88f};

}  // namespace

GlSceneRenderer::GlSceneRenderer() : shader_("scene", kVertex, kFragment) {
  for (std::size_t p = 0; p < meshes_.size(); ++p) {
    const IndexedMesh shape = PrimitiveMesh::BuildIndexed(static_cast<ShapePrimitive>(p));
    const std::vector<MeshVertex>& vertices = shape.vertices;
    MeshBuffers& mesh = meshes_[p];
    mesh.indexCount = static_cast<GLsizei>(shape.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glGenBuffers(1, &mesh.indices);
    glGenBuffers(1, &mesh.instances);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(shape.indices.size() * sizeof(std::uint16_t)), shape.indices.data(),
                 GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));

    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(2 + column);
      glVertexAttribPointer(
          2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
          reinterpret_cast<const void*>(offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
      glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(offsetof(InstanceData, color)));
    glVertexAttribDivisor(6, 1);
  }
  glBindVertexArray(0);
}

GlSceneRenderer::~GlSceneRenderer() {
  for (MeshBuffers& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    glDeleteBuffers(1, &mesh.instances);
    glDeleteVertexArrays(1, &mesh.vao);
  }
}

void GlSceneRenderer::DrawInstances(const MeshBuffers& mesh, const std::vector<InstanceData>& instances) {
  if (instances.empty()) return;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  // A fresh store each frame lets the driver keep drawing from the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
               instances.data(), GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(instances.size()));
}

void GlSceneRenderer::Draw(RenderList& list, const CameraView& camera, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(kSky.x, kSky.y, kSky.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ok()) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors z (left-handed world, right-handed GL), which turns
  // the meshes' outward faces clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  glUseProgram(shader_.program());
  const glm::mat4 viewProjection = camera.viewProjection();
  glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 toSun = glm::normalize(glm::vec3(0.45f, 1.0f, -0.35f));
  glUniform3fv(shader_.Uniform("uToSun"), 1, glm::value_ptr(toSun));
  glUniform3fv(shader_.Uniform("uEye"), 1, glm::value_ptr(camera.position()));
  glUniform3fv(shader_.Uniform("uHaze"), 1, glm::value_ptr(kSky));

  for (std::size_t p = 0; p < meshes_.size(); ++p)
    DrawInstances(meshes_[p], list.solid(static_cast<ShapePrimitive>(p)));

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  const glm::vec3 eye = camera.position();
  for (std::size_t p = 0; p < meshes_.size(); ++p) {
    auto& blended = list.blended(static_cast<ShapePrimitive>(p));
    std::sort(blended.begin(), blended.end(), [&](const InstanceData& a, const InstanceData& b) {
      return glm::distance(glm::vec3(a.model[3]), eye) > glm::distance(glm::vec3(b.model[3]), eye);
    });
    DrawInstances(meshes_[p], blended);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace garrison
