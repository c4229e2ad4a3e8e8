#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AsyncFileIO.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryDirectory.h"
#include "game/hypercasual/Analytics.h"
#include "game/hypercasual/IAnalyticsSdkWrapper.h"

namespace kit_test {

// Records what Analytics hands over, as "name" or "name(param=value,...)".
class RecordingSdkWrapper final : public Vornik::HyperCasual::IAnalyticsSdkWrapper {
public:
    using Analytics = Vornik::HyperCasual::Analytics;

    bool Initializing() const override { return false; }
    bool Ready() const override { return true; }
    void SendEvent(const Analytics::Event& event) override
    {
        std::string text = event.CustomName.value_or("<" + std::to_string(static_cast<int>(event.Type)) + ">");
        if (event.Parameters && !event.Parameters->empty()) {
            const char* separator = "(";
            for (const Analytics::Param& param : *event.Parameters) {
                text += separator + param.CustomName.value_or("?") + "=" + ValueText(param);
                separator = ",";
            }
            text += ")";
        }
        events.push_back(text);
    }
    void SendUserProperty(const Analytics::UserProperty&) override {}

    std::vector<std::string> events;

private:
    static std::string ValueText(const Analytics::Param& param)
    {
        switch (param.ValueType) {
        case Analytics::ValueType::String:
            return param.StringValue;
        case Analytics::ValueType::Float:
            return std::to_string(param.FloatValue);
        case Analytics::ValueType::Int:
            return std::to_string(param.IntValue);
        }
        return "?";
    }
};

// A headless application stepped one frame at a time, with fresh platform services, its own
// data directory and no scene objects left behind.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlatformServices::Reset();
        savedDevice_ = engine::DeviceInfo::Current();
        engine::AppOptions options;
        options.edition = engine::Edition::Headless;
        options.frames = 1;
        options.frameDelta = FrameTime();
        options.dataDir = data_.Path();
        application_ = std::make_unique<engine::Application>(options);
    }
    // The services the hub starts on: local analytics taking events on the test's thread, the
    // given advertisements, and the preference store reopened over the test's data directory.
    static void UseLocalServices(
        std::unique_ptr<engine::LocalAdMediationService> ads = std::make_unique<engine::LocalAdMediationService>())
    {
        auto analytics = std::make_unique<engine::LocalAnalyticsService>();
        analytics->checkOnWorkerThread = false;
        engine::PlatformServices::SetAnalytics(std::move(analytics));
        engine::PlatformServices::SetAds(std::move(ads));
        engine::Preferences::Reopen();
    }
    void TearDown() override
    {
        engine::Lifecycle::EndOfFrame();
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
            for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
                engine::DestroyImmediate(root);
            }
        }
        application_.reset();
        // Templates a test loaded go, so the next one may read them from another root.
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::PumpAsync();
        engine::AsyncFileIO::Shutdown();
        engine::DeviceInfo::Current() = savedDevice_;
    }

    // Seconds of unscaled time a frame lasts.
    virtual double FrameTime() const { return 0.5; }

    void RunFrame()
    {
        std::ostringstream out;
        application_->Run(out);
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame();
        }
    }

    TemporaryDirectory data_;
    std::unique_ptr<engine::Application> application_;

private:
    engine::DeviceInfo savedDevice_;
};

} // namespace kit_test
