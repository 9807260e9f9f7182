/*
 * Walks the object tree depth first from the active roots, multiplying each object's placement
 * onto its parent's matrix, and turns the components it recognises into instances. Shapes are
 * added directly, figures are posed through PoseLibrary and FigureRig, and effects go through
 * ParticleBurst. A null view means no culling and full detail. Instances are appended to the list,
 * so a caller that reuses one clears it first.
 */
#include "platform/render/SceneCollector.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>

#include "platform/Animator.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Shape.h"
#include "platform/render/CameraView.h"
#include "platform/render/Figure.h"
#include "platform/render/FigureRig.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ParticleLook.h"
#include "platform/render/PoseLibrary.h"
#include "platform/render/RenderList.h"

namespace garrison {
namespace {

// Parent to world, times this object's own placement: the same product
// Transform::TransformPoint walks, worked out once per object.
glm::mat4 LocalMatrix(const Transform& t) {
  // The product applies right to left: scale, then rotation, then translation, so the position is
  // not scaled by the object's own scale.
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

// Half the diagonal of the placed unit box: a ball round anything placed by `model`.
float BoundingRadius(const glm::mat4& model) {
  // The columns are the scaled axes, so rotation does not change their lengths: a box of 2 by 3 by
  // 6 gives 0.5 * sqrt(4 + 9 + 36) = 3.5.
  return 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
}

// The animator's state when the object has one playing, else the figure's
// own; the far rig when the figure stands small on the screen.
void AppendFigure(Figure& figure, const glm::mat4& world, double time, const CameraView* view,
                  RenderList& out) {
  FigureDetail detail = FigureDetail::Full;
  if (view != nullptr) {
    const float height = figure.height * glm::length(glm::vec3(world[1]));
    const Vector3 middle = glm::vec3(world[3]) + glm::vec3(0.0f, height * 0.5f, 0.0f);
    // The radius is the full height, not half, which leaves room for limbs: a figure 1.8 tall is
    // tested with a ball of radius 1.8 centred 0.9 above its origin.
    if (!view->SeesSphere(middle, height)) return;
    if (height * view->PixelsPerMetre(view->Depth(middle)) < FigureRig::kFarBelowPixels)
      detail = FigureDetail::Far;
  }
  const Animator* animator = figure.GetComponent<Animator>();
  if (animator != nullptr && !animator->CurrentState().empty()) {
    FigureRig::Append(figure, PoseLibrary::Evaluate(animator->CurrentState(), animator->StateTime()), world,
                      out, detail);
  } else {
    FigureRig::Append(figure, PoseLibrary::Evaluate(figure.state, figure.TimeInState(figure.state, time)),
                      world, out, detail);
  }
}

void AppendEffect(const ParticleSystem& effect, const glm::mat4& world, RenderList& out) {
  if (effect.isStopped()) return;
  const ParticleLook* look = effect.GetComponent<ParticleLook>();
  const ParticleLook fallback =
      look == nullptr ? ParticleLook::DefaultFor(effect.gameObject()->name) : ParticleLook();
  // The address stays the same while the effect lives, so its seed does not change between frames.
  // The low four bits are dropped because alignment makes them much alike from one effect to the
  // next.
  const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&effect) >> 4);
  ParticleBurst::Append(look != nullptr ? *look : fallback, effect.time(), effect.duration, effect.loop,
                        world, seed, out);
}

void Visit(GameObject* object, const glm::mat4& parent, double time, const CameraView* view,
           RenderList& out) {
  // Returning before the child loop hides the whole subtree of an inactive object.
  if (!object->activeSelf()) return;
  const glm::mat4 world = parent * LocalMatrix(*object->transform());
  for (const auto& component : object->components()) {
    if (!component->enabled() || component->destroyed()) continue;
    if (const auto* shape = dynamic_cast<const Shape*>(component.get())) {
      // The centre is applied outside the size, so it is not scaled by it: centre y 1 with size 2
      // spans 0 to 2 in the object's space.
      const glm::mat4 model =
          world * glm::translate(glm::mat4(1.0f), shape->center) * glm::scale(glm::mat4(1.0f), shape->size);
      if (view == nullptr || view->SeesSphere(glm::vec3(model[3]), BoundingRadius(model)))
        out.Add(shape->primitive, model, shape->color);
    } else if (auto* figure = dynamic_cast<Figure*>(component.get())) {
      AppendFigure(*figure, world, time, view, out);
    } else if (const auto* effect = dynamic_cast<const ParticleSystem*>(component.get())) {
      AppendEffect(*effect, world, out);
    }
  }
  for (Transform* child : object->transform()->children())
    Visit(child->gameObject(), world, time, view, out);
}

}  // namespace

void SceneCollector::Collect(Scene& scene, double time, RenderList& out, const CameraView* view) {
  for (GameObject* root : scene.RootObjects()) {
    // Only the root needs the hierarchy test; below it the walk has already passed through every
    // ancestor, so activeSelf is enough.
    if (root->activeInHierarchy()) Visit(root, glm::mat4(1.0f), time, view, out);
  }
}

}  // namespace garrison
