#version 300 es
precision mediump float;

uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientColor;

in vec3 v_WorldNormal;
in vec4 v_Color;
in highp vec3 v_WorldPosition;

out vec4 fragColor;

#include "Shared/Fog.glsl"
#include "Shared/Shadows.glsl"

void main()
{
    float facing = max(dot(normalize(v_WorldNormal), -normalize(u_LightDirection)), 0.0);
    // Faces turned from the light are in their own shadow already.
    float shadow = facing > 0.0 ? MainLightShadow(v_WorldPosition) : 1.0;
    vec3 light = u_AmbientColor + u_LightColor * facing * shadow;
    fragColor = vec4(ApplyFog(v_Color.rgb * light, v_WorldPosition), v_Color.a);
}
