#version 330 core
// A batch of transparent pictures and shapes: the texel times the vertex
// colour, as shape2d.frag gives it with both switches off.
noperspective in vec4 vertexColor;
noperspective in vec2 imageCoord;
uniform sampler2D image;
out vec4 fragColor;

void main() { fragColor = texture(image, imageCoord) * vertexColor; }
