#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system language as a name: "English", "Japanese", "Chinese", "ChineseSimplified",
// "ChineseTraditional", "German", ... ; "Unknown" for a language outside the list.
class LocaleLanguage {
public:
    // From a POSIX locale name such as "ja_JP.UTF-8" or "de_DE@euro". No locale, "C" and
    // "POSIX" read as "English".
    static std::string FromLocale(std::string_view locale);
    // From LC_ALL, else LC_MESSAGES, else LANG: the first that is set and not empty.
    static std::string FromEnvironment();
};

} // namespace engine
