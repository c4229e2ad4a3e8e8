#version 300 es
// Naming scheme: see Unlit/Color.vert.
uniform mat4 u_ModelMatrix;
uniform mat4 u_ViewProjection;

layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;

out vec3 v_WorldNormal;
out vec4 v_Color;
out highp vec3 v_WorldPosition;

void main()
{
    // The inverse transpose keeps normals perpendicular under non-uniform scale.
    v_WorldNormal = transpose(inverse(mat3(u_ModelMatrix))) * a_Normal;
    v_Color = a_Color;
    vec4 world = u_ModelMatrix * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    gl_Position = u_ViewProjection * world;
}
