#version 300 es
// Naming scheme: see Unlit/Color.vert. Drawn over the whole viewport behind everything: the
// model matrix stretches the quad over clip space and u_ClipToWorldDirection turns each
// corner into the world direction the camera looks along there.
uniform mat4 u_ModelMatrix;
uniform mat4 u_ClipToWorldDirection;

layout(location = 0) in vec3 a_Position;

out vec3 v_Direction;

void main()
{
    vec4 clip = vec4((u_ModelMatrix * vec4(a_Position, 1.0)).xy, 1.0, 1.0);
    vec4 far = u_ClipToWorldDirection * clip;
    v_Direction = far.xyz / far.w;
    gl_Position = vec4(clip.xy, 0.0, 1.0);
}
