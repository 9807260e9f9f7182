/*
 * Binds the type names written in content files to the engine's component classes, by one Register
 * call per class on the registry it is handed. The string is the name an object's component entry
 * gives as its "type", so changing one here makes files that use the old name stop matching.
 */
#include "platform/scene/PlatformComponents.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CameraController.h"
#include "platform/Collider.h"
#include "platform/ParticleSystem.h"
#include "platform/Shape.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavWalkableArea.h"
#include "platform/render/Figure.h"
#include "platform/render/ParticleLook.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LinePlot.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace garrison {

// Fills a registry the caller owns; SceneLoader then only reads it, through a const reference.
// TemplateLibrary has no entry because the loader adds that component itself. None of these names
// has a row in SceneRequirements, so carrying one brings no required parts.
void RegisterPlatformComponents(ComponentRegistry& registry) {
  // Looks and taps.
  registry.Register<Shape>("Shape");
  registry.Register<Figure>("Figure");
  registry.Register<Collider>("Collider");
  registry.Register<Camera>("Camera");
  registry.Register<CameraController>("CameraController");
  registry.Register<Animator>("Animator");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<ParticleLook>("ParticleLook");
  registry.Register<AudioSource>("AudioSource");
  // Navigation.
  registry.Register<NavWalkableArea>("NavWalkableArea");
  registry.Register<NavObstacle>("NavObstacle");
  registry.Register<NavAgent>("NavAgent");
  registry.Register<NavSystem>("NavSystem");
  // Widgets.
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<LinePlot>("LinePlot");
}

}  // namespace garrison
