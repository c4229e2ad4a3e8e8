// The main light's shadow, included by fragment shaders after Shared/Fog.glsl (which
// declares u_CameraPosition). The map holds up to four cascades, slices of the view along
// u_ShadowForward ending at the depths u_ShadowEnds; a point takes the first that ends beyond
// it, and that cascade's u_WorldToShadow gives its place in the map and its depth to compare.
// Past the last one nothing is shadowed. u_ShadowParams: strength (0 for no shadows), cascade
// count, the map's texel size, 1 for soft edges (3 by 3 samples).
uniform highp sampler2D u_ShadowMap;
uniform highp mat4 u_WorldToShadow[4];
uniform highp vec4 u_ShadowEnds;
uniform highp vec3 u_ShadowForward;
uniform highp vec4 u_ShadowParams;

int ShadowCascadeOf(highp vec3 worldPosition)
{
    int count = int(u_ShadowParams.y + 0.5);
    highp float depth = dot(worldPosition - u_CameraPosition, u_ShadowForward);
    for (int i = 0; i < 4; ++i) {
        if (i < count && depth < u_ShadowEnds[i]) {
            return i;
        }
    }
    return -1;
}

float LitFraction(highp vec3 place)
{
    if (u_ShadowParams.w < 0.5) {
        return step(place.z, texture(u_ShadowMap, place.xy).r);
    }
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            highp vec2 at = place.xy + vec2(float(x), float(y)) * u_ShadowParams.z;
            lit += step(place.z, texture(u_ShadowMap, at).r);
        }
    }
    return lit / 9.0;
}

// 1 in full light, 1 - strength in full shadow.
float MainLightShadow(highp vec3 worldPosition)
{
    if (u_ShadowParams.x <= 0.0) {
        return 1.0;
    }
    int cascade = ShadowCascadeOf(worldPosition);
    if (cascade < 0) {
        return 1.0;
    }
    highp vec4 place = u_WorldToShadow[cascade] * vec4(worldPosition, 1.0);
    return 1.0 - u_ShadowParams.x * (1.0 - LitFraction(place.xyz));
}
