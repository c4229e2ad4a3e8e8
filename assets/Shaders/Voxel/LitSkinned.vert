#version 300 es
// Naming scheme: see Unlit/Color.vert. Voxel/Lit for skinned meshes (see Shared/Skinning.glsl).
uniform mat4 u_ViewProjection;

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;

out vec3 v_WorldNormal;
out vec4 v_Color;
out highp vec3 v_WorldPosition;

#include "Shared/Skinning.glsl"

void main()
{
    mat4 skin = SkinMatrix();
    vec3 world = (skin * vec4(a_Position, 1.0)).xyz;
    v_WorldNormal = mat3(skin) * a_Normal;
    v_Color = a_Color;
    v_WorldPosition = world;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
