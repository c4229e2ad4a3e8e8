#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"

namespace scene_test {

// Leaves every scene empty, whatever the test left behind.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override
    {
        engine::Lifecycle::EndOfFrame();
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
            for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
                engine::DestroyImmediate(root);
            }
        }
    }

public:
    // "<object name>.<callback>" for every callback of every Recorder, in call order.
    static std::vector<std::string>& Journal()
    {
        static std::vector<std::string> journal;
        return journal;
    }
    static int Count(const std::string& entry)
    {
        return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
    }
};

// Journals its callbacks; a hook set for a callback runs right after the entry is written.
class Recorder : public engine::Behaviour {
public:
    std::map<std::string, std::function<void()>> hooks;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& callback)
    {
        SceneTest::Journal().push_back(Name() + "." + callback);
        if (const auto hook = hooks.find(callback); hook != hooks.end()) {
            hook->second();
        }
    }
};

// A GameObject with a Recorder, under parent or as a root.
inline Recorder* Recorded(const std::string& name, engine::Transform* parent = nullptr)
{
    return engine::GameObject::Create(name, parent)->AddComponent<Recorder>();
}

} // namespace scene_test
