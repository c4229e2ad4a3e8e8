#version 300 es
precision mediump float;

uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientColor;
uniform vec4 _BaseColor;
// 0 intact, 1 and above at breaking; not clamped by the game.
uniform float _CrackRate;

in vec3 v_WorldNormal;
in vec4 v_Color;
in highp vec3 v_WorldPosition;

out vec4 fragColor;

#include "Shared/Fog.glsl"
#include "Shared/Shadows.glsl"

// Thin dark lines that widen as the crack rate grows.
float Cracks(highp vec3 p, float rate)
{
    highp vec3 cell = fract(p * 4.0 + vec3(0.31, 0.17, 0.53) * floor(p.yzx * 4.0));
    float edge = min(min(cell.x, 1.0 - cell.x), min(cell.y, 1.0 - cell.y));
    return rate > 0.0 ? 1.0 - smoothstep(0.0, 0.25 * clamp(rate, 0.0, 1.0), edge) : 0.0;
}

void main()
{
    float facing = max(dot(normalize(v_WorldNormal), -normalize(u_LightDirection)), 0.0);
    float shadow = facing > 0.0 ? MainLightShadow(v_WorldPosition) : 1.0;
    vec3 light = u_AmbientColor + u_LightColor * facing * shadow;
    vec3 albedo = _BaseColor.rgb * v_Color.rgb * (1.0 - 0.8 * Cracks(v_WorldPosition, _CrackRate));
    fragColor = vec4(ApplyFog(albedo * light, v_WorldPosition), _BaseColor.a * v_Color.a);
}
