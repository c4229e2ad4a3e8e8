/*
 * Supplies the one service map that all ServiceLocator calls share.
 */
#include "game/utilities/ServiceLocator.h"

#include "engine/core/TypeRegistry.h"

namespace Utilities {

std::map<std::type_index, std::any>& ServiceLocator::Dictionary()
{
    // Built on the first call, so even static initialisers find it ready.
    static std::map<std::type_index, std::any> dictionary;
    return dictionary;
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::ServiceLocator);
