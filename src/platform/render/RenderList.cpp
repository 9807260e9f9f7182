#include "platform/render/RenderList.h"

namespace garrison {

void RenderList::Clear() {
  for (auto& list : solid_)
    list.clear();
  for (auto& list : blended_)
    list.clear();
}

void RenderList::Add(ShapePrimitive primitive, const glm::mat4& model, const Color& color) {
  const auto index = static_cast<std::size_t>(primitive);
  if (index >= kPrimitiveCount || color.a <= 0.0f) return;
  (color.a < 1.0f ? blended_ : solid_)[index].push_back(InstanceData{model, color});
}

std::size_t RenderList::size() const {
  std::size_t n = 0;
  for (const auto& list : solid_)
    n += list.size();
  for (const auto& list : blended_)
    n += list.size();
  return n;
}

}  // namespace garrison
