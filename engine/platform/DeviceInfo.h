#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct RefreshRate {
    std::uint32_t numerator = 60;
    std::uint32_t denominator = 1;

    double Value() const; // in Hz, numerator / denominator
};

// The application's folders whose creation times are known.
enum class AppFolder { DataPath, DataPathParent, StreamingAssetsPath, StreamingAssetsPathParent };

// Facts about the device and the application. Each one can be set: the window layer sets the
// screen facts, the command line the paths, and headless runs and tests whatever they need.
class DeviceInfo {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Desktop pixel density, used while the display's is unknown.
    static constexpr float DefaultDpi = 96.0f;
    static constexpr RefreshRate DefaultRefreshRate{60, 1};

    // Desktop defaults: no screen yet, the language of the environment's locale, the default
    // data directory, and no streaming-assets path (the application sets its content root).
    DeviceInfo();

    // The instance the engine and game read.
    static DeviceInfo& Current();

    // In pixels, never negative. Either may be 0 (a minimised window): never divide by them.
    int ScreenWidth() const;
    int ScreenHeight() const;
    void SetScreenSize(int width, int height);

    // Never 0: an unknown or invalid density (not positive, not finite) reads as DefaultDpi.
    float Dpi() const;
    void SetDpi(float dpi);

    // Never 0: an unknown rate (a zero numerator or denominator) reads as DefaultRefreshRate.
    RefreshRate ScreenRefreshRate() const;
    void SetScreenRefreshRate(RefreshRate rate);

    // Reachable unless set otherwise, so nothing waits on a network that is not there.
    bool InternetReachable() const;
    void SetInternetReachable(bool reachable);

    // A name as LocaleLanguage gives it: "English", "Japanese", "ChineseSimplified", ...
    const std::string& SystemLanguage() const;
    void SetSystemLanguage(std::string language);

    const std::string& ApplicationVersion() const;
    void SetApplicationVersion(std::string version);
    const std::string& EngineName() const;
    void SetEngineName(std::string name);
    const std::string& EngineVersion() const;
    void SetEngineVersion(std::string version);

    bool IsDesktopPlatform() const;
    void SetDesktopPlatform(bool desktop);
    bool TouchSupported() const;
    void SetTouchSupported(bool supported);

    // The data directory.
    const std::filesystem::path& DataPath() const;
    void SetDataPath(std::filesystem::path path);
    // The read-only assets directory.
    const std::filesystem::path& StreamingAssetsPath() const;
    void SetStreamingAssetsPath(std::filesystem::path path);

    std::filesystem::path FolderPath(AppFolder folder) const;
    // The folder's birth time, read from the file system when asked (absent when the folder is
    // missing or its file system does not record it), unless set.
    std::optional<TimePoint> CreationTime(AppFolder folder) const;
    void SetCreationTime(AppFolder folder, std::optional<TimePoint> time);

private:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    float dpi_ = DefaultDpi;
    RefreshRate refreshRate_ = DefaultRefreshRate;
    bool internetReachable_ = true;
    std::string systemLanguage_;
    std::string applicationVersion_;
    std::string engineName_;
    std::string engineVersion_;
    bool desktopPlatform_ = true;
    bool touchSupported_ = false;
    std::filesystem::path dataPath_;
    std::filesystem::path streamingAssetsPath_;
    // Per AppFolder: empty when not set; a set value may itself be absent.
    std::array<std::optional<std::optional<TimePoint>>, 4> creationTimes_;
};

} // namespace engine
