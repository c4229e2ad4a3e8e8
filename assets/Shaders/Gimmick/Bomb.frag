#version 300 es
precision mediump float;

// The bomb glows toward _EmissionColor as its countdown runs (_ExplosionEmissionRate 0..1).
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _ExplosionEmissionRate;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientColor;

in vec3 v_WorldNormal;

out vec4 fragColor;

void main()
{
    float diffuse = max(dot(normalize(v_WorldNormal), -u_LightDirection), 0.0);
    vec3 lit = _Color.rgb * (u_AmbientColor + u_LightColor * diffuse);
    vec3 glow = _EmissionColor.rgb * clamp(_ExplosionEmissionRate, 0.0, 1.0);
    fragColor = vec4(lit + glow, _Color.a);
}
