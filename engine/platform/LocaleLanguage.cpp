/*
 * Turns a POSIX locale name into a language name. FromEnvironment picks the variable to read and
 * passes its value to FromLocale, which cuts the name down to language and territory and looks the
 * language up in a table. Chinese goes through ChineseName instead, as its result depends on the
 * territory.
 */
#include "engine/platform/LocaleLanguage.h"

#include <cstdlib>
#include <utility>

namespace engine {

namespace {

constexpr const char* DefaultLanguage = "English";

// ISO 639 codes (with the old aliases glibc still knows) to names; Chinese is told apart by territory.
constexpr std::pair<std::string_view, std::string_view> LanguageNames[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},    {"de", "German"},     {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},    {"hi", "Hindi"},      {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

// Takes a script as well as a territory, since FromLocale passes on whatever follows the first
// separator: "zh-Hans" arrives as "Hans". Anything else, including no territory, gives plain
// "Chinese".
std::string ChineseName(std::string_view territory)
{
    if (territory == "CN" || territory == "SG" || territory == "Hans")
        return "ChineseSimplified";
    if (territory == "TW" || territory == "HK" || territory == "MO" || territory == "Hant")
        return "ChineseTraditional";
    return "Chinese";
}

} // namespace

std::string LocaleLanguage::FromLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut, so "C.UTF-8" counts as "C" too.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return DefaultLanguage;
    // Either separator will do: "pt_BR" and "pt-BR" both give "pt". Without one, the whole name is
    // the language and the territory stays empty.
    const std::size_t separator = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, separator);
    const std::string_view territory = separator == std::string_view::npos ? std::string_view() : locale.substr(separator + 1);
    if (language == "zh")
        return ChineseName(territory);
    for (const auto& [code, name] : LanguageNames) {
        if (code == language)
            return std::string(name);
    }
    return "Unknown";
}

std::string LocaleLanguage::FromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty value settles it, whatever it yields: LC_ALL=C gives English even
        // when LANG is de_DE.
        if (value && *value)
            return FromLocale(value);
    }
    return DefaultLanguage;
}

} // namespace engine
