#version 300 es
precision mediump float;

// White when the material gives no texture.
uniform sampler2D _MainTex;

in vec4 v_Color;
in vec2 v_TexCoord0;

out vec4 fragColor;

void main()
{
    fragColor = texture(_MainTex, v_TexCoord0) * v_Color;
}
