#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

#include "engine/platform/AnalyticsParameter.h"
#include "game/hypercasual/IAnalyticsSdkWrapper.h"

namespace Vornik::HyperCasual {

// Binds Analytics to the analytics SDK. Unless it is a dummy, it starts the SDK's dependency
// check, which may complete on another thread; that completion touches only the two atomic
// flags (kept apart from the wrapper, so it may outlive it) and its own steady clock.
class AnalyticsSdkWrapper final : public IAnalyticsSdkWrapper {
public:
    explicit AnalyticsSdkWrapper(bool isDummy);

    bool Initializing() const override { return flags_->initializing.load(); }
    bool Ready() const override { return flags_->ready.load(); }
    void SendEvent(const Analytics::Event& event) override;
    void SendUserProperty(const Analytics::UserProperty& property) override;

private:
    struct Flags {
        std::atomic<bool> initializing{false};
        std::atomic<bool> ready{false};
    };

    static std::optional<engine::AnalyticsParameter> CreateSdkParameter(const Analytics::Param& param);

    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};

} // namespace Vornik::HyperCasual
