#pragma once

namespace engine {

// How a brain goes over to a newly chosen virtual camera.
struct BlendDefinition {
    enum class Style { Cut, EaseInOut };

    Style m_Style = Style::EaseInOut;
    // Seconds of an eased blend; 0 or less cuts.
    float m_Time = 2.0f;

    bool IsCut() const { return m_Style == Style::Cut || m_Time <= 0.0f; }
};

} // namespace engine
