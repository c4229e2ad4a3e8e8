#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {
class Camera;
class GameObject;
}

namespace Vornik {

// Reports every on-screen pointer as hitting one receiver at a fixed distance in front of a
// camera, and keeps the latest position of each pointer id. Its owner calls ManualLateUpdate
// once a frame after the event system has raycast.
class FullScreenInputHandler : public engine::BaseRaycaster {
public:
    class Pointer {
    public:
        Pointer(int id, engine::Vector2 screenPosition, std::int64_t frameCount);

        engine::Vector2 ScreenPosition() const { return screenPosition; }
        engine::Vector2 NormalizedScreenPosition() const { return NormalizePointer(screenPosition); }
        int Id() const { return id; }
        std::int64_t FrameCount() const { return frameCount; }
        void Update(engine::Vector2 screenPosition, std::int64_t frameCount);

    private:
        engine::Vector2 screenPosition;
        int id;
        std::int64_t frameCount;
    };

    engine::Ref<engine::Camera> attachedCamera;
    engine::Ref<engine::GameObject> receiver;
    float distanceFromCamera = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Pixels divided by the screen's shorter side; zero on a screen with no size.
    static engine::Vector2 NormalizePointer(engine::Vector2 screenPosition);

    void Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;
    engine::Camera* EventCamera() const override { return attachedCamera.Get(); }
    // Forgets the pointers not raycast in the current frame.
    void ManualLateUpdate();

    // In the order the pointers were first seen.
    const std::vector<Pointer>& GetPointers() const { return pointers; }
    const Pointer* GetPointer(int id) const;

    engine::Vector2 ScreenPosition() const { return screenPosition; }
    engine::Vector2 NormalizedScreenPosition() const { return NormalizePointer(screenPosition); }
    // Never set by the handler itself.
    int FrameCount() const { return frameCount; }

private:
    static bool IsOnScreen(engine::Vector2 position);
    void Record(int id, engine::Vector2 position);

    engine::Vector2 screenPosition;
    const int frameCount = 0;
    std::vector<Pointer> pointers;
};

} // namespace Vornik
