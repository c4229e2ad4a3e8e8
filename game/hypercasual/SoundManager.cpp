#include "game/hypercasual/SoundManager.h"

#include "engine/core/TypeRegistry.h"

namespace Vornik {

void SoundManager::ManualStart() {}

void SoundManager::ManualUpdate(float) {}

void SoundManager::StopAll(bool) {}

} // namespace Vornik

PENMARROW_REGISTER_COMPONENT(Vornik::SoundManager);
