#version 300 es
// Naming scheme: see Unlit/Color.vert.
uniform mat4 u_ModelMatrix;
uniform mat4 u_ViewProjection;

layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec2 a_TexCoord0;

out vec2 v_TexCoord0;
out highp vec3 v_WorldPosition;

void main()
{
    v_TexCoord0 = a_TexCoord0;
    vec4 world = u_ModelMatrix * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    gl_Position = u_ViewProjection * world;
}
