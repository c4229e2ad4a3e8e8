/*
 * Gives the carrier tests one vocabulary for 3D and 2D. ThreeDimensions and TwoDimensions offer
 * the same static names over different body types, so a test templated on one of them compiles for
 * either. AddCarrier makes a carrier in the chosen mode, AddBody hangs floating boxes under it,
 * and ModeFieldOf wires them into the carrier's fields. Step then advances that mode's physics
 * world without a frame loop.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/utilities/Carriers/CarrierController.h"

namespace carrier_test {

// Seconds per physics step. The expected velocities are worked out from it, so Step and the frame
// loop have to use the same value.
inline constexpr float kStep = 0.02f;

// Returns a reference into the carrier, so an assignment writes the field itself. The name is
// looked up at run time and the caller picks T, so the compiler won't notice a renamed field.
template <class T>
T& FieldOf(Carriers::CarrierController* carrier, std::string_view name)
{
    return engine::FieldList(*carrier).Get<T>(name);
}

// A unit box with a body, at position under parent (or as a root).
template <class Body, class Collider>
Body* AddBox(const std::string& name, const engine::Vector3& position, engine::Transform* parent)
{
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->GetTransform()->SetPosition(position);
    object->AddComponent<Collider>();
    return object->AddComponent<Body>();
}

// What differs between a 3D and a 2D carrier; its fields differ by the suffix only.
struct ThreeDimensions {
    using Body = engine::Rigidbody;
    using DetectionMode = engine::CollisionDetectionMode;
    static constexpr auto kMode = Carriers::CarrierController::PhysicsMode::ThreeDimensional;
    // Appended to field names by ModeFieldOf, so it has to match the ending the carrier's own
    // fields use for this mode.
    static constexpr const char* kSuffix = "";

    // Floating: gravity off.
    static Body* AddBody(const std::string& name, const engine::Vector3& position, engine::Transform* parent = nullptr)
    {
        Body* body = AddBox<Body, engine::BoxCollider>(name, position, parent);
        body->SetUseGravity(false);
        return body;
    }
    static DetectionMode DetectionOf(const Body* body) { return body->GetCollisionDetectionMode(); }
    static engine::Vector3 VelocityOf(const Body* body) { return body->Velocity(); }
    static Body* Pick(const Carriers::CarrierController* carrier, const engine::Vector3& point)
    {
        return carrier->PickNearestRigidbody(point);
    }
    static void Step() { engine::PhysicsScene::Default().Simulate(kStep); }
};

// Positions and points come in as Vector3 here too. Pick drops z, and VelocityOf fills it with 0
// so that results compare with 3D vectors.
struct TwoDimensions {
    using Body = engine::Rigidbody2D;
    using DetectionMode = engine::CollisionDetectionMode2D;
    static constexpr auto kMode = Carriers::CarrierController::PhysicsMode::TwoDimensional;
    static constexpr const char* kSuffix = "2D";

    static Body* AddBody(const std::string& name, const engine::Vector3& position, engine::Transform* parent = nullptr)
    {
        Body* body = AddBox<Body, engine::BoxCollider2D>(name, position, parent);
        // Without this, gravity would add to the velocity in every step and the expected values,
        // which count the pushes alone, would be off.
        body->SetGravityScale(0.0f);
        return body;
    }
    static DetectionMode DetectionOf(const Body* body) { return body->CollisionDetectionMode(); }
    static engine::Vector3 VelocityOf(const Body* body) { return {body->Velocity().x, body->Velocity().y, 0.0f}; }
    static Body* Pick(const Carriers::CarrierController* carrier, const engine::Vector3& point)
    {
        return carrier->PickNearestRigidbody2D({point.x, point.y});
    }
    static void Step() { engine::Physics2D::Simulate(kStep); }
};

// A carrier in that mode on a new root, carrying the root's own tree.
template <class Dimensions>
Carriers::CarrierController* AddCarrier(const std::string& name)
{
    engine::GameObject* root = engine::GameObject::Create(name);
    auto* carrier = root->AddComponent<Carriers::CarrierController>();
    FieldOf<Carriers::CarrierController::PhysicsMode>(carrier, "_physicsMode") = Dimensions::kMode;
    // The field holds a game object in spite of its name, so T has to be a reference to GameObject
    // and not to Transform.
    FieldOf<engine::Ref<engine::GameObject>>(carrier, "_rootTransform") = root;
    return carrier;
}

// The carrier's field for that mode: "_mainAnchor" or "_mainAnchor2D", and so on.
template <class Dimensions, class T>
T& ModeFieldOf(Carriers::CarrierController* carrier, const std::string& name)
{
    // For "_rigidbodies" this looks up "_rigidbodies" in 3D and "_rigidbodies2D" in 2D. The joined
    // string is a temporary, but the returned reference points into the carrier and outlives it.
    return FieldOf<T>(carrier, name + Dimensions::kSuffix);
}

} // namespace carrier_test
