#include "Unlit/Texture.vert"
