#pragma once

namespace engine {

// Whether a query reports trigger colliders. UseGlobal includes them (there is no global switch).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

inline bool QueryIncludesTriggers(QueryTriggerInteraction interaction)
{
    return interaction != QueryTriggerInteraction::Ignore;
}

} // namespace engine
