#version 300 es
precision mediump float;

// Drawn where the texture is at least half opaque, opaque there; nothing elsewhere.
uniform sampler2D _BaseMap;

in vec2 v_TexCoord0;
in highp vec3 v_WorldPosition;

out vec4 fragColor;

#include "Shared/Fog.glsl"

const float kCutoff = 0.5;

void main()
{
    vec4 color = texture(_BaseMap, v_TexCoord0);
    if (color.a < kCutoff) {
        discard;
    }
    fragColor = vec4(ApplyFog(color.rgb, v_WorldPosition), 1.0);
}
