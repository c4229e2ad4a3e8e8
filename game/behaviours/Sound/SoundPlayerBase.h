#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/Sound/ExecutorBehaviour.h"
#include "game/behaviours/Sound/ISoundPlayer.h"
#include "game/behaviours/Sound/SoundController.h"
#include "game/behaviours/Sound/SoundData.h"

namespace Game {

// The base of the sound emitters, which play through the registered SoundController.
class SoundPlayerBase : public ExecutorBehaviour, public ISoundPlayer {
public:
    // Finds the controller in the service registry; none when it is not registered. Owners call
    // it once after creating the player.
    void Initialize() override;
    void Pause() override {}
    void Resume() override {}

    // The channel played on; -1 here.
    virtual int PlaySe() { return -1; }
    // Both are for the subclasses to give; here they are programming errors.
    void UpdateResourceNames() override;
    virtual SoundData BuildSoundData();

    SoundController* GetSoundController() const { return _soundController.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Ref<SoundController> _soundController;

private:
    // A template setting that nothing reads.
    bool _needsPauseWhenGamePaused = false;
};

} // namespace Game
