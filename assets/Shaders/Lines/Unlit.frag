#version 300 es
precision mediump float;

// White when the material gives no texture.
uniform sampler2D _MainTex;

in vec4 v_Color;
in vec2 v_TexCoord0;
in highp vec3 v_WorldPosition;

out vec4 fragColor;

#include "Shared/Fog.glsl"

void main()
{
    vec4 color = texture(_MainTex, v_TexCoord0) * v_Color;
    fragColor = vec4(ApplyFog(color.rgb, v_WorldPosition), color.a);
}
