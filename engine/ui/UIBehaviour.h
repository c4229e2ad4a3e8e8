#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// The base of the toolkit's components. Derived classes that override OnEnable or OnDisable
// call these first: they connect the size-changed callback.
class UIBehaviour : public Behaviour {
public:
    bool IsActive() const { return IsActiveAndEnabled(); }
    // Its object's RectTransform, or null on an object with a plain Transform.
    RectTransform* GetRectTransform() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Once for every change of its RectTransform's size, while active and enabled.
    virtual void OnRectTransformDimensionsChange() {}
    // A canvas group at or above it changed how it lets interaction through.
    virtual void OnCanvasGroupChanged() {}

private:
    friend class CanvasGroup;

    void DimensionsChanged();
};

} // namespace engine
