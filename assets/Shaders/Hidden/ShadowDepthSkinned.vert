#version 300 es
// Naming scheme: see Unlit/Color.vert. Hidden/ShadowDepth for skinned meshes.
uniform mat4 u_ViewProjection;

layout(location = 0) in vec3 a_Position;

#include "Shared/Skinning.glsl"

void main()
{
    gl_Position = u_ViewProjection * vec4((SkinMatrix() * vec4(a_Position, 1.0)).xyz, 1.0);
}
