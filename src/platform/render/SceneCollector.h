#pragma once
// Gathers what the world shows this frame: every Shape, every posed Figure
// and every running particle effect on an active object, placed by its
// object's world matrix.

namespace garrison {

class RenderList;
class Scene;

class SceneCollector {
 public:
  // `time`: game seconds, which drive the figures' motion cycles.
  static void Collect(Scene& scene, double time, RenderList& out);
};

}  // namespace garrison
