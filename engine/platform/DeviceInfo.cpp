/*
 * Stores device and application facts behind plain getters and setters. The constructor fills in
 * desktop defaults, and the setters for density and refresh rate swap unusable values for a
 * default, so readers need no checks of their own. Folder creation times are looked up on disk at
 * each call unless one has been set.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/platform/DataDirectory.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocaleLanguage.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Works on the path's text after making it absolute, so a relative path has a parent too and
// symbolic links are not followed: "/x/y/../z" gives "/x". If absolute fails it returns an empty
// path, and so does this.
std::filesystem::path ParentFolder(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(path, error).lexically_normal();
    // "a/b/" names b, whose parent is a.
    if (!folder.has_filename() && folder.has_parent_path())
        folder = folder.parent_path();
    return folder.parent_path();
}

std::size_t IndexOf(AppFolder folder)
{
    // The enumerators run from 0 to 3 and index the four slots of creationTimes_, so a new folder
    // needs a larger array.
    return static_cast<std::size_t>(folder);
}

} // namespace

double RefreshRate::Value() const
{
    // Divided as doubles, so 60000/1001 gives about 59.94 and not 59. The denominator must not be
    // 0; SetScreenRefreshRate keeps such rates out of DeviceInfo.
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

DeviceInfo::DeviceInfo()
    : systemLanguage_(LocaleLanguage::FromEnvironment()),
      applicationVersion_(PENMARROW_VERSION),
      engineName_("Penmarrow Engine"),
      engineVersion_(PENMARROW_VERSION),
      dataPath_(DataDirectory::Default())
{
}

DeviceInfo& DeviceInfo::Current()
{
    // Built at the first call, which is when the locale and data directory are read; later changes
    // to the environment are not seen.
    static DeviceInfo current;
    return current;
}

int DeviceInfo::ScreenWidth() const
{
    return screenWidth_;
}

int DeviceInfo::ScreenHeight() const
{
    return screenHeight_;
}

void DeviceInfo::SetScreenSize(int width, int height)
{
    screenWidth_ = std::max(width, 0);
    screenHeight_ = std::max(height, 0);
}

float DeviceInfo::Dpi() const
{
    return dpi_;
}

void DeviceInfo::SetDpi(float dpi)
{
    // The finite test is there for infinity, which would pass the test against 0.
    dpi_ = std::isfinite(dpi) && dpi > 0.0f ? dpi : DefaultDpi;
}

RefreshRate DeviceInfo::ScreenRefreshRate() const
{
    return refreshRate_;
}

void DeviceInfo::SetScreenRefreshRate(RefreshRate rate)
{
    // A zero in either half replaces the whole rate with 60/1.
    refreshRate_ = rate.numerator != 0 && rate.denominator != 0 ? rate : DefaultRefreshRate;
}

bool DeviceInfo::InternetReachable() const
{
    return internetReachable_;
}

void DeviceInfo::SetInternetReachable(bool reachable)
{
    internetReachable_ = reachable;
}

const std::string& DeviceInfo::SystemLanguage() const
{
    return systemLanguage_;
}

void DeviceInfo::SetSystemLanguage(std::string language)
{
    systemLanguage_ = std::move(language);
}

const std::string& DeviceInfo::ApplicationVersion() const
{
    return applicationVersion_;
}

void DeviceInfo::SetApplicationVersion(std::string version)
{
    applicationVersion_ = std::move(version);
}

const std::string& DeviceInfo::EngineName() const
{
    return engineName_;
}

void DeviceInfo::SetEngineName(std::string name)
{
    engineName_ = std::move(name);
}

const std::string& DeviceInfo::EngineVersion() const
{
    return engineVersion_;
}

void DeviceInfo::SetEngineVersion(std::string version)
{
    engineVersion_ = std::move(version);
}

bool DeviceInfo::IsDesktopPlatform() const
{
    return desktopPlatform_;
}

void DeviceInfo::SetDesktopPlatform(bool desktop)
{
    desktopPlatform_ = desktop;
}

bool DeviceInfo::TouchSupported() const
{
    return touchSupported_;
}

void DeviceInfo::SetTouchSupported(bool supported)
{
    touchSupported_ = supported;
}

const std::filesystem::path& DeviceInfo::DataPath() const
{
    return dataPath_;
}

void DeviceInfo::SetDataPath(std::filesystem::path path)
{
    dataPath_ = std::move(path);
}

const std::filesystem::path& DeviceInfo::StreamingAssetsPath() const
{
    return streamingAssetsPath_;
}

void DeviceInfo::SetStreamingAssetsPath(std::filesystem::path path)
{
    streamingAssetsPath_ = std::move(path);
}

std::filesystem::path DeviceInfo::FolderPath(AppFolder folder) const
{
    switch (folder) {
    case AppFolder::DataPath:
        return dataPath_;
    case AppFolder::DataPathParent:
        return ParentFolder(dataPath_);
    case AppFolder::StreamingAssetsPath:
        return streamingAssetsPath_;
    case AppFolder::StreamingAssetsPathParent:
        return ParentFolder(streamingAssetsPath_);
    }
    return {};
}

std::optional<DeviceInfo::TimePoint> DeviceInfo::CreationTime(AppFolder folder) const
{
    // Only the outer optional is tested, so a time set as absent is returned as absent without
    // asking the file system.
    if (const auto& set = creationTimes_[IndexOf(folder)])
        return *set;
    return Files::CreationTime(FolderPath(folder));
}

void DeviceInfo::SetCreationTime(AppFolder folder, std::optional<TimePoint> time)
{
    // Fills the outer optional even when time is empty, so after this call the folder's time no
    // longer comes from disk.
    creationTimes_[IndexOf(folder)].emplace(time);
}

} // namespace engine
