#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "game/hypercasual/AbTestsBase.h"

namespace Game {

// The game's A/B tests, the level table and the interstitial pacing, plus four fixed
// answers the game reads as if they were tests.
class AbTests : public Vornik::HyperCasual::AbTestsBase {
public:
    enum class Test : std::int32_t { LevelTable = 0, InterstitialInterval = 1 };

    struct DebugAbTestInfo {
        bool NeedsOverride = false;
        Test TestName = Test::LevelTable;
        std::int32_t IntValue = 0;
        std::string StringValue;
        bool BoolValue = false;
    };

    static constexpr const char* DefaultLevelTable = "v103mi2";
    static constexpr const char* DefaultInterstitialInterval = "v51";

    // The stored group of each test when it is there, else the test's default group.
    void FetchAssigned(const Vornik::HyperCasual::AbTestValueList& values) override;
    void Log() const;
    // A debugging aid: the first overriding row of each test replaces its group.
    void OverrideValues(const std::vector<DebugAbTestInfo>& infos);

    static std::vector<std::string> CreateBoolValues() { return {"on", "off"}; }
    static std::vector<std::string> CreateBoolFixedValue(bool flag) { return {flag ? "on" : "off"}; }
    // The number after the text's first character ("v55" gives 55).
    static bool TryParseVersionInt(const std::string& text, std::int32_t& number);
    // The current text's number, else the default text's, else 0.
    static std::int32_t ResolveVersionInt(const std::string& current, const std::string& defaultText);

    const std::string& LevelTableName() const { return _levelTableName; }
    const std::string& InterstitialInterval() const { return _interstitialInterval; }
    bool SeMuted() const { return false; }
    bool VibrationEnabled() const { return true; }
    std::int32_t LvIndexViewVersion() const { return 55; }
    std::int32_t LvEndMessageVersion() const { return 0; }

protected:
    void OnCreateEntries() override;

private:
    std::string _levelTableName = DefaultLevelTable;
    std::string _interstitialInterval = DefaultInterstitialInterval;
};

} // namespace Game

template <>
struct engine::EnumNames<Game::AbTests::Test> {
    static constexpr engine::EnumName<Game::AbTests::Test> table[] = {
        {Game::AbTests::Test::LevelTable, "LevelTable"},
        {Game::AbTests::Test::InterstitialInterval, "InterstitialInterval"},
    };
};
