/*
 * Builds the lookup tables from the header's constants: two parallel lists and a map from code to
 * sprite index. They are filled at program start, so a static initializer in another source file
 * may run before they have content.
 */
#include "game/behaviours/UI/CountryConstants.h"

namespace Utilities {

const std::vector<std::string> CountryConstants::CountryCodeList = {
    CountryCodeStrUS, CountryCodeStrFR, CountryCodeStrDE, CountryCodeStrUK, CountryCodeStrES,
    CountryCodeStrBR, CountryCodeStrAU, CountryCodeStrBE, CountryCodeStrNO};

// Entry i belongs to entry i of CountryCodeList, so a country goes in at the same place in both:
// FR is entry 1 there and 81 here.
const std::vector<int> CountryConstants::FlagSpriteIndexList = {
    FlagSpriteIndexUS, FlagSpriteIndexFR, FlagSpriteIndexDE, FlagSpriteIndexUK, FlagSpriteIndexES,
    FlagSpriteIndexBR, FlagSpriteIndexAU, FlagSpriteIndexBE, FlagSpriteIndexNO};

const std::map<std::string, int> CountryConstants::CountryCodeSpriteIndexDict = {
    {CountryCodeStrUS, FlagSpriteIndexUS}, {CountryCodeStrFR, FlagSpriteIndexFR}, {CountryCodeStrDE, FlagSpriteIndexDE},
    {CountryCodeStrUK, FlagSpriteIndexUK}, {CountryCodeStrES, FlagSpriteIndexES}, {CountryCodeStrBR, FlagSpriteIndexBR},
    {CountryCodeStrAU, FlagSpriteIndexAU}, {CountryCodeStrBE, FlagSpriteIndexBE}, {CountryCodeStrNO, FlagSpriteIndexNO}};

} // namespace Utilities
