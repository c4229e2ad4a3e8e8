/*
 * Joins relative paths onto the device's data folder, which is looked up again on each call.
 */
#include "game/hypercasual/SaveDataPathUtil.h"

#include "engine/platform/DeviceInfo.h"

namespace Vornik {

std::filesystem::path SaveDataPathUtil::GetFolderPath() { return engine::DeviceInfo::Current().DataPath(); }

std::filesystem::path SaveDataPathUtil::MakeFullPath(const std::filesystem::path& relativePath)
{
    return GetFolderPath() / relativePath;
}

} // namespace Vornik
