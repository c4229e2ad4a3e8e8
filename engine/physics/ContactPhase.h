#pragma once

namespace engine {

enum class ContactPhase { Enter, Stay, Exit };

} // namespace engine
