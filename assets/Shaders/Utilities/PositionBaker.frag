#version 300 es
precision highp float;

in highp vec3 v_WorldPosition;

out vec4 fragColor;

void main()
{
    fragColor = vec4(v_WorldPosition, 1.0);
}
