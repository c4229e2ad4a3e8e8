#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A packaged text file, as read (UTF-8, line ends untouched).
class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string text);

    // The file's name without folder or extension.
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }

private:
    std::string name_;
    std::string text_;
};

} // namespace engine
