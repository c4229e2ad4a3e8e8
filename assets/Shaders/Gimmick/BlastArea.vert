#version 300 es
// Naming scheme: see Unlit/Color.vert.
uniform mat4 u_ModelMatrix;
uniform mat4 u_ViewProjection;

layout(location = 0) in vec3 a_Position;

void main()
{
    gl_Position = u_ViewProjection * (u_ModelMatrix * vec4(a_Position, 1.0));
}
