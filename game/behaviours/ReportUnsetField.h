#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

// For a reference a template is expected to fill: logs once, naming the object and the field,
// when it was left empty. The caller then skips whatever needs it.
template <class T>
bool ReportUnsetField(const engine::Component& owner, const engine::Ref<T>& field, std::string_view where,
                      std::string_view fieldName)
{
    if (field.IsSet()) {
        return false;
    }
    LoggerProxy::LogError("[" + std::string(where) + "] " + owner.Name() + ": " + std::string(fieldName) +
                          " is not set");
    return true;
}

} // namespace Utilities
