#pragma once

#include "engine/platform/DeviceInfo.h"

namespace fighter_test {

// Gives a test the screen size it draws strokes on and puts the device's own back when the
// test ends.
class ScreenSizeScope {
public:
    ScreenSizeScope() = default;
    ScreenSizeScope(const ScreenSizeScope&) = delete;
    ScreenSizeScope& operator=(const ScreenSizeScope&) = delete;
    ~ScreenSizeScope()
    {
        if (set_) {
            engine::DeviceInfo::Current().SetScreenSize(savedWidth_, savedHeight_);
        }
    }

    void Set(int width, int height)
    {
        engine::DeviceInfo& device = engine::DeviceInfo::Current();
        if (!set_) {
            savedWidth_ = device.ScreenWidth();
            savedHeight_ = device.ScreenHeight();
            set_ = true;
        }
        device.SetScreenSize(width, height);
    }

private:
    bool set_ = false;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

} // namespace fighter_test
