#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace fighters {

// What is wrong with a fighter tree, each fault as `file`: object "PATH": FIELD: what; none
// when it is whole: every bone in place, its parts below it and in its list, neighbour lists
// that agree both ways with their bottom parts among them, one joint per physical bone
// following its animated twin, both humanoid maps complete, the anchors where they belong, and
// the named bones, cut-through groups and weapon anchors of the body and ragdoll, the extras
// with the main weapon slot, and the fighter component on the root wired to them.
std::vector<std::string> CheckFighter(const engine::GameObject& root, std::string_view file);

} // namespace fighters
