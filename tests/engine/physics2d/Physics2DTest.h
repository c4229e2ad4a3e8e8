#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace physics2d_test {

inline constexpr float kStep = 0.02f;

// Every scene emptied and gravity back to its default after each test.
class Physics2DTest : public scene_test::SceneTest {
protected:
    void TearDown() override
    {
        SceneTest::TearDown();
        engine::Physics2D::SetGravity({0.0f, -9.81f});
    }

    static void Step(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            engine::Physics2D::Simulate(kStep);
        }
    }
};

// Journals "<own object>.<callback>:<other collider's object or none>"; a hook set for a callback
// runs right after its entry is written. Keeps the last collision of each callback.
class ContactRecorder : public engine::Behaviour {
public:
    std::map<std::string, std::function<void()>> hooks;
    std::map<std::string, engine::Collision2D> lastCollision;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("OnCollisionEnter2D", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Note("OnCollisionStay2D", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Note("OnCollisionExit2D", c); }
    void OnTriggerEnter2D(engine::Collider2D* other) override { Note("OnTriggerEnter2D", other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Note("OnTriggerStay2D", other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Note("OnTriggerExit2D", other); }

private:
    void Note(const std::string& callback, const engine::Collision2D& collision)
    {
        lastCollision[callback] = collision;
        Note(callback, collision.collider.Get());
    }
    void Note(const std::string& callback, const engine::Collider2D* other)
    {
        scene_test::SceneTest::Journal().push_back(Name() + "." + callback + ":" + (other ? other->Name() : "none"));
        if (const auto hook = hooks.find(callback); hook != hooks.end()) {
            hook->second();
        }
    }
};

// An object with a box collider and a contact recorder at (x, y); with a body unless static.
inline engine::GameObject* Box(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                               bool withBody = true)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetPosition({position.x, position.y, 0.0f});
    if (withBody) {
        object->AddComponent<engine::Rigidbody2D>();
    }
    object->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    object->AddComponent<ContactRecorder>();
    return object;
}

} // namespace physics2d_test
