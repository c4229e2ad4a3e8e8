#version 300 es
// Names shared by every shader here:
//   a_*  vertex attributes at fixed locations (engine::VertexAttribute):
//        a_Position 0, a_Normal 1, a_Color 2, a_TexCoord0 3, a_TexCoord1 4
//        (a mesh without colours gives a_Color white)
//   u_*  values the engine sets per draw or per frame:
//        u_ModelMatrix     object space to world space
//        u_ViewProjection  world space to clip space
//        u_LightDirection  world-space direction the directional light travels in
//        u_LightColor, u_AmbientColor  linear RGB
//        u_FogColor, u_FogParams (start, end, 1 while on), u_CameraPosition  see Shared/Fog.glsl
//        u_ShadowMap, u_WorldToShadow, u_ShadowEnds, u_ShadowForward, u_ShadowParams
//                          the main light's shadow, see Shared/Shadows.glsl
//        u_BoneMatrices, u_BoneCount  skinning, see Shared/Skinning.glsl
//   _*   material properties, named exactly as the content names them: _Color, _MainTex
//   v_*  values passed from the vertex stage to the fragment stage
// Matrices are column-major mat4 applied to column vectors:
//   clip = u_ViewProjection * u_ModelMatrix * position
uniform mat4 u_ModelMatrix;
uniform mat4 u_ViewProjection;

layout(location = 0) in vec3 a_Position;

void main()
{
    gl_Position = u_ViewProjection * (u_ModelMatrix * vec4(a_Position, 1.0));
}
