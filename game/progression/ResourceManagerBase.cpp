/*
 * Handles the opening and closing shared by the windows that managers put over the blurred scene.
 * Initialize stores the UI manager and the renderer but not _window, which the derived class sets
 * itself. Opening is a routine that may wait for the capture, and closing is immediate.
 */
#include "game/progression/ResourceManagerBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ProgrammingError.h"
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIResourceWindowBase.h"

namespace Game {

bool ResourceManagerBase::NeedsCloseSelectWindow() const
{
    throw engine::ProgrammingError("[ResourceManagerBase.NeedsCloseSelectWindow] This method should be overridden in "
                                   "derived class.");
}

void ResourceManagerBase::Initialize(UIManager* uiManager, BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer)
{
    _uiManager = uiManager;
    _blurredSceneRenderer = blurredSceneRenderer;
}

engine::Routine ResourceManagerBase::CoPreOpenSelectWindow(engine::Camera* sceneCamera)
{
    // Done first, so that clicks from the last visit are gone before the window is polled again.
    if (_window) {
        _window->ResetStates();
    }
    // Set before the wait, so IsOpeningSelectWindow is already true during the capture; it stays
    // true until CloseSelectWindow.
    _isOpeningSelectWindow = true;
    _needsCloseSelectWindow = false;
    if (_blurredSceneRenderer) {
        co_await _blurredSceneRenderer->CoCapture(sceneCamera);
    }
    // The window is shown only once the capture has finished. Without a renderer it is shown with
    // no wait.
    if (_window) {
        _window->Show();
    }
}

void ResourceManagerBase::CloseSelectWindow()
{
    _isOpeningSelectWindow = false;
    _needsCloseSelectWindow = false;
    if (_window) {
        _window->Hide();
    }
    SoundUtilities::PlayFunctionSe();
}

void ResourceManagerBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_uiManager", _uiManager);
    v.Field("_blurredSceneRenderer", _blurredSceneRenderer);
    v.Field("_window", _window);
}

} // namespace Game
