#version 300 es
precision mediump float;

// The shadow map has no colour: the depth is all that is written.
void main()
{
}
