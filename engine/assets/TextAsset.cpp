/*
 * Takes both strings by value and moves them into place.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

} // namespace engine
