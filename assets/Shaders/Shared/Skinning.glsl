// Skinning, included by vertex shaders: each vertex follows up to four bones (a_BoneIndices,
// weighted by a_BoneWeights). Matrix i of u_BoneMatrices (bone local-to-world times bind
// pose, already in world space) is its texels 4i .. 4i + 3, its columns, counted along the
// rows. Bones from u_BoneCount on count as zero matrices.
uniform highp sampler2D u_BoneMatrices;
uniform int u_BoneCount;

layout(location = 5) in vec4 a_BoneIndices;
layout(location = 6) in vec4 a_BoneWeights;

mat4 BoneMatrix(float index)
{
    int bone = int(index + 0.5);
    if (bone < 0 || bone >= u_BoneCount) {
        return mat4(0.0);
    }
    int width = textureSize(u_BoneMatrices, 0).x;
    int first = bone * 4;
    ivec2 texel = ivec2(first % width, first / width);
    return mat4(texelFetch(u_BoneMatrices, texel, 0), texelFetch(u_BoneMatrices, texel + ivec2(1, 0), 0),
                texelFetch(u_BoneMatrices, texel + ivec2(2, 0), 0), texelFetch(u_BoneMatrices, texel + ivec2(3, 0), 0));
}

// The vertex's blend of its bones. Positions carried by it are taken as points whatever the
// weights sum to, so a zero matrix pulls the vertex to the origin and its triangles collapse.
mat4 SkinMatrix()
{
    return a_BoneWeights.x * BoneMatrix(a_BoneIndices.x) + a_BoneWeights.y * BoneMatrix(a_BoneIndices.y) +
           a_BoneWeights.z * BoneMatrix(a_BoneIndices.z) + a_BoneWeights.w * BoneMatrix(a_BoneIndices.w);
}
