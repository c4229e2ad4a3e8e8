#pragma once

namespace engine {
class GameObject;
}

namespace fighters {

// Puts on the built fighter's root, after its extras, the fighter that places its spine on its
// line's current point, wired to the extras and bones, its weapons hitting the parts of the
// body's tag: the fighter template carries it. The PID-driven kind is put in its place on a
// copy where it is wanted, not shipped as a second template of the same body.
void AddFighterCharacter(engine::GameObject& fighter);

} // namespace fighters
