#version 300 es
precision mediump float;

// The sky overhead, at the horizon and below it; between them the colour follows the
// square root of the height of the direction, so the horizon band is narrow.
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;

in vec3 v_Direction;

out vec4 fragColor;

void main()
{
    float height = normalize(v_Direction).y;
    vec4 toward = height >= 0.0 ? _SkyColor : _GroundColor;
    fragColor = vec4(mix(_HorizonColor, toward, sqrt(abs(height))).rgb, 1.0);
}
