/*
 * Shared fixture for the camera tests: it owns the frame loop and the clock, creates the real
 * camera, and places virtual cameras and targets in the scene. A test calls AddBrain first, adds
 * its cameras, then alternates changes with RunFrames and reads the result through Shown and
 * RealCamera.
 */
#pragma once

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"

namespace engine::test {

// A frame loop, a real camera with a brain, and helpers to place virtual cameras and targets.
class RigTest : public scene_test::SceneTest {
protected:
    // A power of two, so elapsed times add up exactly.
    static constexpr double kFrameStep = 1.0 / 64.0;

    void RunFrames(int count, double step = kFrameStep)
    {
        for (int i = 0; i < count; ++i) {
            // Moved on before the frame runs, so the loop gets the time at the frame's end. The
            // clock keeps adding up across calls, even when they use different steps.
            realTime_ += step;
            loop_.RunFrame(step, realTime_);
        }
    }

    CameraBrain* AddBrain()
    {
        GameObject* object = GameObject::Create("Main Camera");
        camera_ = object->AddComponent<Camera>();
        return object->AddComponent<CameraBrain>();
    }

    static VirtualCamera* AddVirtualCamera(const std::string& name, const Vector3& position, int priority = 10,
                                           const Quaternion& rotation = Quaternion::identity)
    {
        GameObject* object = GameObject::Create(name);
        // Posed before the component is added, so the virtual camera never exists at the default
        // pose.
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        VirtualCamera* camera = object->AddComponent<VirtualCamera>();
        camera->Priority = priority;
        return camera;
    }

    static Transform* AddTarget(const std::string& name, const Vector3& position)
    {
        Transform* target = GameObject::Create(name)->GetTransform();
        target->SetPosition(position);
        return target;
    }

    Transform* Shown() const { return camera_->GetTransform(); }
    Camera* RealCamera() const { return camera_; }

private:
    FrameLoop loop_;
    double realTime_ = 0.0;
    // Not owned, and null until AddBrain runs, so Shown must not be used before that.
    Camera* camera_ = nullptr;
};

} // namespace engine::test
