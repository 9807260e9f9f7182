#pragma once
// Gathers what the world shows this frame: every Shape, every posed Figure
// and every running particle effect on an active object, placed by its
// object's world matrix. Given the camera, it leaves out what is outside
// its picture and draws far figures with the far rig.

namespace garrison {

class CameraView;
class RenderList;
class Scene;

class SceneCollector {
 public:
  // `time`: game seconds, which drive the figures' motion cycles.
  static void Collect(Scene& scene, double time, RenderList& out, const CameraView* view = nullptr);
};

}  // namespace garrison
