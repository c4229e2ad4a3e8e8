/*
 * Connects a player to the SoundController and supplies defaults for the hierarchy. Initialize has
 * to run before the first play, because SoundPlayer and its subclasses do nothing while the
 * controller reference is empty.
 */
#include "game/behaviours/Sound/SoundPlayerBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/ServiceLocator.h"

namespace Game {

void SoundPlayerBase::Initialize()
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    // A missing locator clears the reference as well, so a repeated call can undo an earlier
    // lookup.
    _soundController = locator ? locator->Resolve<SoundController>() : nullptr;
}

void SoundPlayerBase::UpdateResourceNames()
{
    throw engine::ProgrammingError("SoundPlayerBase::UpdateResourceNames is not implemented");
}

SoundData SoundPlayerBase::BuildSoundData()
{
    throw engine::ProgrammingError("SoundPlayerBase::BuildSoundData is not implemented");
}

void SoundPlayerBase::Fields(engine::FieldVisitor& v) { v.Field("_needsPauseWhenGamePaused", _needsPauseWhenGamePaused); }

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::SoundPlayerBase);
