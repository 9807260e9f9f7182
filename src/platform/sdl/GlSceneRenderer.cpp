/*
 * Draws one frame of the 3D world with instanced OpenGL calls. The constructor compiles one scene
 * shader several ways through defines, and gives each mesh a vertex array and an instance buffer
 * per draw group. Draw then sorts the render list, uploads it into those groups, fills the shadow
 * map from the casters, and paints opaque shapes, outlines, sky, blobs and blended shapes in that
 * order. The passes share GL state, so each relies on what the one before left set. All of it
 * needs the GL context current, the destructor included.
 */
#include "platform/sdl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "platform/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/ViewFit.h"
#include "platform/sdl/GlSceneShaders.h"

namespace garrison {
namespace {

// Serves as clear colour, fog colour and the sky's horizon alike, so that distant ground fades
// into the sky without a seam. Change it here and all three follow.
constexpr glm::vec3 kHorizon{0.74f, 0.82f, 0.88f};
constexpr glm::vec3 kZenith{0.36f, 0.56f, 0.80f};
constexpr glm::vec4 kOutlineColor{0.07f, 0.08f, 0.06f, 1.0f};
constexpr float kOutlinePixels = 1.3f;
// Shadows are mapped this far from the camera; beyond, the haze softens
// the ground anyway.
constexpr float kShadowRange = 420.0f;
// The shadow map keeps to a texture unit of its own; unit 0 is made active again after each use of
// this one.
constexpr GLint kShadowUnit = 1;

// Unit vector pointing towards the sun, not along its rays. Lighting and the shadow map's fit both
// take it from here, so they agree.
glm::vec3 ToSun() {
  return glm::normalize(glm::vec3(0.45f, 1.0f, -0.35f));
}

// Half the diagonal of the placed unit box: a ball round anything placed by `model`.
float BoundingRadius(const glm::mat4& model) {
  // The first three columns are the box's edges after scaling and turning. Edges of 3, 4 and 12
  // give 0.5 * sqrt(9 + 16 + 144) = 6.5.
  return 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
}

// A flat unit square on the ground, for the blobs.
IndexedMesh GroundSquare() {
  IndexedMesh square;
  for (const auto& [x, z] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
    square.vertices.push_back(MeshVertex{{x, 0.0f, z}, {0.0f, 1.0f, 0.0f}});
  square.indices = {0, 1, 2, 0, 2, 3};
  return square;
}

std::unique_ptr<GlShader> Build(const char* name, const std::string& defines, const char* vertex,
                                const char* fragment) {
  // GLSL wants #version ahead of everything else, so the defines go between it and the shader's
  // body. Both stages get the same defines and so agree on what passes between them.
  const std::string head = std::string(shaders::kVersion) + defines;
  return std::make_unique<GlShader>(name, (head + vertex).c_str(), (head + fragment).c_str());
}

}  // namespace

// What every variant is told each frame.
struct GlSceneRenderer::FrameUniforms {
  glm::mat4 viewProjection;
  glm::mat4 sunViewProjection;
  glm::vec3 eye;
  glm::vec3 toSun;
  float outline;  // metres per metre of distance
};

GlSceneRenderer::GlSceneRenderer(const RenderSettings& settings)
    : depth_(Build("shadow", "", shaders::kDepthVertex, shaders::kDepthFragment)),
      sky_(Build("sky", "", shaders::kSkyVertex, shaders::kSkyFragment)) {
  // Has to come before the variants are built: whether the map could be made decides if they are
  // compiled with SHADOWS.
  if (settings.shadowMapSize > 0 && depth_->program() != 0) MakeShadowMap(settings.shadowMapSize);
  const std::string sunShadows = shadows() ? "#define SHADOWS\n" : "";
  const std::pair<int, std::string> variants[] = {{kLit, sunShadows},
                                                  {kFloor, "#define PIXEL_FOG\n" + sunShadows},
                                                  {kOutline, "#define OUTLINE\n"},
                                                  {kBlob, "#define BLOB\n"}};
  for (const auto& [first, defines] : variants) {
    // A variant fills two neighbouring slots of programs_, flat normals first and smooth ones
    // after it. The blob has one slot only, without FLAT_NORMALS.
    for (int smooth = 0; smooth < (first == kBlob ? 1 : 2); ++smooth) {
      Program& program = programs_[static_cast<std::size_t>(first + smooth)];
      program.shader =
          Build("scene", (smooth == 0 && first != kBlob ? "#define FLAT_NORMALS\n" : "") + defines,
                shaders::kSceneVertex, shaders::kSceneFragment);
      const GLuint p = program.shader->program();
      // A uniform that a variant does not use gets location -1, which glUniform calls silently
      // ignore. That lets Use set the whole list for any variant.
      program.viewProjection = glGetUniformLocation(p, "uViewProjection");
      program.sunViewProjection = glGetUniformLocation(p, "uSunViewProjection");
      program.eye = glGetUniformLocation(p, "uEye");
      program.outline = glGetUniformLocation(p, "uOutline");
      program.shadowMap = glGetUniformLocation(p, "uShadowMap");
      program.toSun = glGetUniformLocation(p, "uToSun");
      program.fogColor = glGetUniformLocation(p, "uFogColor");
      program.fog = glGetUniformLocation(p, "uFog");
      program.outlineColor = glGetUniformLocation(p, "uOutlineColor");
    }
  }
  for (std::size_t primitive = 0; primitive < meshes_.size(); ++primitive) {
    const auto shape = static_cast<ShapePrimitive>(primitive);
    // Boxes are most of what is drawn: over their corners they cost a
    // third of the vertices, and the fragment shader finds their faces.
    const bool corners = shape == ShapePrimitive::Box;
    const IndexedMesh mesh = corners ? PrimitiveMesh::BoxCorners() : PrimitiveMesh::BuildIndexed(shape);
    MakeMesh(meshes_[primitive], mesh.vertices, mesh.indices);
    meshes_[primitive].flatNormals = corners;
  }
  const IndexedMesh square = GroundSquare();
  MakeMesh(blob_, square.vertices, square.indices);
  // The core profile refuses to draw without a vertex array bound, even when the shader reads no
  // attributes, so the sky gets an empty one.
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
}

// The shadow shader is left out on purpose: when it fails the scene goes without mapped shadows,
// while a failure here makes Draw stop after clearing the screen.
bool GlSceneRenderer::ok() const {
  return sky_->program() != 0 && std::all_of(programs_.begin(), programs_.end(),
                                             [](const Program& p) { return p.shader->program() != 0; });
}

// Uniforms belong to the program object, so they are sent again whenever a variant is switched to;
// values from the last frame would otherwise linger.
const GlSceneRenderer::Program& GlSceneRenderer::Use(int variant, const FrameUniforms& frame) const {
  const Program& p = programs_[static_cast<std::size_t>(variant)];
  glUseProgram(p.shader->program());
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniformMatrix4fv(p.sunViewProjection, 1, GL_FALSE, glm::value_ptr(frame.sunViewProjection));
  glUniform3fv(p.eye, 1, glm::value_ptr(frame.eye));
  glUniform3fv(p.toSun, 1, glm::value_ptr(frame.toSun));
  glUniform3fv(p.fogColor, 1, glm::value_ptr(kHorizon));
  glUniform2f(p.fog, ViewFit::kFogStart, ViewFit::kFogEnd);
  glUniform4fv(p.outlineColor, 1, glm::value_ptr(kOutlineColor));
  glUniform1i(p.shadowMap, kShadowUnit);
  glUniform1f(p.outline, frame.outline);
  return p;
}

// Switches programs only when the mesh needs another one than the last. `inUse` holds the slot
// bound now; the caller must set it to -1 after binding a program by other means.
void GlSceneRenderer::UseFor(Variant variant, const Mesh& mesh, const FrameUniforms& frame,
                             int& inUse) const {
  const int wanted = For(variant, mesh);
  if (wanted == inUse) return;
  Use(wanted, frame);
  inUse = wanted;
}

GlSceneRenderer::~GlSceneRenderer() {
  // The meshes are listed by index, so this list has to grow along with meshes_.
  for (Mesh* mesh : {&meshes_[0], &meshes_[1], &meshes_[2], &meshes_[3], &meshes_[4], &blob_}) {
    glDeleteBuffers(1, &mesh->vertices);
    glDeleteBuffers(1, &mesh->indices);
    for (Instances& group : mesh->groups) {
      glDeleteBuffers(1, &group.buffer);
      glDeleteVertexArrays(1, &group.vao);
    }
  }
  glDeleteVertexArrays(1, &skyVao_);
  if (shadowFramebuffer_ != 0) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_ != 0) glDeleteTextures(1, &shadowTexture_);
}

void GlSceneRenderer::MakeMesh(Mesh& mesh, const std::vector<MeshVertex>& vertices,
                               const std::vector<std::uint16_t>& indices) {
  mesh.indexCount = static_cast<GLsizei>(indices.size());
  glGenBuffers(1, &mesh.vertices);
  glGenBuffers(1, &mesh.indices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  // Each group's instances live in a buffer of their own, so that filling
  // one never waits for a draw still reading another.
  for (Instances& group : mesh.groups) {
    glGenVertexArrays(1, &group.vao);
    glGenBuffers(1, &group.buffer);
    glBindVertexArray(group.vao);
    // The index buffer binding is stored in the vertex array, so it must be made while this
    // group's array is bound. DrawGroup then needs to bind nothing but the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // glVertexAttribPointer remembers the buffer bound at the time of the call. From here on the
    // attributes read the group's instances instead of the shared vertices.
    glBindBuffer(GL_ARRAY_BUFFER, group.buffer);
    // A matrix attribute takes four locations, one per column: 2 to 5, each 16 bytes after the
    // last. The divisor of 1 steps them once per instance rather than per vertex.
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
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
}

void GlSceneRenderer::MakeShadowMap(int size) {
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling now returns the result of comparing a reference depth with the stored one, instead of
  // the depth itself. The shader has to read it through a shadow sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // There is no colour attachment, and OpenGL 3.3 calls the framebuffer incomplete if a draw or
  // read buffer still names one.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warning("No shadow map on this OpenGL: the sun's shadows are left out");
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    // Zero tells the destructor there is nothing to delete, and shadowSize_ is set only on the way
    // past this branch.
    shadowFramebuffer_ = 0;
    shadowTexture_ = 0;
    return;
  }
  shadowSize_ = size;
}

void GlSceneRenderer::Upload(Instances& instances, std::span<const InstanceData> data) {
  // Set before the early return, so that an emptied group draws nothing instead of repeating its
  // last instances.
  instances.count = static_cast<GLsizei>(data.size());
  if (data.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instances.buffer);
  if (data.size() > instances.capacity) {
    // Room for half as many again: a growing crowd reallocates rarely.
    instances.capacity = data.size() + data.size() / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.capacity * sizeof(InstanceData)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)),
                  data.data());
}

// Draws with whatever program and state the caller has set. The indices are 16-bit, matching what
// MakeMesh uploads.
void GlSceneRenderer::DrawGroup(const Mesh& mesh, Group group) {
  const Instances& instances = mesh.groups[group];
  if (instances.count == 0) return;
  glBindVertexArray(instances.vao);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, instances.count);
}

// Only the casters group goes into the map; figures, crowd, floors and blended shapes do not. It
// leaves the viewport at the map's size, which the caller must put back.
void GlSceneRenderer::DrawShadowMap(const glm::mat4& sunViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Both sides of a face write depth, so the winding on the sun's side does not matter.
  glDisable(GL_CULL_FACE);
  // Pushed away from the sun, so that a lit face does not shade itself.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depth_->program());
  glUniformMatrix4fv(depth_->Uniform("uSunViewProjection"), 1, GL_FALSE, glm::value_ptr(sunViewProjection));
  for (const Mesh& mesh : meshes_)
    DrawGroup(mesh, kCasters);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reorders the floors, casters and blended shapes of `list` in place. The uploads all come before
// the first pass, since the shadow map and the main view draw the same caster buffers.
void GlSceneRenderer::Draw(RenderList& list, const CameraView& camera, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ok()) return;

  const glm::vec3 eye = camera.position();
  for (std::size_t p = 0; p < meshes_.size(); ++p) {
    const auto shape = static_cast<ShapePrimitive>(p);
    // Nearest first where it is cheap to tell: floors lie in layers (the
    // grass, a lot on it, markings on the lot), and drawing the top layer
    // first spares the software renderer shading the ones it hides.
    auto& floors = list.floors(shape);
    // Sorts by the height of each floor's origin, highest first: markings at 0.02 come before a
    // lot at 0.01 and grass at 0.
    std::sort(floors.begin(), floors.end(),
              [](const InstanceData& a, const InstanceData& b) { return a.model[3].y > b.model[3].y; });
    // Clear air at every point of a floor whose bounding ball ends before
    // the haze starts.
    const auto hazy = std::stable_partition(floors.begin(), floors.end(), [&](const InstanceData& floor) {
      return glm::distance(glm::vec3(floor.model[3]), eye) + BoundingRadius(floor.model) < ViewFit::kFogStart;
    });
    Upload(meshes_[p].groups[kFloors], {floors.begin(), hazy});
    Upload(meshes_[p].groups[kHazyFloors], {hazy, floors.end()});
    auto& casters = list.solid(shape);
    std::sort(casters.begin(), casters.end(), [&](const InstanceData& a, const InstanceData& b) {
      // Squared distances sort the same as true ones and save the square roots.
      const glm::vec3 da = glm::vec3(a.model[3]) - eye, db = glm::vec3(b.model[3]) - eye;
      return glm::dot(da, da) < glm::dot(db, db);
    });
    Upload(meshes_[p].groups[kCasters], casters);
    Upload(meshes_[p].groups[kFigures], list.figures(shape));
    Upload(meshes_[p].groups[kCrowd], list.crowd(shape));
    auto& blended = list.blended(shape);
    // Farthest first, the reverse of the casters: blending mixes each surface over what is already
    // there, so the ones behind have to be painted before.
    std::sort(blended.begin(), blended.end(), [&](const InstanceData& a, const InstanceData& b) {
      const glm::vec3 da = glm::vec3(a.model[3]) - eye, db = glm::vec3(b.model[3]) - eye;
      return glm::dot(da, da) > glm::dot(db, db);
    });
    Upload(meshes_[p].groups[kBlended], blended);
  }
  Upload(blob_.groups[kBlended], list.blobs());

  const glm::vec3 toSun = ToSun();
  const glm::mat4 sunViewProjection =
      shadows() ? ViewFit::FitSunShadow(camera, toSun, kShadowRange, shadowSize_) : glm::mat4(1.0f);
  if (shadows()) {
    DrawShadowMap(sunViewProjection);
    glViewport(0, 0, width, height);
  }

  const ClipPlanes clip = ViewFit::FitClipPlanes(camera);
  const glm::mat4 viewProjection = camera.ProjectionWithClip(clip.nearClip, clip.farClip) * camera.view();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors z (left-handed world, right-handed GL), which turns
  // the meshes' outward faces clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  // Dividing by the pixels a metre covers at distance 1 gives a width that scales with distance.
  // At 1000 pixels, 1.3 / 1000 is 0.0013 metres; 50 metres away that grows to 0.065, still 1.3
  // pixels on screen.
  const FrameUniforms frame{viewProjection, sunViewProjection, eye, toSun,
                            kOutlinePixels / camera.PixelsPerMetre(1.0f)};
  // Boxes are lit flat by the corner each face ends at.
  glProvokingVertex(GL_LAST_VERTEX_CONVENTION);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);
  // Nearest first, floors last: what a nearer shape hides costs the
  // software renderer a depth test instead of a shaded pixel.
  int inUse = -1;
  for (Group group : {kFigures, kCrowd, kCasters, kFloors, kHazyFloors}) {
    for (const Mesh& mesh : meshes_) {
      if (mesh.groups[group].count == 0) continue;
      // Only floors that reach into the haze get the variant built with PIXEL_FOG; everything else
      // here, clear floors included, uses the plain lit one.
      UseFor(group == kHazyFloors ? kFloor : kLit, mesh, frame, inUse);
      DrawGroup(mesh, group);
    }
  }

  // The outline: the figures' back faces pushed out a pixel or so, in one
  // dark tone, showing only round the figures' edges.
  glCullFace(GL_FRONT);
  // Runs after the figures have written their depth, which hides the pushed-out shell wherever it
  // lies behind them. The crowd gets no outline.
  for (const Mesh& mesh : meshes_) {
    if (mesh.groups[kFigures].count == 0) continue;
    UseFor(kOutline, mesh, frame, inUse);
    DrawGroup(mesh, kFigures);
  }
  glCullFace(GL_BACK);

  // The sky where nothing else was drawn.
  glDepthFunc(GL_LEQUAL);
  // Stays off through the blobs and blended shapes too: they are tested against the solid scene
  // but do not hide one another.
  glDepthMask(GL_FALSE);
  glUseProgram(sky_->program());
  const glm::mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(sky_->Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(sky_->Uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform3fv(sky_->Uniform("uHorizon"), 1, glm::value_ptr(kHorizon));
  glUniform3fv(sky_->Uniform("uZenith"), 1, glm::value_ptr(kZenith));
  glBindVertexArray(skyVao_);
  // The bound vertex array has no attributes, so the vertex shader has to produce the triangle's
  // three corners by itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);

  glEnable(GL_BLEND);
  // An alpha of 0.25 takes a quarter of the new colour and three quarters of what is on screen.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blobs lie on the floors: drawn a little towards the eye instead of
  // fighting them for the same depth.
  Use(kBlob, frame);
  // Without culling the ground square shows whichever way its corners wind.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -8.0f);
  DrawGroup(blob_, kBlended);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);

  // The sky and blob programs were bound without UseFor knowing. In a frame without figures inUse
  // could still name the lit variant, and the blended shapes would be drawn with the blob's
  // program.
  inUse = -1;
  for (const Mesh& mesh : meshes_) {
    if (mesh.groups[kBlended].count == 0) continue;
    UseFor(kLit, mesh, frame, inUse);
    DrawGroup(mesh, kBlended);
  }
  // glClear obeys the depth mask, so with writes left off the next frame could not clear its depth
  // buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  // Takes the shadow map off its unit, so it is not still bound for sampling when the next frame
  // renders into it.
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace garrison
