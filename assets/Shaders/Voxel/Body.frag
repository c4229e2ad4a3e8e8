#version 300 es
precision mediump float;

#include "Shared/VoxelSurface.glsl"

void main()
{
    // One material for all parts of the merged body: no per-part damage shade.
    fragColor = VoxelSurface(1.0);
}
