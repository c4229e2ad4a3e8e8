#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
}

namespace BlurredSceneEffect {
class BlurredSceneRenderer;
}

namespace Game {

class UIManager;
class UIResourceWindowBase;

// The base of the managers behind the weapon, skin and upgrade windows: opens its window over
// a blurred capture of the scene and closes it.
class ResourceManagerBase : public engine::Behaviour {
public:
    virtual bool IsOpeningSelectWindow() const { return _isOpeningSelectWindow; }
    // Every concrete manager answers it; the base throws engine::ProgrammingError.
    virtual bool NeedsCloseSelectWindow() const;

    void Initialize(UIManager* uiManager, BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer);
    // Resets the window's clicks, marks it opening, captures the blurred scene, shows the window.
    engine::Routine CoPreOpenSelectWindow(engine::Camera* sceneCamera);
    void CloseSelectWindow();

    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Ref<UIManager> _uiManager;
    engine::Ref<BlurredSceneEffect::BlurredSceneRenderer> _blurredSceneRenderer;
    bool _isOpeningSelectWindow = false;
    bool _needsCloseSelectWindow = false;
    engine::Ref<UIResourceWindowBase> _window;
};

} // namespace Game
