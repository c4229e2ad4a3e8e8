#version 300 es
precision mediump float;

uniform sampler2D _MainTex;

in vec2 v_TexCoord0;

out vec4 fragColor;

void main()
{
    fragColor = texture(_MainTex, v_TexCoord0);
}
