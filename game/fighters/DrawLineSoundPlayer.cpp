/*
 * Ties a sound's pitch to how far a line is drawn, starting from the minimum pitch.
 */
#include "game/fighters/DrawLineSoundPlayer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void DrawLineSoundPlayer::Initialize()
{
    SoundPlayerInterval::Initialize();
    SetPitch(_minPitch);
}

void DrawLineSoundPlayer::SetPitchByDrawRate(float rate)
{
    // With the default pitches, 0.25 gives 0.5 + 0.25 * 1.0 = 0.75, and 1.7 is clamped to give
    // 1.5.
    SetPitch(_minPitch + engine::Clamp01(rate) * (_maxPitch - _minPitch));
}

void DrawLineSoundPlayer::Fields(engine::FieldVisitor& v)
{
    SoundPlayerInterval::Fields(v);
    v.Field("_minPitch", _minPitch);
    v.Field("_maxPitch", _maxPitch);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DrawLineSoundPlayer);
