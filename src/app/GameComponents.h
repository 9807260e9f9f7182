#pragma once
// The game's components that content files may use, by the names the files
// give them. Each new scene component of the rules joins the list here.

namespace garrison {

class ComponentRegistry;

void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace garrison
