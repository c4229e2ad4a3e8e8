/*
 * Holds the rules for changing and copying the player's progress, and lists its fields for a
 * visitor. Money changes go through AddMoney, which SpendMoney calls with the sign reversed, so
 * both share one set of limits. Weapon and skin ids share a helper that ignores repeats. The data
 * members are public, so these rules bind only callers that use the methods.
 */
#include "game/flow/SaveDataModel.h"

#include <algorithm>
#include <limits>

#include "engine/core/FieldVisitor.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

using Utilities::LoggerProxy;

// A linear search keeps the ids in the order they were first added; adding one again changes
// nothing.
void AddUnique(std::vector<std::string>& list, const std::string& id)
{
    if (std::find(list.begin(), list.end(), id) == list.end()) {
        list.push_back(id);
    }
}

std::string Joined(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& id : list) {
        // The separator depends on the text built so far, so none leads: Yellow and Red give
        // "Yellow, Red".
        text += (text.empty() ? "" : ", ") + id;
    }
    return text;
}

std::string Flag(bool value) { return value ? "True" : "False"; }

void LogValue(const char* name, const std::string& value)
{
    LoggerProxy::Log(std::string("[SaveDataModel.Log] ") + name + ": " + value);
}

} // namespace

SaveDataModel::SaveDataModel() = default;

// The base is default-constructed rather than copied, so the new object takes no base state from
// the other. A member added to the class must be added to this list too, or copies silently hold
// its default.
SaveDataModel::SaveDataModel(const SaveDataModel& other)
    : engine::Object(), LevelIndex(other.LevelIndex), TotalLevelIndex(other.TotalLevelIndex), SeMuted(other.SeMuted),
      CurrentSkinId(other.CurrentSkinId), CurrentWeaponId(other.CurrentWeaponId), Money(other.Money),
      PowerLevel(other.PowerLevel), LifeLevel(other.LifeLevel), UnlockedWeaponIds(other.UnlockedWeaponIds),
      CurrentUnlockedSkinIndex(other.CurrentUnlockedSkinIndex),
      HasNewPurchasableWeaponBadge(other.HasNewPurchasableWeaponBadge),
      HasNewPurchasableSkinBadge(other.HasNewPurchasableSkinBadge), OwnedSkinDataList(other.OwnedSkinDataList)
{
}

// A member left out here is not seen by the visitor, so a new one needs an entry here as well as
// in the copy constructor.
void SaveDataModel::Fields(engine::FieldVisitor& v)
{
    v.Field("LevelIndex", LevelIndex);
    v.Field("TotalLevelIndex", TotalLevelIndex);
    v.Field("SeMuted", SeMuted);
    v.Field("CurrentSkinId", CurrentSkinId);
    v.Field("CurrentWeaponId", CurrentWeaponId);
    v.Field("Money", Money);
    v.Field("PowerLevel", PowerLevel);
    v.Field("LifeLevel", LifeLevel);
    v.Field("UnlockedWeaponIds", UnlockedWeaponIds);
    v.Field("CurrentUnlockedSkinIndex", CurrentUnlockedSkinIndex);
    v.Field("HasNewPurchasableWeaponBadge", HasNewPurchasableWeaponBadge);
    v.Field("HasNewPurchasableSkinBadge", HasNewPurchasableSkinBadge);
    v.Field("OwnedSkinDataList", OwnedSkinDataList);
}

void SaveDataModel::AddMoney(std::int64_t amount)
{
    std::int64_t sum = 0;
    // The builtin reports overflow instead of wrapping. Overflow needs both operands to have the
    // same sign, so the sign of the amount tells which limit was passed.
    if (__builtin_add_overflow(Money, amount, &sum)) {
        sum = amount > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    // Covers sums that fit but are negative: 5 plus -8 gives -3 and stores 0.
    Money = std::max<std::int64_t>(sum, 0);
}

bool SaveDataModel::SpendMoney(std::int64_t amount)
{
    // An exact balance is enough: 100 spent from 100 passes and leaves 0. A refused purchase
    // leaves the balance untouched.
    if (Money < amount) {
        return false;
    }
    // A negative amount would add; saturate rather than overflow.
    AddMoney(amount == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -amount);
    return true;
}

void SaveDataModel::AddUnlockedWeapon(const std::string& weaponId) { AddUnique(UnlockedWeaponIds, weaponId); }

void SaveDataModel::AddOwnedSkin(const std::string& skinId) { AddUnique(OwnedSkinDataList, skinId); }

void SaveDataModel::SetCurrentSkinId(const std::string& skinId)
{
    // An empty id keeps the previous skin. Ownership is not checked here, so an id absent from
    // OwnedSkinDataList is accepted.
    if (skinId.empty()) {
        LoggerProxy::LogError("[SaveDataModel.SetCurrentSkinId] skinId is null or empty");
        return;
    }
    CurrentSkinId = skinId;
}

void SaveDataModel::AddPowerLevel(std::int32_t amount)
{
    // The floor is 0: level 2 with an amount of -5 gives -3 and stores 0.
    PowerLevel = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{PowerLevel} + amount));
}

void SaveDataModel::AddLifeLevel(std::int32_t amount)
{
    LifeLevel = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{LifeLevel} + amount));
}

void SaveDataModel::Log() const
{
    const char* separator = "[SaveDataModel.Log] =====================================";
    LoggerProxy::Log(separator);
    LogValue("LevelIndex", std::to_string(LevelIndex));
    LogValue("SeMuted", Flag(SeMuted));
    LogValue("Money", std::to_string(Money));
    LogValue("CurrentUnlockedSkinIndex", std::to_string(CurrentUnlockedSkinIndex));
    LogValue("CurrentSkinId", CurrentSkinId);
    LogValue("CurrentWeaponId", CurrentWeaponId);
    LogValue("UnlockedWeaponIds", Joined(UnlockedWeaponIds));
    LogValue("HasNewPurchasableWeaponBadge", Flag(HasNewPurchasableWeaponBadge));
    LogValue("HasNewPurchasableSkinBadge", Flag(HasNewPurchasableSkinBadge));
    LogValue("OwnedSkinDataList", Joined(OwnedSkinDataList));
    LoggerProxy::Log(separator);
}

} // namespace Game
