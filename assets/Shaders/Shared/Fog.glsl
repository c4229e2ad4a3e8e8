// Linear fog, included by fragment shaders: none up to the start distance from the camera,
// all fog colour from the end distance on (u_FogParams: start, end, 1 while there is fog).
uniform vec3 u_FogColor;
uniform highp vec3 u_FogParams;
uniform highp vec3 u_CameraPosition;

vec3 ApplyFog(vec3 color, highp vec3 worldPosition)
{
    highp float distance = length(worldPosition - u_CameraPosition);
    highp float span = max(u_FogParams.y - u_FogParams.x, 1e-4);
    float fog = clamp((distance - u_FogParams.x) / span, 0.0, 1.0) * u_FogParams.z;
    return mix(color, u_FogColor, fog);
}
