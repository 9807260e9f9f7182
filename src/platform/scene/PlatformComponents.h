#pragma once
// The engine's own components that content files may use. The game adds its
// components with RegisterGameComponents (app/GameComponents.h).

namespace garrison {

class ComponentRegistry;

void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace garrison
