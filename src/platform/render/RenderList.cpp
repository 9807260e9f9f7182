/*
 * Sorts submitted instances into lists by role and then by primitive, so that a renderer can walk
 * one list per draw call.
 */
#include "platform/render/RenderList.h"

#include <cmath>

namespace garrison {

void RenderList::Clear() {
  for (auto* lists : {&solid_, &floors_, &figures_, &crowd_, &blended_}) {
    for (auto& list : *lists)
      list.clear();
  }
  blobs_.clear();
}

void RenderList::Add(ShapePrimitive primitive, const glm::mat4& model, const Color& color) {
  const std::size_t index = Index(primitive);
  // A negative enum value turns into a huge size_t and fails the same range test.
  if (index >= kPrimitiveCount || color.a <= 0.0f) return;
  if (color.a < 1.0f) {
    blended_[index].push_back(InstanceData{model, color});
    return;
  }
  // The placed unit box reaches half of each axis's height either way.
  const float halfHeight = 0.5f * (std::abs(model[0].y) + std::abs(model[1].y) + std::abs(model[2].y));
  // A slab 0.1 thick centred at y 0.05 has its top at 0.1 and passes both limits, so it is a
  // floor; at y 3 its top is 3.05 and it stays solid.
  const bool floor = 2.0f * halfHeight < kFloorThickness && model[3].y + halfHeight < kFloorTop;
  (floor ? floors_ : solid_)[index].push_back(InstanceData{model, color});
}

void RenderList::AddFigurePart(ShapePrimitive primitive, const glm::mat4& model, const Color& color,
                               bool outlined) {
  const std::size_t index = Index(primitive);
  // Alpha is tested before `outlined`, so a see-through part lands in blended_ whichever way the
  // flag is set.
  if (index >= kPrimitiveCount || color.a <= 0.0f) return;
  (color.a < 1.0f ? blended_ : outlined ? figures_ : crowd_)[index].push_back(InstanceData{model, color});
}

void RenderList::AddBlob(const glm::mat4& model, float opacity) {
  if (opacity <= 0.0f) return;
  blobs_.push_back(InstanceData{model, Color{0.0f, 0.0f, 0.0f, opacity}});
}

std::size_t RenderList::size() const {
  std::size_t n = blobs_.size();
  for (const auto* lists : {&solid_, &floors_, &figures_, &crowd_, &blended_}) {
    for (const auto& list : *lists)
      n += list.size();
  }
  return n;
}

}  // namespace garrison
