#pragma once

namespace engine {

class FieldVisitor;

// Insets from the four edges of a rectangle.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }

    void Fields(FieldVisitor& v);
};

} // namespace engine
