#version 300 es
// One pass of a 25-tap separable blur: each pixel is the sum of _BlurWeights[i] times the
// source sampled (i - 12) steps away along one axis, the x step of _TexelSize when
// _IsHorizontal is 1, its y step when 0. Blur horizontally into one target, then vertically.
precision highp float;

uniform sampler2D _MainTex;
uniform vec4 _TexelSize;
uniform float _BlurWeights[25];
uniform float _IsHorizontal;

in vec2 v_TexCoord0;

out vec4 fragColor;

void main()
{
    vec2 step = _IsHorizontal > 0.5 ? vec2(_TexelSize.x, 0.0) : vec2(0.0, _TexelSize.y);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 25; ++i) {
        sum += _BlurWeights[i] * texture(_MainTex, v_TexCoord0 + float(i - 12) * step);
    }
    fragColor = sum;
}
