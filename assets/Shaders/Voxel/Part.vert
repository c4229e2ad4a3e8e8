#version 300 es
// Naming scheme: see Unlit/Color.vert. One voxel part drawn on its own.
uniform mat4 u_ModelMatrix;
uniform mat4 u_ViewProjection;

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec2 a_TexCoord0;
layout(location = 4) in vec2 a_TexCoord1;

out vec3 v_WorldNormal;
out highp vec2 v_TexCoord0;
out highp vec2 v_TexCoord1;
out highp vec3 v_WorldPosition;

void main()
{
    // The inverse transpose keeps normals perpendicular under non-uniform scale.
    v_WorldNormal = transpose(inverse(mat3(u_ModelMatrix))) * a_Normal;
    v_TexCoord0 = a_TexCoord0;
    v_TexCoord1 = a_TexCoord1;
    vec4 world = u_ModelMatrix * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    gl_Position = u_ViewProjection * world;
}
