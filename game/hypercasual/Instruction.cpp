/*
 * Loops a finger image from start to end, fading it out as it goes. The owner drives it by calling
 * ManualUpdate with the elapsed time, which does nothing while root is missing or inactive.
 */
#include "game/hypercasual/Instruction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::Instruction);

namespace Vornik::HyperCasual {

void Instruction::Fields(engine::FieldVisitor& v)
{
    v.Field("start", start);
    v.Field("end", end);
    v.Field("moveDuration", moveDuration);
    v.Field("root", root);
    v.Field("fingerImage", fingerImage);
    v.Field("time", time);
}

bool Instruction::Visible() const { return root.IsAlive() && root->ActiveInHierarchy(); }

void Instruction::Show()
{
    // Must precede ManualUpdate, which returns early while hidden; the zero step puts the finger
    // at start, fully opaque.
    root->SetActive(true);
    time = 0.0f;
    ManualUpdate(0.0f);
}

void Instruction::Hide() { root->SetActive(false); }

void Instruction::ManualUpdate(float deltaTime)
{
    if (!Visible()) {
        return;
    }
    time += deltaTime;
    const float progress = time / moveDuration;
    // Keeps the fraction, so the move restarts after each moveDuration. At time 2.5 with a
    // duration of 2, slide is 0.25, eased 0.4375 and alpha 0.5625.
    const float slide = progress - std::trunc(progress);
    const float eased = 1.0f - (1.0f - slide) * (1.0f - slide);
    engine::ui::Image& finger = *fingerImage;
    finger.GetRectTransform()->SetAnchoredPosition(start + (end - start) * std::clamp(eased, 0.0f, 1.0f));
    finger.color.a = 1.0f - eased;
}

} // namespace Vornik::HyperCasual
