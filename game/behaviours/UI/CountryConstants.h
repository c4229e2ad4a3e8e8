/*
 * Ties a short country code to the index of its flag sprite. The constants are the single source
 * of both values; the two lists and the map repeat the same pairs for access by position or by
 * code, so a new country needs an entry in each of the three.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Utilities {

// Country codes and the index of each one's flag sprite.
class CountryConstants {
public:
    static constexpr const char* CountryCodeStrUS = "US";
    static constexpr const char* CountryCodeStrFR = "FR";
    static constexpr const char* CountryCodeStrDE = "DE";
    // The key is "UK", not the ISO 3166 code "GB", so a lookup with "GB" finds nothing.
    static constexpr const char* CountryCodeStrUK = "UK";
    static constexpr const char* CountryCodeStrES = "ES";
    static constexpr const char* CountryCodeStrBR = "BR";
    static constexpr const char* CountryCodeStrAU = "AU";
    static constexpr const char* CountryCodeStrBE = "BE";
    static constexpr const char* CountryCodeStrNO = "NO";

    // These cannot be worked out from a list position: US comes first but has 271.
    static constexpr int FlagSpriteIndexUS = 271;
    static constexpr int FlagSpriteIndexFR = 81;
    static constexpr int FlagSpriteIndexDE = 89;
    static constexpr int FlagSpriteIndexUK = 112;
    static constexpr int FlagSpriteIndexES = 102;
    static constexpr int FlagSpriteIndexBR = 62;
    static constexpr int FlagSpriteIndexAU = 44;
    static constexpr int FlagSpriteIndexBE = 51;
    static constexpr int FlagSpriteIndexNO = 65;

    // In the order above.
    static const std::vector<std::string> CountryCodeList;
    static const std::vector<int> FlagSpriteIndexList;
    // Being const it has no operator[]; use find, or at, which throws for an unlisted code.
    static const std::map<std::string, int> CountryCodeSpriteIndexDict;
};

} // namespace Utilities
