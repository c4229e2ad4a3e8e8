#include "Voxel/Lit.frag"
