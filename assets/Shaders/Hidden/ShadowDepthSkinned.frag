#include "Hidden/ShadowDepth.frag"
