#version 300 es
precision mediump float;

// White when the graphic gives no texture.
uniform sampler2D _MainTex;

in vec4 v_Color;
in vec2 v_TexCoord0;

out vec4 fragColor;

void main()
{
    fragColor = texture(_MainTex, v_TexCoord0) * v_Color;
    // Clear pixels leave the stencil alone too, so a mask takes its graphic's shape.
    if (fragColor.a < 0.001) {
        discard;
    }
}
