#version 300 es
// Drawn with identity view and projection: each vertex lands where its texture coordinates
// put it in the target, carrying its world position.
uniform mat4 u_ModelMatrix;

layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec2 a_TexCoord0;

out highp vec3 v_WorldPosition;

void main()
{
    v_WorldPosition = (u_ModelMatrix * vec4(a_Position, 1.0)).xyz;
    gl_Position = vec4(a_TexCoord0 * 2.0 - 1.0, 0.0, 1.0);
}
