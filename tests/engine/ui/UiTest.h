/*
 * Gives UI tests a screen of known size, helpers that build small object trees, and a frame loop
 * stepped by hand. SetUp replaces state that the whole process shares, the screen size and the
 * input, and TearDown puts back the size, resets the input and destroys what the scenes still
 * hold. In between, a test builds its objects, sets an input script and runs numbered frames; each
 * frame feeds that number's input to the toolkit before stepping it. A fixture that overrides
 * SetUp has to call this one first, or there is no loop to run.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/UIFrame.h"

namespace engine::test {

// The tolerance is a distance, not a limit for each coordinate, and a point exactly that far away
// still passes. A NaN in either point fails, as it compares false.
inline testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f)
{
    if (Vector2::Distance(actual, expected) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                       << " of (" << expected.x << ", " << expected.y << ")";
}

// The size is added to the span between the anchors: with both anchors on one point it is the size
// itself, while anchors on opposite corners of a 540 x 960 parent and a size of (-40, -40) give
// 500 x 920.
inline RectTransform* AddRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                              Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta)
{
    auto* rect = static_cast<RectTransform*>(GameObject::CreateUI(name, parent)->GetTransform());
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeDelta(sizeDelta);
    return rect;
}

// A centred rectangle of that size.
inline RectTransform* AddBox(const std::string& name, Transform* parent, Vector2 position, Vector2 size)
{
    return AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// A portrait screen of 1080 x 1920 pixels and no objects or input left behind.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the change, so that TearDown can restore it for later tests in the same
        // process.
        savedWidth_ = DeviceInfo::Current().ScreenWidth();
        savedHeight_ = DeviceInfo::Current().ScreenHeight();
        DeviceInfo::Current().SetScreenSize(1080, 1920);
        Input::Reset();
        loop_ = std::make_unique<FrameLoop>();
        // Input has to begin its frame before the toolkit steps, or the toolkit would act on the
        // last frame's touches. The frame number is read when the hook runs, not when it is
        // subscribed.
        loop_->InputHook().Subscribe([this] {
            Input::BeginFrame(frame_, static_cast<float>(kFrameTime));
            UIFrame::Step();
        });
    }
    void TearDown() override
    {
        Lifecycle::EndOfFrame();
        for (int i = 0; i < SceneManager::SceneCount(); ++i) {
            // Destroying the roots takes their children with them.
            for (GameObject* root : SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
                DestroyImmediate(root);
            }
        }
        Input::Reset();
        DeviceInfo::Current().SetScreenSize(savedWidth_, savedHeight_);
        loop_.reset();
    }

    // A root overlay canvas scaled to match the width of 1080 x 1920.
    static Canvas* AddCanvas(const std::string& name)
    {
        GameObject* object = GameObject::CreateUI(name);
        object->AddComponent<CanvasScaler>();
        return object->AddComponent<Canvas>();
    }

    // The same with a graphic raycaster.
    static Canvas* AddRaycastCanvas(const std::string& name)
    {
        Canvas* canvas = AddCanvas(name);
        canvas->GetGameObject()->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    static Graphic* AddGraphic(const std::string& name, Transform* parent, Vector2 position, Vector2 size)
    {
        return AddBox(name, parent, position, size)->GetGameObject()->AddComponent<Graphic>();
    }

    // An event system with the default module, on an object of its own.
    static EventSystem* AddEventSystem()
    {
        GameObject* object = GameObject::Create("EventSystem");
        EventSystem* eventSystem = object->AddComponent<EventSystem>();
        object->AddComponent<StandaloneInputModule>();
        return eventSystem;
    }

    // The cast is unchecked: the component must sit on an object made with a RectTransform.
    static RectTransform* RectOf(const Component* component)
    {
        return static_cast<RectTransform*>(component->GetTransform());
    }

    // One frame of a frame loop at 60 frames a second, the toolkit stepped after input; the
    // frame number picks the scripted input.
    void RunFrame(int frame)
    {
        // Set before the loop runs, because the input hook reads it.
        frame_ = frame;
        // The time is worked out from the frame number instead of summed up, so frame 60 is at one
        // second whichever frames ran before it.
        loop_->RunFrame(kFrameTime, static_cast<double>(frame) * kFrameTime);
    }

    // Both ends are included: 1 to 5 runs five frames. Nothing runs if first is past last.
    void RunFrames(int first, int last)
    {
        for (int frame = first; frame <= last; ++frame) {
            RunFrame(frame);
        }
    }

private:
    static constexpr double kFrameTime = 1.0 / 60.0;

    std::unique_ptr<FrameLoop> loop_;
    int frame_ = 0;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

} // namespace engine::test
