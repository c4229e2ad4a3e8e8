/*
 * Turns the object a little each frame, scaled by the frame's duration so that the speed does not
 * depend on frame rate.
 */
#include "game/fighters/GimmickRotation.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Space.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"

void GimmickRotation::Update()
{
    // Normalizing removes the axis length from the speed: axis (0, 2, 0) at speed 10 turns 1
    // degree in a 0.1 s frame.
    GetTransform()->Rotate(rotationAxis.Normalized() * (rotationSpeed * engine::Time::DeltaTime()), engine::Space::Self);
}

void GimmickRotation::Fields(engine::FieldVisitor& v)
{
    v.Field("rotationAxis", rotationAxis);
    v.Field("rotationSpeed", rotationSpeed);
}

PENMARROW_REGISTER_COMPONENT(GimmickRotation);
