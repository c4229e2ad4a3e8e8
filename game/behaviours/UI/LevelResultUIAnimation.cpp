/*
 * Drives a scale pulse from the time since BeginAnimation. The start time is the whole state: Init
 * sets it to infinity, BeginAnimation to the current frame time, and Update derives the scale from
 * it afresh each frame. Since Update also runs while nothing is playing, a scale set on the anchor
 * from elsewhere is overwritten.
 */
#include "game/behaviours/UI/LevelResultUIAnimation.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/behaviours/ReportUnsetField.h"
#include "game/utilities/MathUtilities.h"

namespace Utilities {

void LevelResultUIAnimation::Awake()
{
    ReportUnsetField(*this, anchor, "LevelResultUIAnimation.Awake", "anchor");
    ReportUnsetField(*this, levelCompleteImg, "LevelResultUIAnimation.Awake", "levelCompleteImg");
}

void LevelResultUIAnimation::Init()
{
    if (levelCompleteImg) {
        levelCompleteImg->SetEnabled(false);
    }
    startTime = std::numeric_limits<float>::infinity();
}

void LevelResultUIAnimation::BeginAnimation()
{
    if (levelCompleteImg) {
        levelCompleteImg->SetEnabled(true);
    }
    startTime = engine::Time::FrameTime();
}

// Frame time minus infinity is minus infinity, hence false before a start. It is also false while
// the frame time still equals the start.
bool LevelResultUIAnimation::IsPlayingAnim() const { return engine::Time::FrameTime() - startTime > 0.0f; }

void LevelResultUIAnimation::Update()
{
    const float t = engine::Time::FrameTime() - startTime;
    float k = MathUtilities::TableCurve(t, scaleInEdgeIn, scaleInEdgeOut, scaleOutEdgeIn, scaleOutEdgeOut);
    k = engine::Clamp01(k);
    // Eases out: 0.5 becomes 0.75, which with scales 1 and 2 gives 1.75. The clamp above has to
    // come first, as the parabola falls again past 1.
    k = k * (2.0f - k);
    const float s = baseScale + (targetScale - baseScale) * engine::Clamp01(k);
    if (anchor) {
        anchor->SetLocalScale({s, s, 1.0f});
    }
}

void LevelResultUIAnimation::Fields(engine::FieldVisitor& v)
{
    v.Field("anchor", anchor);
    v.Field("levelCompleteImg", levelCompleteImg);
    v.Field("baseScale", baseScale);
    v.Field("targetScale", targetScale);
    v.Field("scaleInEdgeIn", scaleInEdgeIn);
    v.Field("scaleInEdgeOut", scaleInEdgeOut);
    v.Field("scaleOutEdgeIn", scaleOutEdgeIn);
    v.Field("scaleOutEdgeOut", scaleOutEdgeOut);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::LevelResultUIAnimation);
