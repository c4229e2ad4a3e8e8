#pragma once

namespace engine {

// How one vertex follows the skeleton: up to four bones (indices into the bind poses) and
// their weights, heaviest first, summing to 1.
struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
};

} // namespace engine
