#version 300 es
precision mediump float;

uniform float _HitPointRate;

#include "Shared/VoxelSurface.glsl"

void main()
{
    fragColor = VoxelSurface(0.6 + 0.4 * _HitPointRate);
}
