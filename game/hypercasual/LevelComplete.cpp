/*
 * Animates a pair of images, with the transforms and the glow's color themselves holding the
 * animation's state. Show writes the starting values, and ManualUpdate reads them back and moves
 * each a share of the way to its target. Update does that stepping while autoUpdate is set;
 * otherwise the owner has to call ManualUpdate. Whether main is enabled doubles as the running
 * flag, so nothing moves before Show or after Hide.
 */
#include "game/hypercasual/LevelComplete.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::LevelComplete);

namespace Vornik::HyperCasual {

namespace {

// The share of the remaining distance covered in dt at this rate.
float Approach(float rate, float deltaTime) { return 1.0f - std::exp(-rate * deltaTime); }

void SetUniformScale(engine::Component& component, float scale)
{
    component.GetTransform()->SetLocalScale(engine::Vector3{scale, scale, scale});
}

} // namespace

void LevelComplete::Fields(engine::FieldVisitor& v)
{
    v.Field("autoUpdate", autoUpdate);
    v.Field("animationEnabled", animationEnabled);
    v.Field("mainScaleSpeed", mainScaleSpeed);
    v.Field("backScaleSpeed", backScaleSpeed);
    v.Field("backMaxScale", backMaxScale);
    v.Field("backAlphaDecaySpeed", backAlphaDecaySpeed);
    v.Field("back", back);
    v.Field("main", main);
}

void LevelComplete::Start()
{
    if (main.IsAlive()) {
        main->SetEnabled(false);
    }
}

void LevelComplete::Update()
{
    if (autoUpdate) {
        ManualUpdate(engine::Time::DeltaTime());
    }
}

void LevelComplete::Show()
{
    main->SetEnabled(true);
    main->color = engine::Color::white;
    back->color = engine::Color::white;
    if (animationEnabled) {
        // Zero is the starting point ManualUpdate grows from. Without this a second Show would
        // begin at the size the last one reached.
        SetUniformScale(*main, 0.0f);
        SetUniformScale(*back, 0.0f);
        back->SetEnabled(true);
    } else {
        back->SetEnabled(false);
        SetUniformScale(*main, 1.0f);
    }
}

void LevelComplete::Hide() { main->SetEnabled(false); }

void LevelComplete::ManualUpdate(float deltaTime)
{
    if (!main.IsAlive() || !main->Enabled() || !animationEnabled) {
        return;
    }
    const float s = main->GetTransform()->LocalScale().x;
    // At the default rate of 16 and a step of 1/60 s the share is 1 - exp(-0.267), about 0.234, so
    // the scale runs 0, 0.234, 0.413 and closes in on 1 without passing it.
    SetUniformScale(*main, s + (1.0f - s) * Approach(mainScaleSpeed, deltaTime));
    const float b = back->GetTransform()->LocalScale().x;
    SetUniformScale(*back, b + (backMaxScale - b) * Approach(backScaleSpeed, deltaTime));
    const float a = back->color.a;
    // The target is zero, so alpha only shrinks.
    back->color = engine::Color{1.0f, 1.0f, 1.0f, a - a * Approach(backAlphaDecaySpeed, deltaTime)};
}

} // namespace Vornik::HyperCasual
