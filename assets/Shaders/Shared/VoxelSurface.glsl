// The voxel bodies' surface, included by Voxel/Body.frag and Voxel/Part.frag. uv2 (a_TexCoord1)
// tells the faces apart: outer faces have uv2.y >= 2 and show the skin (_BaseColor times
// _BaseColorMap at uv0, plus _EmissionColorBase); inner faces, bared where parts came off,
// show _SecondaryInnerColor on a rim and _PrimaryInnerColor inside. frac(uv2) is the place
// on the voxel's face: a thin darker rim along its edges lets the grid show on flat surfaces.
// The hit flash (_ReceiveDamageShockEmissionColor x _ReceiveDamageShockEmissionRate) adds on top.
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientColor;

uniform vec4 _BaseColor;
uniform sampler2D _BaseColorMap;
uniform vec4 _EmissionColorBase;
uniform vec4 _PrimaryInnerColor;
uniform vec4 _SecondaryInnerColor;
uniform vec4 _ReceiveDamageShockEmissionColor;
uniform float _ReceiveDamageShockEmissionRate;

in vec3 v_WorldNormal;
in highp vec2 v_TexCoord0;
in highp vec2 v_TexCoord1;
in highp vec3 v_WorldPosition;

out vec4 fragColor;

#include "Shared/Fog.glsl"
#include "Shared/Shadows.glsl"

const float kGridRim = 0.06;
const float kGridRimShade = 0.8;
const float kInnerRim = 0.2;

vec3 VoxelLight()
{
    float facing = max(dot(normalize(v_WorldNormal), -normalize(u_LightDirection)), 0.0);
    // Faces turned from the light are in their own shadow already.
    float shadow = facing > 0.0 ? MainLightShadow(v_WorldPosition) : 1.0;
    return u_AmbientColor + u_LightColor * facing * shadow;
}

// damageShade scales the lit surface before the flash is added.
vec4 VoxelSurface(float damageShade)
{
    highp vec2 cell = fract(v_TexCoord1);
    float edge = min(min(cell.x, 1.0 - cell.x), min(cell.y, 1.0 - cell.y));
    vec3 color;
    if (v_TexCoord1.y >= 2.0) {
        vec3 skin = _BaseColor.rgb * texture(_BaseColorMap, v_TexCoord0).rgb;
        color = skin * VoxelLight() + _EmissionColorBase.rgb;
    } else {
        vec3 inner = edge < kInnerRim ? _SecondaryInnerColor.rgb : _PrimaryInnerColor.rgb;
        color = inner * VoxelLight();
    }
    if (edge < kGridRim) {
        color *= kGridRimShade;
    }
    color = color * damageShade + _ReceiveDamageShockEmissionColor.rgb * _ReceiveDamageShockEmissionRate;
    return vec4(ApplyFog(color, v_WorldPosition), 1.0);
}
