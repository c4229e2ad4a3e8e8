/*
 * Checks how a locale name, given directly or found in the environment, becomes a language name.
 * The direct cases form a table; the environment cases set variables through a scoped helper that
 * puts the former values back.
 */
#include "engine/platform/LocaleLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using engine::LocaleLanguage;

TEST(LocaleLanguage, NamesTheLanguageOfALocale)
{
    // The encoding after the dot and the modifier after "@" do not matter. Chinese alone depends
    // on the region here: CN and SG give simplified, TW and HK traditional, and no region plain
    // "Chinese".
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"", "English"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"en_GB.UTF-8", "English"},
        {"ja_JP.UTF-8", "Japanese"},
        {"de_DE@euro", "German"},
        {"pt_BR", "Portuguese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"zh", "Chinese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.Big5", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"xx_YY", "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.language, LocaleLanguage::FromLocale(c.locale)) << c.locale;
}

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
public:
    // The name is kept as a pointer, so it must outlive the object, as the literals used here do.
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        // The value is copied, since a later setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was absent before is removed again rather than left empty.
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(LocaleLanguage, TheEnvironmentIsReadAsPosixOrdersIt)
{
    ScopedEnvironment lang("LANG", "ja_JP.UTF-8");
    ScopedEnvironment messages("LC_MESSAGES", nullptr);
    {
        ScopedEnvironment all("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ("German", LocaleLanguage::FromEnvironment());
    }
    {
        // An empty LC_ALL counts as unset, so LANG decides until LC_MESSAGES, which ranks between
        // the two, is set.
        ScopedEnvironment all("LC_ALL", "");
        EXPECT_EQ("Japanese", LocaleLanguage::FromEnvironment());
        ScopedEnvironment messagesSet("LC_MESSAGES", "fr_FR");
        EXPECT_EQ("French", LocaleLanguage::FromEnvironment());
    }
    ScopedEnvironment all("LC_ALL", nullptr);
    // LANG is overridden twice in this test. Destruction runs in reverse, so the inner object
    // restores the Japanese value and the outer one then the original.
    ScopedEnvironment noLang("LANG", nullptr);
    EXPECT_EQ("English", LocaleLanguage::FromEnvironment());
}
