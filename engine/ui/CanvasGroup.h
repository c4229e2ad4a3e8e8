#pragma once

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

// Settings for everything at and below its object. The enabled groups at and above an object
// combine (alpha multiplies, interaction needs all of them) up to and including the first that
// ignores its parent groups.
class CanvasGroup : public UIBehaviour, public ICanvasRaycastFilter {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Off: no graphic at or below it is hit, so hits go to what lies behind.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocksRaycasts) { blocksRaycasts_ = blocksRaycasts; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignoreParentGroups);

    void Fields(FieldVisitor& v) override;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

    // The product of the groups' alphas; 1 with none.
    static float GroupAlpha(const GameObject& object);
    static bool GroupsAllowInteraction(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The toolkit's components at and below it re-read what the groups allow.
    void NotifyChanged() const;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
