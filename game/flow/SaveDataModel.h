#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class FieldVisitor;
}

namespace Game {

// The player's progress, stored as compact JSON nested in the kit's settings record. The
// field order is the member order of that text.
class SaveDataModel : public engine::Object {
public:
    // The skin and weapon every player owns from the start.
    static constexpr const char* InitialSkinId = "Yellow";
    static constexpr const char* DefaultWeaponId = "Sword";

    SaveDataModel();
    // A record read or made elsewhere, as a new object.
    SaveDataModel(const SaveDataModel& other);

    void Fields(engine::FieldVisitor& v);

    // Saturates at the int64 limits; a result of 0 or less stores 0.
    void AddMoney(std::int64_t amount);
    bool SpendMoney(std::int64_t amount);
    void AddUnlockedWeapon(const std::string& weaponId);
    void AddOwnedSkin(const std::string& skinId);
    void SetCurrentSkinId(const std::string& skinId);
    void AddPowerLevel(std::int32_t amount);
    void AddLifeLevel(std::int32_t amount);
    std::int32_t GetPowerLevel() const { return PowerLevel; }
    std::int32_t GetLifeLevel() const { return LifeLevel; }
    void SetHasNewPurchasableWeaponBadge(bool flag) { HasNewPurchasableWeaponBadge = flag; }
    void SetHasNewPurchasableSkinBadge(bool flag) { HasNewPurchasableSkinBadge = flag; }
    std::int32_t GetTotalClearedLevelCount() const { return TotalLevelIndex + 1; }
    void Log() const;

    std::int32_t LevelIndex = 0;
    std::int32_t TotalLevelIndex = 0;
    bool SeMuted = true;
    std::string CurrentSkinId = InitialSkinId;
    std::string CurrentWeaponId = DefaultWeaponId;
    std::int64_t Money = 0;
    std::int32_t PowerLevel = 0;
    std::int32_t LifeLevel = 0;
    std::vector<std::string> UnlockedWeaponIds{DefaultWeaponId};
    std::int32_t CurrentUnlockedSkinIndex = 0;
    bool HasNewPurchasableWeaponBadge = false;
    bool HasNewPurchasableSkinBadge = false;
    std::vector<std::string> OwnedSkinDataList{InitialSkinId};
};

} // namespace Game
