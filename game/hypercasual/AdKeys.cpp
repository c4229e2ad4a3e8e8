/*
 * Creates the product's key set through the type registry and shortens type names for the log.
 */
#include "game/hypercasual/AdKeys.h"

namespace Vornik {

std::unique_ptr<AdKeys> AdKeys::Instantiate()
{
    return InstantiateDerivative<AdKeys>();
}

std::string AdKeys::SimpleName(const std::string& qualifiedName)
{
    // Searching from the end drops nested namespaces too: "A::B::C" gives "C".
    const std::size_t separator = qualifiedName.rfind("::");
    return separator == std::string::npos ? qualifiedName : qualifiedName.substr(separator + 2);
}

} // namespace Vornik

[[maybe_unused]] static const bool adKeysRegistered = engine::TypeRegistry::Register<Vornik::AdKeys>("Vornik::AdKeys");
