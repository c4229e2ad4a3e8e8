#version 300 es
precision mediump float;

// The exploder fades the area out by lowering _AlphaRate from 1 to 0.
uniform vec4 _Color;
uniform float _AlphaRate;

out vec4 fragColor;

void main()
{
    fragColor = vec4(_Color.rgb, _Color.a * clamp(_AlphaRate, 0.0, 1.0));
}
