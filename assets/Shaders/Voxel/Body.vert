#version 300 es
// Naming scheme: see Unlit/Color.vert. The merged voxel body, skinned (see Shared/Skinning.glsl).
uniform mat4 u_ViewProjection;

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec2 a_TexCoord0;
layout(location = 4) in vec2 a_TexCoord1;

out vec3 v_WorldNormal;
out highp vec2 v_TexCoord0;
out highp vec2 v_TexCoord1;
out highp vec3 v_WorldPosition;

#include "Shared/Skinning.glsl"

void main()
{
    mat4 skin = SkinMatrix();
    vec3 world = (skin * vec4(a_Position, 1.0)).xyz;
    v_WorldNormal = mat3(skin) * a_Normal;
    v_TexCoord0 = a_TexCoord0;
    v_TexCoord1 = a_TexCoord1;
    v_WorldPosition = world;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
